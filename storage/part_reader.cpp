// Sources of bytes and the text of a file read a part at a time.
#include "storage/part_reader.h"

#include <algorithm>
#include <cstring>

#include "storage/file_input.h"

size_t partSizeFor(const ByteSource& source, size_t partSize) {
    // One byte more than expected, so that the end is seen in the same read.
    const uint64_t expected = source.expectedSize() + 1;
    return std::max<size_t>(1, expected < partSize ? static_cast<size_t>(expected) : partSize);
}

size_t MemoryBytes::read(char* to, size_t size) {
    const size_t n = std::min(size, bytes_.size() - pos_);
    std::memcpy(to, bytes_.data() + pos_, n);
    pos_ += n;
    return n;
}

FileBytes::FileBytes(const std::string& path, size_t maxBytes)
    : maxBytes_(std::min(maxBytes, kMaxInputFileBytes)) {
    // Measured before opening: a long is 32 bits on Windows, too small for ftell past 2 GiB.
    if (!fileSize(path, size_)) {
        size_ = maxBytes_; // not known: parts of full size
    } else if (size_ > maxBytes_) {
        failed_ = true;
        return;
    }
    file_ = std::fopen(path.c_str(), "rb");
    failed_ = file_ == nullptr;
}

FileBytes::~FileBytes() {
    if (file_ != nullptr) {
        std::fclose(file_);
    }
}

bool FileBytes::restart() {
    if (failed_) {
        return false;
    }
    std::rewind(file_);
    read_ = 0;
    return true;
}

size_t FileBytes::read(char* to, size_t size) {
    if (failed_) {
        return 0;
    }
    const size_t got = std::fread(to, 1, size, file_);
    if ((got < size && std::ferror(file_) != 0) || got > maxBytes_ - read_) {
        failed_ = true; // an error, or a file that grew past the limit
        return 0;
    }
    read_ += got;
    return got;
}

PartText::PartText(ByteSource& source, Decoding decoding, size_t skip, bool textMode,
                   size_t partSize)
    : source_(source), decoding_(decoding), textMode_(textMode),
      partSize_(partSizeFor(source, partSize)), utf16_(decoding == Decoding::Utf16Big) {
    if (!source_.restart()) {
        ended_ = true;
        return;
    }
    char dropped[8];
    while (skip > 0) {
        const size_t got = source_.read(dropped, std::min(skip, sizeof dropped));
        if (got == 0) {
            break;
        }
        skip -= got;
    }
}

bool PartText::refill() {
    text_.clear();
    pos_ = 0;
    while (text_.empty() && !ended_) {
        raw_.resize(partSize_);
        raw_.resize(source_.read(&raw_[0], partSize_));
        const bool last = raw_.empty();
        ended_ = last;
        std::string decoded;
        decoded.swap(held_);
        switch (decoding_) {
        case Decoding::None:
            decoded += raw_;
            break;
        case Decoding::Utf8ToCp1252:
            utf8_.convert(raw_, last, decoded);
            break;
        case Decoding::Utf16Little:
        case Decoding::Utf16Big:
            utf16_.convert(raw_, last, decoded);
            break;
        }
        if (!last && !decoded.empty()) {
            // A combining accent of the next part may change this character, and a line feed
            // there may follow a carriage return here.
            held_.assign(1, decoded.back());
            decoded.pop_back();
        }
        if (textMode_) {
            size_t write = 0;
            for (size_t read = 0; read < decoded.size(); ++read) {
                const char next = read + 1 < decoded.size() ? decoded[read + 1]
                                  : held_.empty()           ? '\0'
                                                            : held_[0];
                if (decoded[read] == '\r' && next == '\n') {
                    continue;
                }
                decoded[write++] = decoded[read];
            }
            decoded.resize(write);
        }
        text_.swap(decoded);
    }
    return !text_.empty();
}

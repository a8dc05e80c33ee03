// Version 3 backup framing with zlib, and the version 1/2 line reader.
#include "storage/backup.h"

#include <zlib.h>

#include <algorithm>
#include <cstring>

#include "engine/reminder_list.h"
#include "storage/database_text.h"
#include "storage/number_text.h"

namespace {

constexpr char kMagic[3] = {'c', 'R', 'D'};

void putUInt32(std::string& out, size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i) {
        out[at + static_cast<size_t>(i)] = static_cast<char>((v >> (8 * i)) & 0xFF);
    }
}

uint32_t getUInt32(std::string_view in, size_t at) {
    uint32_t v = 0;
    for (int i = 3; i >= 0; --i) {
        v = (v << 8) | static_cast<unsigned char>(in[at + static_cast<size_t>(i)]);
    }
    return v;
}

} // namespace

bool encodeBackupV3(const std::string& text, std::string& out) {
    out.clear();
    if (text.size() > UINT32_MAX) {
        return false;
    }
    // The room the format has always reserved, or zlib's own bound where that is larger.
    const uLong length = static_cast<uLong>(text.size());
    const size_t reserved = static_cast<size_t>(static_cast<double>(length) * 1.01 + 12);
    const size_t room = std::max(reserved, static_cast<size_t>(compressBound(length)));
    out.resize(kBackupHeaderSize + room);
    uLongf compressed = static_cast<uLongf>(room);
    if (compress(reinterpret_cast<Bytef*>(&out[kBackupHeaderSize]), &compressed,
                 reinterpret_cast<const Bytef*>(text.data()), length) != Z_OK) {
        out.clear();
        return false;
    }
    out.resize(kBackupHeaderSize + compressed);
    std::memcpy(&out[0], kMagic, sizeof kMagic);
    putUInt32(out, 3, static_cast<uint32_t>(length));
    putUInt32(out, 7, static_cast<uint32_t>(compressed));
    return true;
}

bool decodeBackupV3(std::string_view file, std::string& text) {
    text.clear();
    if (file.size() < kBackupHeaderSize || std::memcmp(file.data(), kMagic, sizeof kMagic) != 0) {
        return false;
    }
    const uint32_t textLength = getUInt32(file, 3);
    const uint32_t dataLength = getUInt32(file, 7);
    if (dataLength > file.size() - kBackupHeaderSize || textLength > kMaxBackupTextBytes ||
        uint64_t{textLength} > uint64_t{dataLength} * kMaxDeflateExpansion) {
        return false;
    }
    text.resize(textLength);
    uLongf produced = textLength;
    // zlib wants a non-null destination even for an empty text.
    Bytef empty = 0;
    Bytef* dest = textLength > 0 ? reinterpret_cast<Bytef*>(&text[0]) : &empty;
    const int result =
        uncompress(dest, &produced, reinterpret_cast<const Bytef*>(file.data() + kBackupHeaderSize),
                   dataLength);
    if (result != Z_OK) {
        text.clear();
        text.shrink_to_fit();
        return false;
    }
    text.resize(produced);
    return true;
}

size_t MemoryByteStream::read(char* buffer, size_t size) {
    const size_t n = std::min(size, bytes_.size());
    std::memcpy(buffer, bytes_.data(), n);
    bytes_.remove_prefix(n);
    return n;
}

namespace {

constexpr size_t kMaxNameLength = 1023;

// One signed 32-bit number of a line (stream extraction rules); value unchanged on failure.
bool scanInt32(std::string_view text, size_t& pos, int32_t& value) {
    int64_t v = 0;
    if (!scanInteger(text, pos, v) || v < INT32_MIN || v > INT32_MAX) {
        return false;
    }
    value = static_cast<int32_t>(v);
    return true;
}
constexpr const char* kErrorCaption = "error";

// Buffered character reading with the few stream operations the line format needs.
class LineReader {
  public:
    explicit LineReader(ByteStream& stream) : stream_(stream) {}

    bool atEnd() { return !fill(); }
    int peek() { return fill() ? static_cast<unsigned char>(buffer_[pos_]) : -1; }
    int get() {
        const int c = peek();
        if (c >= 0) {
            ++pos_;
        }
        return c;
    }

    // Up to count characters, stopping before a line feed.
    std::string readUpTo(size_t count) {
        std::string s;
        while (s.size() < count && peek() >= 0 && peek() != '\n') {
            s += static_cast<char>(get());
        }
        return s;
    }

    // The rest of the line (the line feed is consumed, not kept), at most keep characters
    // kept. False when the stream was already at its end.
    bool readLine(std::string& line, size_t keep) {
        line.clear();
        if (atEnd()) {
            return false;
        }
        for (int c = get(); c >= 0 && c != '\n'; c = get()) {
            if (line.size() < keep) {
                line += static_cast<char>(c);
            }
        }
        return true;
    }

    void skipLine() {
        for (int c = get(); c >= 0 && c != '\n'; c = get()) {
        }
    }

    // A signed 32-bit decimal number after white space (line ends included). False when
    // there are no digits or the number does not fit; what was looked at is consumed.
    bool readInt(int32_t& value) {
        while (peek() >= 0 && isStreamSpace(static_cast<char>(peek()))) {
            get();
        }
        std::string digits;
        if (peek() == '+' || peek() == '-') {
            digits += static_cast<char>(get());
        }
        bool tooLong = false;
        while (peek() >= '0' && peek() <= '9') {
            const char c = static_cast<char>(get());
            if (digits.size() < 24) {
                digits += c;
            } else {
                tooLong = true;
            }
        }
        return !tooLong && parseInt32(digits, value);
    }

  private:
    bool fill() {
        if (pos_ < size_) {
            return true;
        }
        if (ended_) {
            return false;
        }
        size_ = stream_.read(buffer_, sizeof buffer_);
        pos_ = 0;
        ended_ = size_ == 0;
        return !ended_;
    }

    ByteStream& stream_;
    char buffer_[1 << 14];
    size_t pos_ = 0;
    size_t size_ = 0;
    bool ended_ = false;
};

} // namespace

bool readLineBackup(ReminderList& list, UserPrompt& prompt, WindowRef window, ByteStream& stream,
                    bool* complete) {
    if (complete != nullptr) {
        *complete = false;
    }
    LineReader in(stream);
    if (in.readUpTo(6) != "qdlist") {
        prompt.showMessage(nullptr, "wrong magic", kErrorCaption, UserPrompt::Icon::None);
        return false;
    }
    int32_t version = 0;
    if (!in.readInt(version) || version > 2) {
        prompt.showMessage(nullptr, "don't know that version", kErrorCaption,
                           UserPrompt::Icon::None);
        return false;
    }
    in.skipLine();
    int32_t count = 0;
    if (!in.readInt(count)) {
        return false;
    }
    in.skipLine();

    const EngineEnvironment& environment = list.environment();
    const int32_t globalAnchor = environment.evaluationSettings().globalAnchor;
    // One record for the whole file: what a line does not set keeps the previous value.
    Entry record = newEntry(environment.localNow());
    int32_t day = record.day;
    int32_t month = record.month;
    int32_t year = record.year;
    int32_t flags = 0;
    int32_t anchorDays = 0;
    int64_t read = 0;
    int64_t ignored = 0;
    bool allLines = true;
    std::string line;
    for (int32_t i = 0; i < count; ++i) {
        // An entry is there when its name line is followed by a date line with at least
        // the day; a count beyond that (or lines that are not entries) adds nothing more.
        if (!in.readLine(record.name, kMaxNameLength) || !in.readInt(day)) {
            break;
        }
        if (in.readInt(month)) {
            in.readInt(year);
        }
        in.skipLine();
        // The flags line is read whole; its numbers are taken from it alone.
        allLines = in.readLine(line, kMaxNameLength) && allLines;
        size_t at = 0;
        int32_t type = -1;
        if (scanInt32(line, at, flags)) {
            scanInt32(line, at, type);
        }
        if (version > 1) {
            allLines = in.readInt(anchorDays) && allLines;
            in.skipLine();
        }
        record.day = static_cast<uint16_t>(day);
        record.month = static_cast<uint16_t>(month);
        record.year = static_cast<uint16_t>(year);
        record.type = type == -1 ? (flags & 1) : storedTypeCode(type);
        record.yearUnknown = (flags & 2) != 0;
        record.localAnchorDays = static_cast<int16_t>(anchorDays);
        if (anchorDays != globalAnchor) {
            record.localAnchorEnable = true;
        }
        ++read;
        // The record stays as read for the next entry; the list takes a calendar date.
        Entry added = record;
        keepDateValid(added);
        if (!list.addEntry(added)) {
            ++ignored;
        }
    }
    if (complete != nullptr) {
        *complete = allLines && read == (count > 0 ? count : 0) && !stream.failed();
    }
    if (window != nullptr) {
        showImportResult(prompt, window, read, ignored);
    }
    return true;
}

// Reading a file's text a part at a time, so that what a reader holds is bounded by what it
// builds, not by the file.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

#include "storage/code_page.h"

// The bytes the CSV and vCard readers take from a file at a time.
constexpr size_t kReadPartBytes = size_t{1} << 20;

// Bytes read from their start, as often as a reader needs to go over them.
class ByteSource {
  public:
    virtual ~ByteSource() = default;
    // Goes back to the first byte; false when the bytes cannot be read again.
    virtual bool restart() = 0;
    // Reads up to size bytes; 0 at the end or on an error (failed then says which).
    virtual size_t read(char* to, size_t size) = 0;
    virtual bool failed() const = 0;
    // The number of bytes there are to read as far as known; a part need not be larger.
    virtual uint64_t expectedSize() const = 0;
};

// The size of the parts to read source in: partSize, or less for a source known to be smaller.
size_t partSizeFor(const ByteSource& source, size_t partSize);

// Bytes in memory.
class MemoryBytes : public ByteSource {
  public:
    explicit MemoryBytes(std::string_view bytes) : bytes_(bytes) {}
    bool restart() override {
        pos_ = 0;
        return true;
    }
    size_t read(char* to, size_t size) override;
    bool failed() const override { return false; }
    uint64_t expectedSize() const override { return bytes_.size(); }

  private:
    std::string_view bytes_;
    size_t pos_ = 0;
};

// The bytes of a file of at most maxBytes (at most kMaxInputFileBytes). A file that cannot be
// opened, is larger or grows past that while it is read has failed.
class FileBytes : public ByteSource {
  public:
    explicit FileBytes(const std::string& path, size_t maxBytes = SIZE_MAX);
    ~FileBytes() override;
    FileBytes(const FileBytes&) = delete;
    FileBytes& operator=(const FileBytes&) = delete;
    bool restart() override;
    size_t read(char* to, size_t size) override;
    bool failed() const override { return failed_; }
    uint64_t expectedSize() const override { return size_; }

  private:
    std::FILE* file_ = nullptr;
    uint64_t size_ = 0;
    size_t maxBytes_;
    size_t read_ = 0;
    bool failed_ = false;
};

// The characters of a source, a part of partSize bytes at a time: the first skip bytes
// dropped (a byte-order mark), then decoded, and in text mode every carriage return before a
// line feed dropped. What is held is one part and what it decodes to.
class PartText {
  public:
    enum class Decoding { None, Utf8ToCp1252, Utf16Little, Utf16Big };

    PartText(ByteSource& source, Decoding decoding, size_t skip, bool textMode,
             size_t partSize = kReadPartBytes);

    // The next character as an unsigned char, or -1 at the end.
    int get() {
        return pos_ < text_.size() || refill() ? static_cast<unsigned char>(text_[pos_++]) : -1;
    }
    int peek() {
        return pos_ < text_.size() || refill() ? static_cast<unsigned char>(text_[pos_]) : -1;
    }
    // The characters of the current part not taken yet (the next part when none are left);
    // empty at the end. Valid until the next call that takes characters.
    std::string_view rest() {
        return pos_ < text_.size() || refill() ? std::string_view(text_).substr(pos_)
                                               : std::string_view();
    }
    // Takes n characters of rest().
    void advance(size_t n) { pos_ += n; }
    // Whether the source failed to give its bytes (the text then ends early).
    bool failed() const { return source_.failed(); }

  private:
    bool refill();

    ByteSource& source_;
    Decoding decoding_;
    bool textMode_;
    size_t partSize_;
    std::string raw_;
    std::string text_;
    size_t pos_ = 0;
    std::string held_; // the last character decoded, which the next part may still change
    bool ended_ = false;
    Utf8Parts utf8_;
    Utf16Parts utf16_;
};

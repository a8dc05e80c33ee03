// Encoding and bounds-checked decoding of the "automail" recipient blob.
#include "mail/automail_blob.h"

#include <algorithm>
#include <cstring>
#include <string>

namespace {

// Count, size, class, reserved, address length and name length of the smallest record.
constexpr size_t kMinRecordSize = 5 * 4;

void putU32(std::vector<uint8_t>& out, uint32_t value) {
    for (int shift = 0; shift < 32; shift += 8) {
        out.push_back(static_cast<uint8_t>(value >> shift));
    }
}

// The text as the C string Simple MAPI sees: up to its first zero byte.
size_t cLength(const std::string& text) {
    const size_t zero = text.find('\0');
    return zero == std::string::npos ? text.size() : zero;
}

void putText(std::vector<uint8_t>& out, const std::string& text) {
    const size_t length = cLength(text);
    putU32(out, static_cast<uint32_t>(length));
    out.insert(out.end(), text.begin(), text.begin() + static_cast<std::ptrdiff_t>(length));
}

// Reads forward through the blob; every read checks the bytes that remain.
class BlobReader {
  public:
    BlobReader(const uint8_t* data, size_t size) : data_(data), size_(size) {}

    size_t remaining() const { return size_ - pos_; }

    bool u32(uint32_t& value) {
        if (remaining() < 4) {
            return false;
        }
        value = 0;
        for (int i = 0; i < 4; ++i) {
            value |= static_cast<uint32_t>(data_[pos_ + i]) << (8 * i);
        }
        pos_ += 4;
        return true;
    }

    bool bytes(uint32_t length, std::vector<uint8_t>& out) {
        if (remaining() < length) {
            return false;
        }
        out.assign(data_ + pos_, data_ + pos_ + length);
        pos_ += length;
        return true;
    }

    bool text(std::string& out) {
        uint32_t length = 0;
        if (!u32(length) || remaining() < length) {
            return false;
        }
        const char* start = reinterpret_cast<const char*>(data_ + pos_);
        out.assign(start, strnlen(start, length));
        pos_ += length;
        return true;
    }

  private:
    const uint8_t* data_;
    size_t size_;
    size_t pos_ = 0;
};

bool readRecord(BlobReader& reader, MailRecipient& recipient) {
    uint32_t idSize = 0;
    return reader.u32(idSize) && reader.u32(recipient.recipClass) &&
           reader.u32(recipient.reserved) && reader.bytes(idSize, recipient.entryId) &&
           reader.text(recipient.address) && reader.text(recipient.name);
}

} // namespace

std::vector<uint8_t> encodeAutomail(const RecipientList& recipients) {
    std::vector<uint8_t> out;
    putU32(out, recipients.count());
    for (const MailRecipient& r : recipients.items) {
        putU32(out, static_cast<uint32_t>(r.entryId.size()));
        putU32(out, r.recipClass);
        putU32(out, r.reserved);
        out.insert(out.end(), r.entryId.begin(), r.entryId.end());
        putText(out, r.hasAddress ? r.address : std::string());
        putText(out, r.name);
    }
    return out;
}

AutomailDecoded decodeAutomail(const uint8_t* data, size_t size) {
    AutomailDecoded result;
    if (data == nullptr) {
        return result;
    }
    BlobReader reader(data, size);
    uint32_t count = 0;
    if (!reader.u32(count)) {
        return result;
    }
    // A lying count must not reserve more records than the blob could hold.
    result.recipients.items.reserve(std::min<size_t>(count, reader.remaining() / kMinRecordSize));
    for (uint32_t i = 0; i < count; ++i) {
        MailRecipient recipient;
        if (!readRecord(reader, recipient)) {
            return result;
        }
        result.recipients.items.push_back(std::move(recipient));
    }
    result.intact = true;
    return result;
}

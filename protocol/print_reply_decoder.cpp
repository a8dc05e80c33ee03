// Reads the fields of a print reply record, each bounded by its own field.
#include "protocol/print_reply_decoder.h"

#include <cstring>

namespace protocol {
namespace {

// A control character (a line break, a tab) would break the line velcast writes.
bool isControl(unsigned char c) {
    return c < 0x20 || c == 0x7f;
}

std::string fieldText(const unsigned char* record, PrintReplyField field, bool keepControls) {
    const char* begin = reinterpret_cast<const char*>(record + field.offset);
    const void* zero = std::memchr(begin, '\0', field.size);
    const size_t length =
        zero != nullptr ? static_cast<size_t>(static_cast<const char*>(zero) - begin) : field.size;
    std::string text(begin, length);
    if (keepControls) {
        return text;
    }
    for (char& c : text) {
        if (isControl(static_cast<unsigned char>(c))) {
            c = ' ';
        }
    }
    return text;
}

int32_t fieldInt32(const unsigned char* record, PrintReplyField field) {
    const unsigned char* p = record + field.offset;
    const uint32_t value =
        uint32_t{p[0]} | (uint32_t{p[1]} << 8) | (uint32_t{p[2]} << 16) | (uint32_t{p[3]} << 24);
    int32_t result = 0;
    std::memcpy(&result, &value, sizeof result);
    return result;
}

} // namespace

std::optional<PrintReply> decodePrintReply(const void* data, size_t size, bool keepControls) {
    if (data == nullptr || size != kPrintReplySize) {
        return std::nullopt;
    }
    const auto* record = static_cast<const unsigned char*>(data);
    PrintReply reply;
    reply.name = fieldText(record, kReplyName, keepControls);
    reply.dateText = fieldText(record, kReplyDateText, keepControls);
    reply.days = fieldInt32(record, kReplyDays);
    reply.relativeDay = fieldText(record, kReplyRelativeDay, keepControls);
    reply.weekday = fieldText(record, kReplyWeekday, keepControls);
    reply.typeText = fieldText(record, kReplyTypeText, keepControls);
    reply.ageText = fieldText(record, kReplyAgeText, keepControls);
    return reply;
}

} // namespace protocol

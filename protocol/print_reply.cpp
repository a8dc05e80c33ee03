// Composition of the 412-byte print reply record.
#include "protocol/print_reply.h"

#include <cstring>
#include <string>

namespace {

// A text that fills its field exactly goes whole, without a terminating zero: the reader
// bounds every text by its field ("unknown" fills the 7-byte age field). A longer text is cut
// and terminated inside the field.
void putText(PrintReplyRecord& record, protocol::PrintReplyField field, const std::string& text) {
    if (text.size() == field.size) {
        std::memcpy(record.data() + field.offset, text.data(), field.size);
        return;
    }
    const size_t n = std::min(text.size(), field.size - 1);
    std::memcpy(record.data() + field.offset, text.data(), n);
    record[field.offset + n] = 0;
}

void putDays(PrintReplyRecord& record, int32_t days) {
    const uint32_t v = static_cast<uint32_t>(days);
    for (size_t i = 0; i < 4; ++i) {
        record[protocol::kReplyDays.offset + i] = static_cast<unsigned char>(v >> (8 * i));
    }
}

bool hasYearlyAge(const Entry& e) {
    return e.is(ReminderType::Birthday) || e.is(ReminderType::Yearly) ||
           e.is(ReminderType::DontRemind);
}

} // namespace

PrintReplyRecord buildPrintReply(const Entry& entry, const TextContext& context) {
    PrintReplyRecord record{};
    const int32_t days = static_cast<int32_t>(wholeDaysFromTicks(entry.dueTicks));
    const std::string type = typeName(context.texts, entry);
    putText(record, protocol::kReplyName, entry.name);
    putText(record, protocol::kReplyDateText, dateText(entry, false, context));
    putDays(record, days);
    putText(record, protocol::kReplyRelativeDay, relativeDayText(entry, context));
    putText(record, protocol::kReplyWeekday,
            context.locale.dayName(occurrenceDayOfWeek(entry, context.now)));
    putText(record, protocol::kReplyTypeText, type);
    std::string age = typeNameFitting(context.texts, entry, protocol::kReplyAgeText.size);
    if (hasYearlyAge(entry)) {
        age =
            entry.yearUnknown ? "unknown" : std::to_string(int{context.now.year} - int{entry.year});
    }
    putText(record, protocol::kReplyAgeText, age);
    return record;
}

PrintReplyRecord noItemReply() {
    PrintReplyRecord record{};
    putDays(record, protocol::kNoItemDays);
    return record;
}

const Entry* upcomingLineFor(const std::vector<Entry*>& upcoming, uint32_t index) {
    int32_t signedIndex = 0;
    std::memcpy(&signedIndex, &index, sizeof signedIndex);
    const size_t position = signedIndex <= 1 ? 0 : static_cast<size_t>(signedIndex) - 1;
    return position < upcoming.size() ? upcoming[position] : nullptr;
}

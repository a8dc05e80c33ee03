// Print reply records for velcast's host tests: built byte by byte as the running program
// sends them.
#pragma once

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "protocol/command_protocol.h"

namespace velcast_test {
struct TestItem {
    std::string name;
    std::string dateText;
    int32_t days;
    std::string relativeDay;
    std::string weekday;
    std::string typeText;
    std::string ageText;
};

// A text at least as long as its field fills the field without a terminating zero.
inline void putTestText(std::vector<unsigned char>& record, protocol::PrintReplyField field,
                        const std::string& text) {
    const size_t length = text.size() < field.size ? text.size() : field.size;
    std::memcpy(record.data() + field.offset, text.data(), length);
}

inline std::vector<unsigned char> makeRecord(const TestItem& item,
                                             size_t size = protocol::kPrintReplySize,
                                             unsigned char filler = 0) {
    std::vector<unsigned char> record(
        size < protocol::kPrintReplySize ? protocol::kPrintReplySize : size, filler);
    putTestText(record, protocol::kReplyName, item.name);
    putTestText(record, protocol::kReplyDateText, item.dateText);
    const auto days = static_cast<uint32_t>(item.days);
    for (size_t i = 0; i < 4; ++i) {
        record[protocol::kReplyDays.offset + i] = static_cast<unsigned char>(days >> (8 * i));
    }
    putTestText(record, protocol::kReplyRelativeDay, item.relativeDay);
    putTestText(record, protocol::kReplyWeekday, item.weekday);
    putTestText(record, protocol::kReplyTypeText, item.typeText);
    putTestText(record, protocol::kReplyAgeText, item.ageText);
    record.resize(size);
    return record;
}

inline std::vector<unsigned char> endOfListRecord(size_t size = protocol::kPrintReplySize) {
    return makeRecord({"", "", protocol::kNoItemDays, "", "", "", ""}, size);
}

// Two due tomorrow, one in three days: the list of the grouping examples.
inline std::vector<TestItem> threeItems() {
    return {
        {"Anna Berg", "03/06/1970", 1, "tomorrow, Wednesday", "Wednesday", "Birthday", "34"},
        {"Ben Cole", "03/06", 1, "tomorrow, Wednesday", "Wednesday", "Yearly", "unknown"},
        {"Dentist", "05/06/2004", 3, "Friday in 3 days", "Friday", "Once", "Once"},
    };
}

} // namespace velcast_test

// Entry defaults and the small per-entry operations.
#include "engine/entry.h"

bool isMonthlyCycle(int32_t type) {
    return type >= static_cast<int32_t>(ReminderType::Monthly) &&
           type <= static_cast<int32_t>(ReminderType::Every6thMonth);
}

Entry newEntry(const Date& now) {
    Entry e;
    e.day = now.day;
    e.month = now.month;
    e.year = now.year;
    e.type = static_cast<int32_t>(ReminderType::Birthday);
    e.timebaseAnchor = now;
    return e;
}

void markForDeletion(Entry& entry) {
    entry.day = 0;
}

void releaseEntry(Entry& entry, const Date& now) {
    entry.timebaseAnchor = now;
}

// Entry defaults and the small per-entry operations.
#include "engine/entry.h"

#include "engine/date.h"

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

bool keepDateValid(Entry& e) {
    const Entry before = e;
    if (e.year < 1 || e.year > 9999) {
        e.year = 1970;
    }
    if (e.month < 1 || e.month > 12) {
        e.month = 1;
    }
    // A leap year's month lengths: a birthday on 29 February stays.
    const uint16_t last = static_cast<uint16_t>(daysInMonth(2000, e.month));
    if (e.day < 1) {
        e.day = 1;
    } else if (e.day > last) {
        e.day = last;
    }
    return e.year != before.year || e.month != before.month || e.day != before.day;
}

void markForDeletion(Entry& entry) {
    entry.day = 0;
}

void releaseEntry(Entry& entry, const Date& now) {
    entry.timebaseAnchor = now;
}

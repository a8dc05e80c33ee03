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
    // Days 29 to 31 stay in every month: a monthly entry on the 30th that starts in February,
    // or a 30 February from an import, keeps the day its reminders use. A day no month has
    // becomes the month's last (a leap year's: 29 February stays).
    if (e.day < 1) {
        e.day = 1;
    } else if (e.day > 31) {
        e.day = static_cast<uint16_t>(daysInMonth(2000, e.month));
    }
    return e.year != before.year || e.month != before.month || e.day != before.day;
}

void markForDeletion(Entry& entry) {
    entry.day = 0;
}

void releaseEntry(Entry& entry, const Date& now) {
    entry.timebaseAnchor = now;
}

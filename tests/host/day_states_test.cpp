// Bold-day masks of the calendar: which entry marks which day of the four months shown.
#include "doctest.h"

#include <string>
#include <vector>

#include "engine/day_states.h"
#include "fakes.h"

namespace {

Date at(int y, int m, int d, int h = 12) {
    return FakeEnvironment::dateTime(y, m, d, h);
}

Entry entryOf(int y, int m, int d, ReminderType type, bool expired = false) {
    Entry e = testEntry("e", y, m, d, static_cast<int32_t>(type));
    e.isExpired = expired;
    return e;
}

uint32_t bit(int day) {
    return uint32_t{1} << (day - 1);
}

} // namespace

TEST_CASE("each entry type marks its one day in the window of the shown months") {
    const ReminderType B = ReminderType::Birthday;
    const ReminderType Y = ReminderType::Yearly;
    const ReminderType O = ReminderType::Once;
    const ReminderType M = ReminderType::Monthly;
    // A calendar showing December 2026 starts on Sunday 29 November; today is 3 December.
    const Date december = at(2026, 11, 29, 0);
    const Date now = at(2026, 12, 3);
    struct Row {
        const char* what;
        Entry entry;
        Date first;
        DayStateMasks expected;
    };
    const Row rows[] = {
        {"5 January of the next year, third mask",
         entryOf(1970, 1, 5, B),
         december,
         {0, 0, bit(5), 0}},
        {"yearly in the first shown year", entryOf(1980, 12, 10, Y), december, {0, bit(10), 0, 0}},
        {"the first displayed day itself", entryOf(1980, 11, 29, B), december, {bit(29), 0, 0, 0}},
        {"the day before the first displayed day", entryOf(1980, 11, 28, B), december, {}},
        {"the last day of the window",
         entryOf(1980, 2, 24, B),
         at(2026, 11, 24, 0),
         {0, 0, 0, bit(24)}},
        {"the day after the window", entryOf(1980, 2, 25, B), at(2026, 11, 24, 0), {}},
        {"once two years back", entryOf(2024, 12, 10, O), december, {}},
        {"once in the window", entryOf(2027, 1, 5, O), december, {0, 0, bit(5), 0}},
        {"once a year after the window is not an anniversary",
         entryOf(2028, 1, 5, O),
         december,
         {}},
        {"monthly: its next date only", entryOf(1990, 1, 15, M), december, {0, bit(15), 0, 0}},
        {"monthly whose date passed this month: next month's",
         entryOf(1990, 1, 2, M),
         december,
         {0, 0, bit(2), 0}},
        {"expired monthly: the occurrence it is shown for",
         entryOf(1990, 1, 2, M, true),
         december,
         {0, bit(2), 0, 0}},
        {"monthly, calendar scrolled past its next date",
         entryOf(1990, 1, 15, M),
         at(2027, 3, 28, 0),
         {}},
        {"every 3rd month in phase with February",
         entryOf(1990, 2, 20, ReminderType::Every3rdMonth),
         december,
         {0, 0, 0, bit(20)}},
        {"don't remind steps like monthly",
         entryOf(1970, 3, 15, ReminderType::DontRemind),
         december,
         {0, bit(15), 0, 0}},
        {"a window from late September ends in December",
         entryOf(1970, 12, 28, B),
         at(2026, 9, 28, 0),
         {0, 0, 0, bit(28)}},
        {"a window from late October wraps into January",
         entryOf(1970, 1, 10, B),
         at(2026, 10, 27, 0),
         {0, 0, 0, bit(10)}},
        {"day 31 sets the top bit", entryOf(1970, 12, 31, B), december, {0, bit(31), 0, 0}},
        {"an entry marked for deletion (day 0)", entryOf(1970, 12, 0, B), december, {}},
        {"a day beyond 31", entryOf(1970, 12, 40, B), december, {}},
        {"a month beyond 12 is no January", entryOf(1970, 13, 5, B), december, {}},
    };
    for (const Row& row : rows) {
        const std::string what = row.what;
        CAPTURE(what);
        const DayStateMasks masks = dayStateMasks({row.entry}, row.first, now);
        CHECK(masks == row.expected);
    }
}

TEST_CASE("the marks of all entries are combined; two entries on one day give one bit") {
    const std::vector<Entry> entries = {
        entryOf(1970, 1, 5, ReminderType::Birthday),   entryOf(1985, 1, 5, ReminderType::Yearly),
        entryOf(2026, 12, 24, ReminderType::Once),     entryOf(1990, 1, 15, ReminderType::Monthly),
        entryOf(1970, 11, 30, ReminderType::Birthday),
    };
    const DayStateMasks masks = dayStateMasks(entries, at(2026, 11, 29, 0), at(2026, 12, 3));
    CHECK(masks == DayStateMasks{bit(30), bit(15) | bit(24), bit(5), 0});
    CHECK(dayStateMasks({}, at(2026, 11, 29, 0), at(2026, 12, 3)) == DayStateMasks{});
}

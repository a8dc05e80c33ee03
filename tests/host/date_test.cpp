// Day arithmetic: comparisons, moving by days, clamping, tick conversions.
#include "doctest.h"

#include "engine/date.h"
#include "fakes.h"

namespace {
Date dt(int y, int m, int d, int h = 0, int mi = 0) {
    return FakeEnvironment::dateTime(y, m, d, h, mi);
}
} // namespace

TEST_CASE("comparisons look at the calendar day only") {
    const Date morning = dt(2003, 3, 20, 8);
    const Date evening = dt(2003, 3, 20, 20);
    CHECK_FALSE(isBefore(morning, evening));
    CHECK_FALSE(isBefore(evening, morning));
    CHECK(isOnOrBefore(morning, evening));
    CHECK(isOnOrBefore(evening, morning));
    CHECK(isBefore(dt(2003, 2, 28), dt(2003, 3, 1)));
    CHECK(isBefore(dt(2002, 12, 31), dt(2003, 1, 1)));
    // An impossible date still orders between the month's last day and the next month.
    CHECK(isBefore(dt(2003, 2, 28), makeDate(2003, 2, 29)));
    CHECK(isBefore(makeDate(2003, 2, 29), dt(2003, 3, 1)));
}

TEST_CASE("addDays keeps the time of day and recomputes the weekday") {
    struct Row {
        Date from;
        int32_t days;
        Date expected;
    };
    const Row rows[] = {
        {dt(2003, 1, 31, 13, 45), 29, dt(2003, 3, 1, 13, 45)},
        {dt(2004, 3, 1, 6), -1, dt(2004, 2, 29, 6)},
        {dt(2000, 2, 28), 1, dt(2000, 2, 29)},
        {dt(1900, 2, 28), 1, dt(1900, 3, 1)},
        {dt(2026, 12, 31, 23, 59), 1, dt(2027, 1, 1, 23, 59)},
        {dt(1601, 1, 1), 365, dt(1602, 1, 1)},
        {dt(2003, 3, 20), -3650, dt(1993, 3, 22)},
    };
    for (const Row& r : rows) {
        const Date got = addDays(r.from, r.days);
        CAPTURE(r.days);
        CHECK(got.year == r.expected.year);
        CHECK(got.month == r.expected.month);
        CHECK(got.day == r.expected.day);
        CHECK(got.hour == r.expected.hour);
        CHECK(got.minute == r.expected.minute);
        CHECK(got.dayOfWeek == r.expected.dayOfWeek);
    }
    Date inPlace = dt(2003, 1, 31);
    addDaysInPlace(inPlace, 29);
    CHECK(isSameDay(inPlace, dt(2003, 3, 1)));
}

TEST_CASE("tick counts equal the platform's 1601-based count") {
    // FILETIME of 1 January 1970 00:00 is a well-known constant.
    CHECK(toTicks(makeDate(1970, 1, 1)) == 116444736000000000LL);
    CHECK(toTicks(makeDate(1601, 1, 1)) == 0);
    CHECK(fromTicks(0).dayOfWeek == 1); // a Monday
    CHECK(dayOfWeekOf(makeDate(2026, 12, 24)) == 4);
    CHECK(dayOfWeekOf(makeDate(2003, 3, 20)) == 4);
    Date withTime = dt(2003, 3, 20, 17, 30);
    withTime.second = 12;
    withTime.milliseconds = 345;
    const Date back = fromTicks(toTicks(withTime));
    CHECK(back.second == 12);
    CHECK(back.milliseconds == 345);
    CHECK(ticksBetween(dt(2003, 3, 21), dt(2003, 3, 20, 12)) == TICKS_PER_DAY / 2);
}

TEST_CASE("dates that do not exist are clamped into their month before conversion") {
    // 29 February 2003 counts as 28 February, 31 April as 30 April.
    CHECK(toTicks(makeDate(2003, 2, 29)) == toTicks(makeDate(2003, 2, 28)));
    CHECK(toTicks(makeDate(2003, 4, 31)) == toTicks(makeDate(2003, 4, 30)));
    CHECK(isSameDay(addDays(makeDate(2003, 4, 31), 1), makeDate(2003, 5, 1)));
}

TEST_CASE("clampDayToMonth only lowers the day") {
    struct Row {
        Date in;
        uint16_t day;
    };
    const Row rows[] = {
        {makeDate(2003, 4, 31), 30}, {makeDate(2000, 2, 30), 29}, {makeDate(1900, 2, 29), 28},
        {makeDate(2004, 2, 29), 29}, {makeDate(2003, 1, 31), 31}, {makeDate(2003, 11, 31), 30},
        {makeDate(2003, 6, 5), 5},
    };
    for (const Row& r : rows) {
        Date d = r.in;
        clampDayToMonth(d);
        CAPTURE(r.in.month);
        CHECK(d.day == r.day);
    }
}

TEST_CASE("leap years") {
    CHECK(isLeapYear(2000));
    CHECK(isLeapYear(2004));
    CHECK_FALSE(isLeapYear(1900));
    CHECK_FALSE(isLeapYear(2003));
    CHECK_FALSE(isLeapYear(2100));
}

TEST_CASE("wholeDaysFromTicks counts calendar days to a midnight") {
    struct Row {
        int64_t ticks;
        int64_t days;
    };
    const Row rows[] = {
        {-1, 0},
        {1, 1},
        {0, 0},
        {-TICKS_PER_DAY, -1},
        {-TICKS_PER_DAY * 3 / 2, -1},
        {TICKS_PER_DAY, 1},
        {TICKS_PER_DAY + 1, 2},
        {3 * TICKS_PER_DAY, 3},
        {TICKS_PER_DAY / 2, 1},
        {-TICKS_PER_DAY * 5 / 2, -2},
    };
    for (const Row& r : rows) {
        CAPTURE(r.ticks);
        CHECK(wholeDaysFromTicks(r.ticks) == r.days);
    }
}

TEST_CASE("day counts from now to a day's midnight are calendar days at every time of day") {
    // 00:00:00.000 is where a whole-day offset used to count one day too many.
    struct Clock {
        uint16_t hour, minute, second, milliseconds;
    };
    const Clock clocks[] = {{0, 0, 0, 0}, {0, 0, 0, 1}, {12, 0, 0, 0}, {23, 59, 59, 999}};
    for (const Clock& c : clocks) {
        Date now = makeDate(2003, 3, 20);
        now.hour = c.hour;
        now.minute = c.minute;
        now.second = c.second;
        now.milliseconds = c.milliseconds;
        CAPTURE(c.hour);
        CAPTURE(c.milliseconds);
        for (int32_t k : {-400, -2, -1, 0, 1, 2, 14, 365}) {
            CAPTURE(k);
            const Date day = addDays(makeDate(2003, 3, 20), k);
            CHECK(wholeDaysFromTicks(ticksBetween(day, now)) == k);
        }
    }
}

TEST_CASE("the day-change timer is armed for a second after the next midnight") {
    struct Row {
        uint16_t hour, minute, second, milliseconds;
        uint32_t expected;
    };
    const Row rows[] = {
        {23, 59, 59, 999, 1 + kDayChangeMargin},
        {23, 59, 0, 0, 60000 + kDayChangeMargin},
        {12, 0, 0, 0, 43200000 + kDayChangeMargin},
        // Run at or just after midnight (the timer itself, a time change): the next midnight
        // is tomorrow's.
        {0, 0, 0, 0, 86400000 + kDayChangeMargin},
        {0, 0, 1, 0, 86399000 + kDayChangeMargin},
        // A leap second, or fields out of range, count as the day's last millisecond.
        {23, 59, 60, 0, 1 + kDayChangeMargin},
        {65535, 65535, 65535, 65535, 1 + kDayChangeMargin},
    };
    for (const Row& r : rows) {
        CAPTURE(r.hour);
        CAPTURE(r.second);
        CHECK(msUntilDayChange(r.hour, r.minute, r.second, r.milliseconds) == r.expected);
    }
}

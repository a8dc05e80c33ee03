// Calendar date-time values and the day arithmetic every engine rule is built from.
#pragma once

#include <cstdint>

// Same field order and widths as the platform's SYSTEMTIME.
struct Date {
    uint16_t year = 0;
    uint16_t month = 0;
    uint16_t dayOfWeek = 0; // 0 = Sunday; never used by comparisons
    uint16_t day = 0;
    uint16_t hour = 0;
    uint16_t minute = 0;
    uint16_t second = 0;
    uint16_t milliseconds = 0;
};

// 100-nanosecond units.
constexpr int64_t TICKS_PER_DAY = 864000000000LL;

// A date at midnight, as built from an entry's fields (dayOfWeek 0).
Date makeDate(uint16_t year, uint16_t month, uint16_t day);

// Compare by (year, month, day) only.
bool isBefore(const Date& a, const Date& b);
bool isOnOrBefore(const Date& a, const Date& b);
bool isSameDay(const Date& a, const Date& b);

bool isLeapYear(int year);
int daysInMonth(int year, int month);

// Lowers the day to the last day of its month where it lies beyond it.
void clampDayToMonth(Date& d);

// Ticks since 1 January 1601 (proleptic Gregorian), as the platform counts them.
// A date that does not exist is first made valid: the year is kept at most 30827, the month
// in 1..12, the day clamped into its month (at least 1) and the time of day into its ranges.
int64_t toTicks(const Date& d);
// The date-time of a tick count, with dayOfWeek filled in.
Date fromTicks(int64_t ticks);

// Moves d by n whole days keeping its time of day; dayOfWeek is recomputed.
Date addDays(const Date& d, int32_t n);
void addDaysInPlace(Date& d, int32_t n);

// ticks(a) - ticks(b), time of day included.
int64_t ticksBetween(const Date& a, const Date& b);

// Whole calendar days of an offset from now to a midnight: an entry k days ahead lies in
// (k - 1, k] days, so the result is the offset rounded up (toward zero when negative). At
// exactly 00:00:00.000 a future day's offset is a whole number of days and counts as such.
int64_t wholeDaysFromTicks(int64_t ticks);

// Milliseconds from the given local time of day until kDayChangeMargin after the next
// midnight. The timer that brings the new day is armed with it; the margin keeps it clear of
// the timer's coarse resolution and of clock adjustments that move the wall clock against the
// tick count the timer runs on, so it never fires while the old day still shows.
constexpr uint32_t kDayChangeMargin = 1000;
uint32_t msUntilDayChange(uint16_t hour, uint16_t minute, uint16_t second, uint16_t milliseconds);

// Day of the week (0 = Sunday) of a date's calendar day.
uint16_t dayOfWeekOf(const Date& d);

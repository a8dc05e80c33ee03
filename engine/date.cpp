// Day arithmetic over a proleptic Gregorian day count, equal to the platform's conversions.
#include "engine/date.h"

#include <algorithm>

namespace {

constexpr int64_t kTicksPerMillisecond = 10000;
constexpr int64_t kTicksPerSecond = 1000 * kTicksPerMillisecond;
// Days from 1 March of year 0 to 1 January 1601 in the civil-from-days scheme below.
constexpr int64_t kEpochShift = 584694;

// Days since 1 March 0000 (a 400-year-cycle count that handles any year).
int64_t daysFromCivil(int64_t y, int64_t m, int64_t d) {
    y -= m <= 2 ? 1 : 0;
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const int64_t yoe = y - era * 400;
    const int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe;
}

void civilFromDays(int64_t z, int64_t& y, int64_t& m, int64_t& d) {
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const int64_t doe = z - era * 146097;
    const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const int64_t mp = (5 * doy + 2) / 153;
    d = doy - (153 * mp + 2) / 5 + 1;
    m = mp < 10 ? mp + 3 : mp - 9;
    y = yoe + era * 400 + (m <= 2 ? 1 : 0);
}

int64_t floorDiv(int64_t a, int64_t b) {
    int64_t q = a / b;
    if ((a % b != 0) && ((a < 0) != (b < 0))) {
        --q;
    }
    return q;
}

} // namespace

Date makeDate(uint16_t year, uint16_t month, uint16_t day) {
    Date d;
    d.year = year;
    d.month = month;
    d.day = day;
    return d;
}

bool isBefore(const Date& a, const Date& b) {
    if (a.year != b.year) {
        return a.year < b.year;
    }
    if (a.month != b.month) {
        return a.month < b.month;
    }
    return a.day < b.day;
}

bool isOnOrBefore(const Date& a, const Date& b) {
    return !isBefore(b, a);
}

bool isSameDay(const Date& a, const Date& b) {
    return a.year == b.year && a.month == b.month && a.day == b.day;
}

bool isLeapYear(int year) {
    const bool common = (year % 400 != 0) && ((year % 100 == 0) || (year % 4 != 0));
    return !common;
}

int daysInMonth(int year, int month) {
    switch (month) {
    case 2:
        return isLeapYear(year) ? 29 : 28;
    case 4:
    case 6:
    case 9:
    case 11:
        return 30;
    default:
        return 31;
    }
}

void clampDayToMonth(Date& d) {
    if (d.month == 2 || d.month == 4 || d.month == 6 || d.month == 9 || d.month == 11) {
        const uint16_t last = static_cast<uint16_t>(daysInMonth(d.year, d.month));
        d.day = std::min(d.day, last);
    }
}

int64_t toTicks(const Date& in) {
    // Beyond the platform's last year the tick count would not fit 64 bits.
    const int64_t year = std::min<int64_t>(in.year, 30827);
    const int64_t month = std::clamp<int64_t>(in.month, 1, 12);
    const int64_t day = std::clamp<int64_t>(
        in.day, 1, daysInMonth(static_cast<int>(year), static_cast<int>(month)));
    const int64_t days = daysFromCivil(year, month, day) - kEpochShift;
    const int64_t timeTicks = std::min<int64_t>(in.hour, 23) * 3600 * kTicksPerSecond +
                              std::min<int64_t>(in.minute, 59) * 60 * kTicksPerSecond +
                              std::min<int64_t>(in.second, 59) * kTicksPerSecond +
                              std::min<int64_t>(in.milliseconds, 999) * kTicksPerMillisecond;
    return days * TICKS_PER_DAY + timeTicks;
}

Date fromTicks(int64_t ticks) {
    const int64_t days = floorDiv(ticks, TICKS_PER_DAY);
    int64_t rest = ticks - days * TICKS_PER_DAY;
    int64_t y = 0;
    int64_t m = 0;
    int64_t d = 0;
    civilFromDays(days + kEpochShift, y, m, d);
    Date out;
    out.year = static_cast<uint16_t>(y);
    out.month = static_cast<uint16_t>(m);
    out.day = static_cast<uint16_t>(d);
    // 1 January 1601 was a Monday.
    out.dayOfWeek = static_cast<uint16_t>(((days % 7) + 7 + 1) % 7);
    out.hour = static_cast<uint16_t>(rest / (3600 * kTicksPerSecond));
    rest %= 3600 * kTicksPerSecond;
    out.minute = static_cast<uint16_t>(rest / (60 * kTicksPerSecond));
    rest %= 60 * kTicksPerSecond;
    out.second = static_cast<uint16_t>(rest / kTicksPerSecond);
    rest %= kTicksPerSecond;
    out.milliseconds = static_cast<uint16_t>(rest / kTicksPerMillisecond);
    return out;
}

Date addDays(const Date& d, int32_t n) {
    return fromTicks(toTicks(d) + static_cast<int64_t>(n) * TICKS_PER_DAY);
}

void addDaysInPlace(Date& d, int32_t n) {
    d = addDays(d, n);
}

int64_t ticksBetween(const Date& a, const Date& b) {
    return toTicks(a) - toTicks(b);
}

int64_t wholeDaysFromTicks(int64_t ticks) {
    const int64_t days = ticks / TICKS_PER_DAY;
    return days + (ticks > 0 && ticks % TICKS_PER_DAY != 0 ? 1 : 0);
}

uint32_t msUntilDayChange(uint16_t hour, uint16_t minute, uint16_t second, uint16_t milliseconds) {
    constexpr uint32_t kMsPerDay = 24 * 3600 * 1000;
    // A leap second or an out-of-range field counts as the day's last millisecond.
    const uint64_t elapsed =
        std::min<uint64_t>(uint64_t{hour} * 3600000 + uint64_t{minute} * 60000 +
                               uint64_t{second} * 1000 + milliseconds,
                           kMsPerDay - 1);
    return kMsPerDay - static_cast<uint32_t>(elapsed) + kDayChangeMargin;
}

uint16_t dayOfWeekOf(const Date& d) {
    return fromTicks(toTicks(makeDate(d.year, d.month, d.day))).dayOfWeek;
}

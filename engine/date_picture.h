// Our own expansion of the platform's date pictures, for dates the platform cannot format.
#pragma once

#include <array>
#include <string>

#include "engine/date.h"

// The names a picture can ask for, in the user locale; a missing name writes nothing.
struct DatePictureNames {
    std::array<std::string, 7> days;               // dddd; 0 = Sunday
    std::array<std::string, 7> abbreviatedDays;    // ddd
    std::array<std::string, 12> months;            // MMMM; 0 = January
    std::array<std::string, 12> abbreviatedMonths; // MMM
};

// The first year the platform's date formatting accepts.
constexpr uint16_t kFirstPlatformYear = 1601;
// The last year the platform's date-time values can hold.
constexpr uint16_t kLastPlatformYear = 30827;

// Writes date in picture the way the platform's GetDateFormat reads a picture: d and dd the
// day, ddd and dddd the weekday's names; M and MM the month, MMM and MMMM its names; y the
// year in the century without, yy with a leading zero; yyy and longer the full year with at
// least four digits; g and gg (the era) write nothing; text in single quotes as it stands ('' is
// one quote), and every other character as it stands. Works for any year, 0 included.
std::string expandDatePicture(const Date& date, const std::string& picture,
                              const DatePictureNames& names);

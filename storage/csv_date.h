// Reading the date cell of a CSV import in the locale's short-date order.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

struct ImportDate {
    uint16_t day = 0;
    uint16_t month = 0;
    uint16_t year = 0;
    bool yearUnknown = false;
};

// Reads unsigned numbers, each after optional white space, skipping exactly one character
// between two of them, in the order of order ('0' month-day-year, '1' day-month-year, '2'
// year-month-day, as LocaleServices::shortDateOrder gives it). A missing year (or, in order
// '2', a missing day, when the two numbers are month and day) sets yearUnknown and takes
// currentYear. A year below 100 is placed in the century of currentYear, or the one before
// when it is greater than currentYear's last two digits; one from 100 to 1600 becomes
// currentYear. Nothing when day is not 1..31, month not 1..12, a number does not fit 16 bits
// or the order is none of the three; the length of the month is not checked.
std::optional<ImportDate> readImportDate(std::string_view text, char order, uint16_t currentYear);

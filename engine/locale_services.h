// The locale values and formatters the date texts need, behind one interface.
#pragma once

#include <cstdint>
#include <string>

#include "engine/date.h"

// Implemented with the user default locale on Windows (GetLocaleInfoA, GetDateFormatA,
// FormatMessageA) and by a fake in the host tests. Texts are single-byte ANSI.
class LocaleServices {
  public:
    virtual ~LocaleServices() = default;
    // First character of LOCALE_IDATE: '0' month first, '1' day first, '2' year first.
    virtual char shortDateOrder() const = 0;
    virtual bool dayLeadingZero() const = 0;       // LOCALE_IDAYLZERO is "1"
    virtual bool monthLeadingZero() const = 0;     // LOCALE_IMONLZERO is "1"
    virtual std::string dateSeparator() const = 0; // LOCALE_SDATE, at most 3 characters
    // The date in the short-date picture. Any year, 0 included: the Win32 form writes dates the
    // platform cannot format (before 1601) from the locale's picture itself.
    virtual std::string formatShortDate(const Date& date) const = 0;
    // The date in a picture of d/dd/M/MM (and quoted literals), any year as above.
    virtual std::string formatDatePicture(const Date& date, const std::string& picture) const = 0;
    // Full day name, 0 = Sunday .. 6 = Saturday.
    virtual std::string dayName(int dayOfWeek) const = 0;
    // A string-table text with a "%1!d!" insert filled with a signed 32-bit number.
    virtual std::string formatNumber(const std::string& pattern, int32_t number) const = 0;
};

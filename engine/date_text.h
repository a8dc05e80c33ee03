// The date text of the entry editor's date field: written in the locale's order, read back.
#pragma once

#include <cstdint>
#include <string>

#include "engine/date.h"
#include "engine/date_picture.h"
#include "engine/entry.h"
#include "engine/locale_services.h"

// The longest date separator the locale gives; longer ones are cut to it.
constexpr size_t kMaxDateSeparator = 3;

// The entry's date with two-digit day and month and the year in as many digits as it has, by
// the short-date order code: '0' month, day, year ("05/31/1970"); '1' day, month, year
// ("31.05.1970"); '2' year, month, day ("1970-05-31"). With yearUnknown the year and its
// separator are left out, and day first with the separator "." keeps a closing "." ("31.05.").
// Any other order code gives an empty text.
std::string formatDateText(const Entry& entry, char order, const std::string& separator);
// The same with the order code and separator of the locale.
std::string formatDateText(const Entry& entry, const LocaleServices& locale);

// A date read from a date text. When valid is false, day, month and year are today's and
// yearUnknown is what the text said.
struct DateTextResult {
    bool valid = false;
    uint16_t day = 0;
    uint16_t month = 0;
    uint16_t year = 0;
    bool yearUnknown = false;
};

// Reads up to three unsigned numbers in the order of the order code, each with white space
// before it; between two numbers a separator of up to kMaxDateSeparator characters that are
// neither digits nor white space is skipped, with white space around it. Text after the last
// number is ignored. A missing year sets yearUnknown and takes now's year; in order '2' two
// numbers are month and day. The day must be 1..31 and the month 1..12 (the month's length is
// not checked). A year below 100 is placed in now's century, or the one before when it lies
// beyond now's year in the century; a later year before kFirstPlatformYear becomes now's year; a
// year above kLastPlatformYear is refused.
DateTextResult parseDateText(const std::string& text, char order, const Date& now);

// parseDateText into the entry's day, month, year and yearUnknown (today's date when the text
// is refused); returns whether the text was valid.
bool parseDateTextInto(const std::string& text, char order, const Date& now, Entry& entry);

// The display strings, and every text the system writes about an entry's date.
#pragma once

#include <array>
#include <cstdint>
#include <ostream>
#include <string>

#include "engine/date.h"
#include "engine/entry.h"
#include "engine/locale_services.h"

// Loaded once at start from the string table (the platform picks the language).
struct DisplayTexts {
    enum Index {
        kNone = 0,
        kColumnName = 1,
        kColumnType = 2,
        kColumnDate = 3,
        kOnce = 4,
        kBirthday = 5,
        kYearly = 6,
        kExpired = 7,
        kDaysAgo = 8,
        kYesterday = 9,
        kToday = 10,
        kTomorrow = 11,
        kInDays = 12,
        kConfirmDeleteMany = 13,
        kConfirmDeleteOne = 14,
        kPleaseVerify = 15,
        kLoadDataTitle = 16,
        kSaveDataTitle = 17,
        kOneYear = 18,
        kCurrentAge = 19,
        kYears = 20,
        kBirthdays = 21,
        kTodaySummary = 22,
        kMonthly = 23,
        kEvery2ndMonth = 24,
        kEvery3rdMonth = 25,
        kEvery4thMonth = 26,
        kEvery6thMonth = 27,
        kDontRemind = 28,
        // The types' names in the print reply's 7-byte age field, where the full name does
        // not fit (each at most 7 bytes).
        kAgeFieldOnce = 29,
        kAgeFieldMonthly = 30,
        kAgeFieldEvery2ndMonth = 31,
        kAgeFieldEvery3rdMonth = 32,
        kAgeFieldEvery4thMonth = 33,
        kAgeFieldEvery6thMonth = 34,
        kCount = 35,
    };
    // String-table id of each index.
    static const std::array<uint16_t, kCount> kStringIds;

    std::array<std::string, kCount> text;
    const std::string& operator[](Index i) const { return text[i]; }
};

// The English table, as the English string table holds it.
DisplayTexts englishDisplayTexts();

// What the date texts need besides the entry: the table, the locale and the clock's now.
struct TextContext {
    const DisplayTexts& texts;
    const LocaleServices& locale;
    Date now;
};

// Type display name; empty for a code outside 0..8.
std::string typeName(const DisplayTexts& texts, const Entry& entry);

// The type's name for a field of `fieldSize` bytes: the display name where it fits, else its
// short form where there is one that fits, else the display name (to be cut by the field).
std::string typeNameFitting(const DisplayTexts& texts, const Entry& entry, size_t fieldSize);

// The entry's date in the user locale (without year when the year is unknown);
// fileNameSafe replaces characters that may not stand in a file name by "-".
std::ostream& dateText(std::ostream& out, const Entry& entry, bool fileNameSafe,
                       const TextContext& context);
std::string dateText(const Entry& entry, bool fileNameSafe, const TextContext& context);

// Weekday index (0 = Sunday) of the entry's relevant occurrence.
int occurrenceDayOfWeek(const Entry& entry, const Date& now);

// "tomorrow, Saturday", "Monday 3 days ago", ... from the entry's dueTicks.
std::string relativeDayText(const Entry& entry, const TextContext& context);

// The long description, separator between its lines (a line break or " / ").
void describeEntry(std::ostream& out, const Entry& entry, const std::string& separator,
                   const TextContext& context);

// The long description of the entry's occurrence on the given day instead of the one the
// evaluation chose (the reminder mail is about the occurrence on its mail date): the relative
// day counts from now to that day, and an every-n-months entry names that day.
void describeOccurrence(std::ostream& out, const Entry& entry, const Date& occurrence,
                        const std::string& separator, const TextContext& context);

// "NAME Version VERSION" with every ", " of the version turned into ".".
std::string composeVersionText(const std::string& productName, const std::string& productVersion);

// Display texts with the real locale and string table: English and German runs.
#include "doctest.h"

#include <windows.h>

#include <cstdlib>
#include <sstream>
#include <string>

#include "engine/evaluation.h"
#include "engine/platform_texts_win.h"

namespace {

bool germanRun() {
    const char* lang = std::getenv("TALLYMOON_LANG");
    return lang != nullptr && std::string(lang) == "de";
}

std::string localeValue(LCTYPE type) {
    char buffer[128] = {};
    GetLocaleInfoA(LOCALE_USER_DEFAULT, type, buffer, sizeof buffer);
    return buffer;
}

Entry birthday(uint16_t y, uint16_t m, uint16_t d, bool yearUnknown) {
    Entry e;
    e.name = "x";
    e.year = y;
    e.month = m;
    e.day = d;
    e.yearUnknown = yearUnknown;
    return e;
}

} // namespace

TEST_CASE("the platform picks the string table of the user's language [any]") {
    const DisplayTexts texts = loadDisplayTexts(GetModuleHandleA(nullptr));
    for (const std::string& t : texts.text) {
        CHECK_FALSE(t.empty());
    }
    if (germanRun()) {
        CHECK(texts[DisplayTexts::kNone] == "keine.");
        CHECK(texts[DisplayTexts::kYearly] == "j\xE4hrlich");
        CHECK(texts[DisplayTexts::kBirthdays] == "Geburtstage:");
    } else {
        CHECK(texts.text == englishDisplayTexts().text);
    }
}

TEST_CASE("numbers go into the texts through the message formatter [any]") {
    const Win32LocaleServices locale;
    CHECK(locale.formatNumber("in %1!d! days", 5) == "in 5 days");
    CHECK(locale.formatNumber("%1!d! days ago", -12) == "-12 days ago");
    CHECK(locale.formatNumber("vor %1!d! Tagen", 3) == "vor 3 Tagen");
}

TEST_CASE("dates and day names come from the user locale [any]") {
    const Win32LocaleServices locale;
    const DisplayTexts texts = loadDisplayTexts(GetModuleHandleA(nullptr));
    Date now = makeDate(2003, 3, 23); // a Sunday
    now.hour = 10;
    now.dayOfWeek = 0;
    const TextContext context{texts, locale, now};

    CHECK(locale.dayName(0) == localeValue(LOCALE_SDAYNAME7));
    CHECK(locale.dayName(1) == localeValue(LOCALE_SDAYNAME1));

    // The short date is the platform's own.
    SYSTEMTIME st = {};
    st.wYear = 2003;
    st.wMonth = 3;
    st.wDay = 20;
    char expected[64] = {};
    GetDateFormatA(LOCALE_USER_DEFAULT, DATE_SHORTDATE, &st, nullptr, expected, sizeof expected);
    CHECK(dateText(birthday(2003, 3, 20, false), false, context) == expected);

    // Without the year: the locale's order, leading zeros and separator.
    const std::string day = localeValue(LOCALE_IDAYLZERO) == "1" ? "20" : "20";
    const std::string month = localeValue(LOCALE_IMONLZERO) == "1" ? "03" : "3";
    const std::string separator = localeValue(LOCALE_SDATE);
    const std::string yearless = dateText(birthday(2003, 3, 20, true), false, context);
    if (germanRun()) {
        CHECK(localeValue(LOCALE_IDATE) == "1");
        CHECK(yearless == day + "." + month + ".");
        CHECK(locale.dayName(0) == "Sonntag");
    } else {
        CHECK(yearless == month + separator + day);
        CHECK(locale.dayName(0) == "Sunday");
    }

    // Three days ago, on a Thursday.
    Entry past = birthday(1970, 3, 20, false);
    evaluateEntry(past, now, addDays(now, 14), addDays(now, 1), -1);
    const std::string relative = relativeDayText(past, context);
    if (germanRun()) {
        CHECK(relative == localeValue(LOCALE_SDAYNAME4) + " vor 3 Tagen");
    } else {
        CHECK(relative == localeValue(LOCALE_SDAYNAME4) + " 3 days ago");
    }
}

TEST_CASE("dates before 1601 are written from the locale's short-date picture [any]") {
    const Win32LocaleServices locale;
    const DisplayTexts texts = loadDisplayTexts(GetModuleHandleA(nullptr));
    const TextContext context{texts, locale, makeDate(2003, 3, 23)};
    // The platform's text of the same day 400 years later (same weekday), with that year put
    // back: what the platform would write if it took the year.
    struct Row {
        uint16_t year;
        const char* yearText;
        uint16_t later;
        const char* laterText;
    };
    const Row rows[] = {
        {1492, "1492", 1892, "1892"}, {1600, "1600", 2000, "2000"}, {0, "0000", 2000, "2000"}};
    for (const Row& r : rows) {
        CAPTURE(r.year);
        SYSTEMTIME st = {};
        st.wYear = r.later;
        st.wMonth = 3;
        st.wDay = 20;
        char platform[64] = {};
        REQUIRE(GetDateFormatA(LOCALE_USER_DEFAULT, DATE_SHORTDATE, &st, nullptr, platform,
                               sizeof platform) > 0);
        std::string expected = platform;
        const size_t at = expected.find(r.laterText);
        if (at != std::string::npos) {
            expected.replace(at, 4, r.yearText);
        }
        const std::string text = dateText(birthday(r.year, 3, 20, false), false, context);
        CHECK(text == expected);
        Entry once = birthday(r.year, 3, 20, false);
        once.type = static_cast<int32_t>(ReminderType::Once);
        CHECK(dateText(once, false, context) == expected);
    }
    const std::string old = dateText(birthday(1492, 3, 20, false), false, context);
    if (germanRun()) {
        CHECK(old.rfind("20.", 0) == 0);
        CHECK(old.substr(old.size() - 5) == ".1492");
    } else {
        CHECK(old == "3/20/1492");
    }
    // A picture of our own takes such years as well.
    CHECK(locale.formatDatePicture(makeDate(1492, 3, 20), "dd'.'MM'.'") == "20.03.");
}

TEST_CASE("version text from the program file's version resource [any]") {
    CHECK(versionText() == "Quillon Tallymoon Version 2.4.3.0");
}

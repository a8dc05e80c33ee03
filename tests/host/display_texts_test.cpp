// Type names, date texts, relative days and every branch of the long description.
#include "doctest.h"

#include <sstream>

#include "engine/display_texts.h"
#include "engine/evaluation.h"
#include "fakes.h"

namespace {

struct Texts {
    DisplayTexts table = englishDisplayTexts();
    FakeLocale locale = FakeLocale::us();
    Date now = FakeEnvironment::dateTime(2003, 6, 1, 10);

    TextContext context() const { return TextContext{table, locale, now}; }

    // The entry as an evaluation with a 400-day window leaves it.
    Entry evaluated(Entry e, int anchor = -1, int general = 14) const {
        evaluateEntry(e, now, addDays(now, general), addDays(now, 1), anchor);
        return e;
    }
    std::string describe(const Entry& e, const std::string& separator = "\n") const {
        std::ostringstream out;
        describeEntry(out, e, separator, context());
        return out.str();
    }
};

Entry entryOf(int y, int m, int d, ReminderType type, bool yearUnknown = false) {
    Entry e = testEntry("x", y, m, d, static_cast<int32_t>(type), makeDate(1990, 1, 1));
    e.yearUnknown = yearUnknown;
    return e;
}

} // namespace

TEST_CASE("type names by code") {
    const DisplayTexts t = englishDisplayTexts();
    const char* expected[] = {"birthday",        "once",
                              "monthly",         "every 2nd month",
                              "every 3rd month", "every 4th month",
                              "every 6th month", "don't remind",
                              "yearly"};
    for (int code = 0; code <= 8; ++code) {
        Entry e;
        e.type = code;
        CHECK(typeName(t, e) == expected[code]);
    }
    Entry odd;
    odd.type = 9;
    CHECK(typeName(t, odd).empty());
    odd.type = -1;
    CHECK(typeName(t, odd).empty());
}

TEST_CASE("date texts in the locale's order, without year when it is unknown") {
    Texts t;
    const Entry known = entryOf(2003, 3, 20, ReminderType::Birthday);
    const Entry unknown = entryOf(2003, 3, 20, ReminderType::Birthday, true);
    CHECK(dateText(known, false, t.context()) == "3/20/2003");
    CHECK(dateText(known, true, t.context()) == "3-20-2003");
    CHECK(dateText(unknown, false, t.context()) == "3/20");
    t.locale = FakeLocale::german();
    CHECK(dateText(known, false, t.context()) == "20.03.2003");
    CHECK(dateText(unknown, false, t.context()) == "20.03.");
    t.locale.dayZero = false;
    t.locale.monthZero = false;
    CHECK(dateText(unknown, false, t.context()) == "20.3.");
    // A day-first locale with another separator does not repeat it.
    t.locale.separator = "/";
    CHECK(dateText(unknown, false, t.context()) == "20/3");
    // Year first: month, separator, day.
    t.locale.order = '2';
    t.locale.separator = "-";
    CHECK(dateText(unknown, false, t.context()) == "3-20");
}

TEST_CASE("a day the month does not have is shown as the month's last day") {
    Texts t;
    CHECK(dateText(entryOf(2003, 4, 31, ReminderType::Birthday), false, t.context()) ==
          "4/30/2003");
    CHECK(dateText(entryOf(2003, 2, 29, ReminderType::Once), false, t.context()) == "2/28/2003");
    CHECK(dateText(entryOf(2004, 2, 31, ReminderType::Yearly, true), false, t.context()) == "2/29");
}

TEST_CASE("a year-unknown 29 February stays the 29th whatever year is stored") {
    Texts t;
    for (int stored : {2003, 1900, 0}) {
        CAPTURE(stored);
        const Entry e = entryOf(stored, 2, 29, ReminderType::Birthday, true);
        t.locale = FakeLocale::us();
        CHECK(dateText(e, false, t.context()) == "2/29");
        t.locale = FakeLocale::german();
        CHECK(dateText(e, false, t.context()) == "29.02.");
    }
}

TEST_CASE("file-name safe date texts replace every forbidden character") {
    Texts t;
    t.locale.shortPicture = "d'<:\\/|\"?*;>\xA7\xB0'M";
    const Entry e = entryOf(2003, 3, 20, ReminderType::Once);
    CHECK(dateText(e, true, t.context()) == "20------------3");
}

TEST_CASE("every-n-months entries show the occurrence their evaluation chose") {
    Texts t;
    t.now = FakeEnvironment::dateTime(2003, 4, 15, 10);
    Entry e = entryOf(1999, 2, 20, ReminderType::Every2ndMonth);
    e = t.evaluated(e, 0, 14);
    CHECK(dateText(e, false, t.context()) == "4/20/2003");
    CHECK(t.describe(e, " / ") == "4/20/2003 (Sunday in 5 days) / every 2nd month");
    // Expired (one day after its date, kept by the anchor): the previous occurrence.
    t.now = FakeEnvironment::dateTime(2003, 4, 21, 10);
    e = t.evaluated(e, 3, 14);
    REQUIRE(e.isExpired);
    CHECK(t.describe(e, " / ") == "4/20/2003 (yesterday, Sunday) / every 2nd month");
    // On its own day: today, like a birthday of today.
    t.now = FakeEnvironment::dateTime(2003, 4, 20, 10);
    e = t.evaluated(e, 3, 14);
    CHECK(t.describe(e, " / ") == "4/20/2003 (today) / every 2nd month");
}

TEST_CASE("relative day texts") {
    Texts t; // Sunday 1 June 2003
    struct Row {
        int64_t dueTicks;
        const char* text;
    };
    const Row rows[] = {
        {-1, "today"},
        {-TICKS_PER_DAY / 2, "today"},
        {-TICKS_PER_DAY - 5, "yesterday, Saturday"},
        {-3 * TICKS_PER_DAY - 5, "Thursday 3 days ago"},
        {5, "tomorrow, Monday"},
        {TICKS_PER_DAY + 5, "Tuesday in 2 days"},
        {6 * TICKS_PER_DAY + 5, "Sunday in 7 days"},
    };
    for (const Row& r : rows) {
        Entry e;
        e.dueTicks = r.dueTicks;
        CHECK(relativeDayText(e, t.context()) == r.text);
    }
}

TEST_CASE("long description, every branch") {
    Texts t; // seen on Sunday 1 June 2003
    struct Row {
        const char* what;
        Entry entry;
        int anchor;
        int general;
        const char* expected;
    };
    const Row rows[] = {
        {"first birthday ahead", entryOf(2002, 9, 10, ReminderType::Birthday), -1, 120,
         "9/10/2002\nWednesday in 101 days -> 1 year"},
        {"31st birthday today", entryOf(1972, 6, 1, ReminderType::Birthday), -1, 14,
         "6/1/1972 (today)\nCurrent Age: 31 years"},
        {"first birthday yesterday", entryOf(2002, 5, 31, ReminderType::Birthday), -1, 14,
         "5/31/2002 (yesterday, Saturday)\nCurrent Age: 1 year"},
        {"30th ahead", entryOf(1973, 6, 6, ReminderType::Birthday), -1, 14,
         "6/6/1973\nCurrent Age: 29 years\nFriday in 5 days -> 30"},
        {"second ahead", entryOf(2001, 6, 3, ReminderType::Birthday), -1, 14,
         "6/3/2001\nCurrent Age: 1 year\nTuesday in 2 days -> 2"},
        {"born in the future", entryOf(2005, 6, 3, ReminderType::Birthday), -1, 14,
         "6/3/2005 (Tuesday in 2 days)"},
        {"year unknown", entryOf(1970, 6, 3, ReminderType::Birthday, true), -1, 14,
         "6/3 (Tuesday in 2 days)"},
        {"once", entryOf(2003, 6, 3, ReminderType::Once), -1, 14, "6/3/2003 (Tuesday in 2 days)"},
        {"yearly", entryOf(1990, 6, 3, ReminderType::Yearly), -1, 14,
         "6/3/1990 (Tuesday in 2 days)"},
        {"monthly", entryOf(1990, 1, 3, ReminderType::Monthly), 0, 14,
         "6/3/2003 (Tuesday in 2 days)\nmonthly"},
    };
    for (const Row& r : rows) {
        const std::string what = r.what;
        CAPTURE(what);
        CHECK(t.describe(t.evaluated(r.entry, r.anchor, r.general)) == r.expected);
    }
}

TEST_CASE("a 29 February birthday turns a year older on 28 February of a common year") {
    Texts t;
    struct Row {
        Date now;
        const char* expected;
    };
    const Row rows[] = {
        {FakeEnvironment::dateTime(2027, 2, 27, 10),
         "2/29/2000\nCurrent Age: 26 years\ntomorrow, Sunday -> 27"},
        {FakeEnvironment::dateTime(2027, 2, 28, 10), "2/29/2000 (today)\nCurrent Age: 27 years"},
        {FakeEnvironment::dateTime(2028, 2, 28, 10),
         "2/29/2000\nCurrent Age: 27 years\ntomorrow, Tuesday -> 28"},
        {FakeEnvironment::dateTime(2028, 2, 29, 10), "2/29/2000 (today)\nCurrent Age: 28 years"},
    };
    for (const Row& r : rows) {
        CAPTURE(r.now.year);
        CAPTURE(r.now.day);
        t.now = r.now;
        CHECK(t.describe(t.evaluated(entryOf(2000, 2, 29, ReminderType::Birthday))) == r.expected);
    }
}

TEST_CASE("version text turns the resource's comma list into points") {
    CHECK(composeVersionText("Quillon Tallymoon", "2, 4, 3, 0") ==
          "Quillon Tallymoon Version 2.4.3.0");
    CHECK(composeVersionText("Quillon Tallymoon", "2.4.3.0") ==
          "Quillon Tallymoon Version 2.4.3.0");
    CHECK(composeVersionText("", "") == " Version ");
}

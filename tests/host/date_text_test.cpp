// The date field's text: every order code, the parse rules and round trips.
#include "doctest.h"

#include "engine/date_text.h"
#include "fakes.h"

namespace {

const Date kNow = FakeEnvironment::dateTime(2004, 6, 15, 10);

Entry dated(int y, int m, int d, bool yearUnknown = false) {
    Entry e = testEntry("x", y, m, d);
    e.yearUnknown = yearUnknown;
    return e;
}

} // namespace

TEST_CASE("date texts by order code and separator") {
    struct Row {
        Entry entry;
        char order;
        const char* separator;
        const char* text;
    };
    const Row rows[] = {
        {dated(1970, 5, 31), '0', "/", "05/31/1970"},
        {dated(1970, 5, 31, true), '0', "/", "05/31"},
        {dated(1970, 5, 31, true), '0', ".", "05.31"},
        {dated(1970, 5, 31), '1', ".", "31.05.1970"},
        {dated(1970, 5, 31, true), '1', ".", "31.05."},
        {dated(1970, 5, 31, true), '1', "/", "31/05"},
        // Only the separator "." itself closes a year-unknown day-first text.
        {dated(1970, 5, 31, true), '1', ". ", "31. 05"},
        {dated(1970, 5, 31), '2', "-", "1970-05-31"},
        {dated(1970, 5, 31, true), '2', "-", "05-31"},
        {dated(1970, 5, 31, true), '2', ".", "05.31"},
        {dated(1970, 5, 31), '0', " - ", "05 - 31 - 1970"},
        {dated(1970, 5, 31), '1', "//", "31//05//1970"},
        {dated(1970, 5, 31), '2', "abcd", "1970abc05abc31"},
        {dated(5, 2, 1), '1', ".", "01.02.5"},
        {dated(0, 12, 9), '0', "/", "12/09/0"},
        {dated(1970, 5, 31), '3', "/", ""},
        {dated(1970, 5, 31), '\0', "/", ""},
    };
    for (const Row& r : rows) {
        const std::string text = r.text;
        CAPTURE(text);
        CHECK(formatDateText(r.entry, r.order, r.separator) == r.text);
    }
}

TEST_CASE("the date text takes the order code and separator of the locale") {
    FakeLocale locale = FakeLocale::german();
    CHECK(formatDateText(dated(2003, 3, 20), locale) == "20.03.2003");
    CHECK(formatDateText(dated(2003, 3, 20, true), locale) == "20.03.");
    locale = FakeLocale::us();
    CHECK(formatDateText(dated(2003, 3, 20), locale) == "03/20/2003");
}

TEST_CASE("date texts are read in the order of the order code") {
    struct Row {
        char order;
        const char* text;
        bool valid;
        int day, month, year; // today's date when refused
        bool yearUnknown;
    };
    const Row rows[] = {
        {'0', "05/31/1970", true, 31, 5, 1970, false},
        {'0', "5/31", true, 31, 5, 2004, true},
        {'0', "5/31/", true, 31, 5, 2004, true},
        {'0', "13/1/2000", false, 15, 6, 2004, false},
        {'1', "5.3.", true, 5, 3, 2004, true},
        {'1', "5.3", true, 5, 3, 2004, true},
        {'1', "31/12/69", true, 31, 12, 1969, false},
        {'1', "31/12/04", true, 31, 12, 2004, false},
        {'1', "12.13.2000", false, 15, 6, 2004, false},
        {'1', "0.5.2000", false, 15, 6, 2004, false},
        {'1', "5.13", false, 15, 6, 2004, true},
        {'1', "31.2.2003", true, 31, 2, 2003, false},
        {'2', "1970-05-31", true, 31, 5, 1970, false},
        {'2', "05-31", true, 31, 5, 2004, true},
        {'2', "5-31-", true, 31, 5, 2004, true},
        {'2', "70-5-31", true, 31, 5, 1970, false},
        {'2', "1970-05", false, 15, 6, 2004, true},
        {'2', "13-05", false, 15, 6, 2004, true},
        {'2', "2000-5-0", false, 15, 6, 2004, false},
        // Years before the platform's calendar become this year; beyond it they are refused.
        {'1', "1.1.1492", true, 1, 1, 2004, false},
        {'1', "1.1.100", true, 1, 1, 2004, false},
        {'1', "1.1.1600", true, 1, 1, 2004, false},
        {'1', "1.1.1601", true, 1, 1, 1601, false},
        {'1', "1.1.30827", true, 1, 1, 30827, false},
        {'1', "1.1.30828", false, 15, 6, 2004, false},
        {'1', "1.1.99999999999", false, 15, 6, 2004, false},
        // A number beyond 16 bits is refused, not wrapped into range.
        {'1', "65537.1.2000", false, 15, 6, 2004, false},
        {'0', "1.65548.2000", false, 15, 6, 2004, false},
        // White space before a number and around a separator.
        {'0', " 5/ 31/ 1970", true, 31, 5, 1970, false},
        {'0', "5 / 31 / 1970", true, 31, 5, 1970, false},
        {'1', "\t31\t5\t1970 ", true, 31, 5, 1970, false},
        {'1', "31 5 1970", true, 31, 5, 1970, false},
        {'1', "31.05 (1970)", true, 31, 5, 1970, false},
        {'1', "31.05.1970 12:00", true, 31, 5, 1970, false},
        {'1', "3 1.05.1970", true, 3, 1, 1905, false},
        // Separators of one to three characters; a fourth is not skipped.
        {'0', "5//31//1970", true, 31, 5, 1970, false},
        {'0', "5.-.31.-.1970", true, 31, 5, 1970, false},
        {'0', "5/.-.31/1970", false, 15, 6, 2004, true},
        {'1', "31.05.-.-1970", true, 31, 5, 2004, true},
        // Nothing to read, signs and unknown order codes.
        {'1', "", false, 15, 6, 2004, true},
        {'1', "   ", false, 15, 6, 2004, true},
        {'1', "abc", false, 15, 6, 2004, true},
        {'1', "-5.3.2000", false, 15, 6, 2004, true},
        {'3', "5/31/1970", false, 15, 6, 2004, false},
    };
    for (const Row& r : rows) {
        CAPTURE(r.order);
        const std::string text = r.text;
        CAPTURE(text);
        const DateTextResult got = parseDateText(r.text, r.order, kNow);
        CHECK(got.valid == r.valid);
        CHECK(got.day == r.day);
        CHECK(got.month == r.month);
        CHECK(got.year == r.year);
        CHECK(got.yearUnknown == r.yearUnknown);
    }
}

TEST_CASE("two-digit years fall in this century or, beyond this year, the one before") {
    struct Row {
        int nowYear;
        const char* text;
        int year;
    };
    const Row rows[] = {
        {2004, "1.1.04", 2004}, {2004, "1.1.05", 1905}, {2004, "1.1.70", 1970},
        {2004, "1.1.00", 2000}, {2004, "1.1.0", 2000},  {2004, "1.1.0070", 1970},
        {2026, "1.1.26", 2026}, {2026, "1.1.27", 1927}, {2000, "1.1.00", 2000},
        {2000, "1.1.99", 1999}, {2099, "1.1.99", 2099}, {2100, "1.1.01", 2001},
    };
    for (const Row& r : rows) {
        CAPTURE(r.nowYear);
        const std::string text = r.text;
        CAPTURE(text);
        const DateTextResult got =
            parseDateText(r.text, '1', FakeEnvironment::dateTime(r.nowYear, 6, 15));
        CHECK(got.valid);
        CHECK(got.year == r.year);
    }
}

TEST_CASE("a formatted date text reads back as the same date") {
    const char* separators[] = {"/", ".", "-", " ", ". ", " - ", "//", ".-.", "/-/x"};
    const Entry dates[] = {dated(1601, 1, 1), dated(1970, 5, 31), dated(2004, 2, 29),
                           dated(9999, 12, 31), dated(30827, 10, 9)};
    for (char order : {'0', '1', '2'}) {
        for (const char* separator : separators) {
            for (const Entry& date : dates) {
                for (bool yearUnknown : {false, true}) {
                    Entry e = date;
                    e.yearUnknown = yearUnknown;
                    const std::string text = formatDateText(e, order, separator);
                    CAPTURE(text);
                    const DateTextResult got = parseDateText(text, order, kNow);
                    CHECK(got.valid);
                    CHECK(got.day == e.day);
                    CHECK(got.month == e.month);
                    CHECK(got.year == (yearUnknown ? kNow.year : e.year));
                    CHECK(got.yearUnknown == yearUnknown);
                }
            }
        }
    }
}

TEST_CASE("reading into an entry writes its date, today's when the text is refused") {
    Entry e = dated(1970, 5, 31);
    CHECK(parseDateTextInto("5.3.", '1', kNow, e));
    CHECK((e.day == 5 && e.month == 3 && e.year == 2004 && e.yearUnknown));
    CHECK(parseDateTextInto("20.3.1999", '1', kNow, e));
    CHECK((e.day == 20 && e.month == 3 && e.year == 1999 && !e.yearUnknown));
    CHECK_FALSE(parseDateTextInto("5.13", '1', kNow, e));
    CHECK((e.day == 15 && e.month == 6 && e.year == 2004 && e.yearUnknown));
    CHECK(e.name == "x");
}

// The date cells of a CSV import: locale orders, missing and two-digit years, refusals.
#include "doctest.h"

#include <optional>
#include <string>

#include "storage/csv_date.h"

TEST_CASE("date cells are read in the locale's order with the year rules") {
    struct Row {
        const char* text;
        char order;
        bool readable;
        ImportDate expected;
    };
    // The current year is 2026 throughout.
    const Row rows[] = {
        {"03.04.1970", '1', true, {3, 4, 1970, false}},
        {"5.3.", '1', true, {5, 3, 2026, true}},
        {"5.3", '1', true, {5, 3, 2026, true}},
        {"31/12/69", '1', true, {31, 12, 1969, false}},
        {"31/12/26", '1', true, {31, 12, 2026, false}},
        {"31/12/27", '1', true, {31, 12, 1927, false}},
        {"1.1.00", '1', true, {1, 1, 2000, false}},
        {"1.1.0", '1', true, {1, 1, 2000, false}},
        {"1.1.99", '1', true, {1, 1, 1999, false}},
        {"1.1.100", '1', true, {1, 1, 2026, false}},
        {"1.1.1492", '1', true, {1, 1, 2026, false}},
        {"1.1.1600", '1', true, {1, 1, 2026, false}},
        {"1.1.1601", '1', true, {1, 1, 1601, false}},
        {"31.2.2001", '1', true, {31, 2, 2001, false}},
        {" 3. 4.\t1970", '1', true, {3, 4, 1970, false}},
        {"3-4-1970 10:00", '1', true, {3, 4, 1970, false}},
        {"3.4.65535", '1', true, {3, 4, 65535, false}},
        {"12.13.2000", '1', false, {}},
        {"0.5.2000", '1', false, {}},
        {"32.1.2000", '1', false, {}},
        {"3 .4.1970", '1', false, {}},
        {"3..4.1970", '1', false, {}},
        {"-3.4.1970", '1', false, {}},
        {"3.4.70000", '1', false, {}},
        {"70000.1.2000", '1', false, {}},
        {"", '1', false, {}},
        {"unknown", '1', false, {}},
        {"4/3/1970", '0', true, {3, 4, 1970, false}},
        {"12/31", '0', true, {31, 12, 2026, true}},
        {"2/29/04", '0', true, {29, 2, 2004, false}},
        {"13/1/2000", '0', false, {}},
        {"1970-05-31", '2', true, {31, 5, 1970, false}},
        {"05-31", '2', true, {31, 5, 2026, true}},
        {"70-05-31", '2', true, {31, 5, 1970, false}},
        {"2026-05", '2', false, {}},
        {"1970-05-00", '2', false, {}},
        {"03.04.1970", '3', false, {}},
    };
    for (const Row& row : rows) {
        const std::string text = row.text;
        CAPTURE(text);
        CAPTURE(row.order);
        const std::optional<ImportDate> d = readImportDate(row.text, row.order, 2026);
        REQUIRE(d.has_value() == row.readable);
        if (d) {
            CHECK(d->day == row.expected.day);
            CHECK(d->month == row.expected.month);
            CHECK(d->year == row.expected.year);
            CHECK(d->yearUnknown == row.expected.yearUnknown);
        }
    }
}

TEST_CASE("two-digit years follow the current year's century") {
    CHECK(readImportDate("1.1.04", '1', 2004)->year == 2004);
    CHECK(readImportDate("1.1.05", '1', 2004)->year == 1905);
    CHECK(readImportDate("1.1.70", '1', 2004)->year == 1970);
    CHECK(readImportDate("1.1.99", '1', 2099)->year == 2099);
    CHECK(readImportDate("1.1.00", '1', 2100)->year == 2100);
    CHECK(readImportDate("1.1.01", '1', 2100)->year == 2001);
}

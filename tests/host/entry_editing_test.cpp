// The entry editor's rules: the type rows, what OK on the General page stores or refuses, and
// the Anchor page's enabling and apply.
#include "doctest.h"

#include <string>

#include "fakes.h"
#include "ui/dialogs/entry_editing.h"

namespace {

Date at(int y, int m, int d) {
    return FakeEnvironment::dateTime(y, m, d, 12);
}

} // namespace

TEST_CASE("the type list shows yearly before don't remind, each row with its code") {
    const char* names[] = {"birthday",  "once",      "monthly", "every 2nd",   "every 3rd",
                           "every 4th", "every 6th", "yearly",  "don't remind"};
    const int32_t codes[] = {0, 1, 2, 3, 4, 5, 6, 8, 7};
    for (int row = 0; row < 9; ++row) {
        CAPTURE(names[row]);
        CHECK(typeOfEditorRow(row) == codes[row]);
        CHECK(editorRowOfType(codes[row]) == row);
    }
    CHECK(typeOfEditorRow(-1) == -1);
    CHECK(typeOfEditorRow(9) == -1);
    CHECK(editorRowOfType(9) == -1);
    CHECK(editorRowOfType(-3) == -1);
}

TEST_CASE("OK on the General page stores what the fields say, or refuses and stores nothing") {
    const Date now = at(2026, 12, 24);
    const Entry stored = testEntry("Old", 1970, 5, 31, 0);
    struct Row {
        const char* what;
        GeneralFields fields;
        char order;
        GeneralApply result;
        // The edited entry afterwards (unchanged on a refusal).
        const char* name;
        int year, month, day, type;
        bool yearUnknown;
    };
    const Row rows[] = {
        {"unchanged date keeps the working copy's",
         {"New", "garbage", false, 7},
         '1',
         GeneralApply::Accepted,
         "New",
         1970,
         5,
         31,
         8,
         false},
        {"typed date in day-first order",
         {"Ada", "5.3.1999", true, 0},
         '1',
         GeneralApply::Accepted,
         "Ada",
         1999,
         3,
         5,
         0,
         false},
        {"year unknown keeps the old year",
         {"Ada", "5.3.", true, 0},
         '1',
         GeneralApply::Accepted,
         "Ada",
         1970,
         3,
         5,
         0,
         true},
        {"don't remind is code 7",
         {"Ada", "05/31/1970", true, 8},
         '0',
         GeneralApply::Accepted,
         "Ada",
         1970,
         5,
         31,
         7,
         false},
        {"no row keeps the type",
         {"Ada", "1970-05-31", true, -1},
         '2',
         GeneralApply::Accepted,
         "Ada",
         1970,
         5,
         31,
         0,
         false},
        {"month 13 is refused",
         {"Ada", "12.13.2000", true, 0},
         '1',
         GeneralApply::UnreadableDate,
         "Old",
         1970,
         5,
         31,
         0,
         false},
        {"once yesterday is refused",
         {"Ada", "23.12.2026", true, 1},
         '1',
         GeneralApply::OnceBeforeToday,
         "Old",
         1970,
         5,
         31,
         0,
         false},
        {"once today is accepted",
         {"Ada", "24.12.2026", true, 1},
         '1',
         GeneralApply::Accepted,
         "Ada",
         2026,
         12,
         24,
         1,
         false},
        {"once stays refused with its stored past date",
         {"Ada", "", false, 1},
         '1',
         GeneralApply::OnceBeforeToday,
         "Old",
         1970,
         5,
         31,
         0,
         false},
        {"once with the year left out is refused",
         {"Ada", "28.12.", true, 1},
         '1',
         GeneralApply::OnceYearUnknown,
         "Old",
         1970,
         5,
         31,
         0,
         false},
        {"an empty name is stored",
         {"", "1.1.2000", true, 0},
         '1',
         GeneralApply::Accepted,
         "",
         2000,
         1,
         1,
         0,
         false},
    };
    for (const Row& row : rows) {
        CAPTURE(row.what);
        Entry edited = stored;
        Entry working = stored;
        CHECK(applyGeneralFields(row.fields, row.order, now, working, edited) == row.result);
        CHECK(edited.name == row.name);
        CHECK(edited.year == row.year);
        CHECK(edited.month == row.month);
        CHECK(edited.day == row.day);
        CHECK(edited.type == row.type);
        CHECK(edited.yearUnknown == row.yearUnknown);
    }
}

TEST_CASE("an unreadable date leaves today in the working copy and the entry untouched") {
    const Date now = at(2026, 12, 24);
    Entry edited = testEntry("Old", 1970, 5, 31, 0);
    Entry working = edited;
    CHECK(applyGeneralFields({"Old", "0.5.2000", true, 0}, '1', now, working, edited) ==
          GeneralApply::UnreadableDate);
    CHECK(working.day == 24);
    CHECK(working.month == 12);
    CHECK(working.year == 2026);
    CHECK(edited.day == 31);
}

TEST_CASE("an entry whose year is unknown cannot become a once entry unless a year is typed") {
    const Date now = at(2026, 12, 24);
    Entry stored = testEntry("Old", 2020, 12, 28, 0);
    stored.yearUnknown = true;
    Entry edited = stored;
    Entry working = stored;
    CHECK(applyGeneralFields({"Old", "", false, 1}, '1', now, working, edited) ==
          GeneralApply::OnceYearUnknown);
    CHECK(edited.type == 0);
    CHECK(applyGeneralFields({"Old", "28.12.2026", true, 1}, '1', now, working, edited) ==
          GeneralApply::Accepted);
    CHECK(edited.type == 1);
    CHECK(edited.year == 2026);
    CHECK_FALSE(edited.yearUnknown);
}

TEST_CASE("a name longer than the editor keeps is cut") {
    Entry edited = testEntry("Old", 1970, 5, 31, 0);
    Entry working = edited;
    const std::string longName(1500, 'n');
    REQUIRE(applyGeneralFields({longName, "", false, 0}, '1', at(2026, 1, 1), working, edited) ==
            GeneralApply::Accepted);
    CHECK(edited.name.size() == kMaxEditorName);
}

TEST_CASE("only the chosen anchor group is enabled, its days only while forever is clear") {
    struct Row {
        AnchorFields fields;
        AnchorEnabling expected;
    };
    const Row rows[] = {
        {{true, false, 3, true, 0}, {true, true, false, false}},
        {{true, true, 0, false, 5}, {true, false, false, false}},
        {{false, false, 3, false, 5}, {false, false, true, true}},
        {{false, true, 3, true, 0}, {false, false, true, false}},
    };
    for (const Row& row : rows) {
        const AnchorEnabling on = anchorEnabling(row.fields);
        CHECK(on.ownForever == row.expected.ownForever);
        CHECK(on.ownDays == row.expected.ownDays);
        CHECK(on.globalForever == row.expected.globalForever);
        CHECK(on.globalDays == row.expected.globalDays);
    }
}

TEST_CASE("the Anchor page opens on the entry and the setting, and OK stores by the choice") {
    Entry entry = testEntry("A", 1970, 5, 31, 0);
    entry.localAnchorEnable = true;
    entry.localAnchorDays = -1;
    AnchorFields fields = anchorFieldsOf(entry, 999);
    CHECK(fields.ownChosen);
    CHECK(fields.ownForever);
    CHECK_FALSE(fields.globalForever);
    CHECK(fields.globalDays == kMaxAnchorDays);

    SUBCASE("own anchor: the global setting stays") {
        fields.ownForever = false;
        fields.ownDays = 12;
        int32_t global = 7;
        applyAnchorFields(fields, entry, global);
        CHECK(entry.localAnchorEnable);
        CHECK(entry.localAnchorDays == 12);
        CHECK(global == 7);
    }
    SUBCASE("global forever: -1 in the setting, the own days still taken over") {
        fields.ownChosen = false;
        fields.globalForever = true;
        int32_t global = 7;
        applyAnchorFields(fields, entry, global);
        CHECK_FALSE(entry.localAnchorEnable);
        CHECK(entry.localAnchorDays == -1);
        CHECK(global == -1);
    }
    SUBCASE("global days beyond the range are brought into it") {
        fields.ownChosen = false;
        fields.globalDays = 4000;
        int32_t global = 0;
        applyAnchorFields(fields, entry, global);
        CHECK(global == kMaxAnchorDays);
    }
}

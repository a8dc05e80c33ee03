// Conversion of the old INI-format database: every key of a person, the Timebase write-back,
// the file kept for its caller, and hostile counts.
#include "doctest.h"

#include <string>

#include "engine/reminder_list.h"
#include "fakes.h"
#include "storage/database.h"
#include "storage/old_database.h"
#include "storage_fakes.h"

namespace {

struct Convert : StorageFixture {
    const std::string oldFile = "C:\\Data\\Tallymoon Database";

    Convert() { env.now = FakeEnvironment::dateTime(2003, 3, 20, 10, 15); }
    void person(const std::string& file, int i, const std::string& section,
                const std::string& value) {
        ini.set(file, section, "Person" + std::to_string(i), value);
    }
};

} // namespace

TEST_CASE("old-format database: every section of a person") {
    Convert c;
    const std::string& f = c.oldFile;
    c.ini.set(f, "People", "Entries", "3");
    c.person(f, 0, "People", "Anna|3 4 1970");
    c.person(f, 0, "Late", "-1");
    c.person(f, 0, "Dates", "8");
    c.person(f, 0, "YearUnknown", "x");
    c.person(f, 0, "LocalAnchorSetting", "1");
    c.person(f, 0, "Timebase", "1 2 2003");
    c.person(f, 0, "AutomailTimebase", "2002");
    c.person(f, 1, "People", "Ben|9 10 1899");
    c.person(f, 1, "Dates", "weekly");
    c.person(f, 2, "People", "Cleo|5 6 1500");

    REQUIRE(convertOldDatabase(c.list, c.context, &c.window, ""));
    REQUIRE(c.list.size() == 3);
    const Entry& anna = c.list.at(0);
    CHECK(anna.name == "Anna");
    CHECK(anna.day == 3);
    CHECK(anna.month == 4);
    CHECK(anna.year == 1970);
    CHECK(anna.localAnchorDays == -1);
    CHECK(anna.type == 8);
    CHECK(anna.yearUnknown);
    CHECK(anna.localAnchorEnable);
    CHECK(anna.timebaseAnchor.day == 1);
    CHECK(anna.timebaseAnchor.month == 2);
    CHECK(anna.timebaseAnchor.year == 2003);
    CHECK(anna.timebaseAnchor.hour == 18);
    CHECK(anna.timebaseAnchor.minute == 15);
    CHECK(anna.timebaseMail == 2002);

    const Entry& ben = c.list.at(1);
    CHECK(ben.year == 1899);
    CHECK(ben.type == 1); // an unreadable type is Once
    CHECK_FALSE(ben.yearUnknown);
    CHECK(ben.timebaseAnchor.hour == 10);
    CHECK(c.list.at(2).year == 1970); // below 1601
    CHECK(c.list.at(2).type == 0);

    // The file of the database folder stays: it goes once the database file holds its entries.
    CHECK(c.ini.removed.empty());
    CHECK(c.ini.exists(f));
    // Ben and Cleo had no "Timebase": both get one, in a single write.
    CHECK(c.ini.writes == 1);
    CHECK(c.ini.get(f, "Timebase", "Person1") == "20 3 2003");
    CHECK(c.ini.get(f, "Timebase", "Person2") == "20 3 2003");
    CHECK(c.ini.get(f, "Timebase", "Person0") == "1 2 2003");
    REQUIRE(c.prompt.shown.size() == 1);
    CHECK(c.prompt.shown[0].text == "3 entries have been read.");
    CHECK(c.prompt.shown[0].owner == &c.window);
}

TEST_CASE("old-format database: the Timebase write-back and the deletion rule") {
    Convert c;
    const std::string file = "D:\\import\\old.ini";
    c.ini.set(file, "People", "Entries", "2");
    c.person(file, 0, "People", "Anna|3 4 1970");
    c.person(file, 1, "People", "Ben|1 1 1980");
    c.person(file, 1, "Timebase", "5 5 2002");

    REQUIRE(convertOldDatabase(c.list, c.context, nullptr, file));
    CHECK(c.ini.get(file, "Timebase", "Person0") == "20 3 2003");
    CHECK(c.ini.get(file, "Timebase", "Person1") == "5 5 2002");
    // An imported file stays; no window, no message.
    CHECK(c.ini.exists(file));
    CHECK(c.prompt.shown.empty());

    SUBCASE("importing again: the written anchors are read, the entries are copies") {
        REQUIRE(convertOldDatabase(c.list, c.context, &c.window, file));
        CHECK(c.list.size() == 2);
        CHECK(c.prompt.shown.back().text ==
              "2 entries have been read.\n2 of them were ignored because exact copies existed.");
    }
    SUBCASE("no file: false, nothing deleted") {
        CHECK_FALSE(convertOldDatabase(c.list, c.context, &c.window, ""));
        CHECK(c.ini.removed.empty());
        CHECK(c.prompt.shown.empty());
    }
}

TEST_CASE("an imported file without persons is no old database: the import fails") {
    Convert c;
    // A calendar or a text file: the platform finds no section of the old database in it.
    const std::string calendar = "D:\\import\\birthdays.ics";
    c.ini.files[calendar]["vcalendar"] = {{"BEGIN", "VCALENDAR"}};
    const std::string empty = "D:\\import\\list.xml.bak";
    c.ini.files[empty];
    for (const std::string& file : {calendar, empty}) {
        CAPTURE(file);
        CHECK_FALSE(convertOldDatabase(c.list, c.context, &c.window, file));
        CHECK(c.ini.get(file, "Timebase", "Person0").empty()); // nothing written into it
    }
    CHECK(c.prompt.shown.empty());
    CHECK(c.list.empty());

    SUBCASE("an old database with no person left still imports, with nothing read") {
        const std::string none = "D:\\import\\Tallymoon Database";
        c.ini.set(none, "People", "Entries", "0");
        REQUIRE(convertOldDatabase(c.list, c.context, &c.window, none));
        CHECK(c.prompt.shown.back().text == "0 entries have been read.");
    }
}

TEST_CASE("old-format database: odd values") {
    struct Row {
        const char* what;
        std::string people;
        const char* name;
        int day, month, year;
    };
    const Row rows[] = {
        {"no vertical bar: all of it is the name", "Anna 3 4 1970", "Anna 3 4 1970", 20, 3, 2003},
        {"a date cut short keeps today's rest", "Anna|3", "Anna", 3, 3, 2003},
        {"an unreadable day stops the date", "Anna|x 4 1970", "Anna", 20, 3, 2003},
        {"a number too large for 16 bits stops the date", "Anna|3 70000 1970", "Anna", 3, 3, 2003},
        {"a second bar belongs to the date text", "A|B|3 4 1970", "A", 20, 3, 2003},
        {"an empty person", "", "", 20, 3, 2003},
    };
    for (const Row& row : rows) {
        CAPTURE(row.what);
        Convert c;
        c.ini.set(c.oldFile, "People", "Entries", "1");
        c.person(c.oldFile, 0, "People", row.people);
        c.person(c.oldFile, 0, "Timebase", "1 1 2003");
        REQUIRE(convertOldDatabase(c.list, c.context, nullptr, ""));
        REQUIRE(c.list.size() == 1);
        CHECK(c.list.at(0).name == row.name);
        CHECK(c.list.at(0).day == row.day);
        CHECK(c.list.at(0).month == row.month);
        CHECK(c.list.at(0).year == row.year);
    }
}

TEST_CASE("old-format database: type codes") {
    struct Row {
        const char* dates; // the "Dates" value; none: no key
        int32_t type;
    };
    const Row rows[] = {{nullptr, 0},      {"7", 7},   {"8", 8},          {"9", 8}, {"12", 8},
                        {"2147483647", 8}, {"-3", -3}, {"4000000000", 1}, {"x", 1}};
    for (const Row& row : rows) {
        CAPTURE(row.dates ? row.dates : "(none)");
        Convert c;
        c.ini.set(c.oldFile, "People", "Entries", "1");
        c.person(c.oldFile, 0, "People", "Anna|3 4 1970");
        if (row.dates != nullptr) {
            c.person(c.oldFile, 0, "Dates", row.dates);
        }
        REQUIRE(convertOldDatabase(c.list, c.context, nullptr, ""));
        REQUIRE(c.list.size() == 1);
        CHECK(c.list.at(0).type == row.type);
    }
}

TEST_CASE("old-format database: counts beyond the stored persons") {
    Convert c;
    c.ini.set(c.oldFile, "People", "Entries", "2147483647");
    c.person(c.oldFile, 0, "People", "Anna|3 4 1970");
    c.person(c.oldFile, 2000000000, "Late", "4");
    c.ini.set(c.oldFile, "people", "PERSON2000000000", "Zed|1 1 1990"); // letter case is no matter
    c.person(c.oldFile, 7, "YearUnknown", "1"); // a person with no other key
    REQUIRE(convertOldDatabase(c.list, c.context, &c.window, ""));
    // Anna, person 7 and Zed: the numbers without a key are no persons.
    REQUIRE(c.list.size() == 3);
    CHECK(c.list.at(0).name == "Anna");
    CHECK(c.list.at(1).name.empty());
    CHECK(c.list.at(1).yearUnknown);
    CHECK(c.list.at(2).name == "Zed");
    CHECK(c.list.at(2).localAnchorDays == 4);
    CHECK(c.prompt.shown.back().text == "3 entries have been read.");

    SUBCASE("a count beyond the persons of a small file") {
        Convert d;
        d.ini.set(d.oldFile, "People", "Entries", "5");
        d.person(d.oldFile, 0, "People", "Anna|3 4 1970");
        d.person(d.oldFile, 1, "People", "Ben|1 12 1985");
        REQUIRE(convertOldDatabase(d.list, d.context, &d.window, ""));
        CHECK(d.list.size() == 2);
        CHECK(d.prompt.shown.back().text == "2 entries have been read.");
        CHECK(d.ini.get(d.oldFile, "Timebase", "Person2").empty());
    }
    SUBCASE("no count, or an unreadable one, is 0") {
        Convert d;
        d.ini.set(d.oldFile, "People", "Person0", "Anna|3 4 1970");
        REQUIRE(convertOldDatabase(d.list, d.context, nullptr, ""));
        CHECK(d.list.empty());
    }
}

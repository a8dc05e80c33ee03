// The duplicate rule of addEntry, deletion marks and positions.
#include "doctest.h"

#include "engine/reminder_list.h"
#include "fakes.h"

namespace {
Entry named(const std::string& name, int y, int m, int d, int type = 0) {
    return testEntry(name, y, m, d, type);
}
} // namespace

TEST_CASE("addEntry rejects exact copies of name bytes and date only") {
    FakeEnvironment env;
    ReminderList list(env);
    struct Row {
        Entry entry;
        bool added;
    };
    const Row rows[] = {
        {named("Anna", 1970, 3, 20), true},
        {named("Anna", 1970, 3, 20, 8), false}, // another type is still a copy
        {named("anna", 1970, 3, 20), true},     // case matters
        {named("Anna", 1971, 3, 20), true},
        {named("Anna", 1970, 4, 20), true},
        {named("Anna ", 1970, 3, 20), true},
        {named(std::string("An\0na", 5), 1970, 3, 20), true},
        {named("", 2003, 3, 20), true},
        {named("", 2003, 3, 20), false}, // two empty entries of today
    };
    for (const Row& r : rows) {
        CAPTURE(r.entry.name);
        CHECK(list.addEntry(r.entry) == r.added);
    }
    CHECK(list.size() == 7);
}

TEST_CASE("year-unknown entries are the same entry whatever placeholder year each holds") {
    FakeEnvironment env;
    ReminderList list(env);
    const auto unknown = [](const std::string& name, int y, int m, int d) {
        Entry e = named(name, y, m, d);
        e.yearUnknown = true;
        return e;
    };
    struct Row {
        Entry entry;
        bool added;
    };
    const Row rows[] = {
        {unknown("Anna", 2026, 3, 20), true},
        {unknown("Anna", 2027, 3, 20), false}, // the same card imported a year later
        {unknown("Anna", 1970, 3, 20), false},
        {named("Anna", 2026, 3, 20), true}, // a known year is another entry
        {named("Anna", 2027, 3, 20), true},
        {named("Anna", 2027, 3, 20), false},
        {unknown("Anna", 2026, 3, 21), true},
        {unknown("Anna", 2026, 4, 20), true},
        {unknown("anna", 2026, 3, 20), true},
    };
    for (const Row& r : rows) {
        CAPTURE(r.entry.name);
        CAPTURE(r.entry.year);
        CAPTURE(r.entry.yearUnknown);
        CHECK(list.addEntry(r.entry) == r.added);
    }
    CHECK(list.size() == 6);
    CHECK(isSameEntry(unknown("B", 2001, 1, 1), unknown("B", 2002, 1, 1)));
    CHECK_FALSE(isSameEntry(unknown("B", 2001, 1, 1), named("B", 2001, 1, 1)));

    // The index follows an edit that makes a year unknown.
    list.mutableAt(1).yearUnknown = true;
    CHECK_FALSE(list.addEntry(unknown("Anna", 1999, 3, 20)));
    CHECK(list.addEntry(named("Anna", 2026, 3, 20)));
}

TEST_CASE("the duplicate index follows edits, removals and marks") {
    FakeEnvironment env;
    ReminderList list(env);
    REQUIRE(list.addEntry(named("A", 1970, 1, 1)));
    REQUIRE(list.addEntry(named("B", 1970, 1, 1)));
    // An edit through mutable access changes what counts as a copy.
    list.mutableAt(0).name = "C";
    CHECK(list.addEntry(named("A", 1970, 1, 1)));
    CHECK_FALSE(list.addEntry(named("C", 1970, 1, 1)));
    markForDeletion(list.mutableAt(1));
    CHECK(list.addEntry(named("B", 1970, 1, 1)));
    removeMarked(list);
    CHECK_FALSE(list.addEntry(named("B", 1970, 1, 1)));
    list.removeAt(0);
    CHECK(list.addEntry(named("C", 1970, 1, 1)));
}

TEST_CASE("removeMarked keeps the order of the rest") {
    FakeEnvironment env;
    ReminderList list(env);
    for (const char* name : {"first", "b", "c", "d", "last"}) {
        list.addEntry(named(name, 1970, 1, 1));
    }
    markForDeletion(list.mutableAt(0));
    markForDeletion(list.mutableAt(4));
    // An entry that arrives with day 0 goes the same way.
    list.addEntry(named("zero", 1970, 1, 0));
    removeMarked(list);
    REQUIRE(list.size() == 3);
    CHECK(list.at(0).name == "b");
    CHECK(list.at(1).name == "c");
    CHECK(list.at(2).name == "d");
    CHECK(list.positionOf(&list.at(2)) == 2);
    Entry outside;
    CHECK(list.positionOf(&outside) == list.size());
}

TEST_CASE("new entries take their defaults from now and are evaluated when added") {
    FakeEnvironment env;
    env.now = FakeEnvironment::dateTime(2003, 3, 20, 15, 30);
    const Entry e = newEntry(env.now);
    CHECK(e.name.empty());
    CHECK(e.day == 20);
    CHECK(e.month == 3);
    CHECK(e.year == 2003);
    CHECK(e.is(ReminderType::Birthday));
    CHECK(e.timebaseAnchor.hour == 15);
    CHECK(e.timebaseMail == 0);
    ReminderList list(env);
    Entry tomorrow = e;
    tomorrow.day = 21;
    list.addEntry(tomorrow);
    CHECK(wholeDaysFromTicks(list.at(0).dueTicks) == 1);
    CHECK(list.at(0).isHot);
}

TEST_CASE("a date read from a file is brought into the calendar") {
    struct Row {
        int day, month, year;
        int wantDay, wantMonth, wantYear;
        bool changed;
    };
    const Row rows[] = {
        {3, 4, 1970, 3, 4, 1970, false},     {29, 2, 1971, 29, 2, 1971, false},
        {31, 12, 9999, 31, 12, 9999, false}, {1, 1, 1, 1, 1, 1, false},
        {0, 4, 1970, 1, 4, 1970, true},      {32, 1, 1970, 31, 1, 1970, true},
        {31, 4, 1970, 31, 4, 1970, false},   {30, 2, 2001, 30, 2, 2001, false},
        {33, 2, 2001, 29, 2, 2001, true},    {32, 4, 1970, 30, 4, 1970, true},
        {65535, 4464, 7, 31, 1, 7, true},    {5, 6, 10000, 5, 6, 1970, true},
        {5, 6, 30000, 5, 6, 1970, true},     {5, 6, 0, 5, 6, 1970, true},
        {5, 0, 1980, 5, 1, 1980, true},      {5, 13, 1980, 5, 1, 1980, true},
    };
    for (const Row& row : rows) {
        CAPTURE(row.day);
        CAPTURE(row.month);
        CAPTURE(row.year);
        Entry e = named("x", row.year, row.month, row.day);
        CHECK(keepDateValid(e) == row.changed);
        CHECK(e.day == row.wantDay);
        CHECK(e.month == row.wantMonth);
        CHECK(e.year == row.wantYear);
    }
}

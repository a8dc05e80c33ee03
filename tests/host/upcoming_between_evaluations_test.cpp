// The last evaluation's lines between a change of the entries and the next evaluation: the
// list window paints them (and answers print requests from them) while an import's message
// box is open, so they must never point into freed or moved storage.
#include "doctest.h"

#include <string>

#include "engine/evaluation.h"
#include "engine/reminder_list.h"
#include "fakes.h"

namespace {

Entry birthday(const std::string& name, int month, int day) {
    Entry e;
    e.name = name;
    e.year = 1970;
    e.month = static_cast<uint16_t>(month);
    e.day = static_cast<uint16_t>(day);
    return e;
}

// Three lines on 20 March 2003: one due today, two ahead.
void evaluated(ReminderList& list, FakeEnvironment& env) {
    env.settings.generalWarning = 14;
    REQUIRE(list.addEntry(birthday("Today", 3, 20)));
    REQUIRE(list.addEntry(birthday("Later", 3, 25)));
    REQUIRE(list.addEntry(birthday("Soon", 3, 22)));
    evaluateAll(list, env.now, env.settings);
    REQUIRE(list.upcoming.size() == 3);
    REQUIRE(list.todayCount == 1);
}

} // namespace

TEST_CASE("appends and reserve move the last evaluation's lines along with the storage") {
    FakeEnvironment env;
    ReminderList list(env);
    evaluated(list, env);
    // Enough appends to move the storage several times; the lines keep naming their entries.
    for (int i = 0; i < 200; ++i) {
        REQUIRE(list.addEntry(birthday("Imported " + std::to_string(i), 7, 1 + i % 28)));
        REQUIRE(list.upcoming.size() == 3);
        for (const Entry* line : list.upcoming) {
            REQUIRE(list.positionOf(line) < list.size());
        }
    }
    list.reserve(list.size() * 4);
    CHECK(list.upcoming[0]->name == "Today");
    CHECK(list.upcoming[1]->name == "Soon");
    CHECK(list.upcoming[2]->name == "Later");
    CHECK(list.todayCount == 1);
}

TEST_CASE("changes that move or drop entries empty the lines until the next evaluation") {
    FakeEnvironment env;
    ReminderList list(env);
    SUBCASE("removing marked entries") {
        evaluated(list, env);
        markForDeletion(list.mutableAt(0));
        removeMarked(list);
    }
    SUBCASE("removing one entry") {
        evaluated(list, env);
        list.removeAt(0);
    }
    SUBCASE("direct access to the sequence") {
        evaluated(list, env);
        list.mutableEntries().reserve(1000);
    }
    CHECK(list.upcoming.empty());
    CHECK(list.todayCount == 0);
    CHECK(list.expiredCount == 0);
    evaluateAll(list, env.now, env.settings);
    CHECK_FALSE(list.upcoming.empty());
}

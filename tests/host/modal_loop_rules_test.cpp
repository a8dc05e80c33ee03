// What a modal loop inside a command or an evaluation may change, and what must hold after
// it: entries found again by identity, evaluations that never nest, mail from live entries.
#include "doctest.h"

#include <functional>
#include <string>
#include <vector>

#include "engine/evaluation.h"
#include "engine/reminder_list.h"
#include "fakes.h"

namespace {

// The steps of a full evaluation, each of which may run "the modal loop" given to it.
struct LoopingSteps : RebuildSteps {
    std::vector<std::string> calls;
    std::function<void()> duringSave;
    std::vector<std::string> mailed;

    void saveDatabase(ReminderList& list) override {
        calls.push_back("save " + std::to_string(list.upcoming.size()));
        if (duringSave) {
            auto loop = std::move(duringSave); // runs once, like one prompt
            loop();
        }
    }
    void sendMail(const ReminderList&, const std::vector<Entry*>& selection, const Date&,
                  const EvaluationSettings&) override {
        calls.push_back("mail");
        for (const Entry* e : selection) {
            mailed.push_back(e->name);
        }
    }
    void updateWindow(ReminderList& list) override {
        calls.push_back("window " + std::to_string(list.upcoming.size()));
    }
};

std::vector<std::string> namesOf(const std::vector<Entry*>& lines) {
    std::vector<std::string> names;
    for (const Entry* e : lines) {
        names.push_back(e->name);
    }
    return names;
}

} // namespace

TEST_CASE("an entry keeps its identity while the list around it changes") {
    FakeEnvironment env;
    ReminderList list(env);
    for (const char* name : {"Ada", "Ben", "Cy", "Dee"}) {
        REQUIRE(list.addEntry(testEntry(name, 1970, 3, 21)));
    }
    const EntryId ben = list.at(1).id;
    const EntryId dee = list.at(3).id;
    CHECK(ben != kNoEntry);
    CHECK(ben != dee);

    // Ada goes (a passed Once at midnight, or a delete from another route): positions move,
    // identities do not.
    markForDeletion(list.mutableAt(0));
    removeMarked(list);
    REQUIRE(list.findById(ben) != nullptr);
    CHECK(list.findById(ben)->name == "Ben");
    CHECK(list.findById(dee)->name == "Dee");

    // Growing the storage moves every entry; the identity still finds it.
    for (int i = 0; i < 100; ++i) {
        list.addEntry(testEntry("filler " + std::to_string(i), 1980, 1, 1));
    }
    CHECK(list.findById(ben)->name == "Ben");

    markForDeletion(*list.findMutableById(ben));
    removeMarked(list);
    CHECK(list.findById(ben) == nullptr);
    CHECK(list.findById(kNoEntry) == nullptr);
    // A new entry never takes an identity that was given before, even with the same values.
    REQUIRE(list.addEntry(testEntry("Ben", 1970, 3, 21)));
    CHECK(list.entries().back().id != ben);
    CHECK(list.findById(ben) == nullptr);
}

TEST_CASE("identities are found after the entries were reordered") {
    FakeEnvironment env;
    ReminderList list(env);
    for (const char* name : {"a", "b", "c"}) {
        list.addEntry(testEntry(name, 1970, 3, 21));
    }
    const EntryId a = list.at(0).id;
    std::vector<Entry>& all = list.mutableEntries();
    std::swap(all[0], all[2]);
    REQUIRE(list.findById(a) != nullptr);
    CHECK(list.findById(a)->name == "a");
}

TEST_CASE("an evaluation asked for inside another runs once after it") {
    FakeEnvironment env;
    env.now = FakeEnvironment::dateTime(2003, 3, 20, 12);
    ReminderList list(env);
    list.addEntry(testEntry("tomorrow", 1970, 3, 21));
    list.addEntry(testEntry("later", 1970, 3, 25));
    LoopingSteps steps;
    // While the save's prompt is open, a delete runs and asks for its own refresh twice
    // (the delete and a midnight timer): neither nests.
    steps.duringSave = [&] {
        markForDeletion(list.mutableAt(0));
        removeMarked(list);
        rebuildUpcoming(list, steps);
        rebuildUpcoming(list, steps);
        CHECK(steps.calls == std::vector<std::string>{"save 2"});
    };
    rebuildUpcoming(list, steps);
    // The outer one ends its steps (on the emptied lines), then one more run shows the rest.
    CHECK(steps.calls == std::vector<std::string>{"save 2", "window 0", "save 1", "window 1"});
    CHECK(namesOf(list.upcoming) == std::vector<std::string>{"later"});
    CHECK_FALSE(list.evaluationRunning);
    CHECK_FALSE(list.evaluationRequested);
}

TEST_CASE("the mail is composed from the entries as they are after the save") {
    FakeEnvironment env;
    env.now = FakeEnvironment::dateTime(2003, 3, 20, 12);
    env.settings.mailActive = true;
    env.settings.automailDaysBefore = 1;
    ReminderList list(env);
    list.addEntry(testEntry("Ada", 1970, 3, 21));
    list.addEntry(testEntry("Ben", 1971, 3, 21));
    list.addEntry(testEntry("Cy", 1972, 3, 21));
    LoopingSteps steps;
    // Inside the save's prompt: Ada is deleted, Ben renamed, and the storage moves.
    steps.duringSave = [&] {
        markForDeletion(list.mutableAt(0));
        removeMarked(list);
        list.mutableAt(0).name = "Ben Renamed";
        list.reserve(list.size() * 64);
    };
    rebuildUpcoming(list, steps);
    CHECK(steps.mailed == std::vector<std::string>{"Ben Renamed", "Cy"});
    // Everything selected is gone: no mail at all.
    steps.calls.clear();
    steps.mailed.clear();
    for (Entry& e : list.mutableEntries()) {
        e.timebaseMail = 0;
    }
    steps.duringSave = [&] {
        for (Entry& e : list.mutableEntries()) {
            markForDeletion(e);
        }
        removeMarked(list);
    };
    rebuildUpcoming(list, steps);
    CHECK(steps.mailed.empty());
    CHECK(steps.calls == std::vector<std::string>{"save 2", "window 0"});
}

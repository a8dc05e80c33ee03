// Evaluation of single entries across the year, anchors, release, Once removal, ordering.
#include "doctest.h"

#include <string>
#include <vector>

#include "engine/evaluation.h"
#include "engine/reminder_list.h"
#include "fakes.h"

namespace {

Date at(int y, int m, int d, int h = 12) {
    return FakeEnvironment::dateTime(y, m, d, h);
}

Entry entryOf(const std::string& name, int y, int m, int d, ReminderType type,
              const Date& anchor = at(2000, 1, 1)) {
    return testEntry(name, y, m, d, static_cast<int32_t>(type), anchor);
}

struct Outcome {
    bool shown;
    bool expired;
    bool hot;
    int64_t days;
};

Outcome evaluateOn(Entry e, const Date& now, int general, int hot, int anchor) {
    const bool shown = evaluateEntry(e, now, addDays(now, general), addDays(now, hot), anchor);
    return {shown, e.isExpired, e.isHot, wholeDaysFromTicks(e.dueTicks)};
}

std::vector<std::string> upcomingNames(const ReminderList& list) {
    std::vector<std::string> names;
    for (const Entry* e : list.upcoming) {
        names.push_back(e->name);
    }
    return names;
}

} // namespace

TEST_CASE("single-entry evaluation by type across the year") {
    const ReminderType B = ReminderType::Birthday;
    struct Row {
        const char* what;
        Entry entry;
        Date now;
        int general, hot, anchor;
        Outcome expected;
    };
    const Row rows[] = {
        {"out until 6 March: last year's date",
         entryOf("b", 1970, 3, 20, B),
         at(2003, 3, 5),
         14,
         1,
         0,
         {false, false, false, -350}},
        {"upcoming from 6 March",
         entryOf("b", 1970, 3, 20, B),
         at(2003, 3, 6),
         14,
         1,
         0,
         {true, false, false, 14}},
        {"hot the day before",
         entryOf("b", 1970, 3, 20, B),
         at(2003, 3, 19),
         14,
         1,
         0,
         {true, false, true, 1}},
        {"today", entryOf("b", 1970, 3, 20, B), at(2003, 3, 20), 14, 1, 0, {true, false, true, 0}},
        {"day after, anchor 0",
         entryOf("b", 1970, 3, 20, B),
         at(2003, 3, 21),
         14,
         1,
         0,
         {false, false, false, -1}},
        {"day after, anchor 3",
         entryOf("b", 1970, 3, 20, B),
         at(2003, 3, 21),
         14,
         1,
         3,
         {true, true, false, -1}},
        {"third day after, anchor 3",
         entryOf("b", 1970, 3, 20, B),
         at(2003, 3, 23),
         14,
         1,
         3,
         {true, true, false, -3}},
        {"fourth day after, anchor 3",
         entryOf("b", 1970, 3, 20, B),
         at(2003, 3, 24),
         14,
         1,
         3,
         {false, false, false, -4}},
        {"forever anchor keeps it",
         entryOf("b", 1970, 3, 20, B),
         at(2003, 11, 1),
         14,
         1,
         -1,
         {true, true, false, -226}},
        {"forever until next year's date is near",
         entryOf("b", 1970, 3, 20, B),
         at(2004, 3, 10),
         14,
         1,
         -1,
         {true, false, false, 10}},
        {"next year's date across new year",
         entryOf("b", 1970, 1, 2, B),
         at(2003, 12, 28),
         14,
         3,
         0,
         {true, false, false, 5}},
        {"last year's date across new year",
         entryOf("b", 1970, 12, 30, B),
         at(2004, 1, 2),
         14,
         1,
         3,
         {true, true, false, -3}},
        {"yearly like birthday",
         entryOf("y", 1970, 3, 21, ReminderType::Yearly),
         at(2003, 3, 20),
         14,
         1,
         0,
         {true, false, true, 1}},
        {"don't remind never shown",
         entryOf("d", 1970, 3, 21, ReminderType::DontRemind),
         at(2003, 3, 20),
         14,
         1,
         -1,
         {false, false, false, 1}},
        {"don't remind passed, forever",
         entryOf("d", 1970, 3, 19, ReminderType::DontRemind),
         at(2003, 3, 20),
         14,
         1,
         -1,
         {false, false, false, -1}},
        {"once ahead",
         entryOf("o", 2003, 3, 25, ReminderType::Once),
         at(2003, 3, 20),
         14,
         1,
         0,
         {true, false, false, 5}},
        {"once next year beyond window",
         entryOf("o", 2004, 3, 25, ReminderType::Once),
         at(2003, 3, 20),
         14,
         1,
         0,
         {false, false, false, 371}},
        {"once yesterday, anchor 0",
         entryOf("o", 2003, 3, 19, ReminderType::Once),
         at(2003, 3, 20),
         14,
         1,
         0,
         {false, false, true, -1}},
        {"once yesterday, anchor forever",
         entryOf("o", 2003, 3, 19, ReminderType::Once),
         at(2003, 3, 20),
         14,
         1,
         -1,
         {true, true, false, -1}},
        {"monthly on its day is due today",
         entryOf("m", 1999, 1, 20, ReminderType::Monthly),
         at(2003, 3, 20),
         14,
         1,
         0,
         {true, false, true, 0}},
        {"monthly the day after, anchor 0",
         entryOf("m", 1999, 1, 20, ReminderType::Monthly),
         at(2003, 3, 21),
         31,
         1,
         0,
         {true, false, false, 30}},
        {"monthly the day after, anchor 3",
         entryOf("m", 1999, 1, 20, ReminderType::Monthly),
         at(2003, 3, 21),
         0,
         0,
         3,
         {true, true, false, -1}},
        {"6th month on its day across new year",
         entryOf("c", 1999, 7, 5, ReminderType::Every6thMonth),
         at(2004, 1, 5),
         0,
         0,
         0,
         {true, false, true, 0}},
        {"monthly day 31 on 30 April",
         entryOf("m", 1999, 1, 31, ReminderType::Monthly),
         at(2003, 4, 30),
         0,
         0,
         0,
         {true, false, true, 0}},
        {"monthly next in window",
         entryOf("m", 1999, 1, 25, ReminderType::Monthly),
         at(2003, 3, 20),
         14,
         1,
         0,
         {true, false, false, 5}},
        {"monthly day 31 in April",
         entryOf("m", 1999, 1, 31, ReminderType::Monthly),
         at(2003, 4, 25),
         14,
         1,
         0,
         {true, false, false, 5}},
        {"monthly day 31 in February",
         entryOf("m", 1999, 1, 31, ReminderType::Monthly),
         at(2003, 2, 25),
         14,
         1,
         0,
         {true, false, false, 3}},
        {"monthly day 20 after 25 December",
         entryOf("m", 1999, 1, 20, ReminderType::Monthly),
         at(2003, 12, 25),
         30,
         1,
         0,
         {true, false, false, 26}},
        {"2nd month out of phase",
         entryOf("c", 1999, 1, 20, ReminderType::Every2ndMonth),
         at(2003, 2, 25),
         14,
         1,
         0,
         {false, false, false, 23}},
        {"6th month in window",
         entryOf("c", 1999, 9, 1, ReminderType::Every6thMonth),
         at(2003, 2, 25),
         14,
         1,
         0,
         {true, false, false, 4}},
        {"unknown type counts monthly",
         entryOf("x", 1999, 1, 22, static_cast<ReminderType>(42)),
         at(2003, 3, 20),
         14,
         3,
         0,
         {true, false, true, 2}},
    };
    for (const Row& r : rows) {
        const std::string what = r.what;
        CAPTURE(what);
        const Outcome got = evaluateOn(r.entry, r.now, r.general, r.hot, r.anchor);
        CHECK(got.shown == r.expected.shown);
        CHECK(got.expired == r.expected.expired);
        CHECK(got.hot == r.expected.hot);
        CHECK(got.days == r.expected.days);
    }
}

TEST_CASE("the anchor decides whether a passed occurrence is kept") {
    // The entry's own anchor days win over the global value.
    Entry own = entryOf("b", 1970, 3, 20, ReminderType::Birthday);
    own.localAnchorEnable = true;
    own.localAnchorDays = 5;
    CHECK(evaluateOn(own, at(2003, 3, 24), 14, 1, 0).expired);
    own.localAnchorDays = -1;
    CHECK(evaluateOn(own, at(2003, 9, 1), 14, 1, 0).expired);
    // An anchor after the occurrence (the entry dropped out, or was released) hides it.
    Entry released = entryOf("b", 1970, 3, 20, ReminderType::Birthday, at(2003, 3, 21));
    CHECK_FALSE(evaluateOn(released, at(2003, 3, 21), 14, 1, 3).shown);
}

TEST_CASE("every-n-months occurrences and their display dates") {
    Entry e = entryOf("c", 1999, 1, 20, ReminderType::Every2ndMonth);
    struct Row {
        Date now;
        bool expired;
        Date shown;
    };
    const Row rows[] = {
        {at(2003, 2, 25), false, makeDate(2003, 3, 20)},
        {at(2003, 2, 25), true, makeDate(2003, 1, 20)},
        {at(2003, 3, 25), false, makeDate(2003, 5, 20)},
        {at(2003, 3, 25), true, makeDate(2003, 3, 20)},
        {at(2003, 12, 25), false, makeDate(2004, 1, 20)},
        {at(2003, 1, 10), true, makeDate(2002, 11, 20)},
    };
    for (const Row& r : rows) {
        e.isExpired = r.expired;
        const Date d = displayOccurrence(e, r.now);
        CAPTURE(r.now.month);
        CAPTURE(r.expired);
        CHECK(isSameDay(d, r.shown));
        CHECK(d.hour == r.now.hour);
    }
    // On an occurrence day: today's date, or the one a period before when expired.
    e.isExpired = false;
    CHECK(isSameDay(displayOccurrence(e, at(2003, 3, 20)), makeDate(2003, 3, 20)));
    e.isExpired = true;
    CHECK(isSameDay(displayOccurrence(e, at(2003, 3, 20)), makeDate(2003, 1, 20)));
    CHECK(isSameDay(displayOccurrence(e, at(2003, 1, 20)), makeDate(2002, 11, 20)));
    Entry monthly = entryOf("m", 1999, 5, 31, ReminderType::Monthly);
    monthly.isExpired = false;
    CHECK(isSameDay(displayOccurrence(monthly, at(2004, 2, 10)), makeDate(2004, 2, 29)));
}

TEST_CASE("full evaluation: counters, order, anchors and Once removal") {
    FakeEnvironment env;
    env.now = at(2003, 3, 20, 9);
    env.settings.generalWarning = 14;
    env.settings.hotWarning = 1;
    env.settings.globalAnchor = 3;
    ReminderList list(env);
    const Date old = at(2003, 1, 1);
    list.addEntry(entryOf("in five", 1980, 3, 25, ReminderType::Birthday, old));
    list.addEntry(entryOf("today A", 1980, 3, 20, ReminderType::Birthday, old));
    list.addEntry(entryOf("monthly today", 1999, 1, 20, ReminderType::Monthly, old));
    list.addEntry(entryOf("gone once", 2003, 3, 10, ReminderType::Once, old));
    list.addEntry(entryOf("two days ago", 1980, 3, 18, ReminderType::Birthday, old));
    list.addEntry(entryOf("far", 1980, 8, 1, ReminderType::Birthday, old));
    list.addEntry(entryOf("today B", 1990, 3, 20, ReminderType::Yearly, old));
    list.addEntry(entryOf("never", 1990, 3, 21, ReminderType::DontRemind, old));

    const auto mail = evaluateAll(list, env.now, env.settings);
    CHECK(mail.empty());
    CHECK(upcomingNames(list) == std::vector<std::string>{"two days ago", "today A",
                                                          "monthly today", "today B", "in five"});
    CHECK(list.todayCount == 3);
    CHECK(list.expiredCount == 1);
    CHECK(list.size() == 7); // the passed Once is gone
    for (const Entry& e : list.entries()) {
        CHECK(e.name != "gone once");
    }
    // Entries out of the list follow the clock; shown ones keep their anchor.
    const Entry& far = list.at(4);
    REQUIRE(far.name == "far");
    CHECK(isSameDay(far.timebaseAnchor, env.now));
    CHECK(far.timebaseAnchor.hour == 9);
    CHECK(isSameDay(list.at(0).timebaseAnchor, old));
    for (const Entry* e : list.upcoming) {
        CHECK(list.positionOf(e) < list.size());
    }
}

TEST_CASE("todayCount counts exactly the shown lines due today") {
    // Each list holds one line due today by the calendar, whatever its stored day, among
    // others that are not; the lines due today stand together after the expired ones.
    struct Row {
        const char* what;
        Date now;
        Entry due;
    };
    const Row rows[] = {
        {"29 February birthday on 28 February of a common year", at(2027, 2, 28),
         entryOf("leap", 2000, 2, 29, ReminderType::Birthday)},
        {"monthly stored in another month", at(2003, 3, 20),
         entryOf("m", 1999, 1, 20, ReminderType::Monthly)},
        {"monthly day 31 on 30 April", at(2003, 4, 30),
         entryOf("m", 1999, 1, 31, ReminderType::Monthly)},
        {"every 3rd month day 30 on 28 February", at(2003, 2, 28),
         entryOf("q", 1999, 11, 30, ReminderType::Every3rdMonth)},
        {"once today", at(2003, 3, 20), entryOf("o", 2003, 3, 20, ReminderType::Once)},
    };
    for (const Row& r : rows) {
        const std::string what = r.what;
        CAPTURE(what);
        FakeEnvironment env;
        env.now = r.now;
        env.settings.generalWarning = 14;
        env.settings.globalAnchor = 5;
        const Date tomorrow = addDays(r.now, 1);
        const Date yesterday = addDays(r.now, -1);
        ReminderList list(env);
        list.addEntry(entryOf("passed", 1980, 1, 1, ReminderType::Birthday));
        list.addEntry(r.due);
        list.addEntry(entryOf("never", 1980, r.now.month, r.now.day, ReminderType::DontRemind));
        list.addEntry(
            entryOf("tomorrow", 1980, tomorrow.month, tomorrow.day, ReminderType::Birthday));
        list.addEntry(
            entryOf("yesterday", 1980, yesterday.month, yesterday.day, ReminderType::Birthday));
        evaluateAll(list, r.now, env.settings);
        CHECK(upcomingNames(list) == std::vector<std::string>{"yesterday", r.due.name, "tomorrow"});
        CHECK(list.todayCount == 1);
        CHECK(list.expiredCount == 1);
        std::vector<bool> due;
        for (const Entry* e : list.upcoming) {
            due.push_back(isDueToday(*e));
        }
        CHECK(due == std::vector<bool>{false, true, false});
    }
}

TEST_CASE("release and a forever anchor on a passed Once") {
    FakeEnvironment env;
    env.now = at(2003, 3, 20);
    env.settings.globalAnchor = -1;
    ReminderList list(env);
    list.addEntry(entryOf("trip", 2003, 3, 19, ReminderType::Once, at(2003, 3, 1)));
    evaluateAll(list, env.now, env.settings);
    REQUIRE(list.upcoming.size() == 1);
    CHECK(list.upcoming[0]->isExpired);
    releaseEntry(list.mutableAt(0), env.now);
    evaluateAll(list, env.now, env.settings);
    CHECK(list.upcoming.empty());
    CHECK(list.empty());
}

TEST_CASE("a released birthday leaves the list and stays out") {
    FakeEnvironment env;
    env.now = at(2003, 3, 21);
    env.settings.globalAnchor = 3;
    ReminderList list(env);
    list.addEntry(entryOf("b", 1970, 3, 20, ReminderType::Birthday, at(2003, 3, 1)));
    evaluateAll(list, env.now, env.settings);
    REQUIRE(list.upcoming.size() == 1);
    releaseEntry(list.mutableAt(0), env.now);
    evaluateAll(list, env.now, env.settings);
    CHECK(list.upcoming.empty());
    env.now = at(2003, 3, 22);
    evaluateAll(list, env.now, env.settings);
    CHECK(list.upcoming.empty());
}

TEST_CASE("general warning 0 shows only today's and anchored entries") {
    FakeEnvironment env;
    env.now = at(2003, 3, 20);
    env.settings.generalWarning = 0;
    env.settings.globalAnchor = -1;
    ReminderList list(env);
    list.addEntry(entryOf("tomorrow", 1970, 3, 21, ReminderType::Birthday, at(2003, 1, 1)));
    list.addEntry(entryOf("today", 1970, 3, 20, ReminderType::Birthday, at(2003, 1, 1)));
    list.addEntry(entryOf("passed", 1970, 3, 2, ReminderType::Birthday, at(2003, 1, 1)));
    evaluateAll(list, env.now, env.settings);
    CHECK(upcomingNames(list) == std::vector<std::string>{"passed", "today"});
}

TEST_CASE("mail selection stamps once per mail-date year") {
    FakeEnvironment env;
    env.now = at(2003, 12, 31);
    env.settings.mailActive = true;
    env.settings.automailDaysBefore = 1;
    ReminderList list(env);
    list.addEntry(entryOf("new year", 1970, 1, 1, ReminderType::Birthday));
    list.addEntry(entryOf("never shown", 1970, 1, 1, ReminderType::DontRemind));
    list.addEntry(entryOf("once other year", 2005, 1, 1, ReminderType::Once));
    list.addEntry(entryOf("monthly stored january", 1999, 1, 1, ReminderType::Monthly));
    list.addEntry(entryOf("monthly stored june", 1999, 6, 1, ReminderType::Monthly));
    auto mail = evaluateAll(list, env.now, env.settings);
    std::vector<std::string> names;
    for (const Entry* e : mail) {
        names.push_back(e->name);
        CHECK(e->timebaseMail == 2004);
    }
    CHECK(names == std::vector<std::string>{"new year", "never shown", "monthly stored january"});
    CHECK(evaluateAll(list, env.now, env.settings).empty());
    env.settings.mailActive = false;
    env.now = at(2004, 12, 31);
    CHECK(evaluateAll(list, env.now, env.settings).empty());
    CHECK(list.at(0).timebaseMail == 2004);
}

TEST_CASE("rebuildUpcoming runs save, mail and window update in order") {
    struct Steps : RebuildSteps {
        std::vector<std::string> calls;
        size_t mailed = 0;
        void saveDatabase(ReminderList&) override { calls.push_back("save"); }
        void sendMail(const ReminderList&, const std::vector<Entry*>& selection, const Date&,
                      const EvaluationSettings&) override {
            calls.push_back("mail");
            mailed = selection.size();
        }
        void updateWindow(ReminderList&) override { calls.push_back("window"); }
    };
    FakeEnvironment env;
    env.now = at(2003, 3, 20);
    env.settings.mailActive = true;
    ReminderList list(env);
    list.addEntry(entryOf("tomorrow", 1970, 3, 21, ReminderType::Birthday));
    Steps steps;
    rebuildUpcoming(list, steps);
    CHECK(steps.calls == std::vector<std::string>{"save", "mail", "window"});
    CHECK(steps.mailed == 1);
    steps.calls.clear();
    rebuildUpcoming(list, steps);
    CHECK(steps.calls == std::vector<std::string>{"save", "window"});
}

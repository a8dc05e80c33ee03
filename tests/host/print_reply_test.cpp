// The print reply record: fields, cutting of over-long texts, the no-item reply, indices.
#include "doctest.h"

#include <cstring>
#include <string>

#include "engine/evaluation.h"
#include "fakes.h"
#include "protocol/print_reply.h"

namespace {

std::string field(const PrintReplyRecord& r, protocol::PrintReplyField f) {
    const char* start = reinterpret_cast<const char*>(r.data() + f.offset);
    return std::string(start, strnlen(start, f.size));
}

bool terminatedInside(const PrintReplyRecord& r, protocol::PrintReplyField f) {
    return std::memchr(r.data() + f.offset, 0, f.size) != nullptr;
}

int32_t days(const PrintReplyRecord& r) {
    int32_t v = 0;
    std::memcpy(&v, r.data() + protocol::kReplyDays.offset, 4);
    return v;
}

struct Fixture {
    DisplayTexts texts = englishDisplayTexts();
    FakeLocale locale = FakeLocale::us();
    Date now = FakeEnvironment::dateTime(2004, 3, 21, 10); // a Sunday

    PrintReplyRecord replyFor(Entry e) const {
        evaluateEntry(e, now, addDays(now, 14), addDays(now, 1), 3);
        return buildPrintReply(e, TextContext{texts, locale, now});
    }
};

Entry entryOf(const std::string& name, int y, int m, int d, ReminderType t,
              bool yearUnknown = false) {
    Entry e = testEntry(name, y, m, d, static_cast<int32_t>(t));
    e.yearUnknown = yearUnknown;
    return e;
}

} // namespace

TEST_CASE("print reply fields") {
    const Fixture f;
    struct Row {
        Entry entry;
        int32_t days;
        const char* relative;
        const char* weekday;
        const char* type;
        const char* age;
    };
    const Row rows[] = {
        {entryOf("Anna", 1970, 3, 24, ReminderType::Birthday), 3, "Wednesday in 3 days",
         "Wednesday", "birthday", "34"},
        {entryOf("Ben", 1970, 3, 22, ReminderType::Birthday, true), 1, "tomorrow, Monday", "Monday",
         "birthday", "unknown"},
        {entryOf("Cleo", 1970, 3, 21, ReminderType::Yearly), 0, "today", "Sunday", "yearly", "34"},
        {entryOf("Dora", 1970, 3, 20, ReminderType::Birthday), -1, "yesterday, Saturday",
         "Saturday", "birthday", "34"},
        {entryOf("Trip", 2004, 3, 23, ReminderType::Once), 2, "Tuesday in 2 days", "Tuesday",
         "once", "once"},
        {entryOf("Rent", 2000, 1, 25, ReminderType::Monthly), 4, "Thursday in 4 days", "Thursday",
         "monthly", "monthly"},
    };
    for (const Row& r : rows) {
        CAPTURE(r.entry.name);
        const PrintReplyRecord rec = f.replyFor(r.entry);
        CHECK(field(rec, protocol::kReplyName) == r.entry.name);
        CHECK(days(rec) == r.days);
        CHECK(field(rec, protocol::kReplyRelativeDay) == r.relative);
        CHECK(field(rec, protocol::kReplyWeekday) == r.weekday);
        CHECK(field(rec, protocol::kReplyTypeText) == r.type);
        CHECK(field(rec, protocol::kReplyAgeText) == r.age);
        CHECK(rec[315] == 0);
    }
    CHECK(field(f.replyFor(rows[0].entry), protocol::kReplyDateText) == "3/24/1970");
}

TEST_CASE("a type name too long for the age field goes there in its short form") {
    Fixture f;
    struct Row {
        ReminderType type;
        const char* name;
        const char* shortForm;
        const char* age;
    };
    const Row rows[] = {
        {ReminderType::Every2ndMonth, "every 2nd month", "2nd mo.", "2nd mo."},
        {ReminderType::Monthly, "monatlich", "monatl.", "monatl."},
        {ReminderType::Once, "einmalig", "einmal", "einmal"},
        {ReminderType::Monthly, "monthly", "mo.", "monthly"},
        // No short form that fits: the name is cut by the field as before.
        {ReminderType::Every6thMonth, "alle 6 Monate", "", "alle 6"},
        {ReminderType::Every6thMonth, "alle 6 Monate", "6-monatl.", "alle 6"},
    };
    for (const Row& r : rows) {
        CAPTURE(r.name);
        f.texts = englishDisplayTexts();
        const std::pair<ReminderType, std::pair<DisplayTexts::Index, DisplayTexts::Index>> kinds[] =
            {
                {ReminderType::Once, {DisplayTexts::kOnce, DisplayTexts::kAgeFieldOnce}},
                {ReminderType::Monthly, {DisplayTexts::kMonthly, DisplayTexts::kAgeFieldMonthly}},
                {ReminderType::Every2ndMonth,
                 {DisplayTexts::kEvery2ndMonth, DisplayTexts::kAgeFieldEvery2ndMonth}},
                {ReminderType::Every6thMonth,
                 {DisplayTexts::kEvery6thMonth, DisplayTexts::kAgeFieldEvery6thMonth}},
            };
        for (const auto& kind : kinds) {
            if (kind.first == r.type) {
                f.texts.text[kind.second.first] = r.name;
                f.texts.text[kind.second.second] = r.shortForm;
            }
        }
        const PrintReplyRecord rec = f.replyFor(entryOf("Rent", 2004, 3, 25, r.type));
        CHECK(field(rec, protocol::kReplyTypeText) == r.name);
        CHECK(field(rec, protocol::kReplyAgeText) == r.age);
    }
}

TEST_CASE("a text that fills its field exactly arrives whole, a longer one is cut") {
    const Fixture f;
    struct Row {
        size_t length;
        size_t arrives;
        bool terminated;
    };
    const Row rows[] = {{299, 299, true}, {300, 300, false}, {301, 299, true}, {400, 299, true}};
    for (const Row& r : rows) {
        CAPTURE(r.length);
        const PrintReplyRecord rec =
            f.replyFor(entryOf(std::string(r.length, 'x'), 1970, 3, 24, ReminderType::Birthday));
        CHECK(field(rec, protocol::kReplyName) == std::string(r.arrives, 'x'));
        CHECK(terminatedInside(rec, protocol::kReplyName) == r.terminated);
        // A name that fills its field leaves the next field as it is.
        CHECK(field(rec, protocol::kReplyDateText) == "3/24/1970");
    }
    // "unknown" fills the 7-byte age field up to the record's end.
    const PrintReplyRecord unknown =
        f.replyFor(entryOf("Ben", 1970, 3, 22, ReminderType::Birthday, true));
    CHECK(std::string(unknown.end() - 7, unknown.end()) == "unknown");
}

TEST_CASE("over-long texts are cut and terminated inside their fields") {
    Fixture f;
    f.locale.shortPicture = "dddd, MMMM d, yyyy, 'and then some'";
    const PrintReplyRecord rec =
        f.replyFor(entryOf(std::string(400, 'x'), 1970, 3, 24, ReminderType::Birthday));
    for (const auto& fld :
         {protocol::kReplyName, protocol::kReplyDateText, protocol::kReplyRelativeDay,
          protocol::kReplyWeekday, protocol::kReplyTypeText, protocol::kReplyAgeText}) {
        CHECK(terminatedInside(rec, fld));
    }
    CHECK(field(rec, protocol::kReplyName) == std::string(299, 'x'));
    CHECK(field(rec, protocol::kReplyDateText).size() == 14);
}

TEST_CASE("no item: days -1001 and zeros elsewhere; request indices") {
    const PrintReplyRecord none = noItemReply();
    CHECK(days(none) == -1001);
    for (size_t i = 0; i < none.size(); ++i) {
        if (i < 316 || i >= 320) {
            CHECK(none[i] == 0);
        }
    }
    Entry a, b;
    std::vector<Entry*> upcoming{&a, &b};
    CHECK(upcomingLineFor(upcoming, 0) == &a);
    CHECK(upcomingLineFor(upcoming, 1) == &a);
    CHECK(upcomingLineFor(upcoming, 2) == &b);
    CHECK(upcomingLineFor(upcoming, 3) == nullptr);
    CHECK(upcomingLineFor({}, 1) == nullptr);
    // The index is a signed 32-bit number: every negative one means the first line.
    for (int32_t negative : {-1, -2, INT32_MIN}) {
        CAPTURE(negative);
        CHECK(upcomingLineFor(upcoming, static_cast<uint32_t>(negative)) == &a);
        CHECK(upcomingLineFor({}, static_cast<uint32_t>(negative)) == nullptr);
    }
    CHECK(upcomingLineFor(upcoming, static_cast<uint32_t>(INT32_MAX)) == nullptr);
}

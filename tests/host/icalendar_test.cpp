// The iCalendar export: line folding at 75 octets, text escaping, the rule of each type, UID
// stability, and the file the writer leaves.
#include "doctest.h"

#include <string>
#include <vector>

#include "engine/display_texts.h"
#include "fakes.h"
#include "storage/icalendar.h"
#include "storage_fakes.h"

namespace {

Entry entry(const char* name, int y, int m, int d, ReminderType type = ReminderType::Birthday) {
    return testEntry(name, y, m, d, static_cast<int32_t>(type));
}

// The physical lines of folded text, each without its CR LF; fails on a bare line feed.
std::vector<std::string> physicalLines(const std::string& text) {
    std::vector<std::string> lines;
    size_t pos = 0;
    while (pos < text.size()) {
        const size_t end = text.find("\r\n", pos);
        REQUIRE(end != std::string::npos);
        lines.push_back(text.substr(pos, end - pos));
        CHECK(lines.back().find('\n') == std::string::npos);
        pos = end + 2;
    }
    return lines;
}

bool isUtf8Continuation(char c) {
    return (static_cast<unsigned char>(c) & 0xc0) == 0x80;
}

} // namespace

TEST_CASE("content lines fold at 75 octets, never inside a UTF-8 sequence") {
    const std::string ae = "\xc3\xa4";       // ä, two octets
    const std::string euro = "\xe2\x82\xac"; // €, three octets
    struct Row {
        const char* what;
        std::string line;
    };
    const std::vector<Row> rows = {
        {"short line stays whole", "SUMMARY:Anna"},
        {"exactly 75 octets stays whole", std::string(75, 'a')},
        {"76 octets fold once", std::string(76, 'a')},
        {"ASCII over several lines", "SUMMARY:" + std::string(300, 'x')},
        {"two-octet sequence across the 75th octet", std::string(74, 'a') + ae + "bc"},
        {"three-octet sequences across every boundary", "SUMMARY:" +
                                                            [&] {
                                                                std::string s;
                                                                for (int i = 0; i < 60; ++i) {
                                                                    s += euro;
                                                                }
                                                                return s;
                                                            }()},
        {"umlauts after a fold", std::string(73, 'a') + ae + ae + ae + std::string(80, 'b') + ae},
    };
    for (const Row& row : rows) {
        CAPTURE(row.what);
        const std::vector<std::string> lines = physicalLines(foldIcsLine(row.line));
        std::string unfolded;
        for (size_t i = 0; i < lines.size(); ++i) {
            const std::string& piece = lines[i];
            CHECK(piece.size() <= 75);
            CHECK(!piece.empty());
            if (i == 0) {
                unfolded += piece;
                continue;
            }
            REQUIRE(piece[0] == ' ');
            REQUIRE(piece.size() > 1);
            // The piece after the blank starts a character, so the previous piece ended one.
            CHECK_FALSE(isUtf8Continuation(piece[1]));
            unfolded += piece.substr(1);
        }
        CHECK(unfolded == row.line);
    }
    // The fold uses all 75 octets where no sequence is in the way.
    const std::vector<std::string> ascii = physicalLines(foldIcsLine(std::string(150, 'a')));
    REQUIRE(ascii.size() == 3);
    CHECK(ascii[0].size() == 75);
    CHECK(ascii[1].size() == 75);
    CHECK(ascii[2] == " a");
}

TEST_CASE("text values escape backslash, semicolon, comma and line breaks") {
    struct Row {
        const char* in;
        const char* out;
    };
    const Row rows[] = {
        {"Anna", "Anna"},
        {"Berg, Anna; Dr.", "Berg\\, Anna\\; Dr."},
        {"C:\\path", "C:\\\\path"},
        {"two\nlines", "two\\nlines"},
        {"CR LF\r\nand CR\ralone", "CR LF\\nand CR\\nalone"},
        {"quote \" and colon : stay", "quote \" and colon : stay"},
        {"bell\a escape\x1b[0m del\x7f"
         "e tab\tstays",
         "bell  escape [0m del e tab\tstays"},
    };
    for (const Row& row : rows) {
        CAPTURE(row.in);
        CHECK(escapeIcsText(row.in) == row.out);
    }
}

TEST_CASE("each type's recurrence rule and first day") {
    struct Row {
        const char* what;
        Entry e;
        bool yearUnknown;
        const char* rule;
        Date start;
    };
    const std::vector<Row> rows = {
        {"birthday", entry("a", 1970, 4, 3), false, "FREQ=YEARLY", makeDate(1970, 4, 3)},
        {"yearly", entry("a", 1985, 12, 1, ReminderType::Yearly), false, "FREQ=YEARLY",
         makeDate(1985, 12, 1)},
        {"birthday of unknown year starts in the leap year 2000", entry("a", 1603, 2, 29), true,
         "FREQ=YEARLY;BYMONTH=2;BYMONTHDAY=-1", makeDate(2000, 2, 29)},
        {"a birthday on 29 February of a common year starts on the 28th", entry("a", 1971, 2, 29),
         false, "FREQ=YEARLY;BYMONTH=2;BYMONTHDAY=-1", makeDate(1971, 2, 28)},
        {"30 February from an import: the day the reminders use",
         entry("a", 1984, 2, 30, ReminderType::Yearly), false,
         "FREQ=YEARLY;BYMONTH=2;BYMONTHDAY=-1", makeDate(1984, 2, 29)},
        {"a yearly 31 April falls on the 30th", entry("a", 1990, 4, 31), false, "FREQ=YEARLY",
         makeDate(1990, 4, 30)},
        {"once: no rule, its own year", entry("a", 2003, 3, 25, ReminderType::Once), false, "",
         makeDate(2003, 3, 25)},
        {"once keeps its year when it is marked unknown",
         entry("a", 2004, 1, 2, ReminderType::Once), true, "", makeDate(2004, 1, 2)},
        {"monthly", entry("a", 2003, 1, 20, ReminderType::Monthly), false,
         "FREQ=MONTHLY;INTERVAL=1", makeDate(2003, 1, 20)},
        {"every 2nd month", entry("a", 2003, 1, 20, ReminderType::Every2ndMonth), false,
         "FREQ=MONTHLY;INTERVAL=2", makeDate(2003, 1, 20)},
        {"every 3rd month", entry("a", 2003, 1, 20, ReminderType::Every3rdMonth), false,
         "FREQ=MONTHLY;INTERVAL=3", makeDate(2003, 1, 20)},
        {"every 4th month", entry("a", 2003, 1, 20, ReminderType::Every4thMonth), false,
         "FREQ=MONTHLY;INTERVAL=4", makeDate(2003, 1, 20)},
        {"every 6th month", entry("a", 2003, 1, 20, ReminderType::Every6thMonth), false,
         "FREQ=MONTHLY;INTERVAL=6", makeDate(2003, 1, 20)},
        {"monthly on the 31st: the month's last day, start clamped",
         entry("a", 2003, 4, 31, ReminderType::Monthly), false,
         "FREQ=MONTHLY;INTERVAL=1;BYMONTHDAY=-1", makeDate(2003, 4, 30)},
        {"every 6th month on the 29th: February is the other event's",
         entry("a", 2003, 8, 29, ReminderType::Every6thMonth), false,
         "FREQ=MONTHLY;INTERVAL=6;BYMONTH=8;BYMONTHDAY=29", makeDate(2003, 8, 29)},
        {"monthly on the 30th", entry("a", 2003, 1, 30, ReminderType::Monthly), false,
         "FREQ=MONTHLY;INTERVAL=1;BYMONTH=1,3,4,5,6,7,8,9,10,11,12;BYMONTHDAY=30",
         makeDate(2003, 1, 30)},
        {"every 2nd month on 30 February starts in April",
         entry("a", 2003, 2, 30, ReminderType::Every2ndMonth), false,
         "FREQ=MONTHLY;INTERVAL=2;BYMONTH=4,6,8,10,12;BYMONTHDAY=30", makeDate(2003, 4, 30)},
        {"every 3rd month on the 30th, never in February",
         entry("a", 2003, 1, 30, ReminderType::Every3rdMonth), false, "FREQ=MONTHLY;INTERVAL=3",
         makeDate(2003, 1, 30)},
        {"a code outside 0..8 is monthly, as the reminders treat it",
         [] {
             Entry e = entry("a", 2003, 5, 2);
             e.type = 42;
             return e;
         }(),
         false, "FREQ=MONTHLY;INTERVAL=1", makeDate(2003, 5, 2)},
    };
    for (Row row : rows) {
        CAPTURE(row.what);
        row.e.yearUnknown = row.yearUnknown;
        CHECK(icsRule(row.e) == std::string(row.rule));
        const Date start = icsStartDate(row.e);
        CHECK(start.year == row.start.year);
        CHECK(start.month == row.start.month);
        CHECK(start.day == row.start.day);
    }
}

TEST_CASE("a monthly 29th or 30th has a second event for its February days") {
    struct Row {
        Entry e;
        const char* rule;
        Date start;
    };
    const Row rows[] = {
        {entry("a", 2003, 1, 30, ReminderType::Monthly), "FREQ=YEARLY;BYMONTH=2;BYMONTHDAY=-1",
         makeDate(2003, 2, 28)},
        {entry("a", 2003, 8, 29, ReminderType::Every6thMonth),
         "FREQ=YEARLY;BYMONTH=2;BYMONTHDAY=-1", makeDate(2004, 2, 29)},
        {entry("a", 2004, 2, 30, ReminderType::Every2ndMonth),
         "FREQ=YEARLY;BYMONTH=2;BYMONTHDAY=-1", makeDate(2004, 2, 29)},
        {entry("a", 2003, 1, 30, ReminderType::Every3rdMonth), "", makeDate(2003, 1, 30)},
        {entry("a", 2003, 1, 31, ReminderType::Monthly), "", makeDate(2003, 1, 31)},
        {entry("a", 2003, 1, 29), "", makeDate(2003, 1, 29)},
    };
    for (const Row& row : rows) {
        CAPTURE(row.e.month);
        CAPTURE(row.e.day);
        CHECK(icsFebruaryRule(row.e) == std::string(row.rule));
        if (*row.rule != '\0') {
            const Date start = icsFebruaryStartDate(row.e);
            CHECK(start.year == row.start.year);
            CHECK(start.month == row.start.month);
            CHECK(start.day == row.start.day);
        }
    }
}

TEST_CASE("the UID follows the stored name and date, not the run-time identity") {
    Entry a = entry("Anna", 1970, 4, 3);
    a.id = 1;
    Entry again = a;
    again.id = 77;
    again.type = static_cast<int32_t>(ReminderType::Yearly);
    again.localAnchorDays = 5;
    again.dueTicks = 123;
    const std::string uid = icsUid(a);
    CHECK(uid == icsUid(again));
    CHECK(uid.size() == 16 + std::string("@tallymoon-reminder").size());
    CHECK(uid.find_first_not_of("0123456789abcdef") == 16);
    for (Entry other : {entry("Anna ", 1970, 4, 3), entry("Anna", 1970, 4, 4),
                        entry("Anna", 1970, 3, 4), entry("Anna", 1971, 4, 3)}) {
        CAPTURE(other.name);
        CHECK(icsUid(other) != uid);
    }
    // Name bytes and date do not run into each other.
    CHECK(icsUid(entry("A\x04", 1970, 4, 3)) != icsUid(entry("A", 1970, 4, 3)));
}

TEST_CASE("the written calendar: one event per entry, don't-remind left out, UTF-8 and CR LF") {
    FakeEnvironment env; // today 20 March 2003
    const DisplayTexts texts = englishDisplayTexts();
    const FakeLocale locale = FakeLocale::german();
    const TextContext context{texts, locale, env.now};
    RecordingPrompt prompt;
    MemoryFiles files;
    Entry unknown = entry("Cleo", 1990, 7, 9, ReminderType::Yearly);
    unknown.yearUnknown = true;
    const std::vector<Entry> entries = {
        entry("J\xfcrgen M\xfcller, Dr.", 1970, 4, 3), // 32 on 3 April, now 32 years old
        entry("Gl\xe4ubiger", 2000, 1, 1, ReminderType::DontRemind),
        unknown,
        entry("Zahnarzt; \x80 50", 2003, 3, 25, ReminderType::Once),
        entry("Baby", 2002, 3, 20), // first birthday today
    };
    {
        IcsWriter writer(files, prompt, "out.ics", context,
                         FakeEnvironment::dateTime(2003, 3, 20, 11, 5));
        writer.beginEntries(static_cast<int32_t>(entries.size()));
        for (const Entry& e : entries) {
            writer.writeEntry(e);
        }
        writer.endEntries();
        REQUIRE(writer.close());
    }
    const std::string expected =
        "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Quillon//Tallymoon Reminder//EN\r\n"
        "CALSCALE:GREGORIAN\r\n"
        "BEGIN:VEVENT\r\nUID:" +
        icsUid(entries[0]) +
        "\r\nDTSTAMP:20030320T110500Z\r\n"
        "DTSTART;VALUE=DATE:19700403\r\nDTEND;VALUE=DATE:19700404\r\nRRULE:FREQ=YEARLY\r\n"
        "SUMMARY:J\xc3\xbcrgen M\xc3\xbcller\\, Dr.\r\nDESCRIPTION:Current Age: 32 years\r\n"
        "TRANSP:TRANSPARENT\r\nEND:VEVENT\r\n"
        "BEGIN:VEVENT\r\nUID:" +
        icsUid(unknown) +
        "\r\nDTSTAMP:20030320T110500Z\r\n"
        "DTSTART;VALUE=DATE:20000709\r\nDTEND;VALUE=DATE:20000710\r\nRRULE:FREQ=YEARLY\r\n"
        "SUMMARY:Cleo\r\nTRANSP:TRANSPARENT\r\nEND:VEVENT\r\n"
        "BEGIN:VEVENT\r\nUID:" +
        icsUid(entries[3]) +
        "\r\nDTSTAMP:20030320T110500Z\r\n"
        "DTSTART;VALUE=DATE:20030325\r\nDTEND;VALUE=DATE:20030326\r\n"
        "SUMMARY:Zahnarzt\\; \xe2\x82\xac 50\r\nTRANSP:TRANSPARENT\r\nEND:VEVENT\r\n"
        "BEGIN:VEVENT\r\nUID:" +
        icsUid(entries[4]) +
        "\r\nDTSTAMP:20030320T110500Z\r\n"
        "DTSTART;VALUE=DATE:20020320\r\nDTEND;VALUE=DATE:20020321\r\nRRULE:FREQ=YEARLY\r\n"
        "SUMMARY:Baby\r\nDESCRIPTION:Current Age: 1 year\r\n"
        "TRANSP:TRANSPARENT\r\nEND:VEVENT\r\n"
        "END:VCALENDAR\r\n";
    CHECK(files.files["out.ics"] == expected);
    CHECK(prompt.shown.empty());
}

// CSV rows to entries: the chosen columns, skipped rows, exact copies and the counts.
#include "doctest.h"

#include <string>
#include <vector>

#include "engine/reminder_list.h"
#include "fakes.h"
#include "storage/csv.h"
#include "storage/csv_import.h"
#include "storage/import_mapping.h"
#include "storage/prompt.h"
#include "storage_fakes.h"

namespace {

// A contacts export: every cell quoted, commas, CR LF line ends, no line end after the last.
const char* const kContacts = "\"First Name\",\"Last Name\",\"E-mail Address\",\"Birthday\"\r\n"
                              "\"Anna\",\"Berg\",\"anna@example.com\",\"4/3/1970\"\r\n"
                              "\"Ben\",\"Cole\",\"\",\"12/1/85\"\r\n"
                              "\"Cleo\",\"Dahl\",\"\",\"7/9\"\r\n"
                              "\"Dora\",\"Eck\",\"\",\"not known\"\r\n"
                              "\"Emil\",\"Falk\",\"\",\"\"\r\n"
                              "\"Anna\",\"Berg\",\"anna@example.com\",\"4/3/1970\"\r\n"
                              "\"Fritz\",\"Gold\",\"\",\"13/1/1990\"\r\n"
                              "\"Hans\",\"Berg\",\"\",\"4/3/1970\"\r\n"
                              "\"Ida\",\"Holm\",\"\",\"1/1/26\"\r\n"
                              "\"Jon\",\"Iver\",\"\",\"1/1/27\"\r\n"
                              "\"Karl\",\"\",\"\",\"2/2/2000\"\r\n"
                              "\"Lena\",\"Jung\"";

struct Added {
    std::string name;
    int day, month, year;
    bool yearUnknown;
};

std::vector<Added> addedOf(const ReminderList& list) {
    std::vector<Added> out;
    for (const Entry& e : list.entries()) {
        out.push_back({e.name, e.day, e.month, e.year, e.yearUnknown});
    }
    return out;
}

bool operator==(const Added& a, const Added& b) {
    return a.name == b.name && a.day == b.day && a.month == b.month && a.year == b.year &&
           a.yearUnknown == b.yearUnknown;
}

ImportTable tableOf(const std::string& text, int32_t nameColumn, int32_t dateColumn) {
    ImportTable table;
    readCsvTable(text, table);
    table.nameColumn = nameColumn;
    table.dateColumn = dateColumn;
    return table;
}

} // namespace

TEST_CASE("a quoted contacts file imports by the guessed columns with exact counts") {
    FakeEnvironment env;
    env.now = FakeEnvironment::dateTime(2026, 12, 3, 12);
    ReminderList list(env);
    ImportTable table;
    readCsvTable(kContacts, table);
    const ImportColumnGuess guess = guessImportColumns(table);
    table.nameColumn = guess.nameColumn;
    table.dateColumn = guess.dateColumn;
    REQUIRE(table.nameColumn == 4); // "First Name + Last Name", after the four columns
    REQUIRE(table.dateColumn == 3);

    const CsvImportCounts counts = importCsvTable(table, '0', env.now, list);

    CHECK(counts.read == 12);
    CHECK(counts.ignored == 1);
    CHECK(counts.skipped == 4);
    const std::vector<Added> expected = {
        {"Anna Berg", 3, 4, 1970, false}, {"Ben Cole", 1, 12, 1985, false},
        {"Cleo Dahl", 9, 7, 2026, true},  {"Hans Berg", 3, 4, 1970, false},
        {"Ida Holm", 1, 1, 2026, false},  {"Jon Iver", 1, 1, 1927, false},
        {"Karl", 2, 2, 2000, false},
    };
    CHECK(addedOf(list) == expected);
    for (const Entry& e : list.entries()) {
        CHECK(e.is(ReminderType::Birthday));
        CHECK(isSameDay(e.timebaseAnchor, env.now));
        CHECK(e.timebaseAnchor.hour == 12);
    }

    RecordingPrompt prompt;
    CHECK(importResultText(prompt, counts.read, counts.ignored, counts.skipped) ==
          "12 entries have been read.\n1 of them were ignored because exact copies existed.\n"
          "4 of them had no date that could be read.");

    SUBCASE("the same file again: every entry made is an exact copy") {
        const CsvImportCounts again = importCsvTable(table, '0', env.now, list);
        CHECK(again.read == 12);
        CHECK(again.ignored == 8);
        CHECK(again.skipped == 4);
        CHECK(list.size() == expected.size());
    }
    SUBCASE("the same file a year later: the year-unknown entry is a copy as well") {
        const Date later = FakeEnvironment::dateTime(2027, 12, 3, 12);
        importCsvTable(table, '0', later, list);
        size_t cleos = 0;
        for (const Entry& e : list.entries()) {
            cleos += e.name == "Cleo Dahl" ? 1 : 0;
        }
        CHECK(cleos == 1);
    }
}

TEST_CASE("two equal rows in a day-month-year locale: one read as an exact copy") {
    FakeEnvironment env;
    ReminderList list(env);
    const ImportTable table =
        tableOf("\"Name\";\"Birthday\"\n\"Anna\";\"03.04.1970\"\n\"Anna\";\"03.04.1970\"\n", 0, 1);
    const CsvImportCounts counts = importCsvTable(table, '1', env.now, list);
    CHECK(counts.read == 2);
    CHECK(counts.ignored == 1);
    CHECK(counts.skipped == 0);
    CHECK(addedOf(list) == std::vector<Added>{{"Anna", 3, 4, 1970, false}});
    RecordingPrompt prompt;
    CHECK(importResultText(prompt, counts.read, counts.ignored) ==
          "2 entries have been read.\n1 of them were ignored because exact copies existed.");
}

TEST_CASE("columns that are not there read as empty cells") {
    const std::string text = "\"Name\";\"Birthday\"\n\"Anna\";\"03.04.1970\"\n\"\";\"04.05.1980\"\n"
                             "\"Ben\"\n";
    struct Row {
        const char* what;
        int32_t name, date;
        int64_t skipped;
        std::vector<Added> added;
    };
    const Row rows[] = {
        {"both columns", 0, 1, 1, {{"Anna", 3, 4, 1970, false}, {"", 4, 5, 1980, false}}},
        {"no name column", kNoColumn, 1, 1, {{"", 3, 4, 1970, false}, {"", 4, 5, 1980, false}}},
        {"a name column beyond the table",
         7,
         1,
         1,
         {{"", 3, 4, 1970, false}, {"", 4, 5, 1980, false}}},
        {"no date column", 0, kNoColumn, 3, {}},
        {"a date column beyond the table", 0, 2, 3, {}},
        {"the name column as the date column", 0, 0, 3, {}},
    };
    for (const Row& row : rows) {
        const std::string what = row.what;
        CAPTURE(what);
        FakeEnvironment env;
        ReminderList list(env);
        const CsvImportCounts counts =
            importCsvTable(tableOf(text, row.name, row.date), '1', env.now, list);
        CHECK(counts.read == 3);
        CHECK(counts.ignored == 0);
        CHECK(counts.skipped == row.skipped);
        CHECK(addedOf(list) == row.added);
    }
}

TEST_CASE("a table without rows or columns adds nothing") {
    FakeEnvironment env;
    ReminderList list(env);
    const ImportTable empty;
    const CsvImportCounts none = importCsvTable(empty, '1', env.now, list);
    CHECK(none.read == 0);
    CHECK(none.ignored == 0);
    CHECK(none.skipped == 0);
    const CsvImportCounts headerOnly =
        importCsvTable(tableOf("\"Name\";\"Birthday\"\n", 0, 1), '1', env.now, list);
    CHECK(headerOnly.read == 0);
    CHECK(list.empty());
}

TEST_CASE("CSV dates: year first, month and day without a year, none, else the locale's order") {
    const Date now = FakeEnvironment::dateTime(2026, 12, 3, 12);
    using Kind = CsvDate::Kind;
    struct Row {
        const char* text;
        char order;
        Kind kind;
        int day, month, year;
        bool yearUnknown;
    };
    const Row rows[] = {
        {"1985-06-12", '0', Kind::Date, 12, 6, 1985, false},
        {"1985-06-12", '1', Kind::Date, 12, 6, 1985, false},
        {" 1985/6/2 ", '1', Kind::Date, 2, 6, 1985, false},
        {"1985-06-12T08:30:00", '1', Kind::Date, 12, 6, 1985, false},
        {"1985-13-12", '1', Kind::Unreadable, 3, 12, 2026, false},
        {"1985-06", '1', Kind::Unreadable, 3, 12, 2026, false},
        {"--03-01", '1', Kind::Date, 1, 3, 2026, true},
        {"--0301", '0', Kind::Date, 1, 3, 2026, true},
        {"--12-31", '2', Kind::Date, 31, 12, 2026, true},
        {"--13-01", '1', Kind::Unreadable, 3, 12, 2026, false},
        {"--3-1", '1', Kind::Unreadable, 3, 12, 2026, false},
        {"0/0/00", '0', Kind::None, 3, 12, 2026, false},
        {"00.00.0000", '1', Kind::None, 3, 12, 2026, false},
        {"--00-00", '1', Kind::None, 3, 12, 2026, false},
        // Everything else as the entry editor reads its date field.
        {"4/3/1970", '0', Kind::Date, 3, 4, 1970, false},
        {"12.06.85", '1', Kind::Date, 12, 6, 1985, false},
        {"24.12.", '1', Kind::Date, 24, 12, 2026, true},
        {"06-12", '2', Kind::Date, 12, 6, 2026, true},
        {"85-06-12", '2', Kind::Date, 12, 6, 1985, false},
        {"13/1/1990", '0', Kind::Unreadable, 3, 12, 2026, false},
        {"", '1', Kind::Unreadable, 3, 12, 2026, false},
        {"soon", '1', Kind::Unreadable, 3, 12, 2026, false},
    };
    for (const Row& r : rows) {
        CAPTURE(std::string(r.text));
        CAPTURE(r.order);
        const CsvDate d = readCsvDate(r.text, r.order, now);
        CHECK(d.kind == r.kind);
        CHECK(d.date.day == r.day);
        CHECK(d.date.month == r.month);
        CHECK(d.date.year == r.year);
        CHECK(d.date.yearUnknown == r.yearUnknown);
    }
    // The entry editor's reader itself is unchanged: a four-digit first number is a month or
    // day there, and "--03-01" is no date.
    CHECK_FALSE(parseDateText("1985-06-12", '1', now).valid);
    CHECK_FALSE(parseDateText("--03-01", '2', now).valid);
}

TEST_CASE("a Google-style file: unquoted, ISO and month-day birthdays, a byte-order mark") {
    FakeEnvironment env;
    env.now = FakeEnvironment::dateTime(2026, 12, 3, 12);
    ReminderList list(env);
    ImportTable table;
    readCsvText("\xEF\xBB\xBFName,Given Name,Family Name,Birthday,E-mail 1 - Value\r\n"
                "Anna Berg,Anna,Berg,1985-06-12,anna@example.com\r\n"
                "\"Cole, Ben\",Ben,Cole,--03-01,\r\n"
                "J\xC3\xBCrgen M\xC3\xBCller,J\xC3\xBCrgen,M\xC3\xBCller,1970-01-31,\r\n"
                "Dora,Dora,,,\r\n"
                "Anna Berg,Anna,Berg,1985-06-12,other@example.com\r\n",
                table);
    const ImportColumnGuess guess = guessImportColumns(table);
    table.nameColumn = guess.nameColumn;
    table.dateColumn = guess.dateColumn;
    REQUIRE(table.nameColumn == 5); // "Given Name + Family Name"
    REQUIRE(table.dateColumn == 3);
    const CsvImportCounts counts = importCsvTable(table, '1', env.now, list);
    CHECK(counts.read == 5);
    CHECK(counts.ignored == 1);
    CHECK(counts.skipped == 1);
    CHECK(addedOf(list) == std::vector<Added>{{"Anna Berg", 12, 6, 1985, false},
                                              {"Ben Cole", 1, 3, 2026, true},
                                              {"J\xFCrgen M\xFCller", 31, 1, 1970, false}});
}

TEST_CASE("an Outlook-style file: all quoted, locale dates, 0/0/00 for none") {
    FakeEnvironment env;
    env.now = FakeEnvironment::dateTime(2026, 12, 3, 12);
    ReminderList list(env);
    const ImportTable table = tableOf("\"First Name\",\"Last Name\",\"Birthday\"\r\n"
                                      "\"Anna\",\"Berg\",\"4/3/1970\"\r\n"
                                      "\"Ben\",\"Cole\",\"0/0/00\"\r\n"
                                      "\"Cleo\",\"Dahl\",\"1984-02-29\"\r\n",
                                      1, 2);
    const CsvImportCounts counts = importCsvTable(table, '0', env.now, list);
    CHECK(counts.read == 3);
    CHECK(counts.ignored == 0);
    CHECK(counts.skipped == 1);
    CHECK(addedOf(list) ==
          std::vector<Added>{{"Berg", 3, 4, 1970, false}, {"Dahl", 29, 2, 1984, false}});
}

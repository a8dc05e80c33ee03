// CSV export bytes, the import tokens and grammar, and the malformed-input rules.
#include "doctest.h"

#include <string>
#include <vector>

#include "engine/display_texts.h"
#include "engine/reminder_list.h"
#include "fakes.h"
#include "storage/csv.h"
#include "storage/file_input.h"
#include "storage_fakes.h"

namespace {

using Table = std::vector<std::vector<std::string>>; // per column: header, then its cells

Table columnsOf(const std::string& text) {
    ImportTable t;
    readCsvTable(text, t);
    Table out;
    for (size_t c = 0; c < t.columnCount(); ++c) {
        std::vector<std::string> column{t.header(c)};
        for (size_t r = 0; r < t.cellCount(c); ++r) {
            column.emplace_back(t.cell(c, r));
        }
        out.push_back(column);
    }
    return out;
}

Entry birthday(const char* name, int y, int m, int d) {
    Entry e = newEntry(FakeEnvironment::dateTime(2003, 3, 20));
    e.name = name;
    e.year = static_cast<uint16_t>(y);
    e.month = static_cast<uint16_t>(m);
    e.day = static_cast<uint16_t>(d);
    return e;
}

} // namespace

TEST_CASE("CSV export writes name and date text per line, no quoting, no final line feed") {
    const DisplayTexts texts = englishDisplayTexts();
    const FakeLocale locale = FakeLocale::german();
    const TextContext context{texts, locale, FakeEnvironment::dateTime(2003, 3, 20)};
    MemoryFiles files;
    RecordingPrompt prompt;
    {
        CsvWriter writer(files, prompt, "out.csv", ';', context);
        writer.beginEntries(2);
        writer.writeEntry(birthday("Anna", 1970, 4, 3));
        writer.writeEntry(birthday("Ben", 1985, 12, 1));
        writer.endEntries();
        CHECK(writer.close());
    }
    CHECK(files.files["out.csv"] == "Name; Birthday\nAnna; 03.04.1970\nBen; 01.12.1985");

    SUBCASE("a year-unknown entry is written without its year; the separator is the caller's") {
        Entry e = birthday("Cleo \"C\"", 1990, 7, 9);
        e.yearUnknown = true;
        CsvWriter writer(files, prompt, "x.csv", ',', context);
        writer.beginEntries(1);
        writer.writeEntry(e);
        writer.endEntries();
        writer.close();
        CHECK(files.files["x.csv"] == "Name, Birthday\nCleo \"C\", 09.07.");
    }
    SUBCASE("what the export writes reads back as its names and dates") {
        const Table t = columnsOf(files.files["out.csv"]);
        CHECK(t == Table{{"Name", "Anna", "Ben"}, {"Birthday", "03.04.1970", "01.12.1985"}});
    }
    CHECK(prompt.shown.empty());
}

TEST_CASE("CSV import: tokens, fields and cells") {
    struct Row {
        const char* what;
        std::string text;
        Table expected;
    };
    const std::string q = "\"";
    const Row rows[] = {
        {"header and one line",
         "\"Name\";\"Birthday\"\n\"Anna\";\"03.04.1970\"\n",
         {{"Name", "Anna"}, {"Birthday", "03.04.1970"}}},
        {"three strings in a row form one field",
         "\"h\"\n\"He said \"\"hi\"\"\"\n",
         {{"h", "He said \"hi\""}}},
        {"a space between two strings is dropped", "\"h\"\n\"a\" \"b\"\n", {{"h", "a\"b"}}},
        {"comma with spaces and tab are single separators",
         "\"a\",  \"b\"\t\"c\"\n\"1\",  \"2\"\t\"3\"\n",
         {{"a", "1"}, {"b", "2"}, {"c", "3"}}},
        {"empty and missing cells",
         "\"a\";\"b\";\"c\"\n\"Anna\";;\"x\"\n\"Anna\"\n",
         {{"a", "Anna", "Anna"}, {"b", "", ""}, {"c", "x", ""}}},
        {"unquoted cells are their text, points inside them included",
         "\"a\";\"b\";\"c\";\"d\"\nAnna;03.04.1970\n",
         {{"a", "Anna"}, {"b", "03.04.1970"}, {"c", ""}, {"d", ""}}},
        {"a spreadsheet quotes only text: dates and numbers unquoted",
         "\"Name\",\"Birthday\",\"Age\"\n\"Anna Berg\",1970-04-03,56  \n\"Ben\",  4/3/1970 ,\n",
         {{"Name", "Anna Berg", "Ben"}, {"Birthday", "1970-04-03", "4/3/1970"}, {"Age", "56", ""}}},
        {"a point after a quoted cell still separates; quoted text wins over unquoted",
         "\"a\";\"b\";\"c\"\n\"x\".\"y\";ab\"z\"\n",
         {{"a", "x"}, {"b", "y"}, {"c", "z"}}},
        {"a blank line gives a row of empty cells",
         "\"a\";\"b\"\n\n\"x\";\"y\"\n",
         {{"a", "", "x"}, {"b", "", "y"}}},
        {"a quoted cell may span lines", "\"a\"\n\"one\ntwo\"\n", {{"a", "one\ntwo"}}},
        {"two carriage returns before a line feed are two line ends",
         "\"a\"\r\n\"x\"\r\r\n\"y\"\r\n",
         {{"a", "x", "", "y"}}},
        {"a carriage return alone ends a line", "\"a\"\r\"x\"\r", {{"a", "x"}}},
        {"an empty header cell gives an empty header text, an unquoted one its text",
         "\"a\";;b;\"d\"\n",
         {{"a"}, {""}, {"b"}, {"d"}}},
        {"an empty file gives one column without cells", "", {{""}}},
        {"an empty first line gives one column", "\n\"x\"\n", {{"", "x"}}},
        {"a last line without line end leaves later columns one cell short",
         "\"a\";\"b\";\"c\"\n\"1\";\"2\";\"3\"\n\"4\"",
         {{"a", "1", "4"}, {"b", "2"}, {"c", "3"}}},
        {"an unterminated quote is a stray character", "\"a\"\n\"x\n", {{"a", "x"}}},
        {"a last line of text without line end", "\"a\"\n\"x\"\nabc", {{"a", "x", "abc"}}},
        {"UTF-8 becomes code page 1252",
         "\"Name\"\n\"M\xC3\xBCller\"\nJ\xC3\xBCrgen\n",
         {{"Name", "M\xFCller", "J\xFCrgen"}}},
        {"a byte-order mark is dropped and its UTF-8 read",
         "\xEF\xBB\xBF\"Name\"\n\"Zo\xC3\xAB\"\n",
         {{"Name", "Zo\xEB"}}},
        {"code page 1252 stays", "\"Name\"\n\"M\xFCller\"\n", {{"Name", "M\xFCller"}}},
        {"cells beyond the header's columns are dropped",
         "\"a\";\"b\"\n\"1\";\"2\";\"3\";\"4\"\n",
         {{"a", "1"}, {"b", "2"}}},
    };
    for (const Row& row : rows) {
        CAPTURE(row.what);
        CHECK(columnsOf(row.text) == row.expected);
    }
}

TEST_CASE("CSV import cuts a string token at 1999 characters") {
    const std::string cell(2500, 'x');
    const Table t = columnsOf("\"h\"\n\"" + cell + "\"\n");
    REQUIRE(t.size() == 1);
    CHECK(t[0][1] == std::string(1997, 'x'));
    // A token of exactly 1999 characters is whole.
    CHECK(columnsOf("\"h\"\n\"" + std::string(1997, 'y') + "\"\n")[0][1] == std::string(1997, 'y'));
}

TEST_CASE("CSV import cuts a field joined from several strings as one string is cut") {
    const std::string half(1500, 'x');
    const std::string pairs = [] {
        std::string text;
        for (int i = 0; i < 5000; ++i) {
            text += "\"\"";
        }
        return text;
    }();
    const struct {
        const char* what;
        std::string field;
        std::string expected;
    } rows[] = {
        {"two long strings", "\"" + half + "\"\"" + half + "\"",
         (half + "\"" + half).substr(0, 1997)},
        {"many empty strings, only joining quotes", pairs, std::string(1997, '"')},
        {"the joining quote is the last that fits", "\"" + std::string(1996, 'a') + "\"\"b\"",
         std::string(1996, 'a') + "\""},
        {"a field that just fits is whole", "\"" + std::string(1995, 'a') + "\"\"b\"",
         std::string(1995, 'a') + "\"b"},
    };
    for (const auto& row : rows) {
        CAPTURE(row.what);
        // As a header and as a cell.
        const Table t = columnsOf(row.field + ";\"h\"\n" + row.field + "\n");
        REQUIRE(t.size() == 2);
        CHECK(t[0][0] == row.expected);
        REQUIRE(t[0].size() == 2);
        CHECK(t[0][1] == row.expected);
        CHECK(t[1][0] == "h");
    }
}

TEST_CASE("CSV import table: rows, missing cells and the chosen columns") {
    ImportTable t;
    readCsvTable("\"Name\";\"Birthday\"\n\"Anna\"\n\"Ben\";\"1.2.1990\"", t);
    CHECK(t.rowCount() == 2);
    CHECK(t.nameColumn == 0);
    CHECK(t.dateColumn == 0);
    CHECK(t.cell(1, 0).empty());
    CHECK(t.cell(1, 1) == "1.2.1990");
    CHECK(t.cell(5, 0).empty());
    CHECK(t.cell(0, 9).empty());

    // Reading again starts from an empty table.
    readCsvTable("", t);
    CHECK(t.columnCount() == 1);
    CHECK(t.rowCount() == 0);
}

TEST_CASE("CSV import of many columns and lines stays small") {
    // 20,000 columns and 20,000 blank lines would be 400 million stored empty cells.
    const std::string text = std::string(19999, ';') + "\n" + std::string(20000, '\n');
    ImportTable t;
    readCsvTable(text, t);
    CHECK(t.columnCount() == 20000);
    CHECK(t.rowCount() == 20000);
    CHECK(t.cellCount(19999) == 20000);
    CHECK(t.cell(19999, 19999).empty());
}

TEST_CASE("CSV file reading") {
    ImportTable t;
    CHECK_FALSE(readCsvFile(TESTS_FIXTURES_DIR "/storage/no such file.csv", t));
    REQUIRE(readCsvFile(TESTS_FIXTURES_DIR "/storage/outlook_export.csv", t));
    CHECK(t.columnCount() == 3);
    CHECK(t.header(0) == "First Name");
    CHECK(t.header(2) == "Birthday");
    CHECK(t.rowCount() == 2);
    CHECK(t.cell(2, 1) == "24.12.1981");
}

TEST_CASE("CSV import refuses a file of more rows than an import reads") {
    const struct {
        const char* what;
        std::string header;
        std::string row;
    } rows[] = {
        {"quoted cells", "\"Name\";\"Birthday\"\n", "\"a\";\"1.2.1990\"\n"},
        {"standard cells", "Name,Birthday\n", "a,1.2.1990\n"},
    };
    for (const auto& row : rows) {
        CAPTURE(row.what);
        std::string text = row.header;
        for (size_t i = 0; i < kMaxImportEntries; ++i) {
            text += row.row;
        }
        ImportTable t;
        REQUIRE(readCsvText(text, t));
        CHECK(t.rowCount() == kMaxImportEntries);
        CHECK(t.columnCount() == 2);
        text += row.row;
        CHECK_FALSE(readCsvText(text, t));
        CHECK(t.rowCount() == 0);
        CHECK(t.columnCount() == 1);
    }
}

TEST_CASE("CSV import refuses a header of too many fields and a file of too many filled cells") {
    const auto repeated = [](const std::string& unit, size_t count) {
        std::string text;
        text.reserve(unit.size() * count);
        for (size_t i = 0; i < count; ++i) {
            text += unit;
        }
        return text;
    };
    // 32 columns of filled cells: the rows that make exactly the most cells with text.
    const size_t rows = kMaxImportTextCells / 32;
    REQUIRE(rows * 32 == kMaxImportTextCells);
    const struct {
        const char* what;
        std::string fits;
        std::string more; // appended to fits, one field or cell too many
    } cases[] = {
        {"quoted header fields", repeated("\"h\";", kMaxImportColumns - 1) + "\"h\"", ";\"h\""},
        {"standard header fields", repeated("h,", kMaxImportColumns - 1) + "h", ",h"},
        {"standard cells with text",
         repeated("h,", 31) + "h\n" + repeated(repeated("a,", 31) + "a\n", rows), "a\n"},
    };
    for (const auto& row : cases) {
        CAPTURE(row.what);
        ImportTable t;
        REQUIRE(readCsvText(row.fits, t));
        CHECK(t.columnCount() <= kMaxImportColumns);
        CHECK_FALSE(readCsvText(row.fits + row.more, t));
        CHECK(t.columnCount() == 1);
        CHECK(t.rowCount() == 0);
    }
}

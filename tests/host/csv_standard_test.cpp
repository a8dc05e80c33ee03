// Standard CSV as address books write it: separators, quoting, line breaks, byte-order mark,
// UTF-8 into code page 1252, and which reader a file's header chooses.
#include "doctest.h"

#include <string>
#include <vector>

#include "storage/code_page.h"
#include "storage/csv.h"

namespace {

using Table = std::vector<std::vector<std::string>>; // per column: header, then its cells

Table tableOf(const ImportTable& t) {
    Table out;
    for (size_t c = 0; c < t.columnCount(); ++c) {
        std::vector<std::string> column{t.header(c)};
        for (size_t r = 0; r < t.rowCount(); ++r) {
            column.emplace_back(t.cell(c, r));
        }
        out.push_back(column);
    }
    return out;
}

Table standard(const std::string& text) {
    ImportTable t;
    readStandardCsvTable(text, t);
    return tableOf(t);
}

Table chosen(const std::string& text) {
    ImportTable t;
    readCsvText(text, t);
    return tableOf(t);
}

} // namespace

TEST_CASE("standard CSV: separators, quotes, line breaks and blank lines") {
    struct Row {
        const char* what;
        std::string text;
        Table expected;
    };
    const Row rows[] = {
        {"commas, unquoted, a final line end adds no row",
         "Name,Birthday\nAnna,1985-06-12\nBen,--03-01\n",
         {{"Name", "Anna", "Ben"}, {"Birthday", "1985-06-12", "--03-01"}}},
        {"CR LF line ends and no line end after the last line",
         "Name,Birthday\r\nAnna,1985-06-12\r\nBen,--03-01",
         {{"Name", "Anna", "Ben"}, {"Birthday", "1985-06-12", "--03-01"}}},
        {"semicolons: commas and points inside cells are text",
         "Name;Geburtstag\nM\xFCller, Anna;12.06.1985\n",
         {{"Name", "M\xFCller, Anna"}, {"Geburtstag", "12.06.1985"}}},
        {"tabs",
         "Name\tBirthday\nAnna Berg\t4/3/1970\n",
         {{"Name", "Anna Berg"}, {"Birthday", "4/3/1970"}}},
        {"the separator found most often in the header wins",
         "Name;Birthday;Note, short\nAnna;1.2.1990;a, b\n",
         {{"Name", "Anna"}, {"Birthday", "1.2.1990"}, {"Note, short", "a, b"}}},
        {"quoted cells hold separators, doubled quotes and line breaks",
         "Name,Note\n\"Berg, Anna\",\"said \"\"hi\"\"\nthen left\"\n",
         {{"Name", "Berg, Anna"}, {"Note", "said \"hi\"\nthen left"}}},
        {"a quoted line break of CR LF reads as a line feed",
         "Name,Note\r\nAnna,\"a\r\nb\"\r\n",
         {{"Name", "Anna"}, {"Note", "a\nb"}}},
        {"spaces around unquoted cells and outside quotes are dropped",
         "Name; Birthday\nAnna ;  03.04.1970\n \"Ben\" ; 1.1.2000\n",
         {{"Name", "Anna", "Ben"}, {"Birthday", "03.04.1970", "1.1.2000"}}},
        {"a quote inside an unquoted cell is text", "Name\nAn\"na\n", {{"Name", "An\"na"}}},
        {"blank lines are no rows; a line of separators is",
         "a,b\n\n  \nx,y\n,\n",
         {{"a", "x", ""}, {"b", "y", ""}}},
        {"short lines read as empty cells, extra cells are dropped",
         "a,b,c\n1\n1,2,3,4\n",
         {{"a", "1", "1"}, {"b", "", "2"}, {"c", "", "3"}}},
        {"a lone carriage return ends a line", "a,b\r1,2\r", {{"a", "1"}, {"b", "2"}}},
        {"a header without separator is one column", "Name\nAnna\n", {{"Name", "Anna"}}},
        {"an empty file gives one column", "", {{""}}},
        {"an unterminated quote takes the rest of the file", "a\n\"x\ny", {{"a", "x\ny"}}},
    };
    for (const Row& row : rows) {
        CAPTURE(std::string(row.what));
        CHECK(standard(row.text) == row.expected);
    }
}

TEST_CASE("standard CSV: byte-order mark and UTF-8 into code page 1252") {
    struct Row {
        const char* what;
        std::string text;
        std::string name;
    };
    const Row rows[] = {
        {"umlauts and sharp s",
         "\xEF\xBB\xBFName\nJ\xC3\xBCrgen Stra\xC3\x9F"
         "e\n",
         "J\xFCrgen Stra\xDF"
         "e"},
        {"the euro sign and typographic quotes have bytes in 1252",
         "Name\n\xE2\x82\xAC \xE2\x80\x9Ehi\xE2\x80\x9C\n", "\x80 \x84hi\x93"},
        {"characters 1252 lacks become ?", "Name\nZo\xC3\xAB \xE6\x9D\x8E \xF0\x9F\x8E\x82\n",
         "Zo\xEB ? ?"},
        {"a file that is not UTF-8 is taken as 1252 already", "Name\nM\xFCller\n", "M\xFCller"},
    };
    for (const Row& row : rows) {
        CAPTURE(std::string(row.what));
        ImportTable t;
        readStandardCsvTable(row.text, t);
        CHECK(t.header(0) == "Name");
        CHECK(t.cell(0, 0) == row.name);
    }
    CHECK(utf8ToCp1252("a\xC3(b\xED\xA0\x80"
                       "c\xC0\xAF") == "a?(b???c??");
    CHECK(latin1ToCp1252("\x80\xE4\x9F") == "?\xE4?");
}

TEST_CASE("standard CSV cuts a cell at 1999 characters") {
    const Table t =
        standard("h\n" + std::string(2500, 'x') + "\n\"" + std::string(2500, 'y') + "\"\n");
    REQUIRE(t.size() == 1);
    CHECK(t[0][1] == std::string(1999, 'x'));
    CHECK(t[0][2] == std::string(1999, 'y'));
}

TEST_CASE("a header with a quoted field keeps the quoted-cell reader") {
    struct Row {
        const char* what;
        std::string text;
        bool quoted;
    };
    const Row rows[] = {
        {"all quoted", "\"Name\",\"Birthday\"\n", true},
        {"one field quoted after spaces", "Name, \"Birthday\"\n", true},
        {"quoted after a byte-order mark", "\xEF\xBB\xBF\"Name\"\n", true},
        {"a point separates for the quoted reader", "Name.\"Birthday\"\n", true},
        {"no quote", "Name,Birthday\n\"Anna\",\"1.1.2000\"\n", false},
        {"a quote inside a field", "Na\"me\",Birthday\n", false},
        {"empty", "", false},
    };
    for (const Row& row : rows) {
        CAPTURE(std::string(row.what));
        CHECK(headerHoldsQuotedField(row.text) == row.quoted);
    }
    // The quoted reader reads an unquoted cell as its text too.
    CHECK(chosen("\"Name\";\"Birthday\"\nAnna;\"03.04.1970\"\n") ==
          Table{{"Name", "Anna"}, {"Birthday", "03.04.1970"}});
    CHECK(chosen("Name;Birthday\nAnna;03.04.1970\n") ==
          Table{{"Name", "Anna"}, {"Birthday", "03.04.1970"}});
    // The export's own file now reads back: its header is unquoted.
    CHECK(chosen("Name; Birthday\nAnna; 03.04.1970\nBen; 01.12.1985") ==
          Table{{"Name", "Anna", "Ben"}, {"Birthday", "03.04.1970", "01.12.1985"}});
}

// The name list's choices and the first guess of the name and date columns of a CSV file.
#include "doctest.h"

#include <string>
#include <vector>

#include "storage/csv.h"
#include "storage/import_mapping.h"

namespace {

std::string joined(const std::vector<std::string>& headers) {
    std::string text;
    for (const std::string& h : headers) {
        text += "[" + h + "]";
    }
    return text;
}

} // namespace

TEST_CASE("name and date columns are guessed from the header words") {
    struct Row {
        std::vector<std::string> headers;
        int32_t name; // an index into nameChoices: past the columns for a combination
        int32_t date;
    };
    const Row rows[] = {
        // Given and family name together (the combination follows the three columns).
        {{"First Name", "Last Name", "Birthday"}, 3, 2},
        {{"Last Name", "First Name"}, 2, 0},
        {{"First Name", "Middle Name", "Last Name", "Birthday"}, 4, 3},
        {{"Anrede", "Vorname", "Weitere Vornamen", "Nachname", "Geburtstag"}, 5, 4},
        {{"Title", "Given Name", "Family Name", "Date of Birth"}, 4, 3},
        {{"Surname", "given name", "Geburtsdatum"}, 3, 2},
        // Whole names, then the header words as before.
        {{"Name", "Geburtstag"}, 0, 1},
        {{"Name Prefix", "Name", "Birthday"}, 1, 2},
        {{"E-mail Display Name", "Display Name"}, 1, 0},
        {{"Anzeigename", "Spitzname", "Jahrestag"}, 0, 2},
        {{"Full name", "Date"}, 0, 0},
        {{"Vorname", "Datum"}, 0, 0},
        {{"Birthday", "Lastname"}, 1, 0},
        {{"E-mail", "First Name", "Notes"}, 1, 0},
        {{"First Name", "Last", "NAME", "Nickname"}, 2, 0},
        {{"Last", "Last name", "birthday", "BIRTHDAY"}, 0, 2},
        {{"Phone", "Anniversary", "GEBURTSTAG des Kindes", "Birthday"}, 0, 2},
        {{"Anniversary", "Phone", "Birthday"}, 1, 2},
        {{"Birth", "Birth day", "Geburtstag"}, 0, 2},
        {{"Fir", "Las", "Nam", "Birthda"}, 0, 0},
        {{"", "name"}, 1, 0},
        {{""}, 0, 0},
        {{}, kNoColumn, kNoColumn},
        // Never a title, a salutation or the name of someone else.
        {{"Anrede", "Name des/r Vorgesetzten", "Geburtstag"}, 0, 2},
        {{"Anrede", "Firma", "Name des/r Vorgesetzten", "Name Assistent", "Namenszusatz"}, 1, 0},
        {{"Name Prefix", "Company", "Name Suffix", "Manager's Name", "Assistant's Name"}, 1, 0},
        {{"Salutation", "Phone", "Spouse", "Name"}, 3, 0},
    };
    for (const Row& row : rows) {
        CAPTURE(joined(row.headers));
        const ImportColumnGuess guess = guessImportColumns(row.headers);
        CHECK(guess.nameColumn == row.name);
        CHECK(guess.dateColumn == row.date);
    }
}

TEST_CASE("the name list: every column, then given, middle and family names together") {
    struct Row {
        std::vector<std::string> headers;
        std::vector<std::string> combinations;
    };
    const Row rows[] = {
        {{"First Name", "Last Name", "Birthday"}, {"First Name + Last Name"}},
        {{"Nachname", "Vorname", "Weitere Vornamen"},
         {"Vorname + Weitere Vornamen + Nachname", "Vorname + Nachname"}},
        {{"Name", "Given Name", "Additional Name", "Family Name"},
         {"Given Name + Additional Name + Family Name", "Given Name + Family Name"}},
        {{"First Name", "Middle Name"}, {}},
        {{"Name", "Birthday"}, {}},
    };
    for (const Row& row : rows) {
        CAPTURE(joined(row.headers));
        const std::vector<NameChoice> choices = nameChoices(row.headers);
        REQUIRE(choices.size() == row.headers.size() + row.combinations.size());
        for (size_t i = 0; i < row.headers.size(); ++i) {
            CHECK(choices[i].label == row.headers[i]);
            CHECK(choices[i].columns == std::vector<size_t>{i});
        }
        for (size_t i = 0; i < row.combinations.size(); ++i) {
            CHECK(choices[row.headers.size() + i].label == row.combinations[i]);
        }
    }
}

TEST_CASE("a column empty in every row is not proposed") {
    struct Row {
        const char* file;
        int32_t name;
        int32_t date;
    };
    const Row rows[] = {
        // A web export: the prefix column first, the names in "Name" (empty prefixes).
        {"\"Name Prefix\",\"Nickname\",\"Name\",\"Birthday\"\n\"\",\"\",\"Anna Berg\",\"1.2.3\"\n",
         2, 3},
        // The given and family names are empty: the whole name instead.
        {"\"First Name\",\"Last Name\",\"Display Name\",\"Birthday\"\n"
         "\"\",\"\",\"Anna Berg\",\"1.2.3\"\n",
         2, 3},
        // Only the family name is filled: the combination still makes the names.
        {"\"First Name\",\"Last Name\",\"Birthday\"\n\"\",\"Berg\",\"1.2.3\"\n", 3, 2},
        // An empty birthday column loses to a filled anniversary column.
        {"\"Name\",\"Birthday\",\"Anniversary\"\n\"Anna\",\"\",\"1.2.3\"\n", 0, 2},
        {"\"Name\",\"Birthday\",\"Anniversary\"\n\"Anna\",\"\",\"\"\n", 0, 1},
        // Every column empty: column 0.
        {"\"Title\",\"Phone\"\n\"\",\"\"\n", 0, 0},
        // No rows: nothing is known to be empty.
        {"\"Phone\",\"Name\",\"Birthday\"\n", 1, 2},
    };
    for (const Row& row : rows) {
        CAPTURE(row.file);
        ImportTable table;
        readCsvTable(row.file, table);
        const ImportColumnGuess guess = guessImportColumns(table);
        CHECK(guess.nameColumn == row.name);
        CHECK(guess.dateColumn == row.date);
    }
}

TEST_CASE("a combined name joins the non-empty parts by one space") {
    ImportTable table;
    readCsvTable("\"Vorname\",\"Weitere Vornamen\",\"Nachname\"\n"
                 "\"Anna\",\"\",\"Berg\"\n"
                 "\" Hans \",\"Peter\",\" M\xfcller \"\n"
                 "\"\",\"\",\"Cole\"\n"
                 "\"\",\"\",\"\"\n"
                 "\"  Dora\",,\n",
                 table);
    const std::vector<NameChoice> choices =
        nameChoices({"Vorname", "Weitere Vornamen", "Nachname"});
    REQUIRE(choices.size() == 5);
    const char* const full[] = {"Anna Berg", "Hans Peter M\xfcller", "Cole", "", "Dora"};
    const char* const short_[] = {"Anna Berg", "Hans M\xfcller", "Cole", "", "Dora"};
    for (size_t r = 0; r < 5; ++r) {
        CAPTURE(r);
        CHECK(importedName(table, choices, 3, r) == full[r]);
        CHECK(importedName(table, choices, 4, r) == short_[r]);
    }
    // A single column stays as the file has it; a choice that is not there gives no name.
    CHECK(importedName(table, choices, 0, 1) == " Hans ");
    CHECK(importedName(table, choices, 5, 0).empty());
    CHECK(importedName(table, choices, kNoColumn, 0).empty());
}

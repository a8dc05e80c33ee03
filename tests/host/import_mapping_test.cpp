// The first guess of the name and date columns from the header texts of a CSV file.
#include "doctest.h"

#include <string>
#include <vector>

#include "storage/csv.h"
#include "storage/import_mapping.h"

TEST_CASE("name and date columns are guessed from the header words") {
    struct Row {
        std::vector<std::string> headers;
        int32_t name;
        int32_t date;
    };
    const Row rows[] = {
        {{"First Name", "Last Name", "Birthday"}, 1, 2},
        {{"Name", "Geburtstag"}, 0, 1},
        {{"Vorname", "Datum"}, 0, 0},
        {{"Birthday", "Lastname"}, 1, 0},
        {{"Full name", "Date"}, 0, 0},
        {{"E-mail", "First Name", "Notes"}, 1, 0},
        {{"Last Name", "First Name"}, 0, 0},
        {{"First Name", "Last Name", "NAME", "Nickname"}, 2, 0},
        {{"Last", "Last name", "birthday", "BIRTHDAY"}, 0, 2},
        {{"Phone", "Anniversary", "GEBURTSTAG des Kindes", "Birthday"}, 0, 2},
        {{"Birth", "Birth day", "Geburtstag"}, 0, 2},
        {{"Fir", "Las", "Nam", "Birthda"}, 0, 0},
        {{"", "name"}, 1, 0},
        {{""}, 0, 0},
        {{}, kNoColumn, kNoColumn},
    };
    for (const Row& row : rows) {
        std::string headers;
        for (const std::string& h : row.headers) {
            headers += "[" + h + "]";
        }
        CAPTURE(headers);
        const ImportColumnGuess guess = guessImportColumns(row.headers);
        CHECK(guess.nameColumn == row.name);
        CHECK(guess.dateColumn == row.date);
    }
}

TEST_CASE("the guess reads the header texts of an import table") {
    ImportTable table;
    readCsvTable(
        "\"First Name\",\"Last Name\",\"E-mail\",\"Birthday\"\n\"Anna\",\"Berg\",,\"1.2.3\"\n",
        table);
    const ImportColumnGuess guess = guessImportColumns(table);
    CHECK(guess.nameColumn == 1);
    CHECK(guess.dateColumn == 3);
}

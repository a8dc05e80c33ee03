// The mapping dialog's choices and first guess of the name and date columns of a CSV import.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "storage/csv.h"

// No column can be chosen (a table without columns): both lists of the dialog are empty.
constexpr int32_t kNoColumn = -1;

// A name, however it is put together, holds at most as many characters as a cell.
constexpr size_t kMaxImportName = 1999;

struct ImportColumnGuess {
    int32_t nameColumn = kNoColumn; // an index into nameChoices
    int32_t dateColumn = kNoColumn;
};

// One choice of the name list: the columns whose non-empty cells, joined by one space, make
// an entry's name, and the text the list shows for it.
struct NameChoice {
    std::string label;
    std::vector<size_t> columns;
};

// The name list: every column by itself (its header text), in file order, then the
// combinations the headers allow, labelled by their header texts joined with " + ": given,
// middle and family name when all three are there, then given and family name. Header words
// of English and German address books are known ("First Name", "Given Name", "Vorname";
// "Middle Name", "Additional Name", "Weitere Vornamen"; "Last Name", "Family Name", "Surname",
// "Nachname"), ignoring ASCII case.
std::vector<NameChoice> nameChoices(const std::vector<std::string>& headers);

// The first header that begins with prefix, ignoring ASCII case; kNoColumn when none does.
int32_t firstHeaderBeginningWith(const std::vector<std::string>& headers, const char* prefix);

// The guess of the name: the first combination of nameChoices; else the first column that
// holds whole names ("Name", "Full Name", "Display Name", "Anzeigename"); else the first column,
// moved on to the first one beginning with "first", then "last", then "name" (a later search
// that finds one wins). Never a column of a title, prefix, suffix or salutation, nor one of
// another person (a manager's, an assistant's, a spouse's name), nor a date column (below),
// nor one that is empty in
// every row (hasData[i] false; a missing value counts as holding data); column 0 only when
// every column is such. The date: the first column of a birthday ("Birthday...",
// "Geburtstag...", "Date of Birth", "Geburtsdatum"), else of an anniversary ("Anniversary",
// "Jahrestag"), one with data before one without; else column 0. Both kNoColumn when there
// are no headers.
ImportColumnGuess guessImportColumns(const std::vector<std::string>& headers,
                                     const std::vector<bool>& hasData = {});
// The same for the headers of a table, with the data its rows hold.
ImportColumnGuess guessImportColumns(const ImportTable& table);

// The name row `row` gives by choice: the non-empty cells (spaces around them dropped) of the
// choice's columns joined by one space, at most kMaxImportName characters. Empty for a choice
// that is not there.
std::string importedName(const ImportTable& table, const std::vector<NameChoice>& choices,
                         int32_t choice, size_t row);

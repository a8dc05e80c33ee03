// The mapping dialog's first guess of the name and date columns from the CSV header texts.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "storage/csv.h"

// No column can be chosen (a table without columns): both lists of the dialog are empty.
constexpr int32_t kNoColumn = -1;

struct ImportColumnGuess {
    int32_t nameColumn = kNoColumn;
    int32_t dateColumn = kNoColumn;
};

// The first header that begins with prefix, ignoring ASCII case; kNoColumn when none does.
int32_t firstHeaderBeginningWith(const std::vector<std::string>& headers, const char* prefix);

// Column 0, then in turn the first header beginning with "first", "last" and "name" for the
// name (a later search that finds one wins), and with "birthday" and "geburtstag" for the date.
// Both kNoColumn when there are no headers.
ImportColumnGuess guessImportColumns(const std::vector<std::string>& headers);
ImportColumnGuess guessImportColumns(const ImportTable& table);

// Header-word guesses of the name and date columns of a CSV import.
#include "storage/import_mapping.h"

#include <cstring>
#include <initializer_list>

namespace {

char lowerAscii(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool beginsWith(const std::string& text, const char* prefix) {
    const size_t length = std::strlen(prefix);
    if (text.size() < length) {
        return false;
    }
    for (size_t i = 0; i < length; ++i) {
        if (lowerAscii(text[i]) != lowerAscii(prefix[i])) {
            return false;
        }
    }
    return true;
}

// Starts at column 0; each search that finds a header moves the choice there.
int32_t guessFrom(const std::vector<std::string>& headers,
                  std::initializer_list<const char*> words) {
    if (headers.empty()) {
        return kNoColumn;
    }
    int32_t choice = 0;
    for (const char* word : words) {
        const int32_t found = firstHeaderBeginningWith(headers, word);
        if (found != kNoColumn) {
            choice = found;
        }
    }
    return choice;
}

} // namespace

int32_t firstHeaderBeginningWith(const std::vector<std::string>& headers, const char* prefix) {
    for (size_t i = 0; i < headers.size(); ++i) {
        if (beginsWith(headers[i], prefix)) {
            return static_cast<int32_t>(i);
        }
    }
    return kNoColumn;
}

ImportColumnGuess guessImportColumns(const std::vector<std::string>& headers) {
    ImportColumnGuess guess;
    guess.nameColumn = guessFrom(headers, {"first", "last", "name"});
    guess.dateColumn = guessFrom(headers, {"birthday", "geburtstag"});
    return guess;
}

ImportColumnGuess guessImportColumns(const ImportTable& table) {
    std::vector<std::string> headers;
    headers.reserve(table.columnCount());
    for (size_t i = 0; i < table.columnCount(); ++i) {
        headers.push_back(table.header(i));
    }
    return guessImportColumns(headers);
}

// Header-word choices and guesses of the name and date columns of a CSV import.
#include "storage/import_mapping.h"

#include <cstring>
#include <initializer_list>

namespace {

char lowerAscii(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

std::string lowerTrimmed(const std::string& text) {
    const size_t first = text.find_first_not_of(" \t");
    if (first == std::string::npos) {
        return std::string();
    }
    std::string out = text.substr(first, text.find_last_not_of(" \t") + 1 - first);
    for (char& c : out) {
        c = lowerAscii(c);
    }
    return out;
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

bool isOneOf(const std::string& header, std::initializer_list<const char*> words) {
    const std::string text = lowerTrimmed(header);
    for (const char* word : words) {
        if (text == word) {
            return true;
        }
    }
    return false;
}

bool isGivenName(const std::string& h) {
    return isOneOf(h, {"first name", "firstname", "given name", "givenname", "vorname"});
}
bool isMiddleName(const std::string& h) {
    return isOneOf(
        h, {"middle name", "middlename", "additional name", "weitere vornamen", "zweiter vorname"});
}
bool isFamilyName(const std::string& h) {
    return isOneOf(h, {"last name", "lastname", "family name", "familyname", "surname", "nachname",
                       "familienname"});
}
bool isWholeName(const std::string& h) {
    return isOneOf(
        h, {"name", "full name", "fullname", "display name", "formatted name", "anzeigename"});
}

// Headers of columns that never hold the person's own name: titles, prefixes, suffixes,
// salutations, and the names of other people.
bool isOtherThanTheName(const std::string& header) {
    static const char* const kWords[] = {
        "prefix",  "suffix",   "title",     "titel",     "salutation", "anrede",
        "zusatz",  "manager",  "assistant", "assistent", "vorgesetzt", "spouse",
        "partner", "children", "kinder",    "referred",  "empfohlen",  "phonetic",
        "yomi",    "e-mail",   "email",     "nickname",  "spitzname",
    };
    const std::string text = lowerTrimmed(header);
    for (const char* word : kWords) {
        if (text.find(word) != std::string::npos) {
            return true;
        }
    }
    return false;
}

int32_t firstOf(const std::vector<std::string>& headers, bool (*matches)(const std::string&)) {
    for (size_t i = 0; i < headers.size(); ++i) {
        if (matches(headers[i])) {
            return static_cast<int32_t>(i);
        }
    }
    return kNoColumn;
}

bool holdsData(const std::vector<bool>& hasData, size_t column) {
    return column >= hasData.size() || hasData[column];
}

bool isBirthday(const std::string& h) {
    return beginsWith(h, "birthday") || beginsWith(h, "geburtstag") ||
           isOneOf(h, {"date of birth", "birth date", "birthdate", "geburtsdatum"});
}
bool isAnniversary(const std::string& h) {
    return beginsWith(h, "anniversary") || beginsWith(h, "jahrestag");
}

int32_t guessName(const std::vector<std::string>& headers, const std::vector<bool>& hasData) {
    const std::vector<NameChoice> choices = nameChoices(headers);
    for (size_t c = headers.size(); c < choices.size(); ++c) {
        for (const size_t column : choices[c].columns) {
            if (holdsData(hasData, column)) {
                return static_cast<int32_t>(c);
            }
        }
    }
    const auto eligible = [&](size_t i) {
        return holdsData(hasData, i) && !isOtherThanTheName(headers[i]) &&
               !isBirthday(headers[i]) && !isAnniversary(headers[i]);
    };
    for (size_t i = 0; i < headers.size(); ++i) {
        if (isWholeName(headers[i]) && eligible(i)) {
            return static_cast<int32_t>(i);
        }
    }
    int32_t choice = 0;
    for (size_t i = 0; i < headers.size(); ++i) {
        if (eligible(i)) {
            choice = static_cast<int32_t>(i);
            break;
        }
    }
    for (const char* word : {"first", "last", "name"}) {
        for (size_t i = 0; i < headers.size(); ++i) {
            if (beginsWith(headers[i], word) && eligible(i)) {
                choice = static_cast<int32_t>(i);
                break;
            }
        }
    }
    return choice;
}

int32_t guessDate(const std::vector<std::string>& headers, const std::vector<bool>& hasData) {
    int32_t withoutData = kNoColumn;
    for (bool (*matches)(const std::string&) : {isBirthday, isAnniversary}) {
        for (size_t i = 0; i < headers.size(); ++i) {
            if (!matches(headers[i])) {
                continue;
            }
            if (holdsData(hasData, i)) {
                return static_cast<int32_t>(i);
            }
            if (withoutData == kNoColumn) {
                withoutData = static_cast<int32_t>(i);
            }
        }
    }
    return withoutData == kNoColumn ? 0 : withoutData;
}

} // namespace

std::vector<NameChoice> nameChoices(const std::vector<std::string>& headers) {
    std::vector<NameChoice> choices;
    for (size_t i = 0; i < headers.size(); ++i) {
        choices.push_back(NameChoice{headers[i], {i}});
    }
    const int32_t given = firstOf(headers, isGivenName);
    const int32_t middle = firstOf(headers, isMiddleName);
    const int32_t family = firstOf(headers, isFamilyName);
    if (given == kNoColumn || family == kNoColumn) {
        return choices;
    }
    const auto add = [&](std::initializer_list<int32_t> columns) {
        NameChoice choice;
        for (const int32_t column : columns) {
            const auto c = static_cast<size_t>(column);
            choice.label += (choice.columns.empty() ? "" : " + ") + headers[c];
            choice.columns.push_back(c);
        }
        choices.push_back(std::move(choice));
    };
    if (middle != kNoColumn) {
        add({given, middle, family});
    }
    add({given, family});
    return choices;
}

int32_t firstHeaderBeginningWith(const std::vector<std::string>& headers, const char* prefix) {
    for (size_t i = 0; i < headers.size(); ++i) {
        if (beginsWith(headers[i], prefix)) {
            return static_cast<int32_t>(i);
        }
    }
    return kNoColumn;
}

ImportColumnGuess guessImportColumns(const std::vector<std::string>& headers,
                                     const std::vector<bool>& hasData) {
    ImportColumnGuess guess;
    if (headers.empty()) {
        return guess;
    }
    guess.nameColumn = guessName(headers, hasData);
    guess.dateColumn = guessDate(headers, hasData);
    return guess;
}

ImportColumnGuess guessImportColumns(const ImportTable& table) {
    std::vector<std::string> headers;
    std::vector<bool> hasData;
    headers.reserve(table.columnCount());
    // A table without rows says nothing of its columns: each counts as holding data.
    const bool rows = table.rowCount() > 0;
    for (size_t i = 0; i < table.columnCount(); ++i) {
        headers.push_back(table.header(i));
        hasData.push_back(!rows || table.holdsText(i));
    }
    return guessImportColumns(headers, hasData);
}

std::string importedName(const ImportTable& table, const std::vector<NameChoice>& choices,
                         int32_t choice, size_t row) {
    if (choice < 0 || static_cast<size_t>(choice) >= choices.size()) {
        return std::string();
    }
    const std::vector<size_t>& columns = choices[static_cast<size_t>(choice)].columns;
    if (columns.size() == 1) {
        return std::string(table.cell(columns[0], row)); // a single column as it is
    }
    std::string name;
    for (const size_t column : columns) {
        const std::string_view cell = table.cell(column, row);
        const size_t first = cell.find_first_not_of(" \t");
        if (first == std::string_view::npos) {
            continue;
        }
        const std::string_view part = cell.substr(first, cell.find_last_not_of(" \t") + 1 - first);
        if (!name.empty()) {
            name += ' ';
        }
        name.append(part.data(), part.size());
    }
    return name.substr(0, kMaxImportName);
}

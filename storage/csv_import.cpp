// Entries from the rows of a CSV import table, with the counts of the import result message.
#include "storage/csv_import.h"

#include <string>
#include <string_view>
#include <vector>

#include "engine/date_text.h"
#include "storage/import_mapping.h"

namespace {

std::string_view cellOf(const ImportTable& table, int32_t column, size_t row) {
    if (column < 0) {
        return {};
    }
    return table.cell(static_cast<size_t>(column), row);
}

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

std::string trimmed(const std::string& text) {
    const size_t first = text.find_first_not_of(" \t");
    if (first == std::string::npos) {
        return std::string();
    }
    return text.substr(first, text.find_last_not_of(" \t") + 1 - first);
}

// "--MM-DD" or "--MMDD" (text after the day, such as a time, is ignored).
bool readMonthDay(const std::string& text, DateTextResult& date) {
    if (text.compare(0, 2, "--") != 0) {
        return false;
    }
    const std::string rest = text.substr(2);
    const bool dashed = rest.size() >= 5 && rest[2] == '-';
    const size_t dayAt = dashed ? 3 : 2;
    if (rest.size() < dayAt + 2 || !isDigit(rest[0]) || !isDigit(rest[1]) ||
        !isDigit(rest[dayAt]) || !isDigit(rest[dayAt + 1]) ||
        (rest.size() > dayAt + 2 && isDigit(rest[dayAt + 2]))) {
        return false;
    }
    date.month = static_cast<uint16_t>((rest[0] - '0') * 10 + (rest[1] - '0'));
    date.day = static_cast<uint16_t>((rest[dayAt] - '0') * 10 + (rest[dayAt + 1] - '0'));
    date.yearUnknown = true;
    return true;
}

// Whether the text has numbers and every one of them is 0.
bool onlyZeros(const std::string& text) {
    bool digits = false;
    for (const char c : text) {
        if (c >= '1' && c <= '9') {
            return false;
        }
        digits = digits || c == '0';
    }
    return digits;
}

} // namespace

CsvDate readCsvDate(const std::string& cell, char order, const Date& now) {
    const std::string text = trimmed(cell);
    CsvDate result;
    result.date.day = now.day;
    result.date.month = now.month;
    result.date.year = now.year;
    DateTextResult monthDay;
    if (readMonthDay(text, monthDay)) {
        if (monthDay.day >= 1 && monthDay.day <= 31 && monthDay.month >= 1 &&
            monthDay.month <= 12) {
            monthDay.valid = true;
            monthDay.year = now.year;
            result.kind = CsvDate::Kind::Date;
            result.date = monthDay;
        } else if (monthDay.day == 0 && monthDay.month == 0) {
            result.kind = CsvDate::Kind::None;
        }
        return result;
    }
    if (onlyZeros(text)) {
        result.kind = CsvDate::Kind::None;
        return result;
    }
    size_t digits = 0;
    while (digits < text.size() && isDigit(text[digits])) {
        ++digits;
    }
    const DateTextResult date = parseDateText(text, digits == 4 ? '2' : order, now);
    if (date.valid && !(digits == 4 && date.yearUnknown)) {
        result.kind = CsvDate::Kind::Date;
        result.date = date;
    }
    return result;
}

CsvImportCounts importCsvTable(const ImportTable& table, char order, const Date& now,
                               ReminderList& list) {
    CsvImportCounts counts;
    const size_t rows = table.rowCount();
    std::vector<std::string> headers;
    for (size_t i = 0; i < table.columnCount(); ++i) {
        headers.push_back(table.header(i));
    }
    const std::vector<NameChoice> choices = nameChoices(headers);
    counts.read = static_cast<int64_t>(rows);
    for (size_t r = 0; r < rows; ++r) {
        const CsvDate date =
            readCsvDate(std::string(cellOf(table, table.dateColumn, r)), order, now);
        if (date.kind != CsvDate::Kind::Date) {
            ++counts.skipped;
            continue;
        }
        Entry entry = newEntry(now);
        entry.day = date.date.day;
        entry.month = date.date.month;
        entry.year = date.date.year;
        entry.yearUnknown = date.date.yearUnknown;
        entry.name = importedName(table, choices, table.nameColumn, r);
        if (!addEntry(list, entry)) {
            ++counts.ignored;
        }
    }
    return counts;
}

// Entries from the rows of a CSV import table, with the counts of the import result message.
#include "storage/csv_import.h"

#include <optional>
#include <string>
#include <string_view>

#include "storage/csv_date.h"

namespace {

std::string_view cellOf(const ImportTable& table, int32_t column, size_t row) {
    if (column < 0) {
        return {};
    }
    return table.cell(static_cast<size_t>(column), row);
}

} // namespace

CsvImportCounts importCsvTable(const ImportTable& table, char order, const Date& now,
                               ReminderList& list) {
    CsvImportCounts counts;
    const size_t rows = table.rowCount();
    counts.read = static_cast<int64_t>(rows);
    for (size_t r = 0; r < rows; ++r) {
        const std::string_view dateCell = cellOf(table, table.dateColumn, r);
        const std::optional<ImportDate> date =
            dateCell.empty() ? std::nullopt : readImportDate(dateCell, order, now.year);
        if (!date) {
            ++counts.skipped;
            continue;
        }
        Entry entry = newEntry(now);
        entry.name = std::string(cellOf(table, table.nameColumn, r));
        entry.day = date->day;
        entry.month = date->month;
        entry.year = date->year;
        entry.yearUnknown = date->yearUnknown;
        if (!addEntry(list, entry)) {
            ++counts.ignored;
        }
    }
    return counts;
}

// Entries from the rows of a CSV import table, with the counts of the import result message.
#include "storage/csv_import.h"

#include <string>
#include <string_view>

#include "engine/date_text.h"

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
        Entry entry = newEntry(now);
        if (!parseDateTextInto(std::string(cellOf(table, table.dateColumn, r)), order, now,
                               entry)) {
            ++counts.skipped;
            continue;
        }
        entry.name = std::string(cellOf(table, table.nameColumn, r));
        if (!addEntry(list, entry)) {
            ++counts.ignored;
        }
    }
    return counts;
}

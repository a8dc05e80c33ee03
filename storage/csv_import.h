// The CSV import's rows to entries: the portable part of importCsv after the mapping dialog.
#pragma once

#include <cstdint>

#include "engine/date.h"
#include "engine/reminder_list.h"
#include "storage/csv.h"

// What the import result message needs, and the rows that made no entry.
struct CsvImportCounts {
    int64_t read = 0;    // data rows of the table (the first column's cells), added or not
    int64_t ignored = 0; // rows addEntry rejected as exact copies
    int64_t skipped = 0; // rows whose date cell is empty, missing or unreadable
};

// Makes one entry per data row from the table's nameColumn and dateColumn (a column that is
// not there reads as empty cells): a new Birthday entry of now, the name cell as its name, the
// date cell read as the entry editor reads its date field (parseDateText) in order
// (LocaleServices::shortDateOrder), added with addEntry. A row whose date cannot be read is
// skipped.
CsvImportCounts importCsvTable(const ImportTable& table, char order, const Date& now,
                               ReminderList& list);

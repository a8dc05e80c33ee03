// The CSV import's rows to entries: the portable part of importCsv after the mapping dialog.
#pragma once

#include <cstdint>

#include "engine/date.h"
#include "engine/date_text.h"
#include "engine/reminder_list.h"
#include "storage/csv.h"

// A date cell of a CSV file. None is a date that says there is none (all its numbers 0, as
// Outlook's "0/0/00"); such a row is skipped like one whose date cannot be read.
struct CsvDate {
    enum class Kind { Date, None, Unreadable };
    Kind kind = Kind::Unreadable;
    DateTextResult date; // for Date; today's date otherwise
};

// Reads a date cell as address books write it, before the entry editor's rules: a first number
// of four digits is a year and the date is year, month, day (1985-06-12); "--MM-DD" and
// "--MMDD" are month and day with the year unknown; a date of only zeros is None. Any other
// text is read by parseDateText in order.
CsvDate readCsvDate(const std::string& text, char order, const Date& now);

// What the import result message needs, and the rows that made no entry.
struct CsvImportCounts {
    int64_t read = 0;    // data rows of the table (the first column's cells), added or not
    int64_t ignored = 0; // rows addEntry rejected as exact copies
    int64_t skipped = 0; // rows whose date cell is empty, missing, unreadable or None
};

// Makes one entry per data row from the table's nameColumn (an index into nameChoices of its
// headers) and dateColumn (a column that is not there reads as empty cells): a new Birthday
// entry of now, the name (importedName) as its name, the
// date cell read by readCsvDate in order (LocaleServices::shortDateOrder), added with
// addEntry. A row whose date cannot be read or is None is skipped.
CsvImportCounts importCsvTable(const ImportTable& table, char order, const Date& now,
                               ReminderList& list);

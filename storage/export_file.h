// The export command's portable rules: the proposed file name, the save dialog's three file
// types, the entries that go out, and writing them as a compressed backup, a CSV file or an
// iCalendar file.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/display_texts.h"
#include "engine/entry.h"
#include "storage/file_output.h"
#include "storage/prompt.h"

class ReminderList;

enum class ExportFormat { CompressedBackup, Csv, ICalendar };

// The save dialog's name buffer in characters, its terminating zero included.
constexpr size_t kExportNameCapacity = 260;
// What the save dialog appends to a name typed without an extension.
constexpr const char* kExportDefaultExtension = "crd";

// "Tallymoon Backup " and the date text of a new entry (today's date), file-name safe, cut so
// that it fits kExportNameCapacity with its zero.
std::string proposedExportName(const TextContext& context);

// The path the save dialog returned, with ".crd", ".csv" or ".ics" (by format) appended when its
// file name is the proposed name as it was: a date written with points looks to the dialog like a
// name with an extension (the year), so it appends no default extension, and a file without
// the type's extension would not import again. Any other name stays as the user gave it.
std::string exportPathWithExtension(const std::string& path, const std::string& proposedName,
                                    ExportFormat format);

// The save dialog's filter: the backup type with "*.crd", the CSV type with "*.csv", then the
// iCalendar type with "*.ics", each text and pattern ended by a zero, and a zero after the last.
std::string exportFileFilter(const std::string& backupType, const std::string& csvType,
                             const std::string& icsType);
// The format of the save dialog's chosen type (1-based index in exportFileFilter's order):
// the first type writes a backup, the third an iCalendar file, any other a CSV file, whatever
// the name's extension.
ExportFormat exportFormatForType(uint32_t filterIndex);

// One row of the list editor's table as the export sees it, in display order: the row's
// entry by identity, and whether the row is selected.
struct ExportRow {
    EntryId entry = kNoEntry;
    bool selected = false;
};

size_t selectedRowCount(const std::vector<ExportRow>& rows);

// Whether the export has something to write: false only for an iCalendar file none of whose
// entries (as exportEntries chooses them) makes an event, which would be no valid calendar.
bool hasSomethingToExport(const ReminderList& list, const std::vector<ExportRow>* rows,
                          ExportFormat format);

// Writes entries to path in format (the CSV with ";"; the iCalendar file with stampUtc, the
// time of the export in UTC, as every event's DTSTAMP): with rows null every entry of the list
// in database order, otherwise the entries of the selected rows in the rows' order, leaving
// out those no longer in the list; the count the file begins with is that of the entries
// written. The entries are copied first, so the message loop of the writers' "File Error"
// prompt may change the list meanwhile. True when the file now holds them.
bool exportEntries(const ReminderList& list, const std::vector<ExportRow>* rows,
                   ExportFormat format, const std::string& path, FileOutputFactory& files,
                   UserPrompt& prompt, const TextContext& context, const Date& stampUtc);

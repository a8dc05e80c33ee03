// The import driver: one file into the entry list, by its extension, with the messages,
// the save and the list window's refresh.
#pragma once

#include <windows.h>

#include <functional>
#include <string>

#include "engine/locale_services.h"
#include "storage/csv.h"
#include "storage/database.h"

class ReminderList;

// What an import works on. save writes the database; refresh (empty when no window is to be
// updated) runs the full evaluation with the list window, which saves as well. The dialogs an
// import shows are the user interface's, reached through hooks: chooseFile is the open-file
// dialog (the path chosen, empty on Cancel; importCommand imports nothing without it), and
// chooseColumns the field-mapping dialog of a CSV file, owned by owner (none at start-up):
// false on Cancel, else the table's nameColumn and dateColumn are the user's choice. The CSV
// dates are read in the short-date order of locale. A CSV file cannot be imported without
// chooseColumns and locale.
struct ImportTarget {
    ReminderList& list;
    StorageContext storage;
    HINSTANCE instance;
    std::function<void()> save;
    std::function<void()> refresh;
    std::function<std::string(HWND owner)> chooseFile = nullptr;
    std::function<bool(ImportTable& table, HWND owner)> chooseColumns = nullptr;
    const LocaleServices* locale = nullptr;
    // Set while a failed-import message is open; another failure meanwhile shows none, so a
    // burst of failing imports (from other programs) gives one message, not a stack of them.
    bool* failureShowing = nullptr;
    // Where the entries of the file being read begin in the list (set by importFile, and by
    // the CSV import after its dialog, whose loop may have run other imports).
    size_t addsFrom = 0;
};

// Imports the file at path (quotes around it removed). When entries were read, refreshes the
// window when a refresh is given (its evaluation saves), else saves: one save for one import.
// A failed import for which the reader showed no message of its own is reported in a message
// box owned by owner. An import that would take the list past what a database file can hold
// adds nothing and says so (owned by owner); it counts as not read. True when the file was
// read.
bool importFile(ImportTarget& target, HWND owner, const std::string& path);

// The open-file dialog of the target (owned by owner), then importFile for the chosen file.
void importCommand(ImportTarget& target, HWND owner);

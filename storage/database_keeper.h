// The database file as the running program keeps it: one save at a time, a file that could
// not be read never replaced unseen, and a save that did not happen remembered until one does.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>

#include "engine/date.h"
#include "storage/database.h"

class ReminderList;

// How the database file of the folder was found at start.
enum class DatabaseFileState {
    Missing,    // there is none: the list starts empty
    Whole,      // read to its end
    Damaged,    // opened, but not read whole (cut, or its closing tags are lost)
    Unreadable, // there, but could not be opened or read at all (locked, too large)
};

// Adds the entries of the database file of the folder to the list (no messages) and tells
// how the file was found; what a damaged file holds up to the damage is added.
DatabaseFileState loadDatabaseFile(ReminderList& list, StorageContext& context);

// The name of the n-th kept copy (n from 1) of a database file, beside it: "Reminder
// Dates.xml" kept as damaged on 19 March 2027 is "Reminder Dates.damaged-2027-03-19.xml",
// the second copy of that day "Reminder Dates.damaged-2027-03-19-2.xml".
std::string keptCopyPath(const std::string& databasePath, const std::string& reason,
                         const Date& day, int n);

// The text with "%1", "%2", ... replaced by the arguments (a missing argument leaves its
// placeholder as it is).
std::string fillPlaceholders(std::string text, std::initializer_list<std::string> arguments);

// Owns the rules of the running program's saves of the database file. Not thread-safe: the
// user-interface thread alone saves.
class DatabaseKeeper {
  public:
    // Writes the whole list to the database file. When that fails, the "File Error" prompt
    // asks Retry or Cancel; Retry writes the list as it is then, since the prompt's message
    // loop may have changed it. A save asked for while one waits in its prompt does not nest:
    // it only marks the file as behind, and the waiting save's next attempt writes the newer
    // list. A protected file is never written. True when the file now holds the list.
    bool save(const ReminderList& list, StorageContext& context);

    // The file does not hold the list: a save was cancelled, refused or did not run. Every
    // later save tries again; saveAtExit does too.
    bool behind() const { return behind_; }
    void markBehind() { behind_ = true; }

    // The old-format file at oldFile was converted into the list: it is removed (through the
    // context's INI access) after the first save that writes the list to this database file,
    // and stays while none did, so that the next start converts it again.
    void removeAfterSave(const std::string& oldFile, const std::string& databasePath) {
        pendingOldFile_ = oldFile;
        pendingDatabasePath_ = databasePath;
    }
    const std::string& pendingOldFile() const { return pendingOldFile_; }

    // The database file at this path must not be replaced in this run: it could not be read.
    void protect(const std::string& databasePath) { protectedPath_ = databasePath; }
    bool isProtected(const StorageContext& context) const;

    // At the end of the run: when the file is behind the list, saves once more (with the
    // prompt). For a protected file a list that is not empty goes to a kept copy beside it
    // instead, so a change the user made is not lost. Returns the path written, or empty.
    std::string saveAtExit(const ReminderList& list, StorageContext& context, const Date& today);

  private:
    bool saving_ = false;
    bool behind_ = false;
    std::string protectedPath_;
    std::string pendingOldFile_;
    std::string pendingDatabasePath_;
};

// The database of the older program version: an INI file "Tallymoon Database" whose
// persons are converted into entries at start-up, or imported.
#pragma once

#include <string>
#include <vector>

#include "storage/prompt.h"

class ReminderList;

// The platform's INI-file access (GetPrivateProfileStringA, WritePrivateProfileStringA,
// DeleteFileA on Windows: old_database_win.h; an in-memory fake in the tests).
class IniAccess {
public:
    virtual ~IniAccess() = default;
    // True when a file (not a folder) exists at path.
    virtual bool exists(const std::string& path) = 0;
    // The value of section/key read with an empty default into a 1024-byte buffer: at most
    // 1023 characters; empty when the key is missing.
    virtual std::string read(const std::string& path, const std::string& section,
                             const std::string& key) = 0;
    // The names of the keys of a section, in file order.
    virtual std::vector<std::string> keys(const std::string& path, const std::string& section) = 0;
    virtual void write(const std::string& path, const std::string& section, const std::string& key,
                       const std::string& value) = 0;
    virtual void remove(const std::string& path) = 0;
};

// Reads the persons of the old-format file at path into the list (addEntry), or, with an
// empty path, of oldFormatPath and deletes that file afterwards. A person without a
// "Timebase" value gets one written back (the date of the conversion). With a window, the
// import result message follows. False when there is no file. Persons that have no key in
// any section (past the last stored one, or between stored ones) are all-default entries:
// at most one of them is added, without a write-back.
bool convertOldDatabase(ReminderList& list, IniAccess& ini, UserPrompt& prompt, WindowRef window,
                        const std::string& path, const std::string& oldFormatPath);

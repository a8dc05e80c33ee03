// The database of the older program version: an INI file "Tallymoon Database" whose
// persons are converted into entries at start-up, or imported.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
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
    // Its size in bytes; false when it cannot be measured.
    virtual bool size(const std::string& path, uint64_t& bytes) = 0;
    // The value of section/key read with an empty default into a 1024-byte buffer: at most
    // 1023 characters; empty when the key is missing.
    virtual std::string read(const std::string& path, const std::string& section,
                             const std::string& key) = 0;
    // The names of the keys of a section, in file order.
    virtual std::vector<std::string> keys(const std::string& path, const std::string& section) = 0;
    // Sets these keys of the section (adding the missing ones) in one write of the file.
    virtual void writeKeys(const std::string& path, const std::string& section,
                           const std::vector<std::pair<std::string, std::string>>& values) = 0;
    virtual void remove(const std::string& path) = 0;
};

// Reads the persons of the old-format file at path into the list (addEntry), or, with an
// empty path, of oldFormatPath. The file stays: the caller removes the database folder's
// file once its entries are in the database file. The persons without a "Timebase" value get
// one (the date of the conversion), all written back in one write at the end. With a window, the
// import result message follows, counting the persons read. False when there is no file, or
// one larger than kMaxInputFileBytes (no old database is that large), and for an imported
// file (path given) without a key in its "People" section, which is no old database.
// Only persons that have a key in some section are read: a number below the count with no
// key anywhere is no person.
bool convertOldDatabase(ReminderList& list, IniAccess& ini, UserPrompt& prompt, WindowRef window,
                        const std::string& path, const std::string& oldFormatPath);

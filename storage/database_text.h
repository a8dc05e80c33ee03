// The text of the database file: writing entries in the file's layout, and reading the
// entries a text holds with the rules of the XML reader and the typed path getters.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/entry.h"

class ReminderList;

// "<Dates>\n" and, with a count, "\t<Entries>N</Entries>\n": the start of the file text.
void appendDatabaseHead(std::string& out, int32_t count);
// One entry node "Entry<number>" at depth 1, leaves before child nodes, tabs and line feeds
// exactly as the XML writer lays out the tree the database writer builds (a "<" in the name
// written as "&lt;").
void appendEntryText(std::string& out, const Entry& entry, uint32_t number);
constexpr const char* kDatabaseTail = "</Dates>\n";

// The leaves of one entry node in the fixed layout, as views into the text.
struct StoredEntry {
    enum Field {
        kName,
        kType,
        kDay,
        kMonth,
        kYear,
        kYearUnknown,
        kAnchorEnable,
        kAnchorDays,
        kMail,
        kAnchorDay,
        kAnchorMonth,
        kAnchorYear,
        kFieldCount
    };
    std::array<std::string_view, kFieldCount> value;
    uint32_t present = 0; // bit per field

    void set(Field f, std::string_view v) {
        value[f] = v;
        present |= 1u << f;
    }
    bool has(Field f) const { return (present >> f) & 1u; }
};

// Applies the stored values of the fixed layout to an entry made by newEntry ("&lt;" in the
// name is "<", as the XML reader reads it): each getter's default is the entry's value; Type 9 or more becomes 8; the anchor takes day, month and year (and the
// hour 18) only as far as they are found one after the other.
void applyStoredEntry(const StoredEntry& stored, Entry& entry);

// Whether the text is exactly in the layout the writer produces (any difference: false, and
// the general reader takes it). count is its "Entries" value (0 when unreadable), entries
// the number of its entry nodes Entry0, Entry1, ...
bool isCanonicalDatabase(std::string_view text, int32_t& count, size_t& entries);
// Reads such a text: onEntry for each entry node in order. Only for a text that
// isCanonicalDatabase accepted.
void readCanonicalDatabase(std::string_view text,
                           const std::function<void(const StoredEntry&)>& onEntry);

struct DatabaseReadResult {
    int32_t announced = 0; // the file's "Entries"
    int64_t ignored = 0;   // exact copies that addEntry rejected
};

// Adds the entries of one load in ascending number order (addEntry). Numbers below the
// count that have no node give all-default entries, which are copies of each other: the
// first of them meets the list, every later one is counted as ignored at once, so the work
// is bounded by what the file holds, whatever its count says.
class DatabaseEntryMerger {
public:
    explicit DatabaseEntryMerger(ReminderList& list);

    void setCount(int32_t count) { count_ = count; }
    int32_t count() const { return count_; }
    // A new entry as of the load's moment (the getters' defaults).
    Entry freshEntry() const { return newEntry(now_); }
    // The entry with this number; numbers come in ascending order, below the count.
    void add(int32_t number, const Entry& entry);
    // Stands in for the numbers after the last one added.
    DatabaseReadResult finish();

private:
    void addDefaults(int64_t n);
    void addOne(const Entry& entry);

    ReminderList& list_;
    Date now_;
    int32_t count_ = 0;
    int64_t next_ = 0;
    int64_t ignored_ = 0;
    bool defaultTried_ = false;
};

// Any text through the XML tree and the typed getters of the paths "Dates:Entries" and
// "Dates:Entry" + i + ":Name" and so on: sets the count, then adds each entry below the
// count that has a node.
void readDatabaseTree(std::string_view text, DatabaseEntryMerger& merger);

// Adds the entries of a database text: the fixed layout when the text is in it, else the
// XML tree.
DatabaseReadResult addDatabaseEntries(ReminderList& list, std::string_view text);

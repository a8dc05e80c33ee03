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
#include "engine/evaluation.h"

class ReminderList;

// "<Dates>\n" and, with a count, "\t<Entries>N</Entries>\n": the start of the file text.
void appendDatabaseHead(std::string& out, int32_t count);
// One entry node "Entry<number>" at depth 1, leaves before child nodes, tabs and line feeds
// exactly as the XML writer lays out the tree the database writer builds (a "<" in the name
// written as "&lt;").
void appendEntryText(std::string& out, const Entry& entry, uint32_t number);
constexpr const char* kDatabaseTail = "</Dates>\n";

// The most bytes a database file (and the text inside a backup) may have: what the readers
// take back. Every writer of such a text and every import keeps to it.
constexpr uint64_t kDatabaseMaxBytes = uint64_t{256} << 20;
// The bytes of entry number `number` in the file text (appendEntryText), without building it.
uint64_t entryTextBytes(const Entry& entry, uint32_t number);
// The bytes of the whole text the database writer makes of these entries, head and tail
// included.
uint64_t databaseTextBytes(const std::vector<Entry>& entries);
// Whether that text is one the readers take back.
inline bool fitsDatabaseFile(const std::vector<Entry>& entries) {
    return databaseTextBytes(entries) <= kDatabaseMaxBytes;
}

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

// The Type code a stored number stands for: codes above the highest known one (types of a
// later program version) become Yearly; the others, negative ones included, stay as stored.
inline int32_t storedTypeCode(int32_t code) {
    return code > kHighestReminderType ? kHighestReminderType : code;
}

// Applies the stored values of the fixed layout to an entry made by newEntry ("&lt;" in the
// name is "<", as the XML reader reads it): each getter's default is the entry's value; Type
// goes through storedTypeCode; the anchor takes day, month and year (and the hour 18) only as
// far as they are found one after the other.
void applyStoredEntry(const StoredEntry& stored, Entry& entry);

// Whether the text is exactly in the layout the writer produces (any difference: false, and
// the general reader takes it). count is its "Entries" value (0 when unreadable), entries
// the number of its entry nodes Entry0, Entry1, ...
bool isCanonicalDatabase(std::string_view text, int32_t& count, size_t& entries);
// Reads such a text: onEntry for each entry node in order. Only for a text that
// isCanonicalDatabase accepted.
void readCanonicalDatabase(std::string_view text,
                           const std::function<void(const StoredEntry&)>& onEntry);

// The same walk over a text that arrives in pieces (a file read part by part). Each call looks
// at text from pos, where the last step left off; last says that the text ends there.
class CanonicalPieces {
  public:
    enum Step {
        kEntry, // stored holds the next entry node; pos is past it
        kEnd,   // the root is closed and the text up to its end is plain; pos is at the end
        kMore,  // the text ends inside the next part: call again with more of it (pos as it was)
        kOff    // the text leaves the layout (also when it ends early)
    };
    Step next(std::string_view text, size_t& pos, bool last, StoredEntry& stored);
    // The "Entries" value, once the first step has passed the head.
    int32_t count() const { return count_; }

  private:
    int32_t count_ = 0;
    uint32_t number_ = 0;
    bool headRead_ = false;
    bool done_ = false;
};

struct DatabaseReadResult {
    // The entries read: the entry nodes the text holds under numbers below its count (what
    // the import result message reports). A number the count covers but the text does not
    // hold is no entry and is not counted.
    int32_t announced = 0;
    int32_t count = 0;   // the text's "Entries" (0 when missing or unreadable)
    int64_t ignored = 0; // entries read that addEntry rejected as exact copies
    // The text was read whole: its root element and everything in it are closed, nothing was
    // dropped for a missing closing tag or '>', and no container lay beyond the reader's
    // depth limit. False for an empty or blank text, one cut short, one with a lost tag.
    bool complete = false;
};

// Adds the entries of one load (addEntry), in ascending number order, and counts them.
class DatabaseEntryMerger {
  public:
    explicit DatabaseEntryMerger(ReminderList& list);

    void setCount(int32_t count) { count_ = count; }
    int32_t count() const { return count_; }
    void setComplete(bool complete) { complete_ = complete; }
    // A new entry as of the load's moment (the getters' defaults).
    Entry freshEntry() const { return newEntry(today_.now()); }
    // One entry the text holds under a number below the count, evaluated at the load's moment.
    void add(const Entry& entry);
    void add(Entry&& entry);
    DatabaseReadResult finish() const;

  private:
    ReminderList& list_;
    TodayWindow today_;
    int32_t count_ = 0;
    int32_t read_ = 0;
    int64_t ignored_ = 0;
    bool complete_ = false;
};

// Any text, read as the XML tree and the typed getters of the paths "Dates:Entries" and
// "Dates:Entry" + i + ":Name" and so on read it: sets the count and whether the text is
// complete, then adds each entry below the count that has a node. Works on the text in place:
// besides the entries added it keeps a few words per entry node, never a tree of the text.
void readDatabaseTree(std::string_view text, DatabaseEntryMerger& merger);

// Adds the entries of a database text: the fixed layout when the text is in it, else the
// general reader above.
DatabaseReadResult addDatabaseEntries(ReminderList& list, std::string_view text);

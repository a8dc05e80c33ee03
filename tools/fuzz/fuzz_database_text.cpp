// Fuzz target: the database text reader. Any text loads (bounded by the text, whatever its
// counts) exactly as the XML tree and its path getters read it; a text in the writer's fixed
// layout reads the same through the fast path and through the general reader.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/reminder_list.h"
#include "storage/database_text.h"
#include "storage/xml_tree.h"
#include "tests/fakes.h"

namespace {

bool sameEntries(const ReminderList& a, const ReminderList& b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (size_t i = 0; i < a.size(); ++i) {
        const Entry& x = a.at(i);
        const Entry& y = b.at(i);
        if (x.name != y.name || x.day != y.day || x.month != y.month || x.year != y.year ||
            x.type != y.type || x.yearUnknown != y.yearUnknown ||
            x.localAnchorEnable != y.localAnchorEnable || x.localAnchorDays != y.localAnchorDays ||
            x.timebaseMail != y.timebaseMail || x.timebaseAnchor.day != y.timebaseAnchor.day ||
            x.timebaseAnchor.month != y.timebaseAnchor.month ||
            x.timebaseAnchor.year != y.timebaseAnchor.year ||
            x.timebaseAnchor.hour != y.timebaseAnchor.hour) {
            return false;
        }
    }
    return true;
}

// The reading through the element tree and the path getters, entry by entry: the reference
// that the in-place reader must match.
void readThroughTree(std::string_view text, ReminderList& list, int32_t& read) {
    XmlTree tree;
    readText(tree, text.data(), text.size());
    const int32_t count = getInt(tree, "Dates:Entries", 0).value;
    const Date now = list.environment().localNow();
    read = 0;
    for (int32_t i = 0; i < count && i < 4096; ++i) {
        const std::string p = "Dates:Entry" + std::to_string(i);
        if (tree.findNodePath(p) == kXmlNone) {
            continue;
        }
        Entry e = newEntry(now);
        e.name = getString(tree, p + ":Name", e.name).value;
        e.type = storedTypeCode(getInt(tree, p + ":Type", e.type).value);
        e.day = getUInt16(tree, p + ":Date:Day", e.day).value;
        e.month = getUInt16(tree, p + ":Date:Month", e.month).value;
        e.year = getUInt16(tree, p + ":Date:Year", e.year).value;
        e.yearUnknown = getBool(tree, p + ":Date:YearUnknown", e.yearUnknown).value;
        e.localAnchorEnable = getBool(tree, p + ":LocalAnchor:Enable", e.localAnchorEnable).value;
        e.localAnchorDays = getInt16(tree, p + ":LocalAnchor:Days", e.localAnchorDays).value;
        Date& a = e.timebaseAnchor;
        const auto day = getUInt16(tree, p + ":Timebase:Anchor:Day", a.day);
        a.day = day.value;
        if (day.found) {
            const auto month = getUInt16(tree, p + ":Timebase:Anchor:Month", a.month);
            a.month = month.value;
            if (month.found) {
                const auto year = getUInt16(tree, p + ":Timebase:Anchor:Year", a.year);
                a.year = year.value;
                if (year.found) {
                    a.hour = 18;
                }
            }
        }
        e.timebaseMail = getUInt16(tree, p + ":Timebase:Mail", e.timebaseMail).value;
        ++read;
        list.addEntry(e);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    FakeEnvironment env;
    ReminderList fast(env);
    const DatabaseReadResult a = addDatabaseEntries(fast, text);

    int32_t count = 0;
    size_t stored = 0;
    if (isCanonicalDatabase(text, count, stored)) {
        ReminderList slow(env);
        DatabaseEntryMerger merger(slow);
        readDatabaseTree(text, merger);
        const DatabaseReadResult b = merger.finish();
        if (!sameEntries(fast, slow) || a.announced != b.announced || a.ignored != b.ignored ||
            a.count != b.count || !a.complete || !b.complete) {
            std::abort();
        }
    }
    // Only entry nodes are read, and the tree reads the same ones (up to its loop's bound).
    if (fast.size() > size / 8) {
        std::abort();
    }
    if (a.count <= 4096) {
        ReminderList tree(env);
        int32_t read = 0;
        readThroughTree(text, tree, read);
        if (!sameEntries(fast, tree) || read != a.announced) {
            std::abort();
        }
    }
    return 0;
}

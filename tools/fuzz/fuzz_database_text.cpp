// Fuzz target: the database text reader. Any text loads (bounded by the text, whatever its
// counts); a text in the writer's fixed layout reads the same through the fast path and
// through the XML tree.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/reminder_list.h"
#include "storage/database_text.h"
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
            x.localAnchorEnable != y.localAnchorEnable ||
            x.localAnchorDays != y.localAnchorDays || x.timebaseMail != y.timebaseMail ||
            x.timebaseAnchor.day != y.timebaseAnchor.day ||
            x.timebaseAnchor.month != y.timebaseAnchor.month ||
            x.timebaseAnchor.year != y.timebaseAnchor.year ||
            x.timebaseAnchor.hour != y.timebaseAnchor.hour) {
            return false;
        }
    }
    return true;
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
        if (!sameEntries(fast, slow) || a.announced != b.announced || a.ignored != b.ignored) {
            std::abort();
        }
    }
    // At most the stored nodes and one default entry are added.
    if (fast.size() > size / 8 + 1) {
        std::abort();
    }
    return 0;
}

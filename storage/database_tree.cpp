// Reading the database from any XML text through the element tree and the path getters.
#include <algorithm>
#include <string>
#include <vector>

#include "storage/database_text.h"
#include "storage/xml_tree.h"

namespace {

// The number of a node named "Entry" followed by a number written as the path would write
// it (no sign, no leading zero); -1 for any other name.
int64_t entryNumber(std::string_view name) {
    constexpr std::string_view kWord = "Entry";
    if (name.size() <= kWord.size() || name.size() > kWord.size() + 10 ||
        name.substr(0, kWord.size()) != kWord) {
        return -1;
    }
    const std::string_view digits = name.substr(kWord.size());
    if (digits.size() > 1 && digits[0] == '0') {
        return -1;
    }
    int64_t n = 0;
    for (const char c : digits) {
        if (c < '0' || c > '9') {
            return -1;
        }
        n = n * 10 + (c - '0');
    }
    return n;
}

void readEntry(const XmlTree& tree, const std::string& prefix, Entry& e) {
    const auto path = [&](const char* rest) { return prefix + rest; };
    e.name = getString(tree, path(":Name"), e.name).value;
    e.type = getInt(tree, path(":Type"), e.type).value;
    if (e.type > kHighestReminderType) {
        e.type = kHighestReminderType;
    }
    e.day = getUInt16(tree, path(":Date:Day"), e.day).value;
    e.month = getUInt16(tree, path(":Date:Month"), e.month).value;
    e.year = getUInt16(tree, path(":Date:Year"), e.year).value;
    e.yearUnknown = getBool(tree, path(":Date:YearUnknown"), e.yearUnknown).value;
    e.localAnchorEnable = getBool(tree, path(":LocalAnchor:Enable"), e.localAnchorEnable).value;
    e.localAnchorDays = getInt16(tree, path(":LocalAnchor:Days"), e.localAnchorDays).value;
    Date& anchor = e.timebaseAnchor;
    const auto day = getUInt16(tree, path(":Timebase:Anchor:Day"), anchor.day);
    anchor.day = day.value;
    if (day.found) {
        const auto month = getUInt16(tree, path(":Timebase:Anchor:Month"), anchor.month);
        anchor.month = month.value;
        if (month.found) {
            const auto year = getUInt16(tree, path(":Timebase:Anchor:Year"), anchor.year);
            anchor.year = year.value;
            if (year.found) {
                anchor.hour = 18;
            }
        }
    }
    e.timebaseMail = getUInt16(tree, path(":Timebase:Mail"), e.timebaseMail).value;
}

} // namespace

void readDatabaseTree(std::string_view text, DatabaseEntryMerger& merger) {
    XmlTree tree;
    readText(tree, text.data(), text.size());
    const int32_t count = getInt(tree, "Dates:Entries", 0).value;
    merger.setCount(count);
    const XmlNode& root = tree.node(XmlTree::kRoot);
    if (count <= 0 || tree.text(root.name) != "Dates") {
        return;
    }
    // Only the numbers that have a node are looked up; a path reaches the first node of
    // its name, so later nodes of the same name are passed over.
    std::vector<int32_t> numbers;
    for (XmlId child = root.firstChild; child != kXmlNone; child = tree.node(child).nextSibling) {
        const std::string_view name = tree.text(tree.node(child).name);
        const int64_t n = entryNumber(name);
        if (n >= 0 && n < count && tree.findChild(XmlTree::kRoot, name) == child) {
            numbers.push_back(static_cast<int32_t>(n));
        }
    }
    std::sort(numbers.begin(), numbers.end());
    for (const int32_t n : numbers) {
        Entry e = merger.freshEntry();
        readEntry(tree, "Dates:Entry" + std::to_string(n), e);
        merger.add(n, e);
    }
}

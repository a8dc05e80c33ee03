// Reading the database from any XML text as the element tree and its path getters read it,
// walking the text in place level by level instead of building the tree.
#include <algorithm>
#include <cstdint>
#include <string_view>
#include <vector>

#include "storage/database_text.h"
#include "storage/number_text.h"
#include "storage/xml_scanner.h"
#include "storage/xml_tree.h"

namespace {

constexpr size_t kNone = std::string_view::npos;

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

// A child node of the root named "Entry" + number: where its opening tag starts and at which
// level of the reader its content is read. Positions fit 32 bits: the reader takes at most
// kXmlMaxText.
struct EntryNode {
    int32_t number;
    uint32_t lt;
    int32_t contentLevel;
};

// What the readers report of the root, as the tree builder files it: every top-level
// container names the root and adds to it.
struct RootContent {
    std::string_view rootName;     // the name of the last top-level container
    std::string_view entriesValue; // the root's last leaf "Entries"
    bool haveEntries = false;
    std::vector<EntryNode> entries; // in the order of the root's children
    // Every element was matched and the text has a root.
    bool whole = false;

    void noteLeaf(std::string_view name, std::string_view value) {
        if (name == "Entries") {
            entriesValue = value;
            haveEntries = true;
        }
    }
    void noteChild(std::string_view text, std::string_view name, int contentLevel) {
        const int64_t n = entryNumber(name);
        if (n >= 0 && n <= INT32_MAX) {
            // The name follows the tag's '<' directly.
            const auto lt = static_cast<uint32_t>(name.data() - text.data() - 1);
            entries.push_back({static_cast<int32_t>(n), lt, contentLevel});
        }
    }
};

// What an element of a level is, as readXml sees it: nothing to report (a declaration,
// comment or self-closing tag), a leaf, or a container.
enum class ElementKind { kNothing, kLeaf, kContainer };

ElementKind kindOf(std::string_view range, const XmlElement& e, std::string_view& content) {
    if (!e.hasContent()) {
        return ElementKind::kNothing;
    }
    content = range.substr(e.contentBegin, e.contentEnd - e.contentBegin);
    return content.find('<') == kNone ? ElementKind::kLeaf : ElementKind::kContainer;
}

// The one-pass reader's events for a plainly nested text, following the tree builder's
// cursor: depth 0 before the first container, 1 in the root, 2 in a child of the root. Such
// a text has no container without a name, so a container at depth d lies at level d.
class NestedRootHandler final : public XmlHandler {
  public:
    NestedRootHandler(std::string_view text, RootContent& root) : text_(text), root_(root) {}

    void startElement(std::string_view name, std::string_view) override {
        if (depth_ == 0) {
            root_.rootName = name;
        } else if (depth_ == 1) {
            root_.noteChild(text_, name, 2);
        }
        ++depth_;
    }
    void leafElement(std::string_view name, std::string_view value, std::string_view) override {
        if (depth_ == 1) {
            root_.noteLeaf(name, value);
        }
    }
    void endElement(std::string_view, std::string_view) override { --depth_; }

  private:
    std::string_view text_;
    RootContent& root_;
    int depth_ = 0;
};

// Any text, level by level as readXml reads it, with the same cursor depth. A container
// without a name reports nothing: its content goes to the enclosing node at the same depth.
class RootWalk {
  public:
    RootWalk(std::string_view text, RootContent& root) : text_(text), root_(root) {
        readLevel(text_, 0, 0, 0);
        root_.whole = whole_ && !root_.rootName.empty();
    }

  private:
    void readLevel(std::string_view range, size_t pos, int level, int depth) {
        XmlElement e;
        while (findXmlElement(range, pos, e)) {
            pos = e.next;
            std::string_view content;
            const ElementKind kind = kindOf(range, e, content);
            if (kind == ElementKind::kLeaf && depth == 1) {
                root_.noteLeaf(e.name, content);
            }
            if (kind != ElementKind::kContainer) {
                continue;
            }
            if (level >= kXmlMaxDepth) {
                whole_ = false;
                continue;
            }
            int inner = depth;
            if (!e.name.empty()) {
                if (depth == 0) {
                    root_.rootName = e.name;
                } else if (depth == 1) {
                    root_.noteChild(text_, e.name, level + 1);
                }
                inner = depth + 1;
            }
            readLevel(range.substr(0, e.contentEnd), e.contentBegin, level + 1, inner);
        }
        // The search ends cleanly only where no '<' is left.
        if (range.find('<', pos) != kNone) {
            whole_ = false;
        }
    }

    std::string_view text_;
    RootContent& root_;
    bool whole_ = true;
};

// The root as the readers report it: in one pass when the text is plainly nested, else level
// by level. A plainly nested text is whole unless a tag is left open at its very end.
RootContent readRoot(std::string_view text) {
    RootContent root;
    NestedRootHandler handler(text, root);
    if (readXmlNested(text, handler)) {
        const size_t lastLt = text.rfind('<');
        root.whole = !root.rootName.empty() && (lastLt == kNone || text.find('>', lastLt) != kNone);
        return root;
    }
    root = RootContent();
    RootWalk walk(text, root);
    return root;
}

// The stored fields of one entry node, from its content: the leaves of the node itself and
// of its first child nodes "Date", "LocalAnchor", "Timebase" and that one's first "Anchor",
// as the paths reach them. A later leaf of a name replaces an earlier one.
class EntryFields {
  public:
    // The node's closing tag, found from its opening tag in the whole text, is the one the
    // reader found within the enclosing range: the search runs forward and stops at the first.
    EntryFields(std::string_view text, const EntryNode& node) {
        XmlElement e;
        if (findXmlElement(text, node.lt, e) && e.hasContent()) {
            readLevel(text.substr(0, e.contentEnd), e.contentBegin, node.contentLevel, kEntry);
        }
    }

    StoredEntry stored;

  private:
    enum Node { kEntry, kDate, kLocalAnchor, kTimebase, kAnchor, kNodeCount };

    struct LeafRule {
        Node node;
        const char* name;
        StoredEntry::Field field;
    };
    static constexpr LeafRule kLeaves[] = {
        {kEntry, "Name", StoredEntry::kName},
        {kEntry, "Type", StoredEntry::kType},
        {kDate, "Day", StoredEntry::kDay},
        {kDate, "Month", StoredEntry::kMonth},
        {kDate, "Year", StoredEntry::kYear},
        {kDate, "YearUnknown", StoredEntry::kYearUnknown},
        {kLocalAnchor, "Enable", StoredEntry::kAnchorEnable},
        {kLocalAnchor, "Days", StoredEntry::kAnchorDays},
        {kTimebase, "Mail", StoredEntry::kMail},
        {kAnchor, "Day", StoredEntry::kAnchorDay},
        {kAnchor, "Month", StoredEntry::kAnchorMonth},
        {kAnchor, "Year", StoredEntry::kAnchorYear},
    };
    struct NodeRule {
        Node parent;
        const char* name;
        Node node;
    };
    static constexpr NodeRule kNodes[] = {
        {kEntry, "Date", kDate},
        {kEntry, "LocalAnchor", kLocalAnchor},
        {kEntry, "Timebase", kTimebase},
        {kTimebase, "Anchor", kAnchor},
    };

    void readLevel(std::string_view range, size_t pos, int level, Node node) {
        XmlElement e;
        while (findXmlElement(range, pos, e)) {
            pos = e.next;
            std::string_view content;
            const ElementKind kind = kindOf(range, e, content);
            if (kind == ElementKind::kLeaf && !e.name.empty()) {
                leaf(node, e.name, content);
            }
            if (kind != ElementKind::kContainer || level >= kXmlMaxDepth) {
                continue;
            }
            Node inner = node;
            if (!e.name.empty() && !firstChild(node, e.name, inner)) {
                continue; // nothing in this node is read
            }
            readLevel(range.substr(0, e.contentEnd), e.contentBegin, level + 1, inner);
        }
    }

    void leaf(Node node, std::string_view name, std::string_view value) {
        for (const LeafRule& rule : kLeaves) {
            if (rule.node == node && name == rule.name) {
                stored.set(rule.field, value);
                return;
            }
        }
    }

    // The node a child of this name stands for, when it is the first child of that name.
    bool firstChild(Node parent, std::string_view name, Node& node) {
        for (const NodeRule& rule : kNodes) {
            if (rule.parent == parent && name == rule.name) {
                if (seen_[rule.node]) {
                    return false;
                }
                seen_[rule.node] = true;
                node = rule.node;
                return true;
            }
        }
        return false;
    }

    bool seen_[kNodeCount] = {};
};

} // namespace

void readDatabaseTree(std::string_view text, DatabaseEntryMerger& merger) {
    const bool cut = text.size() > kXmlMaxText;
    if (cut) {
        text = text.substr(0, kXmlMaxText);
    }
    RootContent root = readRoot(text);
    merger.setComplete(root.whole && !cut);
    int32_t count = 0;
    if (root.rootName != "Dates" || !root.haveEntries || !parseInt32(root.entriesValue, count)) {
        count = 0;
    }
    merger.setCount(count);
    // A path reaches the first node of its name, so of the nodes of one number only the
    // first in the text is read; the entries go to the list in number order.
    std::vector<EntryNode>& nodes = root.entries;
    nodes.erase(std::remove_if(nodes.begin(), nodes.end(),
                               [&](const EntryNode& n) { return n.number >= count; }),
                nodes.end());
    std::sort(nodes.begin(), nodes.end(), [](const EntryNode& a, const EntryNode& b) {
        return a.number != b.number ? a.number < b.number : a.lt < b.lt;
    });
    nodes.erase(
        std::unique(nodes.begin(), nodes.end(),
                    [](const EntryNode& a, const EntryNode& b) { return a.number == b.number; }),
        nodes.end());
    for (const EntryNode& node : nodes) {
        const EntryFields fields(text, node);
        Entry e = merger.freshEntry();
        applyStoredEntry(fields.stored, e);
        merger.add(std::move(e));
    }
}

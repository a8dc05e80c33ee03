// libFuzzer target: arbitrary bytes through the XML readers, the tree builder and the writer.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "storage/xml_scanner.h"
#include "storage/xml_tree.h"

namespace {

void require(bool condition, const char* what) {
    if (!condition) {
        std::fprintf(stderr, "property failed: %s\n", what);
        std::abort();
    }
}

// Every event with its texts, each prefixed by its length so that no two lists look alike.
class Recorder final : public XmlHandler {
  public:
    void startElement(std::string_view name, std::string_view attributes) override {
        add('S', name, {}, attributes);
    }
    void leafElement(std::string_view name, std::string_view value,
                     std::string_view attributes) override {
        add('L', name, value, attributes);
    }
    void endElement(std::string_view name, std::string_view attributes) override {
        add('E', name, {}, attributes);
    }
    std::string events;

  private:
    void add(char kind, std::string_view a, std::string_view b, std::string_view c) {
        events += kind;
        for (std::string_view part : {a, b, c}) {
            events += std::to_string(part.size());
            events += ':';
            events += part;
        }
    }
};

// The scanner's rules as written, with plain substring searches: the reference for
// findXmlElement.
bool referenceElement(std::string_view range, size_t pos, XmlElement& e) {
    constexpr size_t npos = std::string_view::npos;
    e = XmlElement();
    e.lt = range.find('<', pos);
    if (e.lt == npos || (e.gt = range.find('>', e.lt)) == npos) {
        return false;
    }
    e.selfClosing = e.gt - e.lt >= 2 && range[e.gt - 1] == '/';
    const std::string_view stretch =
        range.substr(e.lt + 1, (e.selfClosing ? e.gt - 1 : e.gt) - (e.lt + 1));
    e.name = stretch.substr(0, stretch.find(' '));
    if (e.gt - e.lt + 1 > e.name.size() + 3) {
        const size_t begin = e.lt + 2 + e.name.size();
        e.attributes = range.substr(begin, e.gt - begin);
    }
    e.markup = e.name.substr(0, 4) == "?xml" || e.name.substr(0, 3) == "!--";
    if (!e.hasContent()) {
        e.next = e.gt + 1;
        return true;
    }
    const std::string closing = "</" + std::string(e.name) + ">";
    const std::string opening = "<" + std::string(e.name) + ">";
    const auto openBefore = [&](size_t from, size_t close) {
        const size_t at = range.find(opening, from);
        return at != npos && at + opening.size() <= close ? at : npos;
    };
    size_t close = range.find(closing, e.gt);
    if (close == npos) {
        return false;
    }
    for (size_t open = openBefore(e.gt, close); open != npos; open = openBefore(open + 1, close)) {
        if ((close = range.find(closing, close + 1)) == npos) {
            return false;
        }
    }
    e.contentBegin = e.gt + 1;
    e.contentEnd = close;
    const size_t last = close + closing.size() - 1;
    const size_t lt = range.find('<', last + 1);
    e.next = lt == npos ? last : lt;
    return true;
}

bool sameElement(const XmlElement& a, const XmlElement& b) {
    return a.lt == b.lt && a.gt == b.gt && a.name == b.name && a.attributes == b.attributes &&
           a.selfClosing == b.selfClosing && a.markup == b.markup &&
           a.contentBegin == b.contentBegin && a.contentEnd == b.contentEnd && a.next == b.next;
}

// Compares the scanner with the reference over a level and the levels inside it.
void compareScanner(std::string_view range, size_t pos, int level, int& budget) {
    XmlElement found;
    XmlElement expected;
    while (budget-- > 0) {
        const bool got = findXmlElement(range, pos, found);
        require(got == referenceElement(range, pos, expected), "scanner finds what the rules do");
        if (!got) {
            return;
        }
        require(sameElement(found, expected), "scanner element as the rules give it");
        pos = found.next;
        if (found.hasContent() && level < kXmlMaxDepth) {
            compareScanner(range.substr(0, found.contentEnd), found.contentBegin, level + 1,
                           budget);
        }
    }
}

// A name the writer's text gives back as it is: the reader cannot tell such names apart
// from tags that close or skip ('/x', 'a<b', '!--', ...), which only foreign text holds.
bool isPlain(std::string_view name) {
    return !name.empty() && name.find_first_of("<>/ ") == std::string_view::npos &&
           name[0] != '!' && name[0] != '?';
}

// Checks links, depth and the name tables against the lists they index, and reports whether
// the tree is plain: every name plain and every node holding something. Looks at a bounded
// number of nodes.
bool checkTree(const XmlTree& tree) {
    bool plain = true;
    std::vector<std::pair<XmlId, int>> open{{XmlTree::kRoot, 1}};
    int visited = 0;
    while (!open.empty() && visited < 20000) {
        const auto [id, depth] = open.back();
        open.pop_back();
        ++visited;
        require(depth <= kXmlMaxDepth, "tree depth within the reader's limit");
        const XmlNode& node = tree.node(id);
        // A node with nothing in it is written like a leaf and read back as one.
        const bool empty = node.firstChild == kXmlNone && node.firstLeaf == kXmlNone;
        const std::string_view name = tree.text(node.name);
        if (id != XmlTree::kRoot || !empty || !name.empty()) {
            plain = plain && !empty && isPlain(name);
        }
        for (XmlId l = node.firstLeaf; l != kXmlNone; l = tree.leaf(l).next) {
            const std::string_view name = tree.text(tree.leaf(l).name);
            plain = plain && isPlain(name);
            require(tree.findLeaf(id, name) == l, "leaf names are unique and found");
        }
        for (XmlId c = node.firstChild; c != kXmlNone; c = tree.node(c).nextSibling) {
            require(tree.node(c).parent == id, "parent link");
            const std::string_view name = tree.text(tree.node(c).name);
            XmlId first = node.firstChild;
            while (tree.text(tree.node(first).name) != name) {
                first = tree.node(first).nextSibling;
            }
            require(tree.findChild(id, name) == first, "a child name finds its first node");
            open.emplace_back(c, depth + 1);
        }
    }
    return plain;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);

    int budget = 2000;
    compareScanner(text, 0, 0, budget);

    // The one-pass reader, where it takes a text, reports exactly what the other one does.
    Recorder levels;
    readXml(text, levels);
    Recorder nested;
    if (readXmlNested(text, nested)) {
        require(nested.events == levels.events, "both readers agree");
    }

    XmlTree tree;
    readText(tree, text.data(), text.size());
    const bool plain = checkTree(tree);
    std::string first;
    write(tree, first);

    XmlTree again;
    readText(again, first.data(), first.size());
    checkTree(again);
    std::string second;
    write(again, second);
    if (plain) {
        // The writer's text of a tree with plain names reads back to the same tree, and in
        // one pass.
        require(second == first, "written text reads back to the same tree");
        Recorder ignored;
        require(tree.text(tree.node(XmlTree::kRoot).name).empty() || readXmlNested(first, ignored),
                "written text takes the one-pass reader");
    }

    // Root leaves are reached by path when their names hold no ':'.
    const XmlNode& root = tree.node(XmlTree::kRoot);
    const std::string rootName(tree.text(root.name));
    if (rootName.find(':') == std::string::npos) {
        int checked = 0;
        for (XmlId l = root.firstLeaf; l != kXmlNone && checked < 50; l = tree.leaf(l).next) {
            const std::string_view name = tree.text(tree.leaf(l).name);
            if (name.find(':') != std::string_view::npos || name.empty()) {
                continue;
            }
            ++checked;
            const XmlValue<std::string> v = getString(tree, rootName + ":" + std::string(name), "");
            require(v.found && v.value == tree.text(tree.leaf(l).value), "root leaf by path");
        }
    }
    return 0;
}

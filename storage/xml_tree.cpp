// The element tree of the XML dialect: storage, name tables, tree builder, paths and writer.
#include "storage/xml_tree.h"

#include <charconv>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <functional>
#include <istream>
#include <ostream>

#include "storage/file_input.h"
#include "storage/number_text.h"
#include "storage/xml_scanner.h"

namespace {

// Up to this many leaves or children a node is searched in order; beyond, by its name table.
constexpr uint32_t kLinearNames = 8;

// Seeded per process so that no file can be made to crowd one slot of a name table.
uint64_t hashSeed() {
    static const uint64_t seed = [] {
        int local = 0;
        const uint64_t clock =
            static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
        return (clock * 0x9E3779B97F4A7C15ull) ^ reinterpret_cast<uintptr_t>(&local);
    }();
    return seed;
}

uint32_t hashName(std::string_view name) {
    uint64_t h = hashSeed() ^ (name.size() * 0xFF51AFD7ED558CCDull);
    size_t i = 0;
    for (; i + 8 <= name.size(); i += 8) {
        uint64_t chunk;
        std::memcpy(&chunk, name.data() + i, 8);
        h = (h ^ chunk) * 0x9E3779B97F4A7C15ull;
        h ^= h >> 29;
    }
    uint64_t tail = 0;
    if (i < name.size()) {
        std::memcpy(&tail, name.data() + i, name.size() - i);
    }
    h = (h ^ tail) * 0xC4CEB9FE1A85EC53ull;
    h ^= h >> 32;
    return static_cast<uint32_t>(h);
}

// Names are short: a loop beats a call.
inline bool sameName(const XmlTree& tree, XmlText stored, std::string_view name) {
    if (stored.length != name.size()) {
        return false;
    }
    const char* a = tree.text(stored).data();
    for (size_t i = 0; i < name.size(); ++i) {
        if (a[i] != name[i]) {
            return false;
        }
    }
    return true;
}

} // namespace

XmlTree::XmlTree() {
    clearNodes();
}

void XmlTree::clear() {
    text_.clear();
    clearNodes();
}

void XmlTree::clearNodes() {
    store_.clear();
    nodes_.clear();
    nodes_.add(XmlNode());
    leaves_.clear();
    indexes_.clear();
    attributes_.clear();
    memo_ = PathMemo();
}

std::string_view XmlTree::attributes(XmlId id, bool leaf) const {
    if (attributes_.empty()) {
        return {};
    }
    const auto it = attributes_.find(attributeKey(id, leaf));
    return it == attributes_.end() ? std::string_view() : text(it->second);
}

void XmlTree::setAttributes(XmlId id, bool leaf, XmlText attributes) {
    if (attributes.length != 0) {
        attributes_[attributeKey(id, leaf)] = attributes;
    } else if (!attributes_.empty()) {
        attributes_.erase(attributeKey(id, leaf));
    }
}

bool XmlTree::keep(std::string_view s, XmlText& out) {
    const size_t offset = text_.size() + store_.size();
    if (s.size() > 0xFFFFFFFFu - offset) {
        return false;
    }
    out.offset = static_cast<uint32_t>(offset);
    out.length = static_cast<uint32_t>(s.size());
    store_.append(s);
    return true;
}

XmlTree::NameIndex& XmlTree::indexOf(XmlId node) {
    if (nodes_[node].nameIndex == kXmlNone) {
        nodes_[node].nameIndex = static_cast<uint32_t>(indexes_.size());
        indexes_.emplace_back();
    }
    return indexes_[nodes_[node].nameIndex];
}

XmlId XmlTree::lookUp(const NameTable& table, std::string_view name, bool leaves) const {
    const uint32_t hash = hashName(name);
    const size_t mask = table.slots.size() - 1;
    for (size_t i = hash & mask;; i = (i + 1) & mask) {
        const NameSlot& slot = table.slots[i];
        if (slot.id == kXmlNone) {
            return kXmlNone;
        }
        if (slot.hash == hash &&
            sameName(*this, leaves ? leaves_[slot.id].name : nodes_[slot.id].name, name)) {
            return slot.id;
        }
    }
}

void XmlTree::placeSlot(NameTable& table, NameSlot slot) {
    const size_t mask = table.slots.size() - 1;
    size_t i = slot.hash & mask;
    while (table.slots[i].id != kXmlNone) {
        i = (i + 1) & mask;
    }
    table.slots[i] = slot;
    ++table.used;
}

// Enters id unless an earlier leaf or child of the same name is there: a lookup finds the
// first. Grows the table to keep it at most half full.
void XmlTree::addName(NameTable& table, XmlId id, bool leaves) {
    if ((table.used + 1) * 2 > table.slots.size()) {
        std::vector<NameSlot> old;
        old.swap(table.slots);
        table.slots.assign(old.empty() ? 32 : old.size() * 2, NameSlot());
        table.used = 0;
        for (const NameSlot& kept : old) {
            if (kept.id != kXmlNone) {
                placeSlot(table, kept);
            }
        }
    }
    const std::string_view name = text(leaves ? leaves_[id].name : nodes_[id].name);
    const uint32_t hash = hashName(name);
    const size_t mask = table.slots.size() - 1;
    for (size_t i = hash & mask;; i = (i + 1) & mask) {
        const NameSlot& present = table.slots[i];
        if (present.id == kXmlNone) {
            table.slots[i] = NameSlot{id, hash};
            ++table.used;
            return;
        }
        if (present.hash == hash &&
            sameName(*this, leaves ? leaves_[present.id].name : nodes_[present.id].name, name)) {
            return;
        }
    }
}

XmlId XmlTree::findChild(XmlId parent, std::string_view name) const {
    const XmlNode& p = nodes_[parent];
    if (p.nameIndex != kXmlNone && !indexes_[p.nameIndex].children.slots.empty()) {
        return lookUp(indexes_[p.nameIndex].children, name, false);
    }
    for (XmlId id = p.firstChild; id != kXmlNone; id = nodes_[id].nextSibling) {
        if (sameName(*this, nodes_[id].name, name)) {
            return id;
        }
    }
    return kXmlNone;
}

XmlId XmlTree::findLeaf(XmlId node, std::string_view name) const {
    const XmlNode& n = nodes_[node];
    if (n.nameIndex != kXmlNone && !indexes_[n.nameIndex].leaves.slots.empty()) {
        return lookUp(indexes_[n.nameIndex].leaves, name, true);
    }
    for (XmlId id = n.firstLeaf; id != kXmlNone; id = leaves_[id].next) {
        if (sameName(*this, leaves_[id].name, name)) {
            return id;
        }
    }
    return kXmlNone;
}

XmlId XmlTree::appendChildText(XmlId parent, XmlText name, XmlText attributes) {
    XmlNode child;
    child.name = name;
    child.parent = parent;
    const XmlId id = nodes_.add(child);
    setAttributes(id, false, attributes);
    XmlNode& p = nodes_[parent];
    if (p.lastChild == kXmlNone) {
        p.firstChild = id;
    } else {
        nodes_[p.lastChild].nextSibling = id;
    }
    p.lastChild = id;
    if (p.childCount < 0xFFFF) {
        ++p.childCount;
    }
    if (p.childCount > kLinearNames) {
        NameTable& table = indexOf(parent).children;
        if (table.slots.empty()) {
            for (XmlId c = p.firstChild; c != kXmlNone; c = nodes_[c].nextSibling) {
                addName(table, c, false);
            }
        } else {
            addName(table, id, false);
        }
    }
    return id;
}

void XmlTree::setLeafText(XmlId node, XmlText name, XmlText value, XmlText attributes) {
    const XmlId present = findLeaf(node, text(name));
    if (present != kXmlNone) {
        leaves_[present].value = value;
        setAttributes(present, true, attributes);
        return;
    }
    XmlLeaf leaf;
    leaf.name = name;
    leaf.value = value;
    const XmlId id = leaves_.add(leaf);
    setAttributes(id, true, attributes);
    XmlNode& n = nodes_[node];
    if (n.lastLeaf == kXmlNone) {
        n.firstLeaf = id;
    } else {
        leaves_[n.lastLeaf].next = id;
    }
    n.lastLeaf = id;
    if (n.leafCount < 0xFFFF) {
        ++n.leafCount;
    }
    if (n.leafCount > kLinearNames) {
        NameTable& table = indexOf(node).leaves;
        if (table.slots.empty()) {
            for (XmlId l = n.firstLeaf; l != kXmlNone; l = leaves_[l].next) {
                addName(table, l, true);
            }
        } else {
            addName(table, id, true);
        }
    }
}

XmlId XmlTree::walkPath(std::string_view chain, bool create) const {
    if (chain.size() >= 0xFFFFFFFFu) {
        return kXmlNone; // no name of the tree can be that long
    }
    // The deepest name of the memo that this chain shares, with all names before it.
    size_t known = memo_.nameEnds.size();
    while (known > 0) {
        const size_t end = memo_.nameEnds[known - 1];
        if (end <= chain.size() && (end == chain.size() || chain[end] == ':') &&
            (end == 0 || std::memcmp(chain.data(), memo_.chain.data(), end) == 0)) {
            break;
        }
        --known;
    }
    XmlId node = known == 0 ? kXmlNone : memo_.nodes[known - 1];
    size_t pos = known == 0 ? 0 : memo_.nameEnds[known - 1] + 1;
    if (known > 0 && memo_.nameEnds[known - 1] == chain.size()) {
        return node;
    }
    // Only called with create from the non-const makeNodePath.
    XmlTree& self = const_cast<XmlTree&>(*this);
    size_t end = chain.find(':', pos);
    if (end == std::string_view::npos) {
        end = chain.size();
    }
    if (known == 0) {
        const std::string_view first = chain.substr(0, end);
        if (!sameName(*this, nodes_[kRoot].name, first)) {
            if (!create) {
                return kXmlNone;
            }
            self.renameRoot(first, {});
            if (!sameName(*this, nodes_[kRoot].name, first)) {
                return kXmlNone;
            }
        }
        node = kRoot;
    }
    memo_.chain.assign(chain.data(), chain.size());
    memo_.nameEnds.resize(known);
    memo_.nodes.resize(known);
    if (known == 0) {
        memo_.nameEnds.push_back(static_cast<uint32_t>(end));
        memo_.nodes.push_back(kRoot);
        pos = end + 1;
    }
    while (pos <= chain.size()) {
        end = chain.find(':', pos);
        if (end == std::string_view::npos) {
            end = chain.size();
        }
        const std::string_view name = chain.substr(pos, end - pos);
        XmlId child = findChild(node, name);
        if (child == kXmlNone && create) {
            child = self.appendChild(node, name, {});
        }
        if (child == kXmlNone) {
            return kXmlNone;
        }
        node = child;
        memo_.nameEnds.push_back(static_cast<uint32_t>(end));
        memo_.nodes.push_back(node);
        pos = end + 1;
    }
    return node;
}

XmlId XmlTree::findNodePath(std::string_view chain) const {
    return walkPath(chain, false);
}

bool XmlTree::inStore(std::string_view s) const {
    const std::less<const char*> before;
    return !s.empty() && !before(s.data(), store_.data()) &&
           before(s.data(), store_.data() + store_.size());
}

// An argument that is a view of the tree's own store would move as the store grows: such
// arguments are copied first.
XmlId XmlTree::makeNodePath(std::string_view chain) {
    if (inStore(chain)) {
        return makeNodePath(std::string(chain));
    }
    return walkPath(chain, true);
}

void XmlTree::renameRoot(std::string_view name, std::string_view attributes) {
    if (inStore(name) || inStore(attributes)) {
        renameRoot(std::string(name), std::string(attributes));
        return;
    }
    XmlText n;
    XmlText a;
    if (keep(name, n) && keep(attributes, a)) {
        nodes_[kRoot].name = n;
        setAttributes(kRoot, false, a);
        memo_ = PathMemo();
    }
}

XmlId XmlTree::appendChild(XmlId parent, std::string_view name, std::string_view attributes) {
    if (inStore(name) || inStore(attributes)) {
        return appendChild(parent, std::string(name), std::string(attributes));
    }
    XmlText n;
    XmlText a;
    if (!keep(name, n) || !keep(attributes, a)) {
        return kXmlNone;
    }
    return appendChildText(parent, n, a);
}

void XmlTree::setLeaf(XmlId node, std::string_view name, std::string_view value,
                      std::string_view attributes) {
    if (inStore(name) || inStore(value) || inStore(attributes)) {
        setLeaf(node, std::string(name), std::string(value), std::string(attributes));
        return;
    }
    XmlText n;
    XmlText v;
    XmlText a;
    if (keep(name, n) && keep(value, v) && keep(attributes, a)) {
        setLeafText(node, n, v, a);
    }
}

bool xmlValueHasEscapes(std::string_view raw) {
    return std::memchr(raw.data(), '&', raw.size()) != nullptr &&
           (raw.find("&lt;") != std::string_view::npos ||
            raw.find("&amp;") != std::string_view::npos);
}

std::string xmlValueOf(std::string_view raw) {
    std::string out;
    out.reserve(raw.size());
    for (size_t at = 0; at < raw.size();) {
        const size_t amp = raw.find('&', at);
        if (amp == std::string_view::npos) {
            out.append(raw, at, std::string_view::npos);
            break;
        }
        out.append(raw, at, amp - at);
        if (raw.compare(amp, 4, "&lt;") == 0) {
            out += '<';
            at = amp + 4;
        } else if (raw.compare(amp, 5, "&amp;") == 0) {
            out += '&';
            at = amp + 5;
        } else {
            out += '&';
            at = amp + 1;
        }
    }
    return out;
}

void appendXmlValue(std::string& out, std::string_view value) {
    const bool escapeAmpersands = xmlValueHasEscapes(value);
    for (const char c : value) {
        if (c == '<') {
            out.append("&lt;");
        } else if (c == '&' && escapeAmpersands) {
            out.append("&amp;");
        } else {
            out += c;
        }
    }
}

// The one handler of the readers: builds the tree. Names and values are kept as stretches of
// the text being read (the tree's own text_), only a value with "&lt;" or "&amp;" is copied.
class XmlTreeBuilder final : public XmlHandler {
  public:
    explicit XmlTreeBuilder(XmlTree& tree) : tree_(tree) {}

    void startElement(std::string_view name, std::string_view attributes) override {
        if (cursor_ == kXmlNone) {
            // The first top-level element names the root; a later one renames it.
            tree_.nodes_[XmlTree::kRoot].name = inText(name);
            tree_.setAttributes(XmlTree::kRoot, false, inText(attributes));
            cursor_ = XmlTree::kRoot;
            return;
        }
        cursor_ = tree_.appendChildText(cursor_, inText(name), inText(attributes));
    }

    void leafElement(std::string_view name, std::string_view value,
                     std::string_view attributes) override {
        if (cursor_ == kXmlNone) {
            return; // a top-level leaf has no node to go into
        }
        XmlText v;
        if (!xmlValueHasEscapes(value)) {
            v = inText(value);
        } else if (!tree_.keep(xmlValueOf(value), v)) {
            return;
        }
        tree_.setLeafText(cursor_, inText(name), v, inText(attributes));
    }

    void endElement(std::string_view, std::string_view) override {
        if (cursor_ != kXmlNone) {
            cursor_ = tree_.nodes_[cursor_].parent;
        }
    }

  private:
    XmlText inText(std::string_view s) const {
        XmlText t;
        if (!s.empty()) {
            t.offset = static_cast<uint32_t>(s.data() - tree_.text_.data());
            t.length = static_cast<uint32_t>(s.size());
        }
        return t;
    }

    XmlTree& tree_;
    XmlId cursor_ = kXmlNone;
};

// Takes text as the tree's text and builds the tree from it: in one pass when the text is
// plainly nested (as the writer's text always is), else with the level-by-level reader.
void readOwnText(XmlTree& tree, std::string&& text) {
    tree.clear();
    tree.text_ = std::move(text);
    if (tree.text_.size() > kXmlMaxText) {
        tree.text_.resize(kXmlMaxText);
    }
    XmlTreeBuilder builder(tree);
    if (readXmlNested(tree.text_, builder)) {
        return;
    }
    tree.clearNodes();
    XmlTreeBuilder again(tree);
    readXml(tree.text_, again);
}

void readText(XmlTree& tree, std::string&& text) {
    readOwnText(tree, std::move(text));
}

void readText(XmlTree& tree, const char* text, size_t length) {
    // Copied before the tree is emptied: the text may be the tree's own.
    std::string copy;
    if (text != nullptr) {
        copy.assign(text, length < kXmlMaxText ? length : kXmlMaxText);
    }
    readOwnText(tree, std::move(copy));
}

bool readFile(XmlTree& tree, const std::string& path) {
    std::string text;
    if (!readWholeFile(path, text, kXmlMaxText)) {
        return false;
    }
    toTextMode(text);
    readOwnText(tree, std::move(text));
    return true;
}

void readStream(XmlTree& tree, std::istream& stream) {
    std::string text;
    char chunk[65536];
    while (text.size() < kXmlMaxText && stream) {
        stream.read(chunk, sizeof chunk);
        const size_t got = static_cast<size_t>(stream.gcount());
        text.append(chunk, got < kXmlMaxText - text.size() ? got : kXmlMaxText - text.size());
    }
    readOwnText(tree, std::move(text));
}

namespace {

// A path split into its node chain and its leaf name; invalid for the empty path.
struct PathParts {
    bool valid = false;
    bool hasChain = false;
    std::string_view chain; // names separated by ':', each one counting (empty ones too)
    std::string_view leaf;
};

PathParts splitPath(std::string_view path) {
    PathParts parts;
    if (path.empty()) {
        return parts;
    }
    if (path.back() == ':') {
        path.remove_suffix(1);
    }
    parts.valid = true;
    const size_t colon = path.rfind(':');
    if (colon == std::string_view::npos) {
        parts.leaf = path;
    } else {
        parts.hasChain = true;
        parts.chain = path.substr(0, colon);
        parts.leaf = path.substr(colon + 1);
    }
    return parts;
}

XmlId findNode(const XmlTree& tree, const PathParts& parts) {
    return parts.hasChain ? tree.findNodePath(parts.chain) : XmlTree::kRoot;
}

// The value of the leaf a path names; false when there is no such leaf.
bool findValue(const XmlTree& tree, std::string_view path, std::string_view& value) {
    const PathParts parts = splitPath(path);
    if (!parts.valid) {
        return false;
    }
    const XmlId node = findNode(tree, parts);
    if (node == kXmlNone) {
        return false;
    }
    const XmlId leaf = tree.findLeaf(node, parts.leaf);
    if (leaf == kXmlNone) {
        return false;
    }
    value = tree.text(tree.leaf(leaf).value);
    return true;
}

// Reads a number the way stream extraction does; false without digits or outside [low, high].
bool readNumber(std::string_view text, int64_t low, int64_t high, int64_t& value) {
    size_t pos = 0;
    return scanInteger(text, pos, value) && value >= low && value <= high;
}

template <class T>
XmlValue<T> getNumber(const XmlTree& tree, std::string_view path, T defaultValue, int64_t low,
                      int64_t high) {
    std::string_view text;
    int64_t number = 0;
    if (!findValue(tree, path, text) || !readNumber(text, low, high, number)) {
        return {defaultValue, false};
    }
    return {static_cast<T>(number), true};
}

void setValue(XmlTree& tree, std::string_view path, std::string_view value) {
    if (tree.inStore(path) || tree.inStore(value)) {
        setValue(tree, std::string(path), std::string(value));
        return;
    }
    const PathParts parts = splitPath(path);
    if (!parts.valid) {
        return;
    }
    const XmlId node = parts.hasChain ? tree.makeNodePath(parts.chain) : XmlTree::kRoot;
    if (node == kXmlNone) {
        return;
    }
    tree.setLeaf(node, parts.leaf, value, {});
}

template <class T> void setNumber(XmlTree& tree, std::string_view path, T value) {
    char digits[16];
    const std::to_chars_result r = std::to_chars(digits, digits + sizeof digits, value);
    setValue(tree, path, std::string_view(digits, static_cast<size_t>(r.ptr - digits)));
}

} // namespace

XmlValue<std::string> getString(const XmlTree& tree, std::string_view path,
                                std::string_view defaultValue) {
    std::string_view text;
    if (!findValue(tree, path, text)) {
        return {std::string(defaultValue), false};
    }
    return {std::string(text), true};
}

XmlValue<int32_t> getInt(const XmlTree& tree, std::string_view path, int32_t defaultValue) {
    return getNumber<int32_t>(tree, path, defaultValue, INT32_MIN, INT32_MAX);
}

XmlValue<uint16_t> getUInt16(const XmlTree& tree, std::string_view path, uint16_t defaultValue) {
    return getNumber<uint16_t>(tree, path, defaultValue, 0, UINT16_MAX);
}

XmlValue<int16_t> getInt16(const XmlTree& tree, std::string_view path, int16_t defaultValue) {
    return getNumber<int16_t>(tree, path, defaultValue, INT16_MIN, INT16_MAX);
}

XmlValue<bool> getBool(const XmlTree& tree, std::string_view path, bool defaultValue) {
    const XmlValue<int32_t> number = getNumber<int32_t>(tree, path, 0, 0, 1);
    return number.found ? XmlValue<bool>{number.value == 1, true}
                        : XmlValue<bool>{defaultValue, false};
}

void setString(XmlTree& tree, std::string_view path, std::string_view value) {
    setValue(tree, path, value);
}

void setInt(XmlTree& tree, std::string_view path, int32_t value) {
    setNumber(tree, path, value);
}

void setUInt16(XmlTree& tree, std::string_view path, uint16_t value) {
    setNumber(tree, path, value);
}

void setInt16(XmlTree& tree, std::string_view path, int16_t value) {
    setNumber(tree, path, value);
}

void setBool(XmlTree& tree, std::string_view path, bool value) {
    setValue(tree, path, value ? "1" : "0");
}

namespace {

void writeValue(std::string_view value, std::string& out) {
    appendXmlValue(out, value);
}

// The opening line and the leaves of a node at depth (the root is at depth 1).
void writeOpening(const XmlTree& tree, XmlId id, size_t depth, std::string& out) {
    const XmlNode& node = tree.node(id);
    out.append(depth - 1, '\t');
    out.push_back('<');
    out.append(tree.text(node.name));
    out.append(">\n");
    for (XmlId l = node.firstLeaf; l != kXmlNone; l = tree.leaf(l).next) {
        const XmlLeaf& leaf = tree.leaf(l);
        const std::string_view name = tree.text(leaf.name);
        out.append(depth, '\t');
        out.push_back('<');
        out.append(name);
        out.push_back('>');
        writeValue(tree.text(leaf.value), out);
        out.append("</");
        out.append(name);
        out.append(">\n");
    }
}

void writeClosing(const XmlTree& tree, XmlId id, size_t depth, std::string& out) {
    out.append(depth - 1, '\t');
    out.append("</");
    out.append(tree.text(tree.node(id).name));
    out.append(">\n");
}

} // namespace

void write(const XmlTree& tree, std::string& out) {
    // A stack of open nodes, each with the next child to write: setters can make a tree of
    // any depth.
    struct Open {
        XmlId node;
        XmlId nextChild;
    };
    std::vector<Open> open;
    writeOpening(tree, XmlTree::kRoot, 1, out);
    open.push_back({XmlTree::kRoot, tree.node(XmlTree::kRoot).firstChild});
    while (!open.empty()) {
        const XmlId child = open.back().nextChild;
        if (child == kXmlNone) {
            writeClosing(tree, open.back().node, open.size(), out);
            open.pop_back();
            continue;
        }
        open.back().nextChild = tree.node(child).nextSibling;
        writeOpening(tree, child, open.size() + 1, out);
        open.push_back({child, tree.node(child).firstChild});
    }
}

void write(const XmlTree& tree, std::ostream& out) {
    std::string text;
    write(tree, text);
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
}

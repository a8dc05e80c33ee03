// The element tree of the XML dialect: reading text into it, typed access by path, writing it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <iosfwd>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "storage/file_input.h"

using XmlId = uint32_t;
constexpr XmlId kXmlNone = 0xFFFFFFFFu;

// Longest text a read takes in: readFile refuses a longer file, readText and readStream read
// only this much of a longer text.
constexpr size_t kXmlMaxText = kMaxEntryTextBytes;

// A stretch of text held by the tree; XmlTree::text turns it into a view.
struct XmlText {
    uint32_t offset = 0;
    uint32_t length = 0;
};

// An element that holds no other element. Its attribute text: XmlTree::leafAttributes.
struct XmlLeaf {
    XmlText name;
    XmlText value;         // verbatim, white space included
    XmlId next = kXmlNone; // the node's next leaf
};

// An element that holds other elements. Leaves and child nodes are two separate lists in the
// order they were added; leaf names are unique within a node, child names need not be. Its
// attribute text: XmlTree::nodeAttributes.
struct XmlNode {
    XmlId firstLeaf = kXmlNone;
    XmlId lastLeaf = kXmlNone;
    XmlText name;
    XmlId firstChild = kXmlNone;
    XmlId lastChild = kXmlNone;
    XmlId nextSibling = kXmlNone;
    XmlId parent = kXmlNone; // none for the root
    uint16_t leafCount = 0;  // both stop counting at 0xFFFF
    uint16_t childCount = 0;
    uint32_t nameIndex = kXmlNone; // the node's name tables once it has many leaves or children
};

// Elements kept in blocks of fixed size, so that a large tree grows without copying; the first
// block grows as needed, so that a small tree stays small.
template <class T> class XmlBlocks {
  public:
    const T& operator[](uint32_t i) const { return blocks_[i >> kShift][i & kMask]; }
    T& operator[](uint32_t i) { return blocks_[i >> kShift][i & kMask]; }
    uint32_t size() const { return size_; }
    uint32_t add(const T& element) {
        if ((size_ >> kShift) == blocks_.size()) {
            blocks_.emplace_back();
            if (blocks_.size() > 1) {
                blocks_.back().reserve(kMask + 1);
            }
        }
        blocks_.back().push_back(element);
        return size_++;
    }
    void clear() {
        blocks_.clear();
        size_ = 0;
    }

  private:
    static constexpr unsigned kShift = 12;
    static constexpr uint32_t kMask = (1u << kShift) - 1;
    std::vector<std::vector<T>> blocks_;
    uint32_t size_ = 0;
};

// The tree owns every node, leaf and text. Ids stay valid until the tree is emptied (by clear
// or a read); references to nodes and leaves and views of texts until its next change. A
// node with many leaves or children keeps a table of their names, so finding a name costs the
// same however many siblings it has. Copyable and movable as a value; for one thread.
class XmlTree {
  public:
    static constexpr XmlId kRoot = 0;

    XmlTree();

    // Back to the empty tree: a root without name, attribute text, leaves or children.
    void clear();

    const XmlNode& node(XmlId id) const { return nodes_[id]; }
    const XmlLeaf& leaf(XmlId id) const { return leaves_[id]; }
    std::string_view text(XmlText t) const {
        return t.offset < text_.size()
                   ? std::string_view(text_.data() + t.offset, t.length)
                   : std::string_view(store_.data() + (t.offset - text_.size()), t.length);
    }
    // True when s is a view of a text the tree made itself; such views move when it changes.
    bool inStore(std::string_view s) const;
    // Attribute texts are rare, so they are kept apart from the elements; empty when none.
    std::string_view nodeAttributes(XmlId node) const { return attributes(node, false); }
    std::string_view leafAttributes(XmlId leaf) const { return attributes(leaf, true); }

    // The first child node or leaf of a node with exactly this name; kXmlNone when none.
    XmlId findChild(XmlId parent, std::string_view name) const;
    XmlId findLeaf(XmlId node, std::string_view name) const;

    // The node a chain of names separated by ':' leads to: the first name must be the root's,
    // each further name picks the first child node of that name. Every name counts, empty ones
    // too. kXmlNone when a name is not found.
    XmlId findNodePath(std::string_view chain) const;
    // As findNodePath, creating what is missing: a root of another name takes the first name
    // and keeps what it holds; missing child nodes are appended with empty attribute text.
    XmlId makeNodePath(std::string_view chain);

    // Changes; names and values are copied into the tree (they may be views of its own
    // texts). Each does nothing when the tree's texts would outgrow 32-bit offsets
    // (appendChild then returns kXmlNone).
    void renameRoot(std::string_view name, std::string_view attributes);
    XmlId appendChild(XmlId parent, std::string_view name, std::string_view attributes);
    // Replaces the value and attribute text of the first leaf of that name in place, or
    // appends a new leaf.
    void setLeaf(XmlId node, std::string_view name, std::string_view value,
                 std::string_view attributes);

  private:
    friend class XmlTreeBuilder;
    friend void readOwnText(XmlTree& tree, std::string&& text);

    struct NameSlot {
        XmlId id = kXmlNone; // kXmlNone: free
        uint32_t hash = 0;
    };
    struct NameTable {
        std::vector<NameSlot> slots;
        uint32_t used = 0;
    };
    struct NameIndex {
        NameTable children;
        NameTable leaves;
    };
    // The last chain resolved, one node per name; consecutive paths through one entry share
    // most of it. Only found nodes are kept, and adding elements never changes which node is
    // the first of a name, so only clear and renameRoot forget it.
    struct PathMemo {
        std::string chain;
        std::vector<uint32_t> nameEnds; // where each name ends in chain
        std::vector<XmlId> nodes;
    };

    static uint64_t attributeKey(XmlId id, bool leaf) { return uint64_t(id) * 2 + (leaf ? 1 : 0); }
    std::string_view attributes(XmlId id, bool leaf) const;
    void setAttributes(XmlId id, bool leaf, XmlText attributes);
    bool keep(std::string_view s, XmlText& out);
    XmlId appendChildText(XmlId parent, XmlText name, XmlText attributes);
    void setLeafText(XmlId node, XmlText name, XmlText value, XmlText attributes);
    void clearNodes();
    NameIndex& indexOf(XmlId node);
    void addName(NameTable& table, XmlId id, bool leaves);
    static void placeSlot(NameTable& table, NameSlot slot);
    XmlId lookUp(const NameTable& table, std::string_view name, bool leaves) const;
    XmlId walkPath(std::string_view chain, bool create) const;

    std::string text_;  // the text last read; names and values read from it point into it
    std::string store_; // every other text; its offsets follow those of text_
    XmlBlocks<XmlNode> nodes_;
    XmlBlocks<XmlLeaf> leaves_;
    std::vector<NameIndex> indexes_;
    std::unordered_map<uint64_t, XmlText> attributes_; // by attributeKey; only non-empty ones
    mutable PathMemo memo_;
};

// A value as the writer writes it: byte for byte, each "<" as "&lt;"; and when the value holds
// "&lt;" or "&amp;" itself, each "&" as "&amp;" too, so that it reads back as it was (every
// other "&" stays as it is, as the files have always held it).
void appendXmlValue(std::string& out, std::string_view value);
// Whether a value read holds something to undo ("&lt;" or "&amp;").
bool xmlValueHasEscapes(std::string_view raw);
// The value of a leaf read: each "&lt;" becomes "<" and each "&amp;" "&", from left to right.
std::string xmlValueOf(std::string_view raw);

// Reading: each read empties the tree first and never fails; what cannot be matched is
// dropped. A leaf value is read by xmlValueOf; nothing else is unescaped.
void readText(XmlTree& tree, const char* text, size_t length);
// The same for a text the tree may keep instead of copying it.
void readText(XmlTree& tree, std::string&& text);
// Reads the file with each CR LF taken as LF. False, with the tree unchanged, when the file
// cannot be opened or read or is longer than kXmlMaxText.
bool readFile(XmlTree& tree, const std::string& path);
// Reads the stream to its end, bytes as they come.
void readStream(XmlTree& tree, std::istream& stream);

// Typed access by a path of names separated by ':', such as "Dates:Entry3:Date:Day". The last
// name is the leaf; the names before it are a chain as for XmlTree::findNodePath (none: the
// root). A ':' at the very end adds no name; two in a row give an empty name.
template <class T> struct XmlValue {
    T value;
    bool found; // false: no such leaf, or its value does not read as the type
};

// Numbers read as stream extraction does: white space, an optional sign, decimal digits, the
// rest ignored; no digits, or a number outside the type's range, gives the default. A bool is
// a number that must be 0 or 1.
XmlValue<std::string> getString(const XmlTree& tree, std::string_view path,
                                std::string_view defaultValue);
XmlValue<int32_t> getInt(const XmlTree& tree, std::string_view path, int32_t defaultValue);
XmlValue<uint16_t> getUInt16(const XmlTree& tree, std::string_view path, uint16_t defaultValue);
XmlValue<int16_t> getInt16(const XmlTree& tree, std::string_view path, int16_t defaultValue);
XmlValue<bool> getBool(const XmlTree& tree, std::string_view path, bool defaultValue);

// Setters create the path's missing nodes (XmlTree::makeNodePath) and set the leaf with empty
// attribute text. Numbers are written in decimal, a bool as "0" or "1". An empty path changes
// nothing.
void setString(XmlTree& tree, std::string_view path, std::string_view value);
void setInt(XmlTree& tree, std::string_view path, int32_t value);
void setUInt16(XmlTree& tree, std::string_view path, uint16_t value);
void setInt16(XmlTree& tree, std::string_view path, int16_t value);
void setBool(XmlTree& tree, std::string_view path, bool value);

// Writes the whole tree: one tab per depth, a node's leaves before its child nodes, a single
// LF after every line, no declaration, no attribute text. Names go out byte for byte, values
// by appendXmlValue.
void write(const XmlTree& tree, std::string& out); // appends to out
void write(const XmlTree& tree, std::ostream& out);

// The XML element tree: paths, typed getters and setters, the writer and round trips.
#include "doctest.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "storage/xml_scanner.h"
#include "storage/xml_tree.h"

namespace {

XmlTree treeOf(const std::string& text) {
    XmlTree tree;
    readText(tree, text.data(), text.size());
    return tree;
}

std::string textOf(const XmlTree& tree) {
    std::string out;
    write(tree, out);
    return out;
}

} // namespace

TEST_CASE("the writer's layout, byte for byte") {
    XmlTree tree;
    setInt(tree, "Dates:Entries", 1);
    setString(tree, "Dates:Entry0:Name", "Ann <b> & \"Co\"");
    setInt(tree, "Dates:Entry0:Type", -1);
    setUInt16(tree, "Dates:Entry0:Date:Day", 5);
    setBool(tree, "Dates:Entry0:Date:YearUnknown", true);
    setInt16(tree, "Dates:Entry0:LocalAnchor:Days", -32768);
    setUInt16(tree, "Dates:Entry0:Timebase:Anchor:Year", 65535);
    // Set after the node "Anchor" was made, written before it.
    setUInt16(tree, "Dates:Entry0:Timebase:Mail", 0);
    setString(tree, "Dates:Entry0:Empty", "");
    CHECK(textOf(tree) == "<Dates>\n"
                          "\t<Entries>1</Entries>\n"
                          "\t<Entry0>\n"
                          "\t\t<Name>Ann &lt;b> & \"Co\"</Name>\n"
                          "\t\t<Type>-1</Type>\n"
                          "\t\t<Empty></Empty>\n"
                          "\t\t<Date>\n"
                          "\t\t\t<Day>5</Day>\n"
                          "\t\t\t<YearUnknown>1</YearUnknown>\n"
                          "\t\t</Date>\n"
                          "\t\t<LocalAnchor>\n"
                          "\t\t\t<Days>-32768</Days>\n"
                          "\t\t</LocalAnchor>\n"
                          "\t\t<Timebase>\n"
                          "\t\t\t<Mail>0</Mail>\n"
                          "\t\t\t<Anchor>\n"
                          "\t\t\t\t<Year>65535</Year>\n"
                          "\t\t\t</Anchor>\n"
                          "\t\t</Timebase>\n"
                          "\t</Entry0>\n"
                          "</Dates>\n");
    // The tree is not changed by writing, and reading the text gives the same tree.
    CHECK(textOf(treeOf(textOf(tree))) == textOf(tree));
    CHECK(getString(treeOf(textOf(tree)), "Dates:Entry0:Name", "").value == "Ann <b> & \"Co\"");
    CHECK(textOf(XmlTree()) == "<>\n</>\n");
}

TEST_CASE("reading normalises a foreign layout into the writer's") {
    const std::string foreign = "<?xml version=\"1.0\"?>\r\n<!-- list -->\n"
                                "<Dates a=\"1\"><Entry0><Date><Day>3</Day></Date>"
                                "<Name>B</Name></Entry0>  <Entries>1</Entries>"
                                "<x>1</x><y>5</y><x>2</x></Dates>";
    CHECK(textOf(treeOf(foreign)) == "<Dates>\n"
                                     "\t<Entries>1</Entries>\n"
                                     "\t<x>2</x>\n"
                                     "\t<y>5</y>\n"
                                     "\t<Entry0>\n"
                                     "\t\t<Name>B</Name>\n"
                                     "\t\t<Date>\n"
                                     "\t\t\t<Day>3</Day>\n"
                                     "\t\t</Date>\n"
                                     "\t</Entry0>\n"
                                     "</Dates>\n");
    // A second top-level element renames the root and adds to what it holds.
    CHECK(textOf(treeOf("<a><x>1</x></a>\n<b><y>2</y></b>")) ==
          "<b>\n\t<x>1</x>\n\t<y>2</y>\n</b>\n");
    CHECK(textOf(treeOf("<a><a><b>1</b></a></a>")) == "<a>\n\t<a>\n\t\t<b>1</b>\n\t</a>\n</a>\n");
}

TEST_CASE("values round-trip byte for byte, \"<\" included") {
    const std::string values[] = {"",
                                  " ",
                                  "\t x \n",
                                  "a<b",
                                  "<",
                                  "<<>>",
                                  "</Name>",
                                  "A & B",
                                  "&amp;",
                                  "\xE4\xF6\xFC\xDF",
                                  std::string("a\0b", 3),
                                  "&lt"};
    XmlTree tree;
    for (size_t i = 0; i < std::size(values); ++i) {
        setString(tree, "r:n:v" + std::to_string(i), values[i]);
    }
    const XmlTree back = treeOf(textOf(tree));
    for (size_t i = 0; i < std::size(values); ++i) {
        CAPTURE(i);
        const XmlValue<std::string> v = getString(back, "r:n:v" + std::to_string(i), "-");
        CHECK(v.found);
        CHECK(v.value == values[i]);
    }
    CHECK(textOf(back) == textOf(tree));
    // A typed "&lt;" or "&amp;" reads back as typed: its "&" is written as "&amp;". A value
    // without them keeps the bytes the files have always held.
    const struct {
        const char* typed;
        const char* written;
    } kTyped[] = {
        {"Tom &lt; Jerry", "Tom &amp;lt; Jerry"},
        {"AT&amp;T & co <x>", "AT&amp;amp;T &amp; co &lt;x>"},
        {"&amp;lt;", "&amp;amp;lt;"},
        {"A & B &gt; &quot;", "A & B &gt; &quot;"},
        {"&lt", "&lt"},
    };
    for (const auto& t : kTyped) {
        CAPTURE(t.typed);
        XmlTree one;
        setString(one, "r:typed", t.typed);
        CHECK(textOf(one) == std::string("<r>\n\t<typed>") + t.written + "</typed>\n</r>\n");
        CHECK(getString(treeOf(textOf(one)), "r:typed", "").value == t.typed);
    }
    // What the files held before reads as it did: "&lt;" is "<".
    CHECK(getString(treeOf("<r><v>x&lt;y &amp; z</v></r>"), "r:v", "").value == "x<y & z");
}

TEST_CASE("number getters read as stream extraction does") {
    struct Case {
        const char* value;
        bool intFound;
        int32_t intValue;
        bool uint16Found;
        bool int16Found;
        bool boolFound;
    };
    const Case cases[] = {
        {" 12abc", true, 12, true, true, false},
        {"\t\n+7", true, 7, true, true, false},
        {"1", true, 1, true, true, true},
        {"0", true, 0, true, true, true},
        {" 1x", true, 1, true, true, true},
        {"-0", true, 0, true, true, true},
        {"2", true, 2, true, true, false},
        {"-1", true, -1, false, true, false},
        {"70000", true, 70000, false, false, false},
        {"65535", true, 65535, true, false, false},
        {"32767", true, 32767, true, true, false},
        {"32768", true, 32768, true, false, false},
        {"-32768", true, -32768, false, true, false},
        {"-32769", true, -32769, false, false, false},
        {"2147483647", true, 2147483647, false, false, false},
        {"2147483648", false, 0, false, false, false},
        {"-2147483648", true, INT32_MIN, false, false, false},
        {"-2147483649", false, 0, false, false, false},
        {"000000000000000000000000000042", true, 42, true, true, false},
        {"99999999999999999999999999", false, 0, false, false, false},
        {"", false, 0, false, false, false},
        {"abc", false, 0, false, false, false},
        {"- 5", false, 0, false, false, false},
        {"+-5", false, 0, false, false, false},
        {"0x10", true, 0, true, true, true},
    };
    for (const Case& c : cases) {
        CAPTURE(c.value);
        XmlTree tree;
        setString(tree, "r:v", c.value);
        const XmlValue<int32_t> i = getInt(tree, "r:v", 99);
        CHECK(i.found == c.intFound);
        CHECK(i.value == (c.intFound ? c.intValue : 99));
        const XmlValue<uint16_t> u = getUInt16(tree, "r:v", 99);
        CHECK(u.found == c.uint16Found);
        CHECK(u.value == (c.uint16Found ? static_cast<uint16_t>(c.intValue) : 99));
        const XmlValue<int16_t> s = getInt16(tree, "r:v", 99);
        CHECK(s.found == c.int16Found);
        CHECK(s.value == (c.int16Found ? static_cast<int16_t>(c.intValue) : 99));
        const XmlValue<bool> b = getBool(tree, "r:v", true);
        CHECK(b.found == c.boolFound);
        CHECK(b.value == (c.boolFound ? c.intValue == 1 : true));
    }
}

TEST_CASE("paths: the root's name first, the first node of a name, the leaf last") {
    const XmlTree tree = treeOf("<Dates><Entries>2</Entries>"
                                "<Entry><Name>first</Name></Entry>"
                                "<Entry><Name>second</Name><Extra>x</Extra></Entry>"
                                "<><Name>nameless</Name></>"
                                "<Entries><Name>node</Name></Entries>"
                                "<Box>Tom <Jr></Box></Dates>");
    struct Case {
        const char* path;
        bool found;
        const char* value;
    };
    const Case cases[] = {
        {"Dates:Entries", true, "2"},
        {"Dates:Entries:", true, "2"},
        {"Dates:Entry:Name", true, "first"},
        {"Dates:Entry:Extra", false, ""},     // only the first 'Entry' is reached
        {"Dates:Entries:Name", true, "node"}, // a leaf and a node may share a name
        {"Dates:Name", true, "nameless"},     // what a nameless element holds is its parent's
        {"Dates:Box", false, ""},
        {"dates:Entries", false, ""},
        {"Entries", true, "2"}, // no chain: a leaf of the root, whatever its name
        {"Dates", false, ""},
        {"Dates:Entry:", false, ""},
        {"Dates::Name", false, ""},
        {"", false, ""},
        {":", false, ""},
        {"Dates:Entry:Name:", true, "first"},
        {"Dates:Entry:Name::", false, ""},
    };
    for (const Case& c : cases) {
        CAPTURE(c.path);
        const XmlValue<std::string> v = getString(tree, c.path, "default");
        CHECK(v.found == c.found);
        CHECK(v.value == (c.found ? c.value : "default"));
    }
    const XmlTree emptyValue = treeOf("<r><Name></Name></r>");
    CHECK(getString(emptyValue, "r:Name", "x").found);
    CHECK(getString(emptyValue, "r:Name", "x").value.empty());
    CHECK_FALSE(getInt(emptyValue, "r:Name", 7).found);
}

TEST_CASE("setters create what is missing and replace leaves in place") {
    XmlTree tree;
    setUInt16(tree, "Dates:Entry0:Date:Day", 5);
    CHECK(textOf(tree) == "<Dates>\n\t<Entry0>\n\t\t<Date>\n\t\t\t<Day>5</Day>\n\t\t</Date>\n\t</"
                          "Entry0>\n</Dates>\n");
    setString(tree, "Dates:Entry0:Date:Month", "3");
    setString(tree, "Dates:Entry0:Date:Day", "6");
    CHECK(textOf(tree) == "<Dates>\n\t<Entry0>\n\t\t<Date>\n\t\t\t<Day>6</Day>\n"
                          "\t\t\t<Month>3</Month>\n\t\t</Date>\n\t</Entry0>\n</Dates>\n");
    // A root of another name takes the path's first name and keeps what it holds.
    setString(tree, "Other:Entry0:Date:Day", "7");
    CHECK(textOf(tree) == "<Other>\n\t<Entry0>\n\t\t<Date>\n\t\t\t<Day>7</Day>\n"
                          "\t\t\t<Month>3</Month>\n\t\t</Date>\n\t</Entry0>\n</Other>\n");
    CHECK_FALSE(getString(tree, "Dates:Entry0:Date:Day", "").found);
    CHECK(getString(tree, "Other:Entry0:Date:Day", "").value == "7");
    // A single name is a leaf of the root; an empty path changes nothing.
    setString(tree, "Top", "t");
    setString(tree, "", "nothing");
    CHECK(getString(tree, "Top", "").value == "t");
    CHECK(textOf(tree).find("nothing") == std::string::npos);
    // Setting replaces a read leaf's attribute text too.
    XmlTree read = treeOf("<r><v a=\"1\">x</v></r>");
    const XmlId leaf = read.findLeaf(XmlTree::kRoot, "v");
    CHECK(read.leafAttributes(leaf) == "a=\"1\"");
    setString(read, "r:v", "y");
    CHECK(read.leafAttributes(leaf).empty());
}

TEST_CASE("setters take views of the tree's own texts") {
    XmlTree tree;
    const std::string copy = "r:" + std::string(3000, 'c') + ":v";
    setString(tree, "r:x", copy);
    const auto own = [&] {
        return tree.text(tree.leaf(tree.findLeaf(tree.findNodePath("r"), "x")).value);
    };
    for (int i = 0; i < 50; ++i) {
        // The store grows while the path and the value still point into it.
        setString(tree, "r:pad" + std::to_string(i), std::string(1000, 'p'));
        setString(tree, own(), own());
        tree.setLeaf(XmlTree::kRoot, own(), own(), own());
        tree.appendChild(tree.makeNodePath(own()), own(), own());
    }
    CHECK(getString(tree, copy, "").value == copy);
    CHECK(getString(tree, "r:x", "").value == copy);
}

TEST_CASE("names stay the first of their kind among many siblings") {
    XmlTree tree;
    const int n = 100000;
    for (int i = 0; i < n; ++i) {
        setInt(tree, "Dates:Entry" + std::to_string(i) + ":Number", i);
        setInt(tree, "Dates:Leaf" + std::to_string(i), i);
    }
    // Nodes of a name already present are added behind it; lookups keep finding the first.
    const XmlId second = tree.appendChild(XmlTree::kRoot, "Entry5", "");
    tree.setLeaf(second, "Number", "-5", "");
    for (int i = 0; i < n; i += 997) {
        CAPTURE(i);
        CHECK(getInt(tree, "Dates:Entry" + std::to_string(i) + ":Number", -1).value == i);
        CHECK(getInt(tree, "Dates:Leaf" + std::to_string(i), -1).value == i);
    }
    CHECK(getInt(tree, "Dates:Entry5:Number", -1).value == 5);
    setInt(tree, "Dates:Leaf7", 70);
    CHECK(getInt(tree, "Dates:Leaf7", -1).value == 70);
    CHECK(tree.node(XmlTree::kRoot).leafCount == 0xFFFF); // stops counting

    const XmlTree back = treeOf(textOf(tree));
    CHECK(textOf(back) == textOf(tree));
    CHECK(getInt(back, "Dates:Entry5:Number", -1).value == 5);
    CHECK(getInt(back, "Dates:Entry99999:Number", -1).value == 99999);
    CHECK(getInt(back, "Dates:Leaf70000", -1).value == 70000);
    CHECK_FALSE(getInt(back, "Dates:Entry100000:Number", -1).found);
}

TEST_CASE("the writer goes as deep as setters build") {
    const size_t depth = 4000;
    std::string path = "r";
    for (size_t i = 0; i < depth; ++i) {
        path += ":n";
    }
    XmlTree tree;
    setString(tree, path + ":v", "deep");
    const std::string text = textOf(tree);
    CHECK(text.size() > depth * depth); // the tabs alone
    CHECK(text.find("<v>deep</v>") != std::string::npos);
    // Read back, the tree keeps the levels the reader goes into.
    const XmlTree back = treeOf(text);
    int levels = 0;
    for (XmlId n = XmlTree::kRoot; n != kXmlNone; n = back.node(n).firstChild) {
        ++levels;
    }
    CHECK(levels == kXmlMaxDepth);
}

TEST_CASE("files and streams") {
    const std::filesystem::path dir = std::filesystem::temp_directory_path();
    const std::string path = (dir / "tallymoon_xml_tree_test.xml").string();
    {
        std::ofstream out(path, std::ios::binary);
        out << "<r>\r\n\t<v>a\rb\r\n</v>\r\n</r>\r\n";
    }
    XmlTree tree;
    REQUIRE(readFile(tree, path));
    CHECK(getString(tree, "r:v", "").value == "a\rb\n");
    CHECK(textOf(tree) == "<r>\n\t<v>a\rb\n</v>\n</r>\n");
    std::remove(path.c_str());
    // A file that cannot be opened leaves the tree as it was.
    CHECK_FALSE(readFile(tree, path));
    CHECK(getString(tree, "r:v", "").value == "a\rb\n");

    std::istringstream stream("<r>\r\n<v>1</v></r>");
    readStream(tree, stream);
    CHECK(textOf(tree) == "<r>\n\t<v>1</v>\n</r>\n");
    std::ostringstream out;
    write(tree, out);
    CHECK(out.str() == textOf(tree));
    // A read empties the tree first; a text without elements leaves it empty.
    readText(tree, "no elements", 11);
    CHECK(textOf(tree) == "<>\n</>\n");
    readText(tree, nullptr, 0);
    CHECK_FALSE(getString(tree, "r:v", "").found);
    readText(tree, std::string("<r><v>2</v></r>"));
    CHECK(getString(tree, "r:v", "").value == "2");
}

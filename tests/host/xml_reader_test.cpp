// The XML dialect's reader: what each kind of text reports, from both readers.
#include "doctest.h"

#include <cstring>
#include <string>

#include "storage/xml_scanner.h"
#include "storage/xml_tree.h"

namespace {

// Writes each event as "+name", "leaf=value" or "-name", attribute text in brackets.
class Recorder final : public XmlHandler {
  public:
    void startElement(std::string_view name, std::string_view attributes) override {
        add("+", name, {}, attributes);
    }
    void leafElement(std::string_view name, std::string_view value,
                     std::string_view attributes) override {
        add("", name, "=" + std::string(value), attributes);
    }
    void endElement(std::string_view name, std::string_view attributes) override {
        add("-", name, {}, attributes);
    }
    std::string events;

  private:
    void add(const char* mark, std::string_view name, const std::string& value,
             std::string_view attributes) {
        events += (events.empty() ? "" : " ") + std::string(mark) + std::string(name) + value;
        if (!attributes.empty()) {
            events += "[" + std::string(attributes) + "]";
        }
    }
};

std::string eventsOf(const std::string& text) {
    Recorder r;
    readXml(text, r);
    return r.events;
}

std::string written(const std::string& text) {
    XmlTree tree;
    readText(tree, text.data(), text.size());
    std::string out;
    write(tree, out);
    return out;
}

} // namespace

TEST_CASE("the reader reports what the dialect's rules find") {
    struct Case {
        const char* text;
        const char* events;
    };
    const Case cases[] = {
        {"<Dates>\n\t<Entries>2</Entries>\n</Dates>\n", "+Dates Entries=2 -Dates"},
        {"<r><Name></Name></r>", "+r Name= -r"},
        // A value holding "<" makes a container; its unmatched '<Jr>' ends that level.
        {"<r><Name>Tom <Jr></Name></r>", "+r +Name -Name -r"},
        {"<a><a><b>1</b></a></a>", "+a +a b=1 -a -a"},
        {"<r><x>1</x><x>2</x></r>", "+r x=1 x=2 -r"},
        {"<?xml version=\"1.0\"?>\n<!-- note -->\n<r><v>1</v></r>", "+r v=1 -r"},
        // A comment ends at its first '>', whatever it holds.
        {"<r><!-- a > b --><v>1</v></r>", "+r v=1 -r"},
        {"<r><!-- <v>9</v> --><v>1</v></r>", "+r -r"},
        {"<r a=\"1\"><v b=2>x</v></r>", "+r[a=\"1\"] v=x[b=2] -r[a=\"1\"]"},
        {"<r><v >x</v><w  b>y</w></r>", "+r v=x w=y[ b] -r"},
        {"<r><e/><v>1</v><f a=\"1\" /></r>", "+r v=1 -r"},
        {"<r>x > y<v> 12 </v>z</r>", "+r v= 12  -r"},
        {"<r><v>A &amp; B > C</v></r>", "+r v=A &amp; B > C -r"},
        // Markup that is no element finds no closing tag and ends its level.
        {"<r><v>1</v><!DOCTYPE x><w>2</w></r>", "+r v=1 -r"},
        {"<r><v>1</v><w</r>", "+r v=1 -r"},
        // An element without its closing tag drops the rest of its level only.
        {"<r><p><q><y>2</y></p><z>3</z></r>", "+r +p -p z=3 -r"},
        {"<a><a></a>", ""},
        // Nesting counts only the exact '<a>': an inner '<a x>' closes the outer element.
        {"<a><a x=\"1\"><b>1</b></a></a>", "+a -a"},
        // A container without a name reports nothing but its content.
        {"<r><><a>1</a></></r>", "+r a=1 -r"},
        {"<r><></></r>", "+r -r"},
        {"<a><x>1</x></a><b><y>2</y></b>", "+a x=1 -a +b y=2 -b"},
        {"<top>1</top><r><v>1</v></r>", "top=1 +r v=1 -r"},
        {"</r><r><v>1</v></r>", ""},
        {"plain text", ""},
        {"", ""},
    };
    for (const Case& c : cases) {
        CAPTURE(c.text);
        CHECK(eventsOf(c.text) == c.events);
        Recorder nested;
        if (readXmlNested(c.text, nested)) {
            CHECK(nested.events == c.events);
        }
    }
}

TEST_CASE("the one-pass reader takes the writer's text and leaves the rest to the other") {
    Recorder r;
    CHECK(readXmlNested("<?xml?>\n<r>\n\t<v>1</v>\n\t<n>\n\t\t<e/>\n\t</n>\n</r>\n", r));
    CHECK(r.events == "+r v=1 +n -n -r");
    for (const char* other : {"<r a=\"1\"><v>1</v></r>", "<r><v>1</r>", "<r><a<b>1</a<b></r>",
                              "<r><>1</></r>", "<a><b></a></b>", "<r><v >1</v></r>"}) {
        CAPTURE(other);
        Recorder ignored;
        CHECK_FALSE(readXmlNested(other, ignored));
    }
}

TEST_CASE("the scanner gives positions, attribute text and the next search position") {
    const std::string text = "  <a b=\"1\">x<a>y</a>z</a> <c/>";
    XmlElement e;
    REQUIRE(findXmlElement(text, 0, e));
    CHECK(e.lt == 2);
    CHECK(e.gt == 10);
    CHECK(e.name == "a");
    CHECK(e.attributes == "b=\"1\"");
    // '<a b="1">' is not a nested '<a>', but the inner '<a>' is: two closing tags needed.
    CHECK(text.substr(e.contentBegin, e.contentEnd - e.contentBegin) == "x<a>y</a>z");
    CHECK(e.next == 26); // the '<' of '<c/>'
    REQUIRE(findXmlElement(text, e.next, e));
    CHECK(e.selfClosing);
    CHECK(e.name == "c");
    CHECK(e.next == text.size());
    CHECK_FALSE(findXmlElement(text, e.next, e));
}

TEST_CASE("nesting deeper than the limit is dropped without deep recursion") {
    // Far deeper than any stack would take if each level were a call.
    const int depth = 100000;
    std::string text;
    for (int i = 0; i < depth; ++i) {
        text += "<n>";
    }
    text += "<v>1</v>";
    for (int i = 0; i < depth; ++i) {
        text += "</n>";
    }
    XmlTree tree;
    readText(tree, text.data(), text.size());
    int levels = 1;
    for (XmlId n = tree.node(XmlTree::kRoot).firstChild; n != kXmlNone;
         n = tree.node(n).firstChild) {
        ++levels;
    }
    CHECK(levels == kXmlMaxDepth);
    // A leaf at the deepest level that is read is still kept.
    std::string chain = "n";
    for (int i = 1; i < kXmlMaxDepth; ++i) {
        chain += ":n";
    }
    std::string shallow;
    for (int i = 0; i < kXmlMaxDepth; ++i) {
        shallow += "<n>";
    }
    shallow += "<v>1</v>";
    for (int i = 0; i < kXmlMaxDepth; ++i) {
        shallow += "</n>";
    }
    readText(tree, shallow.data(), shallow.size());
    CHECK(getString(tree, chain + ":v", "").value == "1");
    // Unclosed nesting: nothing is found, after one pass over the text.
    std::string open;
    for (int i = 0; i < depth; ++i) {
        open += "<a>";
    }
    readText(tree, open.data(), open.size());
    CHECK(tree.node(XmlTree::kRoot).firstChild == kXmlNone);
}

TEST_CASE("a leaf value turns each &lt; back into < and each &amp; into &, and nothing else") {
    struct Case {
        const char* text;
        const char* value;
    };
    const Case cases[] = {
        {"<r><v>a&lt;b&lt;</v></r>", "a<b<"},
        {"<r><v>&amp;lt; &lt &lt;&lt;</v></r>", "&lt; &lt <<"},
        {"<r><v>A &amp; B &gt; &amp</v></r>", "A & B &gt; &amp"},
        {"<r><v>A & B</v></r>", "A & B"},
    };
    for (const Case& c : cases) {
        CAPTURE(c.text);
        XmlTree tree;
        readText(tree, c.text, std::strlen(c.text));
        CHECK(getString(tree, "r:v", "-").value == c.value);
    }
    CHECK(written("<r><Name>Tom <Jr></Name></r>") == "<r>\n\t<Name>\n\t</Name>\n</r>\n");
}

// The scanner of the XML dialect and its two readers, which report elements to an XmlHandler.
#pragma once

#include <cstddef>
#include <string_view>

// Receives what a reader finds. The views point into the text being read and stay valid only
// as long as that text does. Attribute texts are raw and never interpreted.
class XmlHandler {
  public:
    virtual void startElement(std::string_view name, std::string_view attributes) = 0;
    virtual void leafElement(std::string_view name, std::string_view value,
                             std::string_view attributes) = 0;
    virtual void endElement(std::string_view name, std::string_view attributes) = 0;
    virtual ~XmlHandler() = default;
};

// Levels of containers the readers go into. The top level is level 0; a container found at
// this level is stepped over with everything it holds (leaves at this level are still
// reported), so a tree built from any text is at most this many nodes deep.
constexpr int kXmlMaxDepth = 32;

// One element found by the scanner. Positions index the scanned text.
struct XmlElement {
    size_t lt = 0; // the '<' and '>' of the opening tag
    size_t gt = 0;
    std::string_view name;
    std::string_view attributes; // empty when the tag has none
    bool selfClosing = false;    // '<name/>'
    bool markup = false;         // a declaration ('<?xml') or a comment ('<!--')
    size_t contentBegin = 0;     // content [contentBegin, contentEnd); only with a closing tag
    size_t contentEnd = 0;
    size_t next = 0; // where the search for the following element starts

    bool hasContent() const { return !selfClosing && !markup; }
};

// Finds the first element in range[pos, range.size()). Returns false when there is none: no
// '<', no '>' after it, or no matching closing tag inside the range. Work is linear in the
// part of the range it looks at.
bool findXmlElement(std::string_view range, size_t pos, XmlElement& element);

// Reads text level by level as findXmlElement sees it and reports every element found.
// Handles any text; each level takes a pass or two over its range, so work is at most linear
// in the text times kXmlMaxDepth.
void readXml(std::string_view text, XmlHandler& handler);

// Reads a text in one pass, reporting what readXml reports for it, when the text is plainly
// nested: every element with content is written exactly '<name>' ... '</name>' with a name free
// of ' ', '/' and '<', properly nested, no deeper than kXmlMaxDepth; other tags are only
// declarations, comments and self-closing tags, none holding a '<'. The database file is.
// Returns false at the first thing outside that form, possibly after reporting some events:
// the caller then discards them and uses readXml. Work is linear in the text.
bool readXmlNested(std::string_view text, XmlHandler& handler);

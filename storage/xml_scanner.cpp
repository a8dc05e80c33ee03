// The scanner of the XML dialect: finding elements by substring search, and the two readers.
#include "storage/xml_scanner.h"

#include <cstring>

namespace {

constexpr size_t kNone = std::string_view::npos;

struct TagParts {
    std::string_view name;
    std::string_view attributes;
    bool selfClosing = false;
    bool markup = false; // a declaration or a comment
};

bool startsWith(std::string_view text, std::string_view prefix) {
    return text.size() >= prefix.size() && text.compare(0, prefix.size(), prefix) == 0;
}

// The name and attribute text of the tag text[lt..gt] ('<' at lt, its first '>' at gt).
TagParts parseTag(std::string_view text, size_t lt, size_t gt) {
    TagParts tag;
    tag.selfClosing = gt - lt >= 2 && text[gt - 1] == '/';
    const size_t stretchEnd = tag.selfClosing ? gt - 1 : gt;
    const std::string_view stretch = text.substr(lt + 1, stretchEnd - (lt + 1));
    const size_t space = stretch.find(' ');
    tag.name = space == kNone ? stretch : stretch.substr(0, space);
    // '<a>', '<a >' and '<a/>' carry no attribute text.
    if (gt - lt + 1 > tag.name.size() + 3) {
        const size_t begin = lt + 1 + tag.name.size() + 1;
        tag.attributes = text.substr(begin, gt - begin);
    }
    tag.markup = startsWith(tag.name, "?xml") || startsWith(tag.name, "!--");
    return tag;
}

// Characters that end a name in the one-pass reader's common case.
bool isTagStop(char c) {
    return c == '>' || c == '<' || c == ' ' || c == '/';
}

// Names are short: a loop beats a call.
bool sameBytes(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (size_t i = 0; i < a.size(); ++i) {
        if (a[i] != b[i]) {
            return false;
        }
    }
    return true;
}

// True when text holds prefix + name + '>' at pos (the caller has checked the length).
bool tagAt(std::string_view text, size_t pos, std::string_view prefix, std::string_view name) {
    const char* p = text.data() + pos;
    return std::memcmp(p, prefix.data(), prefix.size()) == 0 &&
           std::memcmp(p + prefix.size(), name.data(), name.size()) == 0;
}

// First occurrence of the tag prefix + name + '>' lying wholly inside [from, to). The name holds
// no '>', so an occurrence ends at a '>' and starts after the '>' before it: each stretch
// between two '>' is compared at most once, which keeps the search linear.
size_t findTag(std::string_view text, size_t from, size_t to, std::string_view prefix,
               std::string_view name) {
    const size_t length = prefix.size() + name.size() + 1;
    size_t stretchBegin = from;
    while (stretchBegin < to) {
        const void* hit = std::memchr(text.data() + stretchBegin, '>', to - stretchBegin);
        if (hit == nullptr) {
            return kNone;
        }
        const size_t gt = static_cast<size_t>(static_cast<const char*>(hit) - text.data());
        if (gt + 1 - stretchBegin >= length && tagAt(text, gt + 1 - length, prefix, name)) {
            return gt + 1 - length;
        }
        stretchBegin = gt + 1;
    }
    return kNone;
}

// The closing tag of the element named name whose opening tag ends at gt, for a name without
// '<': such tags never overlap, so counting each '<name>' met before a '</name>' in one sweep
// gives what the search for the next closing and opening tags gives.
size_t findClosingTag(std::string_view text, size_t gt, std::string_view name) {
    const size_t openLength = name.size() + 2;
    const size_t closeLength = name.size() + 3;
    size_t depth = 1;
    size_t stretchBegin = gt;
    while (stretchBegin < text.size()) {
        const void* hit = std::memchr(text.data() + stretchBegin, '>', text.size() - stretchBegin);
        if (hit == nullptr) {
            return kNone;
        }
        const size_t end = static_cast<size_t>(static_cast<const char*>(hit) - text.data()) + 1;
        if (end - stretchBegin >= closeLength && tagAt(text, end - closeLength, "</", name)) {
            if (--depth == 0) {
                return end - closeLength;
            }
        } else if (end - stretchBegin >= openLength && tagAt(text, end - openLength, "<", name)) {
            ++depth;
        }
        stretchBegin = end;
    }
    return kNone;
}

size_t findChar(std::string_view text, size_t from, char c) {
    if (from >= text.size()) {
        return kNone;
    }
    const void* hit = std::memchr(text.data() + from, c, text.size() - from);
    return hit == nullptr ? kNone
                          : static_cast<size_t>(static_cast<const char*>(hit) - text.data());
}

void readLevel(std::string_view range, size_t pos, int level, XmlHandler& handler) {
    XmlElement element;
    while (findXmlElement(range, pos, element)) {
        pos = element.next;
        if (!element.hasContent()) {
            continue;
        }
        const std::string_view content =
            range.substr(element.contentBegin, element.contentEnd - element.contentBegin);
        if (content.find('<') == kNone) {
            if (!element.name.empty()) {
                handler.leafElement(element.name, content, element.attributes);
            }
            continue;
        }
        if (level >= kXmlMaxDepth) {
            continue;
        }
        // A container without a name reports nothing; what it holds goes to the enclosing node.
        if (!element.name.empty()) {
            handler.startElement(element.name, element.attributes);
        }
        readLevel(range.substr(0, element.contentEnd), element.contentBegin, level + 1, handler);
        if (!element.name.empty()) {
            handler.endElement(element.name, element.attributes);
        }
    }
}

} // namespace

bool findXmlElement(std::string_view range, size_t pos, XmlElement& element) {
    const size_t lt = findChar(range, pos, '<');
    if (lt == kNone) {
        return false;
    }
    const size_t gt = findChar(range, lt, '>');
    if (gt == kNone) {
        return false;
    }
    const TagParts tag = parseTag(range, lt, gt);
    element = XmlElement();
    element.lt = lt;
    element.gt = gt;
    element.name = tag.name;
    element.attributes = tag.attributes;
    element.selfClosing = tag.selfClosing;
    element.markup = tag.markup;
    if (!element.hasContent()) {
        element.next = gt + 1;
        return true;
    }
    size_t close = kNone;
    if (tag.name.find('<') == kNone) {
        close = findClosingTag(range, gt, tag.name);
    } else {
        close = findTag(range, gt, range.size(), "</", tag.name);
        // Each '<name>' met before the closing tag found so far needs one more closing tag.
        size_t open = close == kNone ? kNone : findTag(range, gt, close, "<", tag.name);
        while (open != kNone) {
            close = findTag(range, close + 1, range.size(), "</", tag.name);
            open = close == kNone ? kNone : findTag(range, open + 1, close, "<", tag.name);
        }
    }
    if (close == kNone) {
        return false;
    }
    element.contentBegin = gt + 1;
    element.contentEnd = close;
    const size_t closeLast = close + tag.name.size() + 2;
    const size_t nextLt = findChar(range, closeLast + 1, '<');
    element.next = nextLt == kNone ? closeLast : nextLt;
    return true;
}

void readXml(std::string_view text, XmlHandler& handler) {
    readLevel(text, 0, 0, handler);
}

bool readXmlNested(std::string_view text, XmlHandler& handler) {
    const char* s = text.data();
    const size_t n = text.size();
    std::string_view open[kXmlMaxDepth];
    int depth = 0;
    size_t i = 0;
    for (;;) {
        while (i < n && s[i] != '<') {
            ++i;
        }
        if (i >= n) {
            return depth == 0;
        }
        const size_t lt = i;
        // The common case in one sweep: '<name>' or '</name>', the name free of ' ', '/', '<'.
        const bool closing = lt + 1 < n && s[lt + 1] == '/';
        const size_t nameBegin = closing ? lt + 2 : lt + 1;
        size_t gt = nameBegin;
        while (gt < n && !isTagStop(s[gt])) {
            ++gt;
        }
        if (gt >= n || s[gt] != '>' || gt == nameBegin || s[nameBegin] == '?' ||
            s[nameBegin] == '!') {
            // Anything else is taken only when it reports nothing: declarations, comments and
            // self-closing tags.
            while (gt < n && s[gt] != '>' && s[gt] != '<') {
                ++gt;
            }
            if (gt >= n) {
                return depth == 0; // no '>' follows: the level ends here
            }
            if (s[gt] == '<') {
                return false;
            }
            const TagParts tag = parseTag(text, lt, gt);
            if (!tag.markup && !tag.selfClosing) {
                return false;
            }
            i = gt + 1;
            continue;
        }
        const std::string_view name(s + nameBegin, gt - nameBegin);
        i = gt + 1;
        if (closing) {
            if (depth == 0 || !sameBytes(open[depth - 1], name)) {
                return false;
            }
            --depth;
            handler.endElement(open[depth], {});
            continue;
        }
        // A leaf: the next tag is this element's own closing tag.
        size_t next = i;
        while (next < n && s[next] != '<') {
            ++next;
        }
        const size_t closeLength = name.size() + 3;
        if (n - next >= closeLength && s[next + 1] == '/' && s[next + closeLength - 1] == '>' &&
            sameBytes(std::string_view(s + next + 2, name.size()), name)) {
            handler.leafElement(name, text.substr(i, next - i), {});
            i = next + closeLength;
            continue;
        }
        if (depth == kXmlMaxDepth) {
            return false; // deeper containers are dropped, as readXml does
        }
        open[depth++] = name;
        handler.startElement(name, {});
        i = next;
    }
}

// Reading vCard files (2.1, 3.0, 4.0) into cards, and the entries their dates make.
#include "storage/vcard.h"

#include <cctype>

#include "engine/date_picture.h"
#include "storage/code_page.h"
#include "storage/file_input.h"

namespace {

// A name holds at most as many characters as a CSV cell.
constexpr size_t kMaxName = 1999;

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

std::string upper(std::string_view text) {
    std::string out(text);
    for (char& c : out) {
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    return out;
}

std::string_view trimmed(std::string_view text) {
    const size_t first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos) {
        return {};
    }
    return text.substr(first, text.find_last_not_of(" \t") + 1 - first);
}

// The number of the digits text[at, at + count), or -1 when one of them is no digit.
int numberAt(std::string_view text, size_t at, size_t count) {
    if (at + count > text.size()) {
        return -1;
    }
    int value = 0;
    for (size_t i = at; i < at + count; ++i) {
        if (!isDigit(text[i])) {
            return -1;
        }
        value = value * 10 + (text[i] - '0');
    }
    return value;
}

// The physical lines of a text, one at a time, with CR LF, LF or CR as line ends; a copy goes
// on from where the original is, without moving it.
class PhysicalLines {
  public:
    explicit PhysicalLines(std::string_view text) : text_(text) {}

    bool atEnd() const { return pos_ >= text_.size(); }
    // The next line, or the empty text at the end.
    std::string_view next() {
        const size_t start = pos_;
        size_t i = start;
        while (i < text_.size() && text_[i] != '\n' && text_[i] != '\r') {
            ++i;
        }
        const std::string_view line = text_.substr(start, i - start);
        if (i < text_.size()) {
            i += text_[i] == '\r' && i + 1 < text_.size() && text_[i + 1] == '\n' ? 2 : 1;
        }
        pos_ = i;
        return line;
    }
    // The line next() gives, without taking it.
    std::string_view peek() const { return PhysicalLines(*this).next(); }

  private:
    std::string_view text_;
    size_t pos_ = 0;
};

// The first position of c in text outside double quotes; npos when there is none.
size_t findOutsideQuotes(std::string_view text, char c, size_t from = 0) {
    bool quoted = false;
    for (size_t i = from; i < text.size(); ++i) {
        if (text[i] == '"') {
            quoted = !quoted;
        } else if (text[i] == c && !quoted) {
            return i;
        }
    }
    return std::string_view::npos;
}

// One content line: NAME (group dropped, upper case), its parameters and its raw value.
struct Property {
    std::string name;
    std::string encoding; // upper case; "QUOTED-PRINTABLE" for 2.1's bare parameter too
    std::string charset;  // upper case
    int omitYear = 0;     // X-APPLE-OMIT-YEAR
    std::string value;
};

// The head of a line that grows as folded lines are joined to it (its first colon outside
// quotes), found with each character looked at once.
class HeadEnd {
  public:
    // Whether the line's parameters say quoted-printable; false while it has no colon.
    bool isQuotedPrintable(const std::string& line) {
        for (; colon_ == std::string::npos && scanned_ < line.size(); ++scanned_) {
            if (line[scanned_] == '"') {
                quoted_ = !quoted_;
            } else if (line[scanned_] == ':' && !quoted_) {
                colon_ = scanned_;
                quotedPrintable_ =
                    upper(std::string_view(line).substr(0, colon_)).find("QUOTED-PRINTABLE") !=
                    std::string::npos;
            }
        }
        return quotedPrintable_;
    }

  private:
    size_t scanned_ = 0;
    size_t colon_ = std::string::npos;
    bool quoted_ = false;
    bool quotedPrintable_ = false;
};

bool isLine(std::string_view line, const char* name, const char* value) {
    const size_t colon = line.find(':');
    return colon != std::string_view::npos && upper(trimmed(line.substr(0, colon))) == name &&
           upper(trimmed(line.substr(colon + 1))) == value;
}

// Whether the card whose BEGIN line came just before the lines says it is of version 2.1 (its
// VERSION line may come anywhere before its END). The search stops at the next BEGIN too, so
// that every line is looked at a bounded number of times, however the cards nest or end.
bool isVersion21(PhysicalLines lines) {
    while (!lines.atEnd()) {
        const std::string_view line = lines.next();
        if (isLine(line, "END", "VCARD") || isLine(line, "BEGIN", "VCARD")) {
            return false;
        }
        if (isLine(line, "VERSION", "2.1")) {
            return true;
        }
    }
    return false;
}

// Joins quoted-printable soft line breaks (a quoted-printable value ending in "=" continues
// with the whole next line, its first space included) and folded lines (a line that begins
// with a space or tab continues the one before). Unfolding drops that first character, except
// in a card of version 2.1 outside quoted-printable values: 2.1 folds before white space that
// belongs to the value. The lines are made one at a time, so that a file of many short lines
// takes no more memory than its longest line.
class LogicalLines {
  public:
    explicit LogicalLines(std::string_view text) : lines_(text) {}

    // The next line that is not blank; false at the end.
    bool next(std::string& line) {
        while (!lines_.atEnd()) {
            const std::string_view first = lines_.next();
            if (isLine(first, "BEGIN", "VCARD")) {
                version21_ = isVersion21(lines_);
            }
            line.assign(first.data(), first.size());
            HeadEnd head;
            for (;;) {
                const bool quotedPrintable = head.isQuotedPrintable(line);
                const bool more = !lines_.atEnd();
                const std::string_view following = more ? lines_.peek() : std::string_view();
                if (more && !line.empty() && line.back() == '=' && quotedPrintable) {
                    line.pop_back();
                    line.append(lines_.next());
                } else if (more && !following.empty() &&
                           (following[0] == ' ' || following[0] == '\t')) {
                    const bool keepSpace = version21_ && !quotedPrintable;
                    line.append(lines_.next().substr(keepSpace ? 0 : 1));
                } else {
                    break;
                }
            }
            if (!trimmed(line).empty()) {
                return true;
            }
        }
        return false;
    }

  private:
    PhysicalLines lines_;
    bool version21_ = false;
};

Property parseProperty(std::string_view line) {
    Property p;
    const size_t colon = findOutsideQuotes(line, ':');
    const std::string_view head = line.substr(0, colon);
    p.value = colon == std::string_view::npos ? std::string() : std::string(line.substr(colon + 1));
    size_t at = 0;
    for (bool first = true; at <= head.size(); first = false) {
        size_t end = findOutsideQuotes(head, ';', at);
        if (end == std::string_view::npos) {
            end = head.size();
        }
        const std::string part = upper(trimmed(head.substr(at, end - at)));
        at = end + 1;
        if (first) {
            const size_t dot = part.rfind('.');
            p.name = dot == std::string::npos ? part : part.substr(dot + 1);
            continue;
        }
        const size_t equals = part.find('=');
        std::string key = equals == std::string::npos ? std::string() : part.substr(0, equals);
        std::string value = equals == std::string::npos ? part : part.substr(equals + 1);
        if (value.size() >= 2 && value.front() == '"' && value.back() == '"') {
            value = value.substr(1, value.size() - 2);
        }
        if (key == "ENCODING" || (key.empty() && value == "QUOTED-PRINTABLE")) {
            p.encoding = value;
        } else if (key == "CHARSET") {
            p.charset = value;
        } else if (key == "X-APPLE-OMIT-YEAR") {
            p.omitYear = value.size() == 4 ? numberAt(value, 0, 4) : 0;
        }
    }
    return p;
}

int hexValue(char c) {
    if (isDigit(c)) {
        return c - '0';
    }
    const char u = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return u >= 'A' && u <= 'F' ? u - 'A' + 10 : -1;
}

std::string decodeQuotedPrintable(std::string_view value) {
    std::string out;
    for (size_t i = 0; i < value.size(); ++i) {
        if (value[i] == '=' && i + 2 < value.size() && hexValue(value[i + 1]) >= 0 &&
            hexValue(value[i + 2]) >= 0) {
            out += static_cast<char>(hexValue(value[i + 1]) * 16 + hexValue(value[i + 2]));
            i += 2;
        } else {
            out += value[i];
        }
    }
    return out;
}

std::string toCp1252(std::string_view bytes, const std::string& charset) {
    if (charset == "UTF-8" || charset == "UTF8") {
        return utf8ToCp1252(bytes);
    }
    if (charset == "ISO-8859-1" || charset == "LATIN1" || charset == "ISO_8859-1") {
        return latin1ToCp1252(bytes);
    }
    if (charset == "WINDOWS-1252" || charset == "CP1252") {
        return std::string(bytes);
    }
    if (charset == "US-ASCII" || charset == "ASCII") {
        std::string out(bytes);
        for (char& c : out) {
            c = static_cast<unsigned char>(c) >= 0x80 ? '?' : c;
        }
        return out;
    }
    return unknownTextToCp1252(bytes);
}

// The value's bytes after its transfer encoding and character set.
std::string decodedValue(const Property& p) {
    const std::string bytes =
        p.encoding == "QUOTED-PRINTABLE" ? decodeQuotedPrintable(p.value) : p.value;
    return toCp1252(bytes, p.charset);
}

// The components of a structured value split at unescaped ";", each with its escapes undone;
// an unescaped "," (between several values of one component) becomes a space.
std::vector<std::string> components(std::string_view value) {
    std::vector<std::string> out(1);
    for (size_t i = 0; i < value.size(); ++i) {
        const char c = value[i];
        if (c == '\\' && i + 1 < value.size()) {
            const char next = value[++i];
            out.back() += next == 'n' || next == 'N' ? ' ' : next;
        } else if (c == ';') {
            out.emplace_back();
        } else {
            out.back() += c == ',' ? ' ' : c;
        }
    }
    return out;
}

// A text value with its escapes undone.
std::string textValue(std::string_view value) {
    std::string out;
    for (size_t i = 0; i < value.size(); ++i) {
        if (value[i] == '\\' && i + 1 < value.size()) {
            const char next = value[++i];
            out += next == 'n' || next == 'N' ? ' ' : next;
        } else {
            out += value[i];
        }
    }
    return out;
}

std::string nameOf(const std::string& formatted, const std::string& structured) {
    std::string name(trimmed(formatted));
    if (name.empty()) {
        const std::vector<std::string> parts = components(structured);
        const std::string family(parts.empty() ? std::string_view() : trimmed(parts[0]));
        const std::string given(parts.size() < 2 ? std::string_view() : trimmed(parts[1]));
        name = given.empty() || family.empty() ? given + family : given + " " + family;
    }
    return name.substr(0, kMaxName);
}

Entry entryOf(const std::string& name, const VCardDate& date, ReminderType type, const Date& now) {
    Entry entry = newEntry(now);
    entry.name = name;
    entry.type = static_cast<int32_t>(type);
    entry.day = date.day;
    entry.month = date.month;
    entry.year = date.yearUnknown ? now.year : date.year;
    entry.yearUnknown = date.yearUnknown;
    return entry;
}

} // namespace

VCardDate readVCardDate(std::string_view value, int omitYear) {
    std::string_view text = trimmed(value);
    const size_t time = text.find_first_of("Tt");
    text = trimmed(text.substr(0, time));
    int year = -1, month = -1, day = -1;
    bool yearUnknown = false;
    if (text.size() >= 2 && text[0] == '-' && text[1] == '-') {
        yearUnknown = true;
        month = numberAt(text, 2, 2);
        if (text.size() == 6) {
            day = numberAt(text, 4, 2);
        } else if (text.size() == 7 && text[4] == '-') {
            day = numberAt(text, 5, 2);
        }
    } else if (text.size() == 8) {
        year = numberAt(text, 0, 4);
        month = numberAt(text, 4, 2);
        day = numberAt(text, 6, 2);
    } else if (text.size() == 10 && text[4] == '-' && text[7] == '-') {
        year = numberAt(text, 0, 4);
        month = numberAt(text, 5, 2);
        day = numberAt(text, 8, 2);
    }
    VCardDate date;
    if (day < 1 || day > 31 || month < 1 || month > 12 || (!yearUnknown && year < 0) ||
        year > kLastPlatformYear) {
        return date;
    }
    if (!yearUnknown && (year < kFirstPlatformYear || (omitYear > 0 && year == omitYear))) {
        yearUnknown = true;
    }
    date.valid = true;
    date.day = static_cast<uint16_t>(day);
    date.month = static_cast<uint16_t>(month);
    date.year = yearUnknown ? 0 : static_cast<uint16_t>(year);
    date.yearUnknown = yearUnknown;
    return date;
}

namespace {

// The entries a card gives: one per date, one for a card without dates.
size_t entriesOf(const VCard& card) {
    const size_t dated = (card.birthday.valid ? 1 : 0) + (card.anniversary.valid ? 1 : 0);
    return dated > 0 ? dated : 1;
}

} // namespace

std::vector<VCard> readVCards(std::string_view bytes) {
    std::vector<VCard> cards;
    size_t entries = 0;
    int depth = 0;
    std::string formatted, structured;
    const std::string utf8 = hasUtf16ByteOrderMark(bytes) ? utf16ToUtf8(bytes) : std::string();
    const std::string_view text = utf8.empty() ? bytes : std::string_view(utf8);
    LogicalLines lines(withoutByteOrderMark(text));
    std::string line;
    while (lines.next(line)) {
        const Property p = parseProperty(line);
        const std::string value = upper(trimmed(p.value));
        if (p.name == "BEGIN" && value == "VCARD") {
            if (depth++ == 0) {
                // Each card gives at least one entry: a file of more cards than an import reads
                // is refused before they fill the memory.
                if (cards.size() >= kMaxImportEntries) {
                    return {};
                }
                cards.emplace_back();
                formatted.clear();
                structured.clear();
            }
            continue;
        }
        if (p.name == "END" && value == "VCARD" && depth > 0) {
            if (--depth == 0) {
                cards.back().name = nameOf(formatted, structured);
                entries += entriesOf(cards.back());
                if (entries > kMaxImportEntries) {
                    return {};
                }
            }
            continue;
        }
        if (depth != 1) {
            continue;
        }
        VCard& card = cards.back();
        if (p.name == "FN" && trimmed(formatted).empty()) {
            formatted = textValue(decodedValue(p));
        } else if (p.name == "N" && structured.empty()) {
            structured = decodedValue(p);
        } else if (p.name == "BDAY" && !card.birthday.valid) {
            card.birthday = readVCardDate(decodedValue(p), p.omitYear);
        } else if ((p.name == "ANNIVERSARY" || p.name == "X-ANNIVERSARY" ||
                    p.name == "X-MS-ANNIVERSARY" || p.name == "X-EVOLUTION-ANNIVERSARY") &&
                   !card.anniversary.valid) {
            card.anniversary = readVCardDate(decodedValue(p), p.omitYear);
        }
    }
    if (depth > 0) {
        cards.back().name = nameOf(formatted, structured); // a last card without its END
        if (entries + entriesOf(cards.back()) > kMaxImportEntries) {
            return {};
        }
    }
    return cards;
}

VCardImportCounts importVCards(const std::vector<VCard>& cards, const std::string& anniversaryWord,
                               const Date& now, ReminderList& list) {
    VCardImportCounts counts;
    for (const VCard& card : cards) {
        int64_t entries = 0;
        if (card.birthday.valid) {
            ++entries;
            counts.ignored +=
                addEntry(list, entryOf(card.name, card.birthday, ReminderType::Birthday, now)) ? 0
                                                                                               : 1;
        }
        if (card.anniversary.valid) {
            ++entries;
            const std::string name =
                card.name.empty() ? anniversaryWord : card.name + " " + anniversaryWord;
            counts.ignored += addEntry(list, entryOf(name.substr(0, kMaxName), card.anniversary,
                                                     ReminderType::Yearly, now))
                                  ? 0
                                  : 1;
        }
        counts.read += entries > 0 ? entries : 1;
        counts.undated += entries > 0 ? 0 : 1;
    }
    return counts;
}

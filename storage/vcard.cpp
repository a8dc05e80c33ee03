// Reading vCard files (2.1, 3.0, 4.0) into cards, and the entries their dates make.
#include "storage/vcard.h"

#include <cctype>

#include "engine/date_picture.h"
#include "storage/code_page.h"
#include "storage/file_input.h"
#include "storage/part_reader.h"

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

bool isBlank(char c) {
    return c == ' ' || c == '\t';
}

std::string_view trimmed(std::string_view text) {
    size_t first = 0;
    size_t end = text.size();
    while (first < end && isBlank(text[first])) {
        ++first;
    }
    while (end > first && isBlank(text[end - 1])) {
        --end;
    }
    return text.substr(first, end - first);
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

// Of a line's parameters and of its value at most this many bytes are kept; the rest is read
// and dropped. A name of kMaxName characters takes far fewer, however its value is encoded.
constexpr size_t kMaxKeptBytes = size_t{64} << 10;

// The property name of a line's head (the part before its first colon outside quotes): its
// first part, group dropped, upper case.
std::string propertyName(std::string_view head) {
    const size_t end = findOutsideQuotes(head, ';');
    const std::string part = upper(trimmed(head.substr(0, end)));
    const size_t dot = part.rfind('.');
    return dot == std::string::npos ? part : part.substr(dot + 1);
}

// Whether the reader looks at the value of a property of this name; the values of the others
// (PHOTO, NOTE, ...) are dropped as they are read.
bool isAnniversaryName(const std::string& name) {
    return name == "ANNIVERSARY" || name == "X-ANNIVERSARY" || name == "X-MS-ANNIVERSARY" ||
           name == "X-EVOLUTION-ANNIVERSARY";
}

bool valueIsRead(const std::string& name) {
    return name == "BEGIN" || name == "END" || name == "FN" || name == "N" || name == "BDAY" ||
           isAnniversaryName(name);
}

// A line as folded lines are joined to it: its head up to the first colon outside quotes and
// its value after it, each of them its first kMaxKeptBytes, and what the joining needs to know
// of the whole line (whether the head says quoted-printable, how many "=" end it).
class ContentLine {
  public:
    void add(std::string_view text) {
        size_t at = 0;
        while (!colon_ && at < text.size()) {
            add(text[at++]);
        }
        const std::string_view value = text.substr(at);
        if (value.empty()) {
            return;
        }
        for (size_t i = 0; i < value.size() && !filled_; ++i) {
            filled_ = !isBlank(value[i]);
        }
        const size_t other = value.find_last_not_of('=');
        equalsAtEnd_ = other == std::string_view::npos ? equalsAtEnd_ + value.size()
                                                       : value.size() - 1 - other;
        valueLength_ += value.size();
        if (value_.size() < keptValue_) {
            value_.append(value.substr(0, keptValue_ - value_.size()));
        }
    }
    void add(char c) {
        filled_ = filled_ || !isBlank(c);
        equalsAtEnd_ = c == '=' ? equalsAtEnd_ + 1 : 0;
        if (colon_) {
            ++valueLength_;
            if (value_.size() < keptValue_) {
                value_ += c;
            }
            return;
        }
        if (c == '"') {
            quoted_ = !quoted_;
        } else if (c == ':' && !quoted_) {
            colon_ = true;
            keptValue_ = valueIsRead(propertyName(head_)) ? kMaxKeptBytes : 0;
            return;
        }
        if (head_.size() < kMaxKeptBytes) {
            head_ += c;
        }
        // "QUOTED-PRINTABLE" anywhere in the head, in any case (no start of the word recurs
        // inside it, so a mismatch starts the match anew at this character).
        static const char kWord[] = "QUOTED-PRINTABLE";
        const char u = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        matched_ = u == kWord[matched_] ? matched_ + 1 : u == kWord[0] ? 1 : 0;
        if (matched_ == sizeof kWord - 1) {
            quotedPrintableWord_ = true;
            matched_ = 0;
        }
    }
    // Whether the line's parameters say quoted-printable; false while it has no colon.
    bool isQuotedPrintable() const { return colon_ && quotedPrintableWord_; }
    bool endsInEquals() const { return equalsAtEnd_ > 0; }
    // Drops the "=" that ends the line (a soft line break; the line has its colon).
    void dropEquals() {
        --equalsAtEnd_;
        --valueLength_;
        if (value_.size() > valueLength_) {
            value_.pop_back();
        }
    }
    // Whether the line holds a character other than space and tab.
    bool filled() const { return filled_; }

    Property property() const;

  private:
    std::string head_;
    std::string value_;
    bool colon_ = false;
    bool quoted_ = false;
    size_t keptValue_ = 0;
    size_t valueLength_ = 0;
    size_t equalsAtEnd_ = 0;
    size_t matched_ = 0;
    bool quotedPrintableWord_ = false;
    bool filled_ = false;
};

// Whether text in upper case is upperText.
bool sameUpper(std::string_view text, std::string_view upperText) {
    if (text.size() != upperText.size()) {
        return false;
    }
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if ((c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c) != upperText[i]) {
            return false;
        }
    }
    return true;
}

// A physical line matched against "NAME:VALUE" (its first colon; spaces and tabs around both,
// any case), holding only its first characters with every run of spaces and tabs made one
// space: none of the lines looked for is longer.
class LineShape {
  public:
    void take(std::string_view part) {
        for (size_t i = 0; i < part.size() && !tooLong_; ++i) {
            const char c = part[i];
            const bool blank = isBlank(c);
            if (blank && lastBlank_) {
                continue;
            }
            lastBlank_ = blank;
            if (shape_.size() < kKept) {
                shape_ += blank ? ' ' : c;
            } else {
                tooLong_ = true;
            }
        }
    }
    void clear() {
        shape_.clear();
        lastBlank_ = false;
        tooLong_ = false;
    }
    bool is(std::string_view name, std::string_view value) const {
        if (tooLong_) {
            return false;
        }
        const std::string_view line = shape_;
        const size_t colon = line.find(':');
        return colon != std::string_view::npos && sameUpper(trimmed(line.substr(0, colon)), name) &&
               sameUpper(trimmed(line.substr(colon + 1)), value);
    }

  private:
    static constexpr size_t kKept = 32;
    std::string shape_;
    bool lastBlank_ = false;
    bool tooLong_ = false;
};

// Reads the rest of a physical line (CR LF, LF or CR end it), its characters to take as
// pieces of text.
template <typename Take> void readPhysicalLine(PartText& text, Take take) {
    for (std::string_view rest = text.rest(); !rest.empty(); rest = text.rest()) {
        size_t end = 0;
        while (end < rest.size() && rest[end] != '\r' && rest[end] != '\n') {
            ++end;
        }
        if (end == rest.size()) {
            take(rest);
            text.advance(rest.size());
            continue;
        }
        if (end > 0) {
            take(rest.substr(0, end));
        }
        text.advance(end + 1);
        if (rest[end] == '\r' && text.peek() == '\n') {
            text.get();
        }
        return;
    }
}

// For each physical line "BEGIN:VCARD" in order, whether the card it begins says it is of
// version 2.1: its VERSION line may come anywhere before its END. The search of one card stops
// at the next BEGIN too, so that a first pass over the lines answers for all of them.
std::vector<bool> versions21(PartText& text) {
    std::vector<bool> versions;
    bool open = false; // the last BEGIN line still waits for its answer
    LineShape shape;
    while (text.peek() != -1) {
        shape.clear();
        readPhysicalLine(text, [&shape](std::string_view piece) { shape.take(piece); });
        const bool begin = shape.is("BEGIN", "VCARD");
        if (begin || shape.is("END", "VCARD")) {
            open = false;
        } else if (open && shape.is("VERSION", "2.1")) {
            versions.back() = true;
            open = false;
        }
        if (begin) {
            versions.push_back(false);
            open = true;
        }
    }
    return versions;
}

// Joins quoted-printable soft line breaks (a quoted-printable value ending in "=" continues
// with the whole next line, its first space included) and folded lines (a line that begins
// with a space or tab continues the one before). Unfolding drops that first character, except
// in a card of version 2.1 outside quoted-printable values: 2.1 folds before white space that
// belongs to the value. The lines are made one at a time and cut as they are read, so that
// what is held is bounded however long a line or a file is.
class LogicalLines {
  public:
    LogicalLines(PartText& text, const std::vector<bool>& versions21)
        : text_(text), versions21_(versions21) {}

    // The next line that is not blank; false at the end.
    bool next(ContentLine& line) {
        while (text_.peek() != -1) {
            line = ContentLine();
            if (readPhysical(line, false)) {
                version21_ = versions21_[begins_ - 1];
            }
            for (;;) {
                const bool quotedPrintable = line.isQuotedPrintable();
                const int following = text_.peek();
                const bool more = following != -1;
                if (more && line.endsInEquals() && quotedPrintable) {
                    line.dropEquals();
                    readPhysical(line, false);
                } else if (more && (following == ' ' || following == '\t')) {
                    const bool keepSpace = version21_ && !quotedPrintable;
                    readPhysical(line, !keepSpace);
                } else {
                    break;
                }
            }
            if (line.filled()) {
                return true;
            }
        }
        return false;
    }

  private:
    // Adds the next physical line to line (without its first character when dropFirst); true
    // when it is a BEGIN line.
    bool readPhysical(ContentLine& line, bool dropFirst) {
        shape_.clear();
        bool first = true;
        readPhysicalLine(text_, [&](std::string_view piece) {
            shape_.take(piece);
            line.add(first && dropFirst ? piece.substr(1) : piece);
            first = false;
        });
        const bool begin = shape_.is("BEGIN", "VCARD") && begins_ < versions21_.size();
        begins_ += begin ? 1 : 0;
        return begin;
    }

    PartText& text_;
    const std::vector<bool>& versions21_;
    size_t begins_ = 0; // the BEGIN lines read
    LineShape shape_;
    bool version21_ = false;
};

Property ContentLine::property() const {
    Property p;
    const std::string_view head = head_;
    p.value = colon_ ? value_ : std::string();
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

// The cards the lines give.
std::vector<VCard> readCards(LogicalLines& lines) {
    std::vector<VCard> cards;
    size_t entries = 0;
    int depth = 0;
    std::string formatted, structured;
    ContentLine line;
    while (lines.next(line)) {
        const Property p = line.property();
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
        } else if (isAnniversaryName(p.name) && !card.anniversary.valid) {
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

// The cards of the source; false when it could not be read.
bool readVCardSource(ByteSource& source, size_t partSize, std::vector<VCard>& cards) {
    cards.clear();
    // The decoding and the byte-order mark to drop, from the first bytes.
    char start[4];
    size_t got = 0;
    if (!source.restart()) {
        return false;
    }
    while (got < sizeof start) {
        const size_t n = source.read(start + got, sizeof start - got);
        if (n == 0) {
            break;
        }
        got += n;
    }
    const std::string_view first(start, got);
    PartText::Decoding decoding = PartText::Decoding::None;
    size_t skip = withoutByteOrderMark(first).size() == first.size() ? 0 : 3;
    if (hasUtf16ByteOrderMark(first)) {
        // The text after the mark may begin with the mark again, as UTF-8's is dropped.
        decoding =
            first[0] == '\xFE' ? PartText::Decoding::Utf16Big : PartText::Decoding::Utf16Little;
        skip = first.size() == 4 && first.substr(2) == first.substr(0, 2) ? 4 : 2;
    }
    std::vector<bool> versions;
    {
        PartText text(source, decoding, skip, false, partSize);
        versions = versions21(text);
        if (text.failed()) {
            return false;
        }
    }
    PartText text(source, decoding, skip, false, partSize);
    LogicalLines lines(text, versions);
    cards = readCards(lines);
    if (text.failed()) {
        cards.clear();
        return false;
    }
    return true;
}

} // namespace

std::vector<VCard> readVCards(std::string_view bytes, size_t partSize) {
    MemoryBytes source(bytes);
    std::vector<VCard> cards;
    readVCardSource(source, partSize, cards);
    return cards;
}

bool readVCardFile(const std::string& path, std::vector<VCard>& cards, size_t partSize) {
    FileBytes source(path);
    return readVCardSource(source, partSize, cards);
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

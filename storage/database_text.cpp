// Database file text: the fast writer of the fixed layout, the reader of that layout, and
// the merge of stored entries into the list.
#include "storage/database_text.h"

#include <algorithm>
#include <charconv>
#include <cstring>

#include "engine/reminder_list.h"
#include "storage/number_text.h"
#include "storage/xml_tree.h"

namespace {

template <typename T> void appendNumber(std::string& out, T value) {
    char digits[24];
    const auto result = std::to_chars(digits, digits + sizeof digits, value);
    out.append(digits, static_cast<size_t>(result.ptr - digits));
}

template <size_t N> void appendLiteral(std::string& out, const char (&text)[N]) {
    out.append(text, N - 1);
}

template <size_t N, size_t M, typename T>
void appendLeaf(std::string& out, const char (&open)[N], T value, const char (&close)[M]) {
    appendLiteral(out, open);
    appendNumber(out, value);
    appendLiteral(out, close);
}

// A value as the XML writer writes it.
void appendEscaped(std::string& out, const std::string& value) {
    if (value.find_first_of("<&") == std::string::npos) {
        out += value;
        return;
    }
    appendXmlValue(out, value);
}

// The XML reader's reading of such a value.
void assignUnescaped(std::string& out, std::string_view value) {
    if (xmlValueHasEscapes(value)) {
        out = xmlValueOf(value);
    } else {
        out.assign(value.data(), value.size());
    }
}

} // namespace

void appendDatabaseHead(std::string& out, int32_t count) {
    appendLiteral(out, "<Dates>\n");
    appendLeaf(out, "\t<Entries>", count, "</Entries>\n");
}

namespace {

// Writing into a block on the stack: literals and numbers one after the other.
class Block {
  public:
    template <size_t N> void put(const char (&text)[N]) {
        std::memcpy(end_, text, N - 1);
        end_ += N - 1;
    }
    void put(std::string_view text) {
        std::memcpy(end_, text.data(), text.size());
        end_ += text.size();
    }
    template <typename T> void number(T value) { end_ = std::to_chars(end_, end_ + 24, value).ptr; }
    void flushTo(std::string& out) {
        out.append(data_, static_cast<size_t>(end_ - data_));
        end_ = data_;
    }

    // Room for every part of an entry but its name: the literals and twelve numbers.
    static constexpr size_t kFixedRoom = 640;
    static constexpr size_t kInlineName = 256;

  private:
    char data_[kFixedRoom + kInlineName];
    char* end_ = data_;
};

} // namespace

void appendEntryText(std::string& out, const Entry& e, uint32_t number) {
    Block b;
    b.put("\t<Entry");
    b.number(number);
    b.put(">\n\t\t<Name>");
    if (e.name.size() <= Block::kInlineName && e.name.find_first_of("<&") == std::string::npos) {
        b.put(e.name);
    } else {
        b.flushTo(out);
        appendEscaped(out, e.name);
    }
    b.put("</Name>\n\t\t<Type>");
    b.number(e.type);
    b.put("</Type>\n\t\t<Date>\n\t\t\t<Day>");
    b.number(e.day);
    b.put("</Day>\n\t\t\t<Month>");
    b.number(e.month);
    b.put("</Month>\n\t\t\t<Year>");
    b.number(e.year);
    b.put("</Year>\n\t\t\t<YearUnknown>");
    b.number(e.yearUnknown ? 1 : 0);
    b.put("</YearUnknown>\n\t\t</Date>\n\t\t<LocalAnchor>\n\t\t\t<Enable>");
    b.number(e.localAnchorEnable ? 1 : 0);
    b.put("</Enable>\n\t\t\t<Days>");
    b.number(e.localAnchorDays);
    b.put("</Days>\n\t\t</LocalAnchor>\n\t\t<Timebase>\n\t\t\t<Mail>");
    b.number(e.timebaseMail);
    b.put("</Mail>\n\t\t\t<Anchor>\n\t\t\t\t<Day>");
    b.number(e.timebaseAnchor.day);
    b.put("</Day>\n\t\t\t\t<Month>");
    b.number(e.timebaseAnchor.month);
    b.put("</Month>\n\t\t\t\t<Year>");
    b.number(e.timebaseAnchor.year);
    b.put("</Year>\n\t\t\t</Anchor>\n\t\t</Timebase>\n\t</Entry");
    b.number(number);
    b.put(">\n");
    b.flushTo(out);
}

namespace {

template <typename T> uint64_t digits(T value) {
    char buffer[24];
    return static_cast<uint64_t>(std::to_chars(buffer, buffer + sizeof buffer, value).ptr - buffer);
}

// The literals of an entry's text: one with an empty name and every number 0, less its 13
// one-digit numbers (the entry number twice and the eleven fields).
uint64_t entryLiteralBytes() {
    static const uint64_t bytes = [] {
        Entry zero;
        zero.name.clear();
        zero.type = 0;
        zero.day = zero.month = zero.year = 0;
        zero.yearUnknown = zero.localAnchorEnable = false;
        zero.localAnchorDays = 0;
        zero.timebaseMail = 0;
        zero.timebaseAnchor.day = zero.timebaseAnchor.month = zero.timebaseAnchor.year = 0;
        std::string text;
        appendEntryText(text, zero, 0);
        return static_cast<uint64_t>(text.size()) - 13;
    }();
    return bytes;
}

} // namespace

uint64_t entryTextBytes(const Entry& e, uint32_t number) {
    const uint64_t lessThan = static_cast<uint64_t>(std::count(e.name.begin(), e.name.end(), '<'));
    return entryLiteralBytes() + 2 * digits(number) + e.name.size() + 3 * lessThan +
           digits(e.type) + digits(e.day) + digits(e.month) + digits(e.year) + 2 +
           digits(e.localAnchorDays) + digits(e.timebaseMail) + digits(e.timebaseAnchor.day) +
           digits(e.timebaseAnchor.month) + digits(e.timebaseAnchor.year);
}

uint64_t databaseTextBytes(const std::vector<Entry>& entries) {
    std::string head;
    appendDatabaseHead(head, static_cast<int32_t>(entries.size()));
    uint64_t bytes = head.size() + std::strlen(kDatabaseTail);
    uint32_t number = 0;
    for (const Entry& e : entries) {
        bytes += entryTextBytes(e, number++);
    }
    return bytes;
}

void applyStoredEntry(const StoredEntry& s, Entry& e) {
    using F = StoredEntry;
    if (s.has(F::kName)) {
        assignUnescaped(e.name, s.value[F::kName]);
    }
    if (s.has(F::kType) && parseInt32(s.value[F::kType], e.type)) {
        e.type = storedTypeCode(e.type);
    }
    const auto u16 = [&](F::Field f, uint16_t& field) {
        return s.has(f) && parseUInt16(s.value[f], field);
    };
    u16(F::kDay, e.day);
    u16(F::kMonth, e.month);
    u16(F::kYear, e.year);
    if (s.has(F::kYearUnknown)) {
        parseBool(s.value[F::kYearUnknown], e.yearUnknown);
    }
    if (s.has(F::kAnchorEnable)) {
        parseBool(s.value[F::kAnchorEnable], e.localAnchorEnable);
    }
    if (s.has(F::kAnchorDays)) {
        parseInt16(s.value[F::kAnchorDays], e.localAnchorDays);
    }
    u16(F::kMail, e.timebaseMail);
    if (u16(F::kAnchorDay, e.timebaseAnchor.day) && u16(F::kAnchorMonth, e.timebaseAnchor.month) &&
        u16(F::kAnchorYear, e.timebaseAnchor.year)) {
        e.timebaseAnchor.hour = 18;
    }
}

namespace {

// Walks the text through the fixed layout; any difference ends the walk.
class LayoutMatcher {
  public:
    explicit LayoutMatcher(std::string_view text, size_t pos = 0) : text_(text), pos_(pos) {}

    bool good() const { return good_; }
    size_t pos() const { return pos_; }
    // The walk stopped because the text ended, not at a difference.
    bool ranShort() const { return short_; }

    // A literal of known length: the comparison is compiled inline.
    template <size_t N> bool literal(const char (&s)[N]) {
        if (good_ && text_.size() - pos_ >= N - 1 &&
            std::memcmp(text_.data() + pos_, s, N - 1) == 0) {
            pos_ += N - 1;
            return true;
        }
        return literal(std::string_view(s, N - 1));
    }
    bool literal(std::string_view s) {
        if (!good_) {
            return false;
        }
        if (text_.size() - pos_ >= s.size() &&
            std::memcmp(text_.data() + pos_, s.data(), s.size()) == 0) {
            pos_ += s.size();
            return true;
        }
        short_ = text_.size() - pos_ < s.size();
        good_ = false;
        return false;
    }
    bool startsWith(std::string_view s) const {
        return good_ && text_.size() - pos_ >= s.size() &&
               std::memcmp(text_.data() + pos_, s.data(), s.size()) == 0;
    }

    // A leaf: open tag, a value without "<", close tag.
    template <size_t N, size_t M>
    void leaf(const char (&open)[N], const char (&close)[M], StoredEntry& stored,
              StoredEntry::Field f) {
        if (!literal(open)) {
            return;
        }
        // Values are mostly a few characters: looked at directly, then searched.
        size_t end = pos_;
        const size_t near = std::min(text_.size(), pos_ + 32);
        while (end < near && text_[end] != '<') {
            ++end;
        }
        if (end == near) {
            const void* lt = std::memchr(text_.data() + end, '<', text_.size() - end);
            if (lt == nullptr) {
                short_ = true;
                good_ = false;
                return;
            }
            end = static_cast<size_t>(static_cast<const char*>(lt) - text_.data());
        }
        stored.set(f, text_.substr(pos_, end - pos_));
        pos_ = end;
        literal(close);
    }

    // Nothing but markup-free text is left.
    bool restIsPlain() const {
        return good_ && std::memchr(text_.data() + pos_, '<', text_.size() - pos_) == nullptr;
    }

  private:
    std::string_view text_;
    size_t pos_ = 0;
    bool good_ = true;
    bool short_ = false;
};

std::string_view numberText(char (&buffer)[16], uint32_t n) {
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, n);
    return std::string_view(buffer, static_cast<size_t>(result.ptr - buffer));
}

} // namespace

namespace {

void walkHead(LayoutMatcher& m, int32_t& count) {
    StoredEntry head; // only its first slot is used, for the count's text
    m.literal("<Dates>\n");
    m.leaf("\t<Entries>", "</Entries>\n", head, StoredEntry::kName);
    count = 0;
    if (m.good()) {
        parseInt32(head.value[StoredEntry::kName], count);
    }
}

// One entry node; n is its number's text.
void walkEntry(LayoutMatcher& m, std::string_view n, StoredEntry& s) {
    using F = StoredEntry;
    m.literal("\t<Entry");
    m.literal(n);
    m.literal(">\n");
    m.leaf("\t\t<Name>", "</Name>\n", s, F::kName);
    m.leaf("\t\t<Type>", "</Type>\n", s, F::kType);
    m.literal("\t\t<Date>\n");
    m.leaf("\t\t\t<Day>", "</Day>\n", s, F::kDay);
    m.leaf("\t\t\t<Month>", "</Month>\n", s, F::kMonth);
    m.leaf("\t\t\t<Year>", "</Year>\n", s, F::kYear);
    m.leaf("\t\t\t<YearUnknown>", "</YearUnknown>\n", s, F::kYearUnknown);
    m.literal("\t\t</Date>\n\t\t<LocalAnchor>\n");
    m.leaf("\t\t\t<Enable>", "</Enable>\n", s, F::kAnchorEnable);
    m.leaf("\t\t\t<Days>", "</Days>\n", s, F::kAnchorDays);
    m.literal("\t\t</LocalAnchor>\n\t\t<Timebase>\n");
    m.leaf("\t\t\t<Mail>", "</Mail>\n", s, F::kMail);
    m.literal("\t\t\t<Anchor>\n");
    m.leaf("\t\t\t\t<Day>", "</Day>\n", s, F::kAnchorDay);
    m.leaf("\t\t\t\t<Month>", "</Month>\n", s, F::kAnchorMonth);
    m.leaf("\t\t\t\t<Year>", "</Year>\n", s, F::kAnchorYear);
    m.literal("\t\t\t</Anchor>\n\t\t</Timebase>\n\t</Entry");
    m.literal(n);
    m.literal(">\n");
}

// One walk through the fixed layout, with onEntry for each entry node; false at the first
// difference (entries before it have been reported).
template <typename OnEntry>
bool walkCanonical(std::string_view text, int32_t& count, size_t& entries, OnEntry onEntry) {
    LayoutMatcher m(text);
    walkHead(m, count);
    if (!m.good()) {
        return false;
    }
    entries = 0;
    char digits[16];
    for (uint32_t number = 0; m.good() && !m.startsWith("</Dates>"); ++number) {
        StoredEntry s;
        walkEntry(m, numberText(digits, number), s);
        if (m.good()) {
            ++entries;
            onEntry(s);
        }
    }
    return m.literal("</Dates>") && m.restIsPlain();
}

} // namespace

CanonicalPieces::Step CanonicalPieces::next(std::string_view text, size_t& pos, bool last,
                                            StoredEntry& stored) {
    if (done_) {
        // After the root's closing tag only markup-free text may follow, to the very end.
        if (std::memchr(text.data() + pos, '<', text.size() - pos) != nullptr) {
            return kOff;
        }
        pos = text.size();
        return kEnd;
    }
    LayoutMatcher m(text, pos);
    if (!headRead_) {
        walkHead(m, count_);
        if (!m.good()) {
            return m.ranShort() && !last ? kMore : kOff;
        }
        headRead_ = true;
        pos = m.pos();
    }
    if (m.startsWith("</Dates>")) {
        done_ = true;
        pos = m.pos() + sizeof "</Dates>" - 1;
        return next(text, pos, last, stored);
    }
    if (text.size() - m.pos() < sizeof "</Dates>" - 1 && !last) {
        return kMore; // too short to tell the root's end from an entry
    }
    char digits[16];
    stored = StoredEntry();
    walkEntry(m, numberText(digits, number_), stored);
    if (!m.good()) {
        return m.ranShort() && !last ? kMore : kOff;
    }
    ++number_;
    pos = m.pos();
    return kEntry;
}

bool isCanonicalDatabase(std::string_view text, int32_t& count, size_t& entries) {
    return walkCanonical(text, count, entries, [](const StoredEntry&) {});
}

void readCanonicalDatabase(std::string_view text,
                           const std::function<void(const StoredEntry&)>& onEntry) {
    int32_t count = 0;
    size_t entries = 0;
    walkCanonical(text, count, entries, onEntry);
}

DatabaseEntryMerger::DatabaseEntryMerger(ReminderList& list)
    : list_(list), today_(TodayWindow::of(list.environment())) {}

void DatabaseEntryMerger::add(const Entry& entry) {
    add(Entry(entry));
}

void DatabaseEntryMerger::add(Entry&& entry) {
    ++read_;
    keepDateValid(entry);
    if (!list_.addEntry(std::move(entry), today_)) {
        ++ignored_;
    }
}

DatabaseReadResult DatabaseEntryMerger::finish() const {
    DatabaseReadResult result;
    result.announced = read_;
    result.count = count_;
    result.ignored = ignored_;
    result.complete = complete_;
    return result;
}

DatabaseReadResult addDatabaseEntries(ReminderList& list, std::string_view text) {
    // The fixed layout is read in one pass, adding as it goes; a text that turns out to be
    // off the layout is taken back out and read again by the general reader.
    const size_t before = list.size();
    {
        DatabaseEntryMerger merger(list);
        int32_t count = 0;
        size_t entries = 0;
        int32_t number = 0;
        bool counted = false;
        const bool canonical = walkCanonical(text, count, entries, [&](const StoredEntry& stored) {
            if (!counted) {
                counted = true;
                // An entry takes well over 300 bytes of text.
                const size_t expected =
                    std::min(text.size() / 300 + 1, size_t(count > 0 ? count : 0));
                list.reserve(before + expected);
            }
            if (number < count) {
                Entry e = merger.freshEntry();
                applyStoredEntry(stored, e);
                merger.add(std::move(e));
                ++number;
            }
        });
        if (canonical) {
            merger.setCount(count);
            merger.setComplete(true);
            return merger.finish();
        }
    }
    if (list.size() != before) {
        std::vector<Entry>& all = list.mutableEntries();
        all.erase(all.begin() + static_cast<std::ptrdiff_t>(before), all.end());
    }
    DatabaseEntryMerger merger(list);
    readDatabaseTree(text, merger);
    return merger.finish();
}

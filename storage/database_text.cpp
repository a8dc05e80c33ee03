// Database file text: the fast writer of the fixed layout, the reader of that layout, and
// the merge of stored entries into the list.
#include "storage/database_text.h"

#include <algorithm>
#include <charconv>
#include <cstring>

#include "engine/reminder_list.h"
#include "storage/number_text.h"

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

// A value with each "<" written as "&lt;", the XML writer's one escape.
void appendEscaped(std::string& out, const std::string& value) {
    size_t from = 0;
    for (size_t lt = value.find('<'); lt != std::string::npos; lt = value.find('<', from)) {
        out.append(value, from, lt - from);
        appendLiteral(out, "&lt;");
        from = lt + 1;
    }
    out.append(value, from, std::string::npos);
}

// The XML reader's reading of such a value.
void assignUnescaped(std::string& out, std::string_view value) {
    out.clear();
    size_t from = 0;
    for (size_t at = value.find("&lt;"); at != std::string_view::npos;
         at = value.find("&lt;", from)) {
        out.append(value.data() + from, at - from);
        out += '<';
        from = at + 4;
    }
    out.append(value.data() + from, value.size() - from);
}

} // namespace

void appendDatabaseHead(std::string& out, int32_t count) {
    appendLiteral(out, "<Dates>\n");
    appendLeaf(out, "\t<Entries>", count, "</Entries>\n");
}

void appendEntryText(std::string& out, const Entry& e, uint32_t number) {
    appendLeaf(out, "\t<Entry", number, ">\n");
    appendLiteral(out, "\t\t<Name>");
    appendEscaped(out, e.name);
    appendLiteral(out, "</Name>\n");
    appendLeaf(out, "\t\t<Type>", e.type, "</Type>\n");
    appendLiteral(out, "\t\t<Date>\n");
    appendLeaf(out, "\t\t\t<Day>", e.day, "</Day>\n");
    appendLeaf(out, "\t\t\t<Month>", e.month, "</Month>\n");
    appendLeaf(out, "\t\t\t<Year>", e.year, "</Year>\n");
    appendLeaf(out, "\t\t\t<YearUnknown>", e.yearUnknown ? 1 : 0, "</YearUnknown>\n");
    appendLiteral(out, "\t\t</Date>\n\t\t<LocalAnchor>\n");
    appendLeaf(out, "\t\t\t<Enable>", e.localAnchorEnable ? 1 : 0, "</Enable>\n");
    appendLeaf(out, "\t\t\t<Days>", e.localAnchorDays, "</Days>\n");
    appendLiteral(out, "\t\t</LocalAnchor>\n\t\t<Timebase>\n");
    appendLeaf(out, "\t\t\t<Mail>", e.timebaseMail, "</Mail>\n");
    appendLiteral(out, "\t\t\t<Anchor>\n");
    appendLeaf(out, "\t\t\t\t<Day>", e.timebaseAnchor.day, "</Day>\n");
    appendLeaf(out, "\t\t\t\t<Month>", e.timebaseAnchor.month, "</Month>\n");
    appendLeaf(out, "\t\t\t\t<Year>", e.timebaseAnchor.year, "</Year>\n");
    appendLiteral(out, "\t\t\t</Anchor>\n\t\t</Timebase>\n");
    appendLeaf(out, "\t</Entry", number, ">\n");
}

void applyStoredEntry(const StoredEntry& s, Entry& e) {
    using F = StoredEntry;
    if (s.has(F::kName)) {
        assignUnescaped(e.name, s.value[F::kName]);
    }
    if (s.has(F::kType) && parseInt32(s.value[F::kType], e.type) &&
        e.type > kHighestReminderType) {
        e.type = kHighestReminderType;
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
    explicit LayoutMatcher(std::string_view text) : text_(text) {}

    bool good() const { return good_; }

    template <size_t N> bool literal(const char (&s)[N]) { return literal(std::string_view(s, N - 1)); }
    bool literal(std::string_view s) {
        if (good_ && text_.size() - pos_ >= s.size() &&
            std::memcmp(text_.data() + pos_, s.data(), s.size()) == 0) {
            pos_ += s.size();
            return true;
        }
        good_ = false;
        return false;
    }
    bool startsWith(std::string_view s) const {
        return good_ && text_.size() - pos_ >= s.size() &&
               std::memcmp(text_.data() + pos_, s.data(), s.size()) == 0;
    }

    // A leaf: open tag, a value without "<", close tag.
    template <size_t N, size_t M>
    void leaf(const char (&open)[N], const char (&close)[M], StoredEntry& stored, StoredEntry::Field f) {
        if (!literal(open)) {
            return;
        }
        const void* lt = std::memchr(text_.data() + pos_, '<', text_.size() - pos_);
        if (lt == nullptr) {
            good_ = false;
            return;
        }
        const size_t end = static_cast<size_t>(static_cast<const char*>(lt) - text_.data());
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
};

std::string_view numberText(char (&buffer)[16], uint32_t n) {
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, n);
    return std::string_view(buffer, static_cast<size_t>(result.ptr - buffer));
}

} // namespace

bool readCanonicalDatabase(std::string_view text, int32_t& count, std::vector<StoredEntry>& entries) {
    using F = StoredEntry;
    entries.clear();
    LayoutMatcher m(text);
    StoredEntry head;
    m.literal("<Dates>\n");
    m.leaf("\t<Entries>", "</Entries>\n", head, F::kName);
    if (!m.good()) {
        return false;
    }
    count = 0;
    parseInt32(head.value[F::kName], count);
    // An entry takes well over 300 bytes of text.
    entries.reserve(text.size() / 300 + 1);
    char digits[16];
    for (uint32_t number = 0; m.good() && !m.startsWith("</Dates>"); ++number) {
        const std::string_view n = numberText(digits, number);
        StoredEntry s;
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
        if (m.good()) {
            entries.push_back(s);
        }
    }
    if (!m.literal("</Dates>") || !m.restIsPlain()) {
        entries.clear();
        return false;
    }
    return true;
}

DatabaseEntryMerger::DatabaseEntryMerger(ReminderList& list)
    : list_(list), now_(list.environment().localNow()) {}

void DatabaseEntryMerger::add(int32_t number, const Entry& entry) {
    addDefaults(int64_t{number} - next_);
    addOne(entry);
    next_ = int64_t{number} + 1;
}

DatabaseReadResult DatabaseEntryMerger::finish() {
    addDefaults(int64_t{count_} - next_);
    next_ = count_ > next_ ? count_ : next_;
    return {count_, ignored_};
}

void DatabaseEntryMerger::addDefaults(int64_t n) {
    if (n <= 0) {
        return;
    }
    if (!defaultTried_) {
        defaultTried_ = true;
        addOne(freshEntry());
        --n;
    }
    ignored_ += n;
}

void DatabaseEntryMerger::addOne(const Entry& entry) {
    if (!list_.addEntry(entry)) {
        ++ignored_;
    }
}

DatabaseReadResult addDatabaseEntries(ReminderList& list, std::string_view text) {
    DatabaseEntryMerger merger(list);
    int32_t count = 0;
    std::vector<StoredEntry> canonical;
    if (readCanonicalDatabase(text, count, canonical)) {
        merger.setCount(count);
        const size_t stored = count > 0 ? std::min(canonical.size(), size_t(count)) : 0;
        for (size_t i = 0; i < stored; ++i) {
            Entry e = merger.freshEntry();
            applyStoredEntry(canonical[i], e);
            merger.add(static_cast<int32_t>(i), e);
        }
    } else {
        readDatabaseTree(text, merger);
    }
    return merger.finish();
}

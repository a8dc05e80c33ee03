// Entry sequence with a constant-time duplicate check on (name bytes, day, month, year or
// "year unknown").
#include "engine/reminder_list.h"

#include <algorithm>
#include <functional>
#include <string_view>

#include "engine/evaluation.h"

ReminderList::ReminderList(const EngineEnvironment& environment) : env_(environment) {}

std::vector<Entry>& ReminderList::mutableEntries() {
    indexValid_ = false;
    dropUpcoming();
    return entries_;
}

Entry& ReminderList::mutableAt(size_t position) {
    indexValid_ = false;
    return entries_[position];
}

size_t ReminderList::positionOf(const Entry* entry) const {
    if (entries_.empty() || entry < entries_.data() || entry >= entries_.data() + entries_.size()) {
        return entries_.size();
    }
    return static_cast<size_t>(entry - entries_.data());
}

const Entry* ReminderList::findById(EntryId id) const {
    if (id == kNoEntry) {
        return nullptr;
    }
    // Entries are appended with rising identities and every removal keeps the order, so the
    // sequence is sorted by identity.
    auto it = std::lower_bound(entries_.begin(), entries_.end(), id,
                               [](const Entry& e, EntryId wanted) { return e.id < wanted; });
    if (it != entries_.end() && it->id == id) {
        return &*it;
    }
    // Someone reordered the sequence through mutableEntries: look at every entry.
    for (const Entry& e : entries_) {
        if (e.id == id) {
            return &e;
        }
    }
    return nullptr;
}

Entry* ReminderList::findMutableById(EntryId id) {
    const Entry* found = static_cast<const ReminderList*>(this)->findById(id);
    if (found == nullptr) {
        return nullptr;
    }
    indexValid_ = false;
    return &entries_[static_cast<size_t>(found - entries_.data())];
}

bool isSameEntry(const Entry& a, const Entry& b) {
    if (a.day != b.day || a.month != b.month || a.yearUnknown != b.yearUnknown ||
        (!a.yearUnknown && a.year != b.year)) {
        return false;
    }
    return a.name == b.name;
}

uint64_t ReminderList::keyHash(const Entry& entry) {
    const uint64_t h = std::hash<std::string_view>{}(entry.name);
    // The year of a year-unknown entry is a placeholder: it is no part of the key.
    const uint64_t year = entry.yearUnknown ? uint64_t{0x10000} : uint64_t{entry.year};
    const uint64_t date = (year << 32) | (uint64_t{entry.month} << 16) | entry.day;
    return h ^ (date * 0x9E3779B97F4A7C15ULL + (h << 6) + (h >> 2));
}

void ReminderList::growIndex(size_t count) {
    size_t slots = 16;
    while (slots < count * 2) {
        slots *= 2;
    }
    if (slots <= index_.size()) {
        return;
    }
    // The low bits of a hash are not kept: the entries are hashed again.
    index_.assign(slots, IndexSlot());
    for (size_t p = 0; p < indexed_; ++p) {
        const uint64_t hash = keyHash(entries_[p]);
        size_t i = hash & (index_.size() - 1);
        while (index_[i].position != 0) {
            i = (i + 1) & (index_.size() - 1);
        }
        index_[i] = IndexSlot{tagOf(hash), static_cast<uint32_t>(p + 1)};
    }
}

void ReminderList::indexAt(size_t position, uint64_t hash) {
    if ((indexed_ + 1) * 2 > index_.size()) {
        growIndex(std::max<size_t>(indexed_ + 1, index_.size()));
    }
    size_t i = hash & (index_.size() - 1);
    while (index_[i].position != 0) {
        i = (i + 1) & (index_.size() - 1);
    }
    index_[i].tag = tagOf(hash);
    index_[i].position = static_cast<uint32_t>(position + 1);
    ++indexed_;
}

void ReminderList::rebuildIndex() {
    index_.clear();
    indexed_ = 0;
    growIndex(entries_.size());
    for (size_t i = 0; i < entries_.size(); ++i) {
        indexAt(i, keyHash(entries_[i]));
    }
    indexValid_ = true;
}

bool ReminderList::hasDuplicate(const Entry& entry, uint64_t hash) const {
    if (index_.empty()) {
        return false;
    }
    // The index only proposes candidates; the rule itself is checked on the real entries.
    for (size_t i = hash & (index_.size() - 1); index_[i].position != 0;
         i = (i + 1) & (index_.size() - 1)) {
        if (index_[i].tag != tagOf(hash)) {
            continue;
        }
        const Entry& other = entries_[index_[i].position - 1];
        if (isSameEntry(other, entry)) {
            return true;
        }
    }
    return false;
}

bool ReminderList::append(Entry&& entry, uint64_t hash, const TodayWindow& today) {
    if (entries_.size() == entries_.capacity()) {
        reserve(std::max<size_t>(8, entries_.capacity() * 2));
    }
    entries_.push_back(std::move(entry));
    Entry& added = entries_.back();
    added.id = ++lastId_;
    indexAt(entries_.size() - 1, hash);
    today.evaluate(added);
    return true;
}

void ReminderList::prefetchFor(const Entry& entry) const {
    if (indexValid_ && !index_.empty()) {
        __builtin_prefetch(&index_[keyHash(entry) & (index_.size() - 1)]);
    }
}

bool ReminderList::addEntry(const Entry& entry) {
    if (!indexValid_) {
        rebuildIndex();
    }
    const uint64_t hash = keyHash(entry);
    if (hasDuplicate(entry, hash)) {
        return false;
    }
    return append(Entry(entry), hash, TodayWindow::of(env_));
}

bool ReminderList::addEntry(Entry&& entry, const TodayWindow& today) {
    if (!indexValid_) {
        rebuildIndex();
    }
    const uint64_t hash = keyHash(entry);
    if (hasDuplicate(entry, hash)) {
        return false;
    }
    return append(std::move(entry), hash, today);
}

void ReminderList::reserve(size_t count) {
    if (count <= entries_.capacity()) {
        return;
    }
    // Moving the storage keeps every position, so the last evaluation's lines follow it: the
    // list window paints them while an import's message box is open.
    std::vector<size_t> lines;
    lines.reserve(upcoming.size());
    for (const Entry* line : upcoming) {
        lines.push_back(positionOf(line));
    }
    entries_.reserve(count);
    if (indexValid_) {
        growIndex(count);
    }
    for (size_t i = 0; i < lines.size(); ++i) {
        upcoming[i] = &entries_[lines[i]];
    }
}

void ReminderList::removeMarked() {
    dropUpcoming();
    filterInPlace([](const Entry& e) { return e.day != 0; });
}

void ReminderList::removeAt(size_t position) {
    if (position < entries_.size()) {
        dropUpcoming();
        entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(position));
        indexValid_ = false;
    }
}

void ReminderList::dropUpcoming() {
    upcoming.clear();
    todayCount = 0;
    expiredCount = 0;
}

void ReminderList::clear() {
    entries_.clear();
    upcoming.clear();
    index_.clear();
    indexed_ = 0;
    indexValid_ = true;
    todayCount = 0;
    expiredCount = 0;
}

bool addEntry(ReminderList& list, const Entry& entry) {
    return list.addEntry(entry);
}

void removeMarked(ReminderList& list) {
    list.removeMarked();
}

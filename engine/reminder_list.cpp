// Entry sequence with a constant-time duplicate check on (name bytes, day, month, year).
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

uint64_t ReminderList::keyHash(const Entry& entry) {
    const uint64_t h = std::hash<std::string_view>{}(entry.name);
    const uint64_t date = (uint64_t{entry.year} << 32) | (uint64_t{entry.month} << 16) | entry.day;
    return h ^ (date * 0x9E3779B97F4A7C15ULL + (h << 6) + (h >> 2));
}

void ReminderList::indexAt(size_t position) {
    index_.emplace(keyHash(entries_[position]), static_cast<uint32_t>(position));
}

void ReminderList::rebuildIndex() {
    index_.clear();
    index_.reserve(entries_.size());
    for (size_t i = 0; i < entries_.size(); ++i) {
        indexAt(i);
    }
    indexValid_ = true;
}

bool ReminderList::hasDuplicate(const Entry& entry) const {
    // The index only proposes candidates; the rule itself is checked on the real entries.
    auto range = index_.equal_range(keyHash(entry));
    for (auto it = range.first; it != range.second; ++it) {
        const Entry& other = entries_[it->second];
        if (other.day == entry.day && other.month == entry.month && other.year == entry.year &&
            other.name == entry.name) {
            return true;
        }
    }
    return false;
}

bool ReminderList::addEntry(const Entry& entry) {
    if (!indexValid_) {
        rebuildIndex();
    }
    if (hasDuplicate(entry)) {
        return false;
    }
    if (entries_.size() == entries_.capacity()) {
        reserve(std::max<size_t>(8, entries_.capacity() * 2));
    }
    entries_.push_back(entry);
    entries_.back().id = ++lastId_;
    indexAt(entries_.size() - 1);
    evaluateAgainstToday(entries_.back(), env_);
    return true;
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

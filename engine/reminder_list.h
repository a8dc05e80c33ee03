// The in-memory database: entries in database order and the result of the last evaluation.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/entry.h"
#include "engine/environment.h"
#include "engine/evaluation.h"

// One instance lives for the whole run. Entries are values owned here; `upcoming` and every
// other Entry pointer refer into the sequence and stay valid only until it next changes.
// `upcoming` itself stays safe to read between a change and the next evaluation: addEntry and
// reserve move its lines along with the storage, and mutableEntries, removeMarked and removeAt
// empty it (and its counters).
class ReminderList {
  public:
    // The environment must outlive the list; addEntry evaluates new entries against it.
    explicit ReminderList(const EngineEnvironment& environment);

    const EngineEnvironment& environment() const { return env_; }

    size_t size() const { return entries_.size(); }
    bool empty() const { return entries_.empty(); }
    const std::vector<Entry>& entries() const { return entries_; }
    const Entry& at(size_t position) const { return entries_[position]; }
    // Mutable access: the caller may change names and dates, so the duplicate index is
    // rebuilt before the next add.
    std::vector<Entry>& mutableEntries();
    Entry& mutableAt(size_t position);

    // Index of an entry of this list (pointer into the sequence); size() when it is not one.
    size_t positionOf(const Entry* entry) const;

    // The entry with this identity, or nullptr when it is no longer in the list. Commands
    // that run a modal loop hold their entry by identity and find it again afterwards.
    const Entry* findById(EntryId id) const;
    Entry* findMutableById(EntryId id);

    // Appends a copy unless the list holds the same entry (isSameEntry); the copy gets a new
    // identity and is evaluated against today at once. Returns false for such a duplicate.
    bool addEntry(const Entry& entry);
    // The same, taking the entry's texts over, and evaluated in the window given (one
    // moment for a whole load, so that the clock and settings are read once for it).
    bool addEntry(Entry&& entry, const TodayWindow& today);
    // A hint that addEntry of this entry follows soon: the part of the duplicate index it
    // looks at is fetched into the cache meanwhile. Changes nothing.
    void prefetchFor(const Entry& entry) const;
    // Makes room for count entries in all without moving the storage again until then.
    void reserve(size_t count);
    // Removes every entry whose day is 0, keeping the order of the others.
    void removeMarked();
    void removeAt(size_t position);
    void clear();

    // Result of the last evaluation (display order), and its counters.
    std::vector<Entry*> upcoming;
    int32_t todayCount = 0;
    int32_t expiredCount = 0;

    // Full evaluations never nest (rebuildUpcoming): set while one runs, and a request made
    // meanwhile (from a modal loop inside its save or window update) is remembered here.
    bool evaluationRunning = false;
    bool evaluationRequested = false;

    // Keeps only the entries for which keep(entry) is true, in order; used by the evaluation,
    // which also collects references to kept entries (they stay valid: nothing moves after).
    template <typename Keep> void filterInPlace(Keep keep);

  private:
    void dropUpcoming();
    void rebuildIndex();
    void growIndex(size_t count);
    void indexAt(size_t position, uint64_t hash);
    bool hasDuplicate(const Entry& entry, uint64_t hash) const;
    bool append(Entry&& entry, uint64_t hash, const TodayWindow& today);
    static uint64_t keyHash(const Entry& entry);

    // The duplicate index: open addressing over the key hashes, each slot the position of an
    // entry plus one (0: free), kept at most half full. The slot's place comes from the
    // hash's low bits and its high half is kept beside the position, so that a probe
    // touches an entry only when both match.
    struct IndexSlot {
        uint32_t tag = 0;
        uint32_t position = 0;
    };
    static uint32_t tagOf(uint64_t hash) { return static_cast<uint32_t>(hash >> 32); }

    const EngineEnvironment& env_;
    std::vector<Entry> entries_;
    std::vector<IndexSlot> index_;
    size_t indexed_ = 0;
    bool indexValid_ = true;
    EntryId lastId_ = kNoEntry;
};

// Two entries are the same entry when their name bytes, day and month are equal and either
// both years are unknown (whatever placeholder year each holds) or both are known and equal.
// A year-unknown entry and a year-known one are never the same.
bool isSameEntry(const Entry& a, const Entry& b);

bool addEntry(ReminderList& list, const Entry& entry);
void removeMarked(ReminderList& list);

template <typename Keep> void ReminderList::filterInPlace(Keep keep) {
    indexValid_ = false;
    size_t write = 0;
    for (size_t read = 0; read < entries_.size(); ++read) {
        if (write != read) {
            entries_[write] = std::move(entries_[read]);
        }
        if (keep(entries_[write])) {
            ++write;
        }
    }
    entries_.resize(write);
}

// Which occurrence of an entry matters now, whether it is shown, and the full evaluation.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/date.h"
#include "engine/entry.h"
#include "engine/environment.h"

class ReminderList;

// month * 32 + day.
int32_t monthDayKey(uint16_t month, uint16_t day);
inline int32_t monthDayKey(const Date& d) {
    return monthDayKey(d.month, d.day);
}

// Evaluates one entry: sets dueTicks, isExpired and isHot; returns true when it is shown.
// globalAnchor is "global anchor" (used unless the entry has its own anchor days).
bool evaluateEntry(Entry& entry, const Date& now, const Date& showEnd, const Date& hotEnd,
                   int32_t globalAnchor);

// One evaluation's moment and windows, with what every entry's evaluation derives from them
// worked out once: for the entries of one full evaluation or of one load.
class TodayWindow {
  public:
    TodayWindow(const Date& now, const Date& showEnd, const Date& hotEnd, int32_t globalAnchor);
    // The clock and settings of the environment, read now.
    static TodayWindow of(const EngineEnvironment& environment);

    const Date& now() const { return now_; }
    // evaluateEntry with this window.
    bool evaluate(Entry& entry) const;

  private:
    Date now_;
    Date today_;
    Date showEnd_;
    Date hotEnd_;
    int32_t globalAnchor_;
    Date globalLimit_; // now minus the global anchor days
    int64_t nowTicks_;
};

// The single-entry evaluation against the environment's clock and settings.
void evaluateAgainstToday(Entry& entry, const EngineEnvironment& environment);

// The occurrence of an every-n-months entry that its date texts name (the next one, which is
// today's on an occurrence day, or the previous one when expired); time of day from now.
Date displayOccurrence(const Entry& entry, const Date& now);

// A shown entry is due today when it is not expired and its occurrence is today's date
// (whole days 0); these are the lines todayCount counts and the list pulses.
bool isDueToday(const Entry& entry);

// Evaluates every entry against now: fills upcoming (sorted, stable by database order),
// the counters, moves anchors of entries out of the list to now, removes passed Once
// entries that are not shown, and (when mail is active) selects and stamps entries for the
// reminder mail. Returns the mail selection in database order; its pointers refer into the
// list like upcoming does.
std::vector<Entry*> evaluateAll(ReminderList& list, const Date& now,
                                const EvaluationSettings& settings);

// The steps a full evaluation runs after the entries are evaluated, in this order.
class RebuildSteps {
  public:
    virtual ~RebuildSteps() = default;
    virtual void saveDatabase(ReminderList& list) = 0;
    // Only called when the selection is not empty.
    virtual void sendMail(const ReminderList& list, const std::vector<Entry*>& selection,
                          const Date& now, const EvaluationSettings& settings) = 0;
    virtual void updateWindow(ReminderList& list) = 0;
};

// The full evaluation: evaluateAll with the environment's clock and settings, then save,
// mail and window update through the steps. Evaluations never nest: a call made while one
// runs (from a modal loop inside a step) only asks for one more run, which follows once the
// running one has finished all its steps. The mail gets the selected entries as they are
// after the save; entries removed meanwhile are left out.
void rebuildUpcoming(ReminderList& list, RebuildSteps& steps);

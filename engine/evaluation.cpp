// Reminder evaluation of single entries and of the whole list.
#include "engine/evaluation.h"

#include <algorithm>

#include "engine/mail_selection.h"
#include "engine/reminder_list.h"

namespace {

struct AnchorRule {
    Date anchor; // Timebase:Anchor
    Date limit;  // now minus the anchor days
    bool forever;

    bool qualifiesAsExpired(const Date& occurrence) const {
        return isOnOrBefore(anchor, occurrence) && (forever || isOnOrBefore(limit, occurrence));
    }
};

// The limit of the global anchor days is the same for every entry and comes worked out.
AnchorRule anchorRuleFor(const Entry& entry, const Date& now, int32_t globalAnchor,
                         const Date& globalLimit) {
    const int32_t days = entry.localAnchorEnable ? entry.localAnchorDays : globalAnchor;
    AnchorRule rule;
    rule.anchor = entry.timebaseAnchor;
    rule.forever = days < 0;
    rule.limit = rule.forever ? now : days == globalAnchor ? globalLimit : addDays(now, -days);
    return rule;
}

// What the evaluation of one entry takes of the moment.
struct Moment {
    const Date& now;
    const Date& today;
    int64_t nowTicks;

    int64_t ticksFromNow(const Date& occurrence) const { return toTicks(occurrence) - nowTicks; }
};

int32_t cyclePeriod(int32_t type) {
    switch (static_cast<ReminderType>(type)) {
    case ReminderType::Every2ndMonth:
        return 64;
    case ReminderType::Every3rdMonth:
        return 96;
    case ReminderType::Every4thMonth:
        return 128;
    case ReminderType::Every6thMonth:
        return 192;
    default:
        return 32;
    }
}

Date today(const Date& now) {
    return makeDate(now.year, now.month, now.day);
}

Date globalLimitOf(const Date& now, int32_t globalAnchor) {
    return globalAnchor < 0 ? now : addDays(now, -globalAnchor);
}

bool evaluateYearly(Entry& e, const Moment& m, const Date& showEnd, const Date& hotEnd,
                    const AnchorRule& anchor) {
    const Date& now = m.now;
    const bool dontRemind = e.is(ReminderType::DontRemind);
    const Date thisYear = makeDate(now.year, e.month, e.day);
    const Date lastYear = makeDate(static_cast<uint16_t>(now.year - 1), e.month, e.day);
    const Date nextYear = makeDate(static_cast<uint16_t>(now.year + 1), e.month, e.day);
    Date relevant;
    bool shown = false;
    if (isBefore(showEnd, thisYear)) {
        relevant = lastYear;
        e.isHot = false;
        e.isExpired = !dontRemind && anchor.qualifiesAsExpired(lastYear);
        shown = e.isExpired;
    } else if (isOnOrBefore(m.today, thisYear)) {
        relevant = thisYear;
        e.isExpired = false;
        e.isHot = !dontRemind && isOnOrBefore(thisYear, hotEnd);
        shown = !dontRemind;
    } else if (isBefore(showEnd, nextYear)) {
        relevant = thisYear;
        e.isHot = false;
        e.isExpired = !dontRemind && anchor.qualifiesAsExpired(thisYear);
        shown = e.isExpired;
    } else {
        relevant = nextYear;
        e.isExpired = false;
        e.isHot = !dontRemind && isOnOrBefore(nextYear, hotEnd);
        shown = !dontRemind;
    }
    e.dueTicks = m.ticksFromNow(relevant);
    return shown;
}

bool evaluateOnce(Entry& e, const Moment& m, const Date& showEnd, const Date& hotEnd,
                  const AnchorRule& anchor) {
    const Date date = makeDate(e.year, e.month, e.day);
    e.dueTicks = m.ticksFromNow(date);
    const bool passed = isBefore(date, m.today);
    e.isExpired = passed && anchor.qualifiesAsExpired(date);
    e.isHot = !e.isExpired && isOnOrBefore(date, hotEnd);
    return passed ? e.isExpired : isOnOrBefore(date, showEnd);
}

struct Cycle {
    Date previous;
    Date next;
};

// Previous and next occurrence of an every-n-months entry around today. On an occurrence
// day that day is the next occurrence: the entry is due today, like a birthday of today.
Cycle cycleAround(const Entry& e, const Date& now) {
    const int32_t period = cyclePeriod(e.type);
    const int32_t t = monthDayKey(now);
    const int32_t r = (t - monthDayKey(e.month, e.day)) % period;
    int32_t previous = 0;
    int32_t next = 0;
    int previousYear = now.year;
    int nextYear = now.year;
    if (r <= 0) {
        next = t - r;
        previous = next - period;
        if (previous < 33) {
            previous += 384;
            previousYear -= 1;
        }
    } else {
        previous = t - r;
        next = previous + period;
        if (next > 415) {
            next -= 384;
            nextYear += 1;
        }
    }
    Cycle c;
    c.previous =
        makeDate(static_cast<uint16_t>(previousYear), static_cast<uint16_t>(previous / 32), e.day);
    c.next = makeDate(static_cast<uint16_t>(nextYear), static_cast<uint16_t>(next / 32), e.day);
    clampDayToMonth(c.previous);
    clampDayToMonth(c.next);
    return c;
}

bool evaluateCycle(Entry& e, const Moment& m, const Date& showEnd, const Date& hotEnd,
                   const AnchorRule& anchor) {
    const Cycle c = cycleAround(e, m.now);
    Date relevant;
    bool shown = false;
    if (isBefore(showEnd, c.next)) {
        e.isHot = false;
        e.isExpired = anchor.qualifiesAsExpired(c.previous);
        relevant = e.isExpired ? c.previous : c.next;
        shown = e.isExpired;
    } else {
        relevant = c.next;
        e.isExpired = false;
        e.isHot = isOnOrBefore(c.next, hotEnd);
        shown = true;
    }
    e.dueTicks = m.ticksFromNow(relevant);
    return shown;
}

} // namespace

int32_t monthDayKey(uint16_t month, uint16_t day) {
    return int32_t{month} * 32 + day;
}

bool evaluateEntry(Entry& entry, const Date& now, const Date& showEnd, const Date& hotEnd,
                   int32_t globalAnchor) {
    return TodayWindow(now, showEnd, hotEnd, globalAnchor).evaluate(entry);
}

TodayWindow::TodayWindow(const Date& now, const Date& showEnd, const Date& hotEnd,
                         int32_t globalAnchor)
    : now_(now), today_(today(now)), showEnd_(showEnd), hotEnd_(hotEnd),
      globalAnchor_(globalAnchor), globalLimit_(globalLimitOf(now, globalAnchor)),
      nowTicks_(toTicks(now)) {}

TodayWindow TodayWindow::of(const EngineEnvironment& environment) {
    const Date now = environment.localNow();
    const EvaluationSettings s = environment.evaluationSettings();
    return TodayWindow(now, addDays(now, s.generalWarning), addDays(now, s.hotWarning),
                       s.globalAnchor);
}

bool TodayWindow::evaluate(Entry& entry) const {
    const AnchorRule anchor = anchorRuleFor(entry, now_, globalAnchor_, globalLimit_);
    const Moment m{now_, today_, nowTicks_};
    switch (entry.type) {
    case static_cast<int32_t>(ReminderType::Birthday):
    case static_cast<int32_t>(ReminderType::Yearly):
    case static_cast<int32_t>(ReminderType::DontRemind):
        return evaluateYearly(entry, m, showEnd_, hotEnd_, anchor);
    case static_cast<int32_t>(ReminderType::Once):
        return evaluateOnce(entry, m, showEnd_, hotEnd_, anchor);
    default:
        return evaluateCycle(entry, m, showEnd_, hotEnd_, anchor);
    }
}

void evaluateAgainstToday(Entry& entry, const EngineEnvironment& environment) {
    TodayWindow::of(environment).evaluate(entry);
}

Date displayOccurrence(const Entry& entry, const Date& now) {
    const Cycle c = cycleAround(entry, now);
    Date d = now;
    const Date& occurrence = entry.isExpired ? c.previous : c.next;
    d.year = occurrence.year;
    d.month = occurrence.month;
    d.day = occurrence.day;
    d.dayOfWeek = dayOfWeekOf(d);
    return d;
}

bool isDueToday(const Entry& entry) {
    return !entry.isExpired && wholeDaysFromTicks(entry.dueTicks) == 0;
}

std::vector<Entry*> evaluateAll(ReminderList& list, const Date& now,
                                const EvaluationSettings& settings) {
    list.todayCount = 0;
    list.expiredCount = 0;
    const Date hotEnd = addDays(now, settings.hotWarning);
    const Date showEnd = addDays(now, settings.generalWarning);
    const Date mailDate = addDays(now, settings.automailDaysBefore);
    const Date todayDate = today(now);
    const TodayWindow window(now, showEnd, hotEnd, settings.globalAnchor);

    list.upcoming.clear();
    std::vector<Entry*> mail;
    list.filterInPlace([&](Entry& e) {
        const bool shown = window.evaluate(e);
        if (shown) {
            list.upcoming.push_back(&e);
            if (e.isExpired) {
                ++list.expiredCount;
            } else if (isDueToday(e)) {
                ++list.todayCount;
            }
        } else if (e.is(ReminderType::Once) &&
                   isBefore(makeDate(e.year, e.month, e.day), todayDate)) {
            return false;
        } else {
            e.timebaseAnchor = now;
        }
        if (settings.mailActive && selectForMail(e, mailDate)) {
            mail.push_back(&e);
        }
        return true;
    });
    std::stable_sort(list.upcoming.begin(), list.upcoming.end(),
                     [](const Entry* a, const Entry* b) { return a->dueTicks < b->dueTicks; });
    return mail;
}

namespace {

void rebuildOnce(ReminderList& list, RebuildSteps& steps) {
    const EngineEnvironment& env = list.environment();
    const Date now = env.localNow();
    const EvaluationSettings settings = env.evaluationSettings();
    // The save below may run a modal loop (its Retry/Cancel prompt) in which the entries can
    // change: the selection is kept by identity and found again when the mail is composed.
    std::vector<EntryId> mailIds;
    for (const Entry* e : evaluateAll(list, now, settings)) {
        mailIds.push_back(e->id);
    }
    steps.saveDatabase(list);
    if (!mailIds.empty()) {
        std::vector<Entry*> selection;
        for (EntryId id : mailIds) {
            if (Entry* e = list.findMutableById(id)) {
                selection.push_back(e);
            }
        }
        if (!selection.empty()) {
            steps.sendMail(list, selection, now, settings);
        }
    }
    steps.updateWindow(list);
}

} // namespace

void rebuildUpcoming(ReminderList& list, RebuildSteps& steps) {
    if (list.evaluationRunning) {
        list.evaluationRequested = true;
        return;
    }
    list.evaluationRunning = true;
    do {
        list.evaluationRequested = false;
        rebuildOnce(list, steps);
    } while (list.evaluationRequested);
    list.evaluationRunning = false;
}

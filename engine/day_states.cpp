// The bold-day masks of the calendar date dialog, from the entries and the displayed months.
#include "engine/day_states.h"

#include <optional>

#include "engine/evaluation.h"

namespace {

struct Window {
    Date first;
    Date last;

    bool holds(const Date& d) const { return isOnOrBefore(first, d) && isOnOrBefore(d, last); }
};

// first moved on by three months, same day of month (which may not exist in that month;
// comparisons by calendar day still order it correctly).
Window windowFrom(const Date& first) {
    const int months = first.year * 12 + (first.month - 1) + 3;
    const Date last = makeDate(static_cast<uint16_t>(months / 12),
                               static_cast<uint16_t>(months % 12 + 1), first.day);
    return {first, last};
}

std::optional<Date> occurrenceIn(const Entry& e, const Window& window, const Date& now) {
    Date candidate;
    switch (e.type) {
    case static_cast<int32_t>(ReminderType::Birthday):
    case static_cast<int32_t>(ReminderType::Yearly):
        candidate = makeDate(window.first.year, e.month, e.day);
        if (!window.holds(candidate)) {
            candidate.year = static_cast<uint16_t>(window.first.year + 1);
        }
        break;
    case static_cast<int32_t>(ReminderType::Once):
        candidate = makeDate(e.year, e.month, e.day);
        break;
    default:
        candidate = displayOccurrence(e, now);
        break;
    }
    if (!window.holds(candidate)) {
        return std::nullopt;
    }
    return candidate;
}

} // namespace

DayStateMasks dayStateMasks(const std::vector<Entry>& entries, const Date& firstShown,
                            const Date& now) {
    DayStateMasks masks{};
    const Window window = windowFrom(firstShown);
    const int firstMonth = firstShown.year * 12 + firstShown.month;
    for (const Entry& e : entries) {
        if (e.day < 1 || e.day > 31 || e.month < 1 || e.month > 12) {
            continue;
        }
        const std::optional<Date> d = occurrenceIn(e, window, now);
        if (!d) {
            continue;
        }
        const int index = d->year * 12 + d->month - firstMonth;
        if (index >= 0 && index < kDayStateMonths) {
            masks[static_cast<size_t>(index)] |= uint32_t{1} << (d->day - 1);
        }
    }
    return masks;
}

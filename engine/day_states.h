// Which days of the months a calendar shows carry an entry: the bold-day masks of the
// calendar date dialog.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "engine/date.h"
#include "engine/entry.h"

// Months covered, counted from the month of the calendar's first displayed day.
constexpr int kDayStateMonths = 4;
// Per month: bit d - 1 set means day d of that month is shown bold.
using DayStateMasks = std::array<uint32_t, kDayStateMonths>;

// The masks for a calendar whose first displayed day is firstShown. The window runs from
// firstShown to the same day three months later, both included; each entry marks at most one
// day in it: Birthday and Yearly their anniversary in firstShown's year or the year after,
// Once its own date, every other type its displayOccurrence from now (which reads the entry's
// last isExpired). Entries whose day or month lies outside 1..31 or 1..12 mark nothing.
DayStateMasks dayStateMasks(const std::vector<Entry>& entries, const Date& firstShown,
                            const Date& now);

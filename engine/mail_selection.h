// The rule that picks entries for the automatic reminder mail.
#pragma once

#include "engine/date.h"
#include "engine/entry.h"

// True when the entry falls on mailDate and has not been mailed for that year; then its
// Timebase:Mail is stamped with mailDate's year at once. Once entries only in their year.
bool selectForMail(Entry& entry, const Date& mailDate);

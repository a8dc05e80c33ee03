// The database record of one dated event and the reminder type codes.
#pragma once

#include <cstdint>
#include <string>

#include "engine/date.h"

// Stored as a 32-bit code; files may hold other values (read as Yearly from 9 on).
enum class ReminderType : int32_t {
    Birthday = 0,
    Once = 1,
    Monthly = 2,
    Every2ndMonth = 3,
    Every3rdMonth = 4,
    Every4thMonth = 5,
    Every6thMonth = 6,
    DontRemind = 7,
    Yearly = 8,
};

constexpr int32_t kHighestReminderType = 8;

// Identity of an entry in the running program's list: given by the list when the entry is
// added, never reused in the run, not stored in files. 0 is no entry.
using EntryId = uint32_t;
constexpr EntryId kNoEntry = 0;

// A plain value: copying copies every field, the evaluation results included.
// Field comments give the database file's key of each stored field.
struct Entry {
    std::string name;               // Name; compared byte for byte
    uint16_t day = 0;               // Day, 1..31; 0 marks the entry for deletion
    uint16_t month = 0;             // Month
    uint16_t year = 0;              // Year
    int32_t type = 0;               // Type, a ReminderType code
    int16_t localAnchorDays = 0;    // LocalAnchor:Days; negative means forever
    bool yearUnknown = false;       // YearUnknown
    bool localAnchorEnable = false; // LocalAnchor:Enable
    Date timebaseAnchor;            // Timebase:Anchor (the file keeps its day)
    uint16_t timebaseMail = 0;      // Timebase:Mail, year of the last mail date; 0 = never
    EntryId id = kNoEntry;          // set by the list that holds the entry

    // Results of the last evaluation.
    int64_t dueTicks = 0;
    bool isExpired = false;
    bool isHot = false;

    ReminderType reminderType() const { return static_cast<ReminderType>(type); }
    bool is(ReminderType t) const { return type == static_cast<int32_t>(t); }
};

// True for the every-n-months codes 2..6.
bool isMonthlyCycle(int32_t type);

// A new entry: empty name, Birthday, the date of now, anchor at now (date and time).
Entry newEntry(const Date& now);

// Brings a date read from a file into the calendar: a year outside 1..9999 becomes 1970 (as
// the old format's years before 1601 do), a month outside 1..12 becomes 1, day 0 becomes 1,
// and a day beyond 31 the month's last day (29 February counted as there). Days 29 to 31 past
// a short month's end stay, as the reminders read them. True when something changed.
bool keepDateValid(Entry& entry);

// Deletion mark; removeMarked takes the entry out.
void markForDeletion(Entry& entry);

// Takes an entry that is shown only because it expired out of the list at the next evaluation.
void releaseEntry(Entry& entry, const Date& now);

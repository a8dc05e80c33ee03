// iCalendar export (.ics): one all-day event per entry, with a recurrence rule by type, in
// UTF-8 with CR LF line ends and lines folded at 75 octets.
#pragma once

#include <cstdint>
#include <string>

#include "engine/date.h"
#include "engine/display_texts.h"
#include "storage/entry_file_writer.h"

// Year given to the events of yearly entries whose year is unknown: a leap year, so that
// 29 February is a real date. The yearly rule repeats the event from there on.
constexpr uint16_t kIcsUnknownYear = 2000;

// Whether the writer writes an event for the entry: not for a don't-remind entry, nor for one
// whose month is not 1..12 or whose day is 0.
bool makesIcsEvent(const Entry& entry);

// A content line as written: the line cut into pieces of at most 75 octets, every piece after
// the first starting with a blank, never inside a UTF-8 sequence; each piece ends in CR LF.
std::string foldIcsLine(const std::string& line);

// TEXT value escaping: backslash, semicolon and comma get a backslash before them, a line
// feed becomes "\n"; a carriage return (of a CR LF pair or alone) is written as "\n" as well;
// every other control character but the tab becomes a space.
std::string escapeIcsText(const std::string& utf8);

// A UID that depends only on what makes an entry unique in the list (its name bytes, day,
// month and year), so exporting the same entries again gives the same UIDs.
std::string icsUid(const Entry& entry);

// The RRULE value for the entry's type: yearly for birthday and yearly, monthly with interval
// 1, 2, 3, 4 or 6 for the every-n-months types (and codes outside 0..8, which the evaluation
// treats as monthly), empty for once and don't-remind. A day the month may lack falls on the
// month's last day instead, as the reminders do, in rules every client reads alike (no
// BYSETPOS): a yearly 29 February (or later) is BYMONTH=2;BYMONTHDAY=-1, a monthly 31st
// BYMONTHDAY=-1; a monthly 29th or 30th whose months include February leaves February out
// (BYMONTH) and has a second event for it (icsFebruaryRule).
std::string icsRule(const Entry& entry);

// The rule of an entry's second event, its February days (the month's last day), for a
// monthly 29th or 30th whose months include February; empty for every other entry.
std::string icsFebruaryRule(const Entry& entry);
// That event's first day: the last day of the first February on or after the entry's month.
Date icsFebruaryStartDate(const Entry& entry);

// The first day of the entry's event: its date with the day clamped into the month (the next
// month of its cycle for a monthly 29th or 30th of February), and the year kIcsUnknownYear for
// yearly types whose year is unknown.
Date icsStartDate(const Entry& entry);

// Writes a VCALENDAR with one VEVENT per entry. Don't-remind entries and entries whose month
// is not 1..12 or whose day is 0 are left out. stampUtc is the DTSTAMP of every event; the
// context (display texts for the age, now for its value) must outlive the writer.
class IcsWriter : public EntryFileWriter {
  public:
    IcsWriter(FileOutputFactory& files, UserPrompt& prompt, const std::string& path,
              const TextContext& context, const Date& stampUtc);

  protected:
    void onBegin(int32_t count) override;
    void onEntry(const Entry& entry) override;
    void onEnd() override;

  private:
    void writeEvent(const Entry& entry, const std::string& uid, const Date& start,
                    const std::string& rule);

    const TextContext& context_;
    Date stampUtc_;
};

// The print command's JSON form: the upcoming items as one JSON array in UTF-8, with each
// item's date in ISO form worked out from the reply and the local date.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "protocol/print_reply_decoder.h"

namespace bridge {
// The reply as the protocol decodes it, which velcast's code takes as its own.
using protocol::decodePrintReply;
using protocol::PrintReply;

// A calendar day of the local clock (velcast's own, as it links nothing of reminder).
struct CalendarDay {
    int32_t year = 1970;
    int32_t month = 1;
    int32_t day = 1;
};

// day moved by n whole days (proleptic Gregorian).
CalendarDay addDays(const CalendarDay& day, int32_t n);

// A JSON string literal (with its quotes) of 8-bit code page 1252 text: the text in UTF-8,
// quote and backslash escaped, control characters (below 0x20, 0x7f, 0x80 to 0x9f) as \u
// escapes.
std::string jsonString(const std::string& cp1252);

// The date an item's date text shows, as numbers. The reply carries no date numbers: the
// month and day are those of the occurrence (today + days); the year is today's year less the
// age for the yearly types ("unknown": no year), and the occurrence's year for the types
// without an age (once, every n months). A 29 February in a common year, due on the 28th, is
// found again from the date text.
struct ItemDate {
    std::optional<int32_t> year;
    int32_t month = 1;
    int32_t day = 1;
};
ItemDate itemDate(const PrintReply& reply, const CalendarDay& today);

// "1985-06-12", or "--06-12" without a year.
std::string isoDate(const ItemDate& date);

// One item as a JSON object:
// {"name", "date" (isoDate), "year" (number or null), "month", "day", "dateText", "days",
//  "relativeDay", "weekday", "type", "age" (number or null), "ageText"}.
std::string jsonItem(const PrintReply& reply, const CalendarDay& today);

// Collects the items of one run. Without groups the array holds the item objects; with
// groups it holds one object per relative day: {"relativeDay", "days", "items": [...]}.
class JsonList {
  public:
    explicit JsonList(const CalendarDay& today) : today_(today) {}
    void startGroup(const PrintReply& reply);
    void addItem(const PrintReply& reply);
    // The whole array.
    std::string text() const;

  private:
    CalendarDay today_;
    std::string body_;
    bool grouped_ = false;
    bool firstInGroup_ = true;
};

} // namespace bridge

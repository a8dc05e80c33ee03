// The print command's formatter: turns each print reply into output lines (optional group
// headers, then the item line from the template) and decides whether another item is asked
// for, which enforces the first-item, line and item limits.
#pragma once

#include <cstdint>
#include <ostream>
#include <string>

#include "bridge/command_line.h"
#include "bridge/json_list.h"
#include "protocol/print_reply_decoder.h"

namespace bridge {
// Templates used when "itemdef" is empty.
constexpr const char kDefaultTemplate[] = "%n (%d)";
constexpr const char kDefaultGroupTemplate[] = " - %n (%a)";
// The age text of an entry whose year is unknown, as the running program writes it.
constexpr const char kUnknownAgeText[] = "unknown";

// Writes the template with its placeholders expanded: %n name, %d date text, %a age text,
// %r relative day text, %R days as a signed decimal, %w weekday, %t type text, %% one percent
// sign. A percent sign before any other character is written with that character; a final
// lone percent sign is written as it is.
std::string expandTemplate(const std::string& itemTemplate, const PrintReply& reply);

class ItemFormatter {
  public:
    // out receives the lines; it must outlive the formatter. Each line is flushed. today is
    // the local date the JSON form works out the items' dates from.
    ItemFormatter(const PrintOptions& options, std::ostream& out, const CalendarDay& today = {});

    // Next index := first item (at least 1), running set, counters reset, the default template
    // chosen when none was given. Called once before the first request.
    void prepare();

    // Handles one answer: writes zero or more lines and may clear running. Does nothing once
    // running is clear. In the JSON form the same limits apply, a group counting as the line
    // of its header, and the items are collected for finish.
    void handleReply(const PrintReply& reply);

    // After the last answer: the JSON form writes its array and a line break; the line form
    // has written everything already.
    void finish();

    bool json() const { return options_.json; }

    bool running() const { return running_; }
    int32_t nextItemIndex() const { return nextItemIndex_; }
    int32_t linesWritten() const { return linesWritten_; }
    int32_t itemsWritten() const { return itemsWritten_; }

  private:
    void writeLine(const std::string& text);

    PrintOptions options_;
    std::ostream& out_;
    bool running_ = false;
    int32_t nextItemIndex_ = 1;
    int32_t previousDays_ = -1000;
    int32_t linesWritten_ = 0;
    int32_t itemsWritten_ = 0;
    JsonList jsonList_;
};

} // namespace bridge

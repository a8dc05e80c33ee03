// Placeholder expansion and the per-reply output and limit rules of the print command.
#include "bridge/item_formatter.h"

#include <cstdint>

namespace bridge {
std::string expandTemplate(const std::string& itemTemplate, const PrintReply& reply) {
    std::string line;
    for (size_t i = 0; i < itemTemplate.size(); ++i) {
        const char c = itemTemplate[i];
        if (c != '%') {
            line += c;
            continue;
        }
        if (i + 1 >= itemTemplate.size()) {
            line += '%';
            break;
        }
        const char code = itemTemplate[++i];
        switch (code) {
        case 'n':
            line += reply.name;
            break;
        case 'd':
            line += reply.dateText;
            break;
        case 'a':
            line += reply.ageText;
            break;
        case 'r':
            line += reply.relativeDay;
            break;
        case 'R':
            line += std::to_string(reply.days);
            break;
        case 'w':
            line += reply.weekday;
            break;
        case 't':
            line += reply.typeText;
            break;
        case '%':
            line += '%';
            break;
        default:
            line += '%';
            line += code;
            break;
        }
    }
    return line;
}

ItemFormatter::ItemFormatter(const PrintOptions& options, std::ostream& out,
                             const CalendarDay& today)
    : options_(options), out_(out), jsonList_(today) {}

void ItemFormatter::prepare() {
    // The running program answers every index of 1 or less with the first line; starting
    // below 1 would ask for the first line again as index 1.
    nextItemIndex_ = options_.firstItem < 1 ? 1 : options_.firstItem;
    running_ = true;
    previousDays_ = -1000;
    linesWritten_ = 0;
    itemsWritten_ = 0;
    if (options_.itemTemplate.empty()) {
        options_.itemTemplate = options_.group ? kDefaultGroupTemplate : kDefaultTemplate;
    }
}

void ItemFormatter::handleReply(const PrintReply& reply) {
    if (!running_) {
        return;
    }
    const bool lineLimit = options_.maxLines >= 0;
    if (reply.days == protocol::kNoItemDays ||
        (options_.maxItems >= 0 && itemsWritten_ >= options_.maxItems) ||
        (lineLimit && linesWritten_ >= options_.maxLines)) {
        running_ = false;
        return;
    }
    if (options_.group && reply.days != previousDays_) {
        ++linesWritten_;
        if (lineLimit && linesWritten_ >= options_.maxLines) {
            running_ = false;
            return;
        }
        if (options_.json) {
            jsonList_.startGroup(reply);
        } else {
            writeLine(reply.relativeDay + ":");
        }
    }
    if (options_.json) {
        jsonList_.addItem(reply);
    } else {
        if (reply.ageText == kUnknownAgeText) {
            PrintReply shown = reply;
            shown.ageText = options_.unknownAgeText;
            writeLine(expandTemplate(options_.itemTemplate, shown));
        } else {
            writeLine(expandTemplate(options_.itemTemplate, reply));
        }
    }
    ++linesWritten_;
    ++itemsWritten_;
    previousDays_ = reply.days;
    if (nextItemIndex_ == INT32_MAX) {
        running_ = false; // no index left to ask for
        return;
    }
    ++nextItemIndex_;
}

void ItemFormatter::finish() {
    if (options_.json) {
        writeLine(jsonList_.text());
    }
}

void ItemFormatter::writeLine(const std::string& text) {
    out_ << text << kLineBreak;
    out_.flush();
}

} // namespace bridge

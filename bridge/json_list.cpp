// JSON text of the print command's items: escaping, the ISO date and the array.
#include "bridge/json_list.h"

#include <cstdio>
#include <vector>

#include "base/cp1252_utf8.h"

namespace bridge {
namespace {

// Days since 1 January 1970 of a proleptic Gregorian date, and back.
int64_t daysFromCivil(int64_t y, int64_t m, int64_t d) {
    y -= m <= 2 ? 1 : 0;
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const int64_t yoe = y - era * 400;
    const int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

CalendarDay civilFromDays(int64_t z) {
    z += 719468;
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const int64_t doe = z - era * 146097;
    const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const int64_t mp = (5 * doy + 2) / 153;
    const int64_t d = doy - (153 * mp + 2) / 5 + 1;
    const int64_t m = mp + (mp < 10 ? 3 : -9);
    return {static_cast<int32_t>(yoe + era * 400 + (m <= 2 ? 1 : 0)), static_cast<int32_t>(m),
            static_cast<int32_t>(d)};
}

bool isLeap(int32_t y) {
    return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
}

// The age text as a number: decimal digits with an optional minus sign.
std::optional<int32_t> ageNumber(const std::string& text) {
    const size_t first = !text.empty() && text[0] == '-' ? 1 : 0;
    if (text.size() <= first || text.size() > first + 6) {
        return std::nullopt;
    }
    int32_t value = 0;
    for (size_t i = first; i < text.size(); ++i) {
        if (text[i] < '0' || text[i] > '9') {
            return std::nullopt;
        }
        value = value * 10 + (text[i] - '0');
    }
    return first == 1 ? -value : value;
}

std::vector<std::string> digitGroups(const std::string& text) {
    std::vector<std::string> groups;
    std::string group;
    for (const char c : text + " ") {
        if (c >= '0' && c <= '9') {
            group += c;
        } else if (!group.empty()) {
            groups.push_back(group);
            group.clear();
        }
    }
    return groups;
}

// A yearly entry of 29 February falls due on the 28th in a common year; its date text still
// names the 29th (and no 28).
bool namesLeapDay(const std::string& dateText) {
    bool has29 = false;
    for (const std::string& g : digitGroups(dateText)) {
        if (g == "28") {
            return false;
        }
        has29 = has29 || g == "29";
    }
    return has29;
}

bool controlCodePoint(uint32_t cp) {
    return cp < 0x20 || (cp >= 0x7f && cp < 0xa0);
}

std::string number(int32_t value) {
    return std::to_string(value);
}

} // namespace

CalendarDay addDays(const CalendarDay& day, int32_t n) {
    return civilFromDays(daysFromCivil(day.year, day.month, day.day) + n);
}

std::string jsonString(const std::string& cp1252) {
    std::string out = "\"";
    for (const char c : cp1252) {
        const uint32_t cp = text::cp1252CodePoint(static_cast<unsigned char>(c));
        if (cp == '"' || cp == '\\') {
            out += '\\';
            out += static_cast<char>(cp);
        } else if (controlCodePoint(cp)) {
            char escape[8];
            std::snprintf(escape, sizeof escape, "\\u%04x", static_cast<unsigned>(cp));
            out += escape;
        } else {
            text::appendUtf8(out, cp);
        }
    }
    out += '"';
    return out;
}

ItemDate itemDate(const PrintReply& reply, const CalendarDay& today) {
    const CalendarDay due = addDays(today, reply.days);
    ItemDate date;
    date.month = due.month;
    date.day = due.day;
    const std::optional<int32_t> age = ageNumber(reply.ageText);
    const bool yearlyKind = age.has_value() || reply.ageText == "unknown";
    if (age) {
        date.year = today.year - *age;
    } else if (!yearlyKind) {
        date.year = due.year;
    }
    if (yearlyKind && due.month == 2 && due.day == 28 && !isLeap(due.year) &&
        namesLeapDay(reply.dateText)) {
        date.day = 29;
    }
    return date;
}

std::string isoDate(const ItemDate& date) {
    char text[24];
    if (date.year) {
        std::snprintf(text, sizeof text, "%04d-%02d-%02d", static_cast<int>(*date.year),
                      static_cast<int>(date.month), static_cast<int>(date.day));
    } else {
        std::snprintf(text, sizeof text, "--%02d-%02d", static_cast<int>(date.month),
                      static_cast<int>(date.day));
    }
    return text;
}

std::string jsonItem(const PrintReply& reply, const CalendarDay& today) {
    const ItemDate date = itemDate(reply, today);
    const std::optional<int32_t> age = ageNumber(reply.ageText);
    std::string out = "{\"name\":" + jsonString(reply.name);
    out += ",\"date\":\"" + isoDate(date) + "\"";
    out += ",\"year\":" + (date.year ? number(*date.year) : "null");
    out += ",\"month\":" + number(date.month);
    out += ",\"day\":" + number(date.day);
    out += ",\"dateText\":" + jsonString(reply.dateText);
    out += ",\"days\":" + number(reply.days);
    out += ",\"relativeDay\":" + jsonString(reply.relativeDay);
    out += ",\"weekday\":" + jsonString(reply.weekday);
    out += ",\"type\":" + jsonString(reply.typeText);
    out += ",\"age\":" + (age ? number(*age) : "null");
    out += ",\"ageText\":" + jsonString(reply.ageText);
    out += "}";
    return out;
}

void JsonList::startGroup(const PrintReply& reply) {
    if (grouped_) {
        body_ += "]},";
    }
    grouped_ = true;
    firstInGroup_ = true;
    body_ += "{\"relativeDay\":" + jsonString(reply.relativeDay) +
             ",\"days\":" + number(reply.days) + ",\"items\":[";
}

void JsonList::addItem(const PrintReply& reply) {
    if (!firstInGroup_) {
        body_ += ',';
    }
    firstInGroup_ = false;
    body_ += jsonItem(reply, today_);
}

std::string JsonList::text() const {
    return "[" + body_ + (grouped_ ? "]}" : "") + "]";
}

} // namespace bridge

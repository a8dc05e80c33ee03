// The iCalendar writer and its line, text, UID and rule rules.
#include "storage/icalendar.h"

#include <cstdio>

#include "base/cp1252_utf8.h"

namespace {

constexpr size_t kFoldOctets = 75;
constexpr const char kLineEnd[] = "\r\n";

bool isContinuationByte(char c) {
    return (static_cast<unsigned char>(c) & 0xc0) == 0x80;
}

std::string basicDate(const Date& d) {
    char text[16];
    std::snprintf(text, sizeof text, "%04u%02u%02u", unsigned{d.year}, unsigned{d.month},
                  unsigned{d.day});
    return text;
}

std::string utcStamp(const Date& d) {
    char text[24];
    std::snprintf(text, sizeof text, "%sT%02u%02u%02uZ", basicDate(d).c_str(), unsigned{d.hour},
                  unsigned{d.minute}, unsigned{d.second});
    return text;
}

bool isYearlyKind(const Entry& e) {
    return e.is(ReminderType::Birthday) || e.is(ReminderType::Yearly);
}

int monthInterval(int32_t type) {
    switch (static_cast<ReminderType>(type)) {
    case ReminderType::Every2ndMonth:
        return 2;
    case ReminderType::Every3rdMonth:
        return 3;
    case ReminderType::Every4thMonth:
        return 4;
    case ReminderType::Every6thMonth:
        return 6;
    default:
        return 1;
    }
}

bool isMonthlyKind(const Entry& e) {
    return !isYearlyKind(e) && !e.is(ReminderType::Once) && !e.is(ReminderType::DontRemind);
}

// Whether February is one of the months a monthly kind of entry falls in.
bool cycleHasFebruary(const Entry& e) {
    const int interval = monthInterval(e.type);
    return ((int{e.month} - 2) % interval + interval) % interval == 0;
}

// A monthly entry on the 29th or 30th whose months include February: its February days (the
// last day there, as the reminders have it) are an event of their own, so that every client
// reads both rules alike without BYSETPOS.
bool hasFebruaryEvent(const Entry& e) {
    return isMonthlyKind(e) && (e.day == 29 || e.day == 30) && cycleHasFebruary(e);
}

// The months of the year a monthly kind falls in, February left out: "1,3,5,...".
std::string monthsWithoutFebruary(const Entry& e) {
    const int interval = monthInterval(e.type);
    std::string months;
    for (int m = 1; m <= 12; ++m) {
        if (m != 2 && ((m - int{e.month}) % interval + interval) % interval == 0) {
            months += (months.empty() ? "" : ",") + std::to_string(m);
        }
    }
    return months;
}

// "Current Age: 29 years" as of now, for a birthday with a known year; empty otherwise.
std::string ageDescription(const Entry& e, const TextContext& context) {
    if (!e.is(ReminderType::Birthday) || e.yearUnknown) {
        return {};
    }
    int age = int{context.now.year} - int{e.year};
    if (context.now.month * 32 + context.now.day < e.month * 32 + e.day) {
        --age;
    }
    if (age < 0) {
        return {};
    }
    const std::string ageText =
        age == 1 ? context.texts[DisplayTexts::kOneYear]
                 : std::to_string(age) + " " + context.texts[DisplayTexts::kYears];
    return context.texts[DisplayTexts::kCurrentAge] + ": " + ageText;
}

uint64_t fnv1a(uint64_t hash, const unsigned char* data, size_t size) {
    for (size_t i = 0; i < size; ++i) {
        hash = (hash ^ data[i]) * 0x100000001b3ULL;
    }
    return hash;
}

} // namespace

bool makesIcsEvent(const Entry& e) {
    return !e.is(ReminderType::DontRemind) && e.month >= 1 && e.month <= 12 && e.day >= 1;
}

std::string foldIcsLine(const std::string& line) {
    std::string out;
    size_t pos = 0;
    size_t room = kFoldOctets;
    for (;;) {
        size_t cut = line.size() - pos <= room ? line.size() : pos + room;
        while (cut < line.size() && cut > pos + 1 && isContinuationByte(line[cut])) {
            --cut;
        }
        out.append(line, pos, cut - pos);
        out += kLineEnd;
        pos = cut;
        if (pos >= line.size()) {
            return out;
        }
        out += ' ';
        room = kFoldOctets - 1;
    }
}

std::string escapeIcsText(const std::string& utf8) {
    std::string out;
    for (size_t i = 0; i < utf8.size(); ++i) {
        const char c = utf8[i];
        switch (c) {
        case '\\':
        case ';':
        case ',':
            out += '\\';
            out += c;
            break;
        case '\r':
            if (i + 1 < utf8.size() && utf8[i + 1] == '\n') {
                ++i;
            }
            out += "\\n";
            break;
        case '\n':
            out += "\\n";
            break;
        default:
            // Control characters have no place in a TEXT value; a tab stays.
            if ((static_cast<unsigned char>(c) < 0x20 && c != '\t') || c == '\x7f') {
                out += ' ';
            } else {
                out += c;
            }
            break;
        }
    }
    return out;
}

std::string icsUid(const Entry& entry) {
    uint64_t hash = 0xcbf29ce484222325ULL;
    hash =
        fnv1a(hash, reinterpret_cast<const unsigned char*>(entry.name.data()), entry.name.size());
    const unsigned char date[7] = {
        0,
        static_cast<unsigned char>(entry.day & 0xff),
        static_cast<unsigned char>(entry.day >> 8),
        static_cast<unsigned char>(entry.month & 0xff),
        static_cast<unsigned char>(entry.month >> 8),
        static_cast<unsigned char>(entry.year & 0xff),
        static_cast<unsigned char>(entry.year >> 8),
    };
    hash = fnv1a(hash, date, sizeof date);
    char text[48];
    std::snprintf(text, sizeof text, "%016llx@tallymoon-reminder",
                  static_cast<unsigned long long>(hash));
    return text;
}

std::string icsRule(const Entry& entry) {
    if (entry.is(ReminderType::Once) || entry.is(ReminderType::DontRemind)) {
        return {};
    }
    if (isYearlyKind(entry)) {
        // 29 February (or a later day stored for February): the month's last day, the 28th in
        // a common year, as the reminders have it.
        if (entry.month == 2 && entry.day >= 29) {
            return "FREQ=YEARLY;BYMONTH=2;BYMONTHDAY=-1";
        }
        return "FREQ=YEARLY";
    }
    std::string rule = "FREQ=MONTHLY;INTERVAL=" + std::to_string(monthInterval(entry.type));
    if (entry.day >= 31) {
        rule += ";BYMONTHDAY=-1"; // every month's last day
    } else if (hasFebruaryEvent(entry)) {
        rule +=
            ";BYMONTH=" + monthsWithoutFebruary(entry) + ";BYMONTHDAY=" + std::to_string(entry.day);
    }
    return rule;
}

std::string icsFebruaryRule(const Entry& entry) {
    return hasFebruaryEvent(entry) ? "FREQ=YEARLY;BYMONTH=2;BYMONTHDAY=-1" : std::string();
}

Date icsFebruaryStartDate(const Entry& entry) {
    const int year = entry.yearUnknown ? kIcsUnknownYear : entry.year;
    Date start = makeDate(static_cast<uint16_t>(entry.month <= 2 ? year : year + 1), 2, 1);
    start.day = static_cast<uint16_t>(daysInMonth(start.year, 2));
    return start;
}

Date icsStartDate(const Entry& entry) {
    const bool noYear = entry.yearUnknown && !entry.is(ReminderType::Once);
    Date start = makeDate(noYear ? kIcsUnknownYear : entry.year, entry.month, entry.day);
    if (start.year < 1) {
        start.year = kIcsUnknownYear;
    }
    clampDayToMonth(start);
    if (hasFebruaryEvent(entry) && entry.month == 2) {
        // The February days are the other event's: this one starts in the next month of its
        // cycle, on its own day.
        const int month = 2 + monthInterval(entry.type);
        start = makeDate(start.year, static_cast<uint16_t>(month), entry.day);
    }
    return start;
}

IcsWriter::IcsWriter(FileOutputFactory& files, UserPrompt& prompt, const std::string& path,
                     const TextContext& context, const Date& stampUtc)
    : EntryFileWriter(files, prompt, path), context_(context), stampUtc_(stampUtc) {}

void IcsWriter::onBegin(int32_t) {
    std::string head;
    for (const char* line : {"BEGIN:VCALENDAR", "VERSION:2.0",
                             "PRODID:-//Quillon//Tallymoon Reminder//EN", "CALSCALE:GREGORIAN"}) {
        head += foldIcsLine(line);
    }
    emit(std::move(head));
}

void IcsWriter::onEntry(const Entry& entry) {
    if (!makesIcsEvent(entry)) {
        return;
    }
    writeEvent(entry, icsUid(entry), icsStartDate(entry), icsRule(entry));
    if (hasFebruaryEvent(entry)) {
        writeEvent(entry, "february-" + icsUid(entry), icsFebruaryStartDate(entry),
                   icsFebruaryRule(entry));
    }
}

void IcsWriter::writeEvent(const Entry& entry, const std::string& uid, const Date& start,
                           const std::string& rule) {
    std::string event = foldIcsLine("BEGIN:VEVENT");
    event += foldIcsLine("UID:" + uid);
    event += foldIcsLine("DTSTAMP:" + utcStamp(stampUtc_));
    event += foldIcsLine("DTSTART;VALUE=DATE:" + basicDate(start));
    event += foldIcsLine("DTEND;VALUE=DATE:" + basicDate(addDays(start, 1)));
    if (!rule.empty()) {
        event += foldIcsLine("RRULE:" + rule);
    }
    event += foldIcsLine("SUMMARY:" + escapeIcsText(text::cp1252ToUtf8(entry.name)));
    const std::string age = ageDescription(entry, context_);
    if (!age.empty()) {
        event += foldIcsLine("DESCRIPTION:" + escapeIcsText(text::cp1252ToUtf8(age)));
    }
    event += foldIcsLine("TRANSP:TRANSPARENT");
    event += foldIcsLine("END:VEVENT");
    emit(std::move(event));
}

void IcsWriter::onEnd() {
    emit(foldIcsLine("END:VCALENDAR"));
}

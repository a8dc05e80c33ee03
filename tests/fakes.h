// Test doubles for the engine's platform services: a settable clock and settings, a locale.
#pragma once

#include <cstdio>
#include <string>

#include "engine/date.h"
#include "engine/entry.h"
#include "engine/environment.h"
#include "engine/locale_services.h"

class FakeEnvironment : public EngineEnvironment {
  public:
    Date now = dateTime(2003, 3, 20, 12, 0);
    EvaluationSettings settings;

    Date localNow() const override { return now; }
    EvaluationSettings evaluationSettings() const override { return settings; }

    static Date dateTime(int y, int m, int d, int hour = 0, int minute = 0) {
        Date t =
            makeDate(static_cast<uint16_t>(y), static_cast<uint16_t>(m), static_cast<uint16_t>(d));
        t.hour = static_cast<uint16_t>(hour);
        t.minute = static_cast<uint16_t>(minute);
        t.dayOfWeek = dayOfWeekOf(t);
        return t;
    }
};

// A locale with fixed pictures: "US" (M/d/yyyy, month first) or "DE" (dd.MM.yyyy).
class FakeLocale : public LocaleServices {
  public:
    char order = '0';
    bool dayZero = false;
    bool monthZero = false;
    std::string separator = "/";
    std::string shortPicture = "M/d/yyyy";

    static FakeLocale us() { return FakeLocale(); }
    static FakeLocale german() {
        FakeLocale l;
        l.order = '1';
        l.dayZero = true;
        l.monthZero = true;
        l.separator = ".";
        l.shortPicture = "dd.MM.yyyy";
        return l;
    }

    char shortDateOrder() const override { return order; }
    bool dayLeadingZero() const override { return dayZero; }
    bool monthLeadingZero() const override { return monthZero; }
    std::string dateSeparator() const override { return separator; }
    std::string formatShortDate(const Date& d) const override {
        return formatDatePicture(d, shortPicture);
    }

    // Enough of the platform's picture language for the tests: d, dd, M, MM, yyyy, 'literal'.
    std::string formatDatePicture(const Date& d, const std::string& picture) const override {
        std::string out;
        for (size_t i = 0; i < picture.size();) {
            const char c = picture[i];
            size_t run = 1;
            while (i + run < picture.size() && picture[i + run] == c && c != '\'') {
                ++run;
            }
            if (c == '\'') {
                size_t end = picture.find('\'', i + 1);
                out += picture.substr(i + 1, end - i - 1);
                i = end + 1;
                continue;
            }
            char buf[16];
            if (c == 'd') {
                std::snprintf(buf, sizeof buf, run >= 2 ? "%02u" : "%u", unsigned{d.day});
                out += buf;
            } else if (c == 'M') {
                std::snprintf(buf, sizeof buf, run >= 2 ? "%02u" : "%u", unsigned{d.month});
                out += buf;
            } else if (c == 'y') {
                std::snprintf(buf, sizeof buf, "%u", unsigned{d.year});
                out += buf;
            } else {
                out.append(run, c);
            }
            i += run;
        }
        return out;
    }

    std::string dayName(int dow) const override {
        static const char* kNames[] = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                       "Thursday", "Friday", "Saturday"};
        return dow >= 0 && dow < 7 ? kNames[dow] : "";
    }

    std::string formatNumber(const std::string& pattern, int32_t n) const override {
        std::string out = pattern;
        const size_t at = out.find("%1!d!");
        if (at != std::string::npos) {
            out.replace(at, 5, std::to_string(n));
        }
        return out;
    }
};

// An entry with the given name, date and type code, every other field at its default, and
// the anchor at a day before every date the tests look at unless one is given.
inline Entry testEntry(const std::string& name, int y, int m, int d, int32_t type = 0,
                       const Date& anchor = makeDate(2000, 1, 1)) {
    Entry e;
    e.name = name;
    e.year = static_cast<uint16_t>(y);
    e.month = static_cast<uint16_t>(m);
    e.day = static_cast<uint16_t>(d);
    e.type = type;
    e.timebaseAnchor = anchor;
    return e;
}

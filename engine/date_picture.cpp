// Date picture expansion for dates outside the platform's formatting range.
#include "engine/date_picture.h"

#include <cstdio>

namespace {

std::string number(unsigned value, int width) {
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%0*u", width, value);
    return buffer;
}

template <size_t N> std::string nameAt(const std::array<std::string, N>& names, int index) {
    return index >= 0 && static_cast<size_t>(index) < N ? names[static_cast<size_t>(index)]
                                                        : std::string();
}

std::string dayPart(const Date& date, size_t run, const DatePictureNames& names) {
    if (run <= 2) {
        return number(date.day, static_cast<int>(run));
    }
    const int weekday = dayOfWeekOf(date);
    return run == 3 ? nameAt(names.abbreviatedDays, weekday) : nameAt(names.days, weekday);
}

std::string monthPart(const Date& date, size_t run, const DatePictureNames& names) {
    if (run <= 2) {
        return number(date.month, static_cast<int>(run));
    }
    const int index = int{date.month} - 1;
    return run == 3 ? nameAt(names.abbreviatedMonths, index) : nameAt(names.months, index);
}

std::string yearPart(const Date& date, size_t run) {
    if (run <= 2) {
        return number(date.year % 100u, static_cast<int>(run));
    }
    return number(date.year, 4);
}

} // namespace

std::string expandDatePicture(const Date& date, const std::string& picture,
                              const DatePictureNames& names) {
    std::string out;
    size_t i = 0;
    while (i < picture.size()) {
        const char c = picture[i];
        if (c == '\'' && i + 1 < picture.size() && picture[i + 1] == '\'') {
            out += '\'';
            i += 2;
            continue;
        }
        if (c == '\'') {
            // A quoted literal runs to the next lone quote or the end; '' is one quote.
            ++i;
            while (i < picture.size()) {
                if (picture[i] == '\'') {
                    if (i + 1 < picture.size() && picture[i + 1] == '\'') {
                        out += '\'';
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                out += picture[i++];
            }
            continue;
        }
        size_t run = 1;
        while (i + run < picture.size() && picture[i + run] == c) {
            ++run;
        }
        switch (c) {
        case 'd':
            out += dayPart(date, run, names);
            break;
        case 'M':
            out += monthPart(date, run, names);
            break;
        case 'y':
            out += yearPart(date, run);
            break;
        case 'g':
            break;
        default:
            out.append(run, c);
            break;
        }
        i += run;
    }
    return out;
}

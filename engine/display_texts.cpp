// Type names, date texts, relative day texts and the long entry description.
#include "engine/display_texts.h"

#include <sstream>

#include "engine/evaluation.h"

const std::array<uint16_t, DisplayTexts::kCount> DisplayTexts::kStringIds = {
    110, 112, 113, 111, 114, 115, 153, 106, 107, 108, 116, 117, 118, 126, 140, 141, 127, 128,
    129, 142, 130, 103, 132, 145, 146, 147, 148, 149, 151, 460, 461, 462, 463, 464, 465};

DisplayTexts englishDisplayTexts() {
    DisplayTexts t;
    t.text = {"none.",
              "Name",
              "Type",
              "Date",
              "once",
              "birthday",
              "yearly",
              "expired!",
              "%1!d! days ago",
              "yesterday",
              "today",
              "tomorrow",
              "in %1!d! days",
              "Do you really want to delete the selected entries?",
              "Do you really want to delete the selected entry?",
              "Please verify",
              "Load Tallymoon Data....",
              "Save Tallymoon Data....",
              "1 year",
              "Current Age",
              "years",
              "Birthdays:",
              "today!",
              "monthly",
              "every 2nd month",
              "every 3rd month",
              "every 4th month",
              "every 6th month",
              "don't remind",
              "once",
              "monthly",
              "2nd mo.",
              "3rd mo.",
              "4th mo.",
              "6th mo."};
    return t;
}

std::string typeName(const DisplayTexts& texts, const Entry& entry) {
    static const DisplayTexts::Index kByType[] = {
        DisplayTexts::kBirthday,      DisplayTexts::kOnce,          DisplayTexts::kMonthly,
        DisplayTexts::kEvery2ndMonth, DisplayTexts::kEvery3rdMonth, DisplayTexts::kEvery4thMonth,
        DisplayTexts::kEvery6thMonth, DisplayTexts::kDontRemind,    DisplayTexts::kYearly};
    if (entry.type < 0 || entry.type > kHighestReminderType) {
        return std::string();
    }
    return texts[kByType[entry.type]];
}

std::string typeNameFitting(const DisplayTexts& texts, const Entry& entry, size_t fieldSize) {
    std::string full = typeName(texts, entry);
    if (full.size() <= fieldSize) {
        return full;
    }
    static const struct {
        ReminderType type;
        DisplayTexts::Index shortForm;
    } kShortForms[] = {
        {ReminderType::Once, DisplayTexts::kAgeFieldOnce},
        {ReminderType::Monthly, DisplayTexts::kAgeFieldMonthly},
        {ReminderType::Every2ndMonth, DisplayTexts::kAgeFieldEvery2ndMonth},
        {ReminderType::Every3rdMonth, DisplayTexts::kAgeFieldEvery3rdMonth},
        {ReminderType::Every4thMonth, DisplayTexts::kAgeFieldEvery4thMonth},
        {ReminderType::Every6thMonth, DisplayTexts::kAgeFieldEvery6thMonth},
    };
    for (const auto& form : kShortForms) {
        const std::string& shortText = texts[form.shortForm];
        if (entry.is(form.type) && !shortText.empty() && shortText.size() <= fieldSize) {
            return shortText;
        }
    }
    return full;
}

namespace {

bool showsOwnDate(int32_t type) {
    return type == static_cast<int32_t>(ReminderType::Birthday) ||
           type == static_cast<int32_t>(ReminderType::Once) ||
           type == static_cast<int32_t>(ReminderType::DontRemind) ||
           type == static_cast<int32_t>(ReminderType::Yearly);
}

// A picture literal: quoted so that no separator character is read as a format letter.
std::string quotedLiteral(const std::string& text) {
    std::string out = "'";
    for (char c : text) {
        out += c;
        if (c == '\'') {
            out += '\'';
        }
    }
    return out + "'";
}

// Day and month without the year, in the locale's order. Day first: day, separator, month,
// and the separator again when it is a point (20.03.). Month or year first: month,
// separator, day.
std::string yearlessPicture(const LocaleServices& locale) {
    const std::string day = locale.dayLeadingZero() ? "dd" : "d";
    const std::string month = locale.monthLeadingZero() ? "MM" : "M";
    const std::string separator = locale.dateSeparator();
    const std::string literal = separator.empty() ? std::string() : quotedLiteral(separator);
    if (locale.shortDateOrder() == '1') {
        std::string picture = day + literal + month;
        if (!separator.empty() && separator[0] == '.') {
            picture += literal;
        }
        return picture;
    }
    return month + literal + day;
}

void makeFileNameSafe(std::string& text) {
    for (char& c : text) {
        switch (static_cast<unsigned char>(c)) {
        case ':':
        case '\\':
        case '/':
        case '|':
        case '"':
        case '?':
        case '*':
        case ';':
        case '<':
        case '>':
        case 0xA7:
        case 0xB0:
            c = '-';
            break;
        default:
            break;
        }
    }
}

std::string ageText(const DisplayTexts& texts, int age) {
    if (age == 1) {
        return texts[DisplayTexts::kOneYear];
    }
    return std::to_string(age) + " " + texts[DisplayTexts::kYears];
}

// A date written without its year is formatted in a leap year, so that 29 February stays.
constexpr uint16_t kYearlessYear = 2000;

// The day an entry's date text names: its own date, or the chosen occurrence of an
// every-n-months entry.
Date shownDate(const Entry& entry, const Date& now) {
    return showsOwnDate(entry.type) ? makeDate(entry.year, entry.month, entry.day)
                                    : displayOccurrence(entry, now);
}

std::string formatShownDate(const Entry& entry, Date date, bool fileNameSafe,
                            const TextContext& context) {
    if (entry.yearUnknown) {
        date.year = kYearlessYear;
    }
    // A day the month does not have (31 April) is shown as the month's last day, the day the
    // evaluation counts with; the platform would format nothing for it.
    clampDayToMonth(date);
    std::string text = entry.yearUnknown
                           ? context.locale.formatDatePicture(date, yearlessPicture(context.locale))
                           : context.locale.formatShortDate(date);
    if (fileNameSafe && !text.empty()) {
        makeFileNameSafe(text);
    }
    return text;
}

} // namespace

std::ostream& dateText(std::ostream& out, const Entry& entry, bool fileNameSafe,
                       const TextContext& context) {
    out << dateText(entry, fileNameSafe, context);
    return out;
}

std::string dateText(const Entry& entry, bool fileNameSafe, const TextContext& context) {
    return formatShownDate(entry, shownDate(entry, context.now), fileNameSafe, context);
}

int occurrenceDayOfWeek(const Entry& entry, const Date& now) {
    const int64_t days = wholeDaysFromTicks(entry.dueTicks);
    int weekday = static_cast<int>((dayOfWeekOf(now) + days) % 7);
    if (weekday < 0) {
        weekday += 7;
    }
    return weekday;
}

std::string relativeDayText(const Entry& entry, const TextContext& context) {
    const DisplayTexts& t = context.texts;
    const int64_t days = wholeDaysFromTicks(entry.dueTicks);
    const std::string weekday = context.locale.dayName(occurrenceDayOfWeek(entry, context.now));
    if (days < -1) {
        return weekday + " " +
               context.locale.formatNumber(t[DisplayTexts::kDaysAgo], static_cast<int32_t>(-days));
    }
    if (days == -1) {
        return t[DisplayTexts::kYesterday] + ", " + weekday;
    }
    if (days == 0) {
        return t[DisplayTexts::kToday];
    }
    if (days == 1) {
        return t[DisplayTexts::kTomorrow] + ", " + weekday;
    }
    return weekday + " " +
           context.locale.formatNumber(t[DisplayTexts::kInDays], static_cast<int32_t>(days));
}

namespace {

void describeShown(std::ostream& out, const Entry& entry, const Date& shown,
                   const std::string& separator, const TextContext& context) {
    const DisplayTexts& t = context.texts;
    const std::string relative = relativeDayText(entry, context);
    const int64_t days = wholeDaysFromTicks(entry.dueTicks);
    out << formatShownDate(entry, shown, false, context);

    if (!entry.is(ReminderType::Birthday)) {
        out << " (" << relative << ")";
        if (isMonthlyCycle(entry.type)) {
            out << separator << typeName(t, entry);
        }
        return;
    }
    if (entry.yearUnknown) {
        out << " (" << relative << ")";
        return;
    }
    // This year's birthday as the evaluation counts it: 29 February is the 28th in a common
    // year, so that the age moves on the day the line says "today".
    Date birthday = makeDate(context.now.year, entry.month, entry.day);
    clampDayToMonth(birthday);
    int age = int{context.now.year} - int{entry.year};
    if (monthDayKey(context.now) < monthDayKey(birthday)) {
        age -= 1;
    }
    if (age == 0) {
        out << separator << relative << " -> " << t[DisplayTexts::kOneYear];
    } else if (age < 0) {
        out << " (" << relative << ")";
    } else if (days <= 0) {
        out << " (" << relative << ")" << separator << t[DisplayTexts::kCurrentAge] << ": "
            << ageText(t, age);
    } else {
        out << separator << t[DisplayTexts::kCurrentAge] << ": " << ageText(t, age) << separator
            << relative << " -> " << (age + 1);
    }
}

} // namespace

void describeEntry(std::ostream& out, const Entry& entry, const std::string& separator,
                   const TextContext& context) {
    describeShown(out, entry, shownDate(entry, context.now), separator, context);
}

void describeOccurrence(std::ostream& out, const Entry& entry, const Date& occurrence,
                        const std::string& separator, const TextContext& context) {
    Entry atOccurrence = entry;
    const Date day = makeDate(occurrence.year, occurrence.month, occurrence.day);
    atOccurrence.dueTicks = ticksBetween(day, context.now);
    atOccurrence.isExpired = false;
    atOccurrence.isHot = false;
    const Date shown = showsOwnDate(entry.type) ? shownDate(entry, context.now) : day;
    describeShown(out, atOccurrence, shown, separator, context);
}

std::string composeVersionText(const std::string& productName, const std::string& productVersion) {
    std::string version;
    for (size_t i = 0; i < productVersion.size(); ++i) {
        if (productVersion.compare(i, 2, ", ") == 0) {
            version += '.';
            ++i;
        } else {
            version += productVersion[i];
        }
    }
    return productName + " Version " + version;
}

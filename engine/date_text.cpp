// Writing an entry's date into the date field and reading typed text back.
#include "engine/date_text.h"

#include <cstdio>

namespace {

std::string twoDigits(unsigned value) {
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%02u", value);
    return buffer;
}

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

bool isSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

// Reads the numbers of a date text one after the other. Once a number cannot be read, no
// later one is read either.
class NumberReader {
  public:
    explicit NumberReader(const std::string& text) : text_(text) {}

    // White space, then one or more digits. A number too long for any date field saturates
    // at kTooLarge, so that it is refused rather than wrapped.
    bool read(uint32_t& value) {
        if (failed_) {
            return false;
        }
        skipSpace();
        if (pos_ >= text_.size() || !isDigit(text_[pos_])) {
            failed_ = true;
            return false;
        }
        value = 0;
        while (pos_ < text_.size() && isDigit(text_[pos_])) {
            const uint32_t digit = static_cast<uint32_t>(text_[pos_] - '0');
            value = value >= kTooLarge / 10 ? kTooLarge : value * 10 + digit;
            ++pos_;
        }
        return true;
    }

    // The separator after a number: white space, up to kMaxDateSeparator other non-digits.
    void skipSeparator() {
        skipSpace();
        for (size_t n = 0; n < kMaxDateSeparator && pos_ < text_.size(); ++n) {
            const char c = text_[pos_];
            if (isDigit(c) || isSpace(c)) {
                break;
            }
            ++pos_;
        }
    }

    static constexpr uint32_t kTooLarge = 1000000;

  private:
    void skipSpace() {
        while (pos_ < text_.size() && isSpace(text_[pos_])) {
            ++pos_;
        }
    }

    const std::string& text_;
    size_t pos_ = 0;
    bool failed_ = false;
};

struct ReadNumbers {
    uint32_t day = 0;
    uint32_t month = 0;
    uint32_t year = 0;
    bool yearUnknown = false;
};

// The fields each order code reads, first to last.
using NumberField = uint32_t ReadNumbers::*;
struct FieldOrder {
    char order;
    NumberField fields[3];
};
constexpr FieldOrder kFieldOrders[] = {
    {'0', {&ReadNumbers::month, &ReadNumbers::day, &ReadNumbers::year}},
    {'1', {&ReadNumbers::day, &ReadNumbers::month, &ReadNumbers::year}},
    {'2', {&ReadNumbers::year, &ReadNumbers::month, &ReadNumbers::day}},
};

// The three numbers in the order of the order code; an unknown order reads nothing.
ReadNumbers readInOrder(const std::string& text, char order) {
    ReadNumbers n;
    const FieldOrder* fieldOrder = nullptr;
    for (const FieldOrder& f : kFieldOrders) {
        if (f.order == order) {
            fieldOrder = &f;
        }
    }
    if (fieldOrder == nullptr) {
        return n;
    }
    NumberReader reader(text);
    bool read[3] = {false, false, false};
    for (int i = 0; i < 3; ++i) {
        if (i > 0) {
            reader.skipSeparator();
        }
        read[i] = reader.read(n.*(fieldOrder->fields[i]));
    }
    if (order == '2') {
        if (!read[2]) {
            // Two numbers in year-first order are month and day.
            n.day = n.month;
            n.month = n.year;
            n.year = 0;
            n.yearUnknown = true;
        }
    } else {
        n.yearUnknown = !read[2];
    }
    return n;
}

// A year below 100 in now's century, or the one before when it lies beyond now's year in the
// century; a later year before kFirstPlatformYear (the platform's calendar) becomes now's year.
uint32_t completeYear(uint32_t year, const Date& now) {
    if (year < 100) {
        const uint32_t inCentury = now.year % 100u;
        const uint32_t century = now.year - inCentury;
        if (year <= inCentury) {
            return century + year;
        }
        return century >= 100 ? century - 100 + year : year;
    }
    return year < kFirstPlatformYear ? now.year : year;
}

} // namespace

std::string formatDateText(const Entry& entry, char order, const std::string& separator) {
    const std::string sep = separator.substr(0, kMaxDateSeparator);
    const std::string day = twoDigits(entry.day);
    const std::string month = twoDigits(entry.month);
    const std::string year = std::to_string(entry.year);
    switch (order) {
    case '0':
        return entry.yearUnknown ? month + sep + day : month + sep + day + sep + year;
    case '1':
        if (entry.yearUnknown) {
            return sep == "." ? day + sep + month + sep : day + sep + month;
        }
        return day + sep + month + sep + year;
    case '2':
        return entry.yearUnknown ? month + sep + day : year + sep + month + sep + day;
    default:
        return std::string();
    }
}

std::string formatDateText(const Entry& entry, const LocaleServices& locale) {
    return formatDateText(entry, locale.shortDateOrder(), locale.dateSeparator());
}

DateTextResult parseDateText(const std::string& text, char order, const Date& now) {
    const ReadNumbers n = readInOrder(text, order);
    DateTextResult result;
    result.yearUnknown = n.yearUnknown;
    const uint32_t year = n.yearUnknown ? now.year : completeYear(n.year, now);
    const bool valid =
        n.day >= 1 && n.day <= 31 && n.month >= 1 && n.month <= 12 && year <= kLastPlatformYear;
    if (!valid) {
        result.day = now.day;
        result.month = now.month;
        result.year = now.year;
        return result;
    }
    result.valid = true;
    result.day = static_cast<uint16_t>(n.day);
    result.month = static_cast<uint16_t>(n.month);
    result.year = static_cast<uint16_t>(year);
    return result;
}

bool parseDateTextInto(const std::string& text, char order, const Date& now, Entry& entry) {
    const DateTextResult result = parseDateText(text, order, now);
    entry.day = result.day;
    entry.month = result.month;
    entry.year = result.year;
    entry.yearUnknown = result.yearUnknown;
    return result.valid;
}

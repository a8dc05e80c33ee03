// The date reader of the CSV import: a stream of numbers in the locale's order.
#include "storage/csv_date.h"

namespace {

bool isWhiteSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// Like an input stream of numbers: once a read fails, every later read fails too.
class NumberStream {
  public:
    explicit NumberStream(std::string_view text) : text_(text) {}

    // Leaves value untouched when nothing could be read.
    void read(uint16_t& value) {
        if (failed_) {
            return;
        }
        while (pos_ < text_.size() && isWhiteSpace(text_[pos_])) {
            ++pos_;
        }
        uint32_t number = 0;
        const size_t start = pos_;
        while (pos_ < text_.size() && isDigit(text_[pos_])) {
            number = number * 10 + static_cast<uint32_t>(text_[pos_] - '0');
            if (number > 0xFFFF) {
                tooLarge_ = true;
                failed_ = true;
                return;
            }
            ++pos_;
        }
        if (pos_ == start) {
            failed_ = true;
            return;
        }
        value = static_cast<uint16_t>(number);
    }

    void skipOne() {
        if (failed_) {
            return;
        }
        if (pos_ >= text_.size()) {
            failed_ = true;
            return;
        }
        ++pos_;
    }

    bool failed() const { return failed_; }
    bool tooLarge() const { return tooLarge_; }

  private:
    std::string_view text_;
    size_t pos_ = 0;
    bool failed_ = false;
    bool tooLarge_ = false;
};

// Reads the numbers of one order into d; false when a number was too large.
bool readInOrder(std::string_view text, char order, ImportDate& d) {
    NumberStream in(text);
    switch (order) {
    case '0':
    case '1': {
        uint16_t& first = order == '0' ? d.month : d.day;
        uint16_t& second = order == '0' ? d.day : d.month;
        in.read(first);
        in.skipOne();
        in.read(second);
        in.skipOne();
        in.read(d.year);
        d.yearUnknown = in.failed();
        break;
    }
    case '2':
        in.read(d.year);
        in.skipOne();
        in.read(d.month);
        in.skipOne();
        in.read(d.day);
        if (d.day == 0) {
            d.day = d.month;
            d.month = d.year;
            d.yearUnknown = true;
        }
        break;
    default:
        break;
    }
    return !in.tooLarge();
}

uint16_t completedYear(uint16_t year, uint16_t currentYear) {
    if (year > 1600) {
        return year;
    }
    if (year >= 100) {
        return currentYear;
    }
    const int lastTwo = currentYear % 100;
    const int century = currentYear - lastTwo;
    return static_cast<uint16_t>(year > lastTwo ? century - 100 + year : century + year);
}

} // namespace

std::optional<ImportDate> readImportDate(std::string_view text, char order, uint16_t currentYear) {
    ImportDate d;
    if (!readInOrder(text, order, d)) {
        return std::nullopt;
    }
    if (d.day < 1 || d.day > 31 || d.month < 1 || d.month > 12) {
        return std::nullopt;
    }
    if (d.yearUnknown) {
        d.year = currentYear;
    }
    d.year = completedYear(d.year, currentYear);
    return d;
}

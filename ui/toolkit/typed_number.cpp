// Reading a typed number within a range.
#include "ui/toolkit/typed_number.h"

#include <algorithm>
#include <cctype>

namespace {

bool isSpace(char c) {
    return std::isspace(static_cast<unsigned char>(c)) != 0;
}

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

} // namespace

TypedNumber readTypedNumber(const std::string& text, int low, int high, int fallback) {
    if (low > high) {
        std::swap(low, high);
    }
    size_t at = 0;
    size_t end = text.size();
    while (at < end && isSpace(text[at])) {
        ++at;
    }
    while (end > at && isSpace(text[end - 1])) {
        --end;
    }
    bool negative = false;
    if (at < end && (text[at] == '-' || text[at] == '+')) {
        negative = text[at] == '-';
        ++at;
    }
    if (at == end || !std::all_of(text.begin() + static_cast<std::ptrdiff_t>(at),
                                  text.begin() + static_cast<std::ptrdiff_t>(end), isDigit)) {
        return TypedNumber{std::clamp(fallback, low, high), false};
    }
    // Digits beyond any int only push the value further out: stop counting there.
    constexpr long long kBeyondAnyInt = 10'000'000'000LL;
    long long magnitude = 0;
    for (; at < end && magnitude <= kBeyondAnyInt; ++at) {
        magnitude = magnitude * 10 + (text[at] - '0');
    }
    const long long number = negative ? -magnitude : magnitude;
    if (number < low) {
        return TypedNumber{low, false};
    }
    if (number > high) {
        return TypedNumber{high, false};
    }
    return TypedNumber{static_cast<int>(number), true};
}

// Stream-extraction style number scanning with range checks.
#include "storage/number_text.h"

namespace {
// Beyond every range the stored numbers use; larger magnitudes are refused.
constexpr uint64_t kLargest = 1000000000000000000ULL;
} // namespace

bool scanInteger(std::string_view text, size_t& pos, int64_t& value) {
    while (pos < text.size() && isStreamSpace(text[pos])) {
        ++pos;
    }
    bool negative = false;
    if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) {
        negative = text[pos] == '-';
        ++pos;
    }
    uint64_t magnitude = 0;
    bool tooLarge = false;
    const size_t start = pos;
    size_t end = pos;
    while (end < text.size() && text[end] >= '0' && text[end] <= '9') {
        if (magnitude > kLargest / 10) {
            tooLarge = true;
        } else {
            magnitude = magnitude * 10 + static_cast<uint64_t>(text[end] - '0');
        }
        ++end;
    }
    if (end == start || tooLarge) {
        return false;
    }
    pos = end;
    value = negative ? -static_cast<int64_t>(magnitude) : static_cast<int64_t>(magnitude);
    return true;
}

namespace {

template <typename T> bool parseInRange(std::string_view text, int64_t low, int64_t high, T& out) {
    size_t pos = 0;
    int64_t v = 0;
    // The common case, a few digits and nothing else, read at once; the same value.
    if (!text.empty() && text.size() <= 9) {
        int64_t digits = 0;
        size_t i = 0;
        while (i < text.size() && text[i] >= '0' && text[i] <= '9') {
            digits = digits * 10 + (text[i] - '0');
            ++i;
        }
        if (i == text.size()) {
            if (digits < low || digits > high) {
                return false;
            }
            out = static_cast<T>(digits);
            return true;
        }
    }
    if (!scanInteger(text, pos, v) || v < low || v > high) {
        return false;
    }
    out = static_cast<T>(v);
    return true;
}

} // namespace

bool parseInt32(std::string_view text, int32_t& value) {
    return parseInRange(text, INT32_MIN, INT32_MAX, value);
}

bool parseInt16(std::string_view text, int16_t& value) {
    return parseInRange(text, INT16_MIN, INT16_MAX, value);
}

bool parseUInt16(std::string_view text, uint16_t& value) {
    return parseInRange(text, 0, UINT16_MAX, value);
}

bool parseBool(std::string_view text, bool& value) {
    int64_t v = 0;
    if (!parseInRange(text, 0, 1, v)) {
        return false;
    }
    value = v == 1;
    return true;
}

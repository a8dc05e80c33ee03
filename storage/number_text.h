// Decimal numbers in stored texts, read the way the platform's stream extraction reads them:
// leading white space skipped, an optional sign, decimal digits; what follows is ignored.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

// Scans one number at pos (white space first). On success pos is after the last digit and
// value holds the number; false when there are no digits or the magnitude is beyond 10^18
// (pos is then after the white space and the sign).
bool scanInteger(std::string_view text, size_t& pos, int64_t& value);

// One number from the start of text, checked against the type's range; false (value
// unchanged) when there is no number or it lies outside the range.
bool parseInt32(std::string_view text, int32_t& value);
bool parseInt16(std::string_view text, int16_t& value);
bool parseUInt16(std::string_view text, uint16_t& value);
// A number that must be 0 or 1.
bool parseBool(std::string_view text, bool& value);

inline bool isStreamSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

// Conversion of the programs' 8-bit texts (Windows code page 1252) to UTF-8 for the formats
// that other programs read (iCalendar, JSON). Header only, since velcast links nothing of
// reminder.
#pragma once

#include <cstdint>
#include <string>

namespace text {

// The code point of one code page 1252 byte. The five bytes the code page leaves undefined
// (0x81, 0x8d, 0x8f, 0x90, 0x9d) keep their value, as the platform's own conversion does.
inline uint32_t cp1252CodePoint(unsigned char c) {
    static constexpr uint16_t kHigh[32] = {
        0x20ac, 0x0081, 0x201a, 0x0192, 0x201e, 0x2026, 0x2020, 0x2021, 0x02c6, 0x2030, 0x0160,
        0x2039, 0x0152, 0x008d, 0x017d, 0x008f, 0x0090, 0x2018, 0x2019, 0x201c, 0x201d, 0x2022,
        0x2013, 0x2014, 0x02dc, 0x2122, 0x0161, 0x203a, 0x0153, 0x009d, 0x017e, 0x0178,
    };
    return c >= 0x80 && c < 0xa0 ? kHigh[c - 0x80] : c;
}

// Appends the UTF-8 form of a code point below 0x10000.
inline void appendUtf8(std::string& out, uint32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xc0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3f));
    } else {
        out += static_cast<char>(0xe0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3f));
        out += static_cast<char>(0x80 | (cp & 0x3f));
    }
}

inline std::string cp1252ToUtf8(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
        appendUtf8(out, cp1252CodePoint(static_cast<unsigned char>(c)));
    }
    return out;
}

} // namespace text

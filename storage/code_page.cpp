// UTF-8 and ISO-8859-1 text into code page 1252.
#include "storage/code_page.h"

#include <algorithm>
#include <cstdint>

#include "base/cp1252_utf8.h"

namespace {

// The byte of a character code page 1252 has; 0 for one it lacks.
char exactCp1252Of(uint32_t code) {
    if ((code > 0 && code < 0x80) || (code >= 0xA0 && code <= 0xFF)) {
        return static_cast<char>(code);
    }
    // The bytes 0x80..0x9F; the five the code page leaves undefined map to themselves there
    // and stand for no character here.
    for (unsigned byte = 0x80; byte < 0xA0; ++byte) {
        const uint32_t mapped = text::cp1252CodePoint(static_cast<unsigned char>(byte));
        if (mapped != byte && mapped == code) {
            return static_cast<char>(byte);
        }
    }
    return 0;
}

// The base letters of U+0100..U+017F (Latin Extended-A); "?" where there is none.
constexpr char kLatinExtendedA[] = "AaAaAaCcCcCcCcDd"
                                   "DdEeEeEeEeEeGgGg"
                                   "GgGgHhHhIiIiIiIi"
                                   "Ii??JjKkkLlLlLlL"
                                   "lLlNnNnNnnNnOoOo"
                                   "OoOoRrRrRrSsSsSs"
                                   "SsTtTtTtUuUuUuUu"
                                   "UuUuWwYyYZzZzZzs";

// The nearest letter (or sign) of code page 1252 for a character it lacks, as the platform's
// best-fit conversion gives it: the letter without its accent; 0 where there is none near.
char nearestCp1252Of(uint32_t code) {
    if (code >= 0x100 && code < 0x180) {
        const char letter = kLatinExtendedA[code - 0x100];
        return letter == '?' ? 0 : letter;
    }
    struct Range {
        uint32_t first, last;
        char upper, lower; // alternating capital and small letters from first on
    };
    static const Range kRanges[] = {
        {0x0218, 0x0219, 'S', 's'}, {0x021A, 0x021B, 'T', 't'}, // Romanian comma below
        {0x01A0, 0x01A1, 'O', 'o'}, {0x01AF, 0x01B0, 'U', 'u'}, // Vietnamese horn
        {0x01CD, 0x01CE, 'A', 'a'}, {0x01CF, 0x01D0, 'I', 'i'}, {0x01D1, 0x01D2, 'O', 'o'},
        {0x01D3, 0x01DC, 'U', 'u'}, {0x1EA0, 0x1EB7, 'A', 'a'}, {0x1EB8, 0x1EC7, 'E', 'e'},
        {0x1EC8, 0x1ECB, 'I', 'i'}, {0x1ECC, 0x1EE3, 'O', 'o'}, {0x1EE4, 0x1EF1, 'U', 'u'},
        {0x1EF2, 0x1EF9, 'Y', 'y'},
    };
    for (const Range& r : kRanges) {
        if (code >= r.first && code <= r.last) {
            return (code - r.first) % 2 == 0 ? r.upper : r.lower;
        }
    }
    switch (code) {
    case 0x0180:
        return 'b';
    case 0x0189:
        return 'D';
    case 0x0197:
        return 'I';
    case 0x01B5:
        return 'Z';
    case 0x01B6:
        return 'z';
    case 0x01E6:
        return 'G';
    case 0x01E7:
        return 'g';
    case 0x2010: // hyphens and the minus sign
    case 0x2011:
    case 0x2012:
    case 0x2212:
        return '-';
    case 0x2032: // prime
        return '\'';
    case 0x2033:
        return '"';
    default:
        return 0;
    }
}

// A letter of code page 1252 and the combining accent (U+0300..) whose sequence it is.
struct Composed {
    char letter;
    char base;
    uint16_t accent;
};

const Composed kComposed[] = {
    {'\xC0', 'A', 0x300}, {'\xC1', 'A', 0x301}, {'\xC2', 'A', 0x302}, {'\xC3', 'A', 0x303},
    {'\xC4', 'A', 0x308}, {'\xC5', 'A', 0x30A}, {'\xC7', 'C', 0x327}, {'\xC8', 'E', 0x300},
    {'\xC9', 'E', 0x301}, {'\xCA', 'E', 0x302}, {'\xCB', 'E', 0x308}, {'\xCC', 'I', 0x300},
    {'\xCD', 'I', 0x301}, {'\xCE', 'I', 0x302}, {'\xCF', 'I', 0x308}, {'\xD1', 'N', 0x303},
    {'\xD2', 'O', 0x300}, {'\xD3', 'O', 0x301}, {'\xD4', 'O', 0x302}, {'\xD5', 'O', 0x303},
    {'\xD6', 'O', 0x308}, {'\xD9', 'U', 0x300}, {'\xDA', 'U', 0x301}, {'\xDB', 'U', 0x302},
    {'\xDC', 'U', 0x308}, {'\xDD', 'Y', 0x301}, {'\xE0', 'a', 0x300}, {'\xE1', 'a', 0x301},
    {'\xE2', 'a', 0x302}, {'\xE3', 'a', 0x303}, {'\xE4', 'a', 0x308}, {'\xE5', 'a', 0x30A},
    {'\xE7', 'c', 0x327}, {'\xE8', 'e', 0x300}, {'\xE9', 'e', 0x301}, {'\xEA', 'e', 0x302},
    {'\xEB', 'e', 0x308}, {'\xEC', 'i', 0x300}, {'\xED', 'i', 0x301}, {'\xEE', 'i', 0x302},
    {'\xEF', 'i', 0x308}, {'\xF1', 'n', 0x303}, {'\xF2', 'o', 0x300}, {'\xF3', 'o', 0x301},
    {'\xF4', 'o', 0x302}, {'\xF5', 'o', 0x303}, {'\xF6', 'o', 0x308}, {'\xF9', 'u', 0x300},
    {'\xFA', 'u', 0x301}, {'\xFB', 'u', 0x302}, {'\xFC', 'u', 0x308}, {'\xFD', 'y', 0x301},
    {'\xFF', 'y', 0x308}, {'\x8A', 'S', 0x30C}, {'\x9A', 's', 0x30C}, {'\x8E', 'Z', 0x30C},
    {'\x9E', 'z', 0x30C}, {'\x9F', 'Y', 0x308},
};

bool isCombiningAccent(uint32_t code) {
    return code >= 0x300 && code <= 0x36F;
}

} // namespace

void appendCp1252(std::string& out, uint32_t code) {
    if (const char exact = exactCp1252Of(code)) {
        out += exact;
        return;
    }
    if (code == 0) {
        out += '\0';
        return;
    }
    if (isCombiningAccent(code)) {
        // Decomposed text (a letter, then its accent): the letter of the code page that is
        // both, else the letter alone.
        if (!out.empty()) {
            for (const Composed& c : kComposed) {
                if (c.base == out.back() && c.accent == code) {
                    out.back() = c.letter;
                    break;
                }
            }
        }
        return;
    }
    const char nearest = nearestCp1252Of(code);
    out += nearest != 0 ? nearest : '?';
}

namespace {

// The bytes of part after those a previous part left over (carry, emptied); joined holds
// them when there are such bytes.
std::string_view afterCarry(std::string& carry, std::string_view part, std::string& joined) {
    if (carry.empty()) {
        return part;
    }
    joined = carry;
    joined += part;
    carry.clear();
    return joined;
}

// The number of bytes the character that begins with lead takes; 1 for a byte that begins none.
size_t sequenceLength(char lead) {
    const auto byte = static_cast<unsigned char>(lead);
    return byte >= 0xC2 && byte <= 0xDF   ? 2
           : byte >= 0xE0 && byte <= 0xEF ? 3
           : byte >= 0xF0 && byte <= 0xF4 ? 4
                                          : 1;
}

// Decodes the character at bytes[pos]; false for a malformed sequence (pos then moves by one).
bool decodeUtf8(std::string_view bytes, size_t& pos, uint32_t& code) {
    const auto lead = static_cast<unsigned char>(bytes[pos]);
    size_t length = 0;
    uint32_t least = 0;
    if (lead < 0x80) {
        code = lead;
        ++pos;
        return true;
    }
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        code = lead & 0x1Fu;
        least = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        code = lead & 0x0Fu;
        least = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        code = lead & 0x07u;
        least = 0x10000;
    } else {
        ++pos;
        return false;
    }
    if (pos + length > bytes.size()) {
        ++pos;
        return false;
    }
    for (size_t i = 1; i < length; ++i) {
        const auto next = static_cast<unsigned char>(bytes[pos + i]);
        if ((next & 0xC0u) != 0x80u) {
            ++pos;
            return false;
        }
        code = (code << 6) | (next & 0x3Fu);
    }
    if (code < least || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) {
        ++pos;
        return false;
    }
    pos += length;
    return true;
}

} // namespace

bool isUtf8(std::string_view bytes) {
    Utf8Parts parts;
    parts.check(bytes, true);
    return parts.valid();
}

std::string utf8ToCp1252(std::string_view utf8) {
    std::string out;
    out.reserve(utf8.size());
    Utf8Parts().convert(utf8, true, out);
    return out;
}

template <typename OnCharacter>
void Utf8Parts::decode(std::string_view part, bool last, OnCharacter onCharacter) {
    std::string joined;
    const std::string_view bytes = afterCarry(carry_, part, joined);
    uint32_t code = 0;
    for (size_t pos = 0; pos < bytes.size();) {
        if (static_cast<unsigned char>(bytes[pos]) < 0x80) {
            onCharacter(true, static_cast<uint32_t>(static_cast<unsigned char>(bytes[pos++])));
            continue;
        }
        if (!last && pos + sequenceLength(bytes[pos]) > bytes.size()) {
            carry_.assign(bytes.substr(pos)); // the rest of the character comes with the next part
            return;
        }
        const bool good = decodeUtf8(bytes, pos, code);
        onCharacter(good, code);
    }
}

void Utf8Parts::check(std::string_view part, bool last) {
    if (!valid_) {
        return;
    }
    decode(part, last, [this](bool good, uint32_t) { valid_ = valid_ && good; });
}

void Utf8Parts::convert(std::string_view part, bool last, std::string& out) {
    decode(part, last, [this, &out](bool good, uint32_t code) {
        valid_ = valid_ && good;
        if (good) {
            appendCp1252(out, code);
        } else {
            out += '?';
        }
    });
}

std::string latin1ToCp1252(std::string_view latin1) {
    std::string out(latin1);
    for (char& c : out) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte >= 0x80 && byte <= 0x9F) {
            c = '?';
        }
    }
    return out;
}

std::string unknownTextToCp1252(std::string_view bytes) {
    return isUtf8(bytes) ? utf8ToCp1252(bytes) : std::string(bytes);
}

std::string csvTextToCp1252(std::string_view bytes) {
    if (csvTextIsCp1252(bytes)) {
        return std::string(bytes);
    }
    return utf8ToCp1252(withoutByteOrderMark(bytes));
}

bool csvTextIsCp1252(std::string_view bytes) {
    if (withoutByteOrderMark(bytes).size() != bytes.size()) {
        return false;
    }
    const bool beyondAscii = std::any_of(
        bytes.begin(), bytes.end(), [](char c) { return static_cast<unsigned char>(c) >= 0x80; });
    return !(beyondAscii && isUtf8(bytes));
}

bool hasUtf16ByteOrderMark(std::string_view bytes) {
    return bytes.substr(0, 2) == "\xFF\xFE" || bytes.substr(0, 2) == "\xFE\xFF";
}

std::string utf16ToUtf8(std::string_view bytes) {
    const bool bigEndian = bytes.substr(0, 2) == "\xFE\xFF";
    const size_t start = hasUtf16ByteOrderMark(bytes) ? 2 : 0;
    std::string out;
    out.reserve(bytes.size());
    Utf16Parts(bigEndian).convert(bytes.substr(start), true, out);
    return out;
}

void Utf16Parts::convert(std::string_view part, bool last, std::string& out) {
    std::string joined;
    const std::string_view bytes = afterCarry(carry_, part, joined);
    const auto unitAt = [&](size_t at) {
        const auto first = static_cast<unsigned char>(bytes[at]);
        const auto second = static_cast<unsigned char>(bytes[at + 1]);
        return bigEndian_ ? uint32_t{first} << 8 | second : uint32_t{second} << 8 | first;
    };
    const auto append = [&out](uint32_t code) {
        if (code < 0x10000) {
            text::appendUtf8(out, code);
            return;
        }
        out += static_cast<char>(0xF0 | (code >> 18));
        out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    };
    size_t at = 0;
    for (; at + 1 < bytes.size(); at += 2) {
        const uint32_t unit = unitAt(at);
        if (unit >= 0xD800 && unit <= 0xDBFF && at + 3 >= bytes.size() && !last) {
            break; // its low surrogate may begin the next part
        }
        if (unit >= 0xD800 && unit <= 0xDBFF && at + 3 < bytes.size()) {
            const uint32_t low = unitAt(at + 2);
            if (low >= 0xDC00 && low <= 0xDFFF) {
                append(0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00));
                at += 2;
                continue;
            }
        }
        append(unit >= 0xD800 && unit <= 0xDFFF ? 0xFFFD : unit);
    }
    if (at < bytes.size()) {
        if (last) {
            append(0xFFFD);
        } else {
            carry_.assign(bytes.substr(at));
        }
    }
}

std::string_view withoutByteOrderMark(std::string_view bytes) {
    return bytes.substr(0, 3) == "\xEF\xBB\xBF" ? bytes.substr(3) : bytes;
}

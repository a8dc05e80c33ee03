// UTF-8 and ISO-8859-1 text into code page 1252.
#include "storage/code_page.h"

#include <algorithm>
#include <cstdint>

#include "base/cp1252_utf8.h"

namespace {

char cp1252Of(uint32_t code) {
    if (code < 0x80 || (code >= 0xA0 && code <= 0xFF)) {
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
    return '?';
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
    uint32_t code = 0;
    for (size_t pos = 0; pos < bytes.size();) {
        if (!decodeUtf8(bytes, pos, code)) {
            return false;
        }
    }
    return true;
}

std::string utf8ToCp1252(std::string_view utf8) {
    std::string out;
    out.reserve(utf8.size());
    uint32_t code = 0;
    for (size_t pos = 0; pos < utf8.size();) {
        out += decodeUtf8(utf8, pos, code) ? cp1252Of(code) : '?';
    }
    return out;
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
    const std::string_view text = withoutByteOrderMark(bytes);
    if (text.size() != bytes.size()) {
        return utf8ToCp1252(text);
    }
    const bool beyondAscii = std::any_of(
        bytes.begin(), bytes.end(), [](char c) { return static_cast<unsigned char>(c) >= 0x80; });
    return beyondAscii && isUtf8(bytes) ? utf8ToCp1252(bytes) : std::string(bytes);
}

std::string_view withoutByteOrderMark(std::string_view bytes) {
    return bytes.substr(0, 3) == "\xEF\xBB\xBF" ? bytes.substr(3) : bytes;
}

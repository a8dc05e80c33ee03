// The portable copy's settings text: parsing its lines into values and writing them back.
#include "settings/settings_file.h"

#include <cstring>
#include <optional>

namespace {

constexpr char kHexDigits[] = "0123456789abcdef";

char lower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool sameName(const std::string& a, const std::string& b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (size_t i = 0; i < a.size(); ++i) {
        if (lower(a[i]) != lower(b[i])) {
            return false;
        }
    }
    return true;
}

std::string trimmed(const std::string& text) {
    const size_t first = text.find_first_not_of(" \t");
    if (first == std::string::npos) {
        return std::string();
    }
    const size_t last = text.find_last_not_of(" \t");
    return text.substr(first, last - first + 1);
}

int hexValue(char c) {
    const char* at = std::strchr(kHexDigits, lower(c));
    return c != '\0' && at != nullptr ? static_cast<int>(at - kHexDigits) : -1;
}

// "07,00,0a": each byte two digits, blanks allowed around the commas; empty is no bytes.
std::optional<std::vector<uint8_t>> parseHex(const std::string& text) {
    std::vector<uint8_t> bytes;
    const std::string all = trimmed(text);
    size_t at = 0;
    while (at < all.size()) {
        const size_t comma = all.find(',', at);
        const std::string item =
            trimmed(all.substr(at, comma == std::string::npos ? std::string::npos : comma - at));
        if (item.size() != 2 || hexValue(item[0]) < 0 || hexValue(item[1]) < 0) {
            return std::nullopt;
        }
        bytes.push_back(static_cast<uint8_t>(hexValue(item[0]) * 16 + hexValue(item[1])));
        if (comma == std::string::npos) {
            break;
        }
        at = comma + 1;
        if (at == all.size()) {
            return std::nullopt; // a comma with no byte after it
        }
    }
    return bytes;
}

// One to eight hexadecimal digits, as the four little-endian bytes of the number.
std::optional<std::vector<uint8_t>> parseDword(const std::string& text) {
    const std::string digits = trimmed(text);
    if (digits.empty() || digits.size() > 8) {
        return std::nullopt;
    }
    uint32_t value = 0;
    for (char c : digits) {
        const int digit = hexValue(c);
        if (digit < 0) {
            return std::nullopt;
        }
        value = value << 4 | static_cast<uint32_t>(digit);
    }
    return std::vector<uint8_t>{static_cast<uint8_t>(value), static_cast<uint8_t>(value >> 8),
                                static_cast<uint8_t>(value >> 16),
                                static_cast<uint8_t>(value >> 24)};
}

// The data of "kind:data", as read() gives it; nothing for an unknown kind or bad data.
std::optional<std::vector<uint8_t>> parseData(const std::string& value) {
    const size_t colon = value.find(':');
    if (colon == std::string::npos) {
        return std::nullopt;
    }
    const std::string kind = trimmed(value.substr(0, colon));
    const std::string data = value.substr(colon + 1);
    if (sameName(kind, "hex")) {
        return parseHex(data);
    }
    if (sameName(kind, "dword")) {
        return parseDword(data);
    }
    if (sameName(kind, "text")) {
        std::vector<uint8_t> bytes(data.begin(), data.end());
        bytes.push_back(0);
        return bytes;
    }
    return std::nullopt;
}

std::string hexByte(uint8_t byte) {
    return {kHexDigits[byte >> 4], kHexDigits[byte & 15]};
}

std::string formatData(StoredKind kind, const std::vector<uint8_t>& data) {
    if (kind == StoredKind::Text) {
        std::string text;
        for (uint8_t byte : data) {
            if (byte == 0 || byte == '\n' || byte == '\r') {
                break;
            }
            text += static_cast<char>(byte);
        }
        return "text:" + text;
    }
    if (kind == StoredKind::Dword && data.size() == 4) {
        std::string text = "dword:";
        for (size_t i = 4; i-- > 0;) {
            text += hexByte(data[i]);
        }
        return text;
    }
    std::string text = "hex:";
    for (size_t i = 0; i < data.size(); ++i) {
        text += (i > 0 ? "," : "") + hexByte(data[i]);
    }
    return text;
}

} // namespace

SettingsFile::SettingsFile(const std::string& text) {
    size_t at = 0;
    while (at < text.size()) {
        size_t end = text.find('\n', at);
        if (end == std::string::npos) {
            end = text.size();
        }
        Line line;
        line.raw = text.substr(at, end - at);
        if (!line.raw.empty() && line.raw.back() == '\r') {
            line.raw.pop_back();
        }
        at = end + 1;
        const std::string content = trimmed(line.raw);
        if (content.empty() || content[0] == ';' || content[0] == '#' ||
            (content[0] == '[' && content.back() == ']')) {
            lines_.push_back(line);
            continue;
        }
        const size_t equals = content.find('=');
        std::optional<std::vector<uint8_t>> data;
        if (equals != std::string::npos && equals > 0) {
            line.name = trimmed(content.substr(0, equals));
            data = parseData(line.raw.substr(line.raw.find('=') + 1));
        }
        if (data && !line.name.empty()) {
            line.isValue = true;
            line.data = *data;
        } else {
            line.damaged = true;
        }
        lines_.push_back(line);
    }
}

bool SettingsFile::read(const char* name, std::vector<uint8_t>& data) {
    for (const Line& line : lines_) {
        if (line.isValue && sameName(line.name, name)) {
            data = line.data;
            return true;
        }
    }
    return false;
}

void SettingsFile::write(const char* name, StoredKind kind, const std::vector<uint8_t>& data) {
    Line written;
    written.isValue = true;
    written.name = name;
    written.raw = std::string(name) + "=" + formatData(kind, data);
    written.data = *parseData(written.raw.substr(written.raw.find('=') + 1));
    bool placed = false;
    std::vector<Line> kept;
    for (Line& line : lines_) {
        if (line.isValue && sameName(line.name, name)) {
            if (!placed) {
                kept.push_back(written);
                placed = true;
            }
            continue;
        }
        kept.push_back(std::move(line));
    }
    if (!placed) {
        kept.push_back(written);
    }
    lines_ = std::move(kept);
}

std::string SettingsFile::text() const {
    std::string text;
    for (const Line& line : lines_) {
        if (!line.damaged) {
            text += line.raw + "\r\n";
        }
    }
    return text;
}

bool SettingsFile::holdsValues() const {
    for (const Line& line : lines_) {
        if (line.isValue) {
            return true;
        }
    }
    return false;
}

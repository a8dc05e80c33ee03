// GetPrivateProfileStringA, WritePrivateProfileStringA and DeleteFileA for the old database.
#include "storage/old_database_win.h"

#include <windows.h>

#include <map>

namespace {

std::string fullPath(const std::string& path) {
    char buffer[MAX_PATH] = {};
    const DWORD length = GetFullPathNameA(path.c_str(), sizeof buffer, buffer, nullptr);
    if (length == 0 || length >= sizeof buffer) {
        return path;
    }
    return std::string(buffer, length);
}

} // namespace

bool WinIniAccess::exists(const std::string& path) {
    const DWORD attributes = GetFileAttributesA(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

bool WinIniAccess::size(const std::string& path, uint64_t& bytes) {
    WIN32_FILE_ATTRIBUTE_DATA data;
    if (!GetFileAttributesExA(path.c_str(), GetFileExInfoStandard, &data)) {
        return false;
    }
    bytes = (uint64_t{data.nFileSizeHigh} << 32) | data.nFileSizeLow;
    return true;
}

std::string WinIniAccess::read(const std::string& path, const std::string& section,
                               const std::string& key) {
    char buffer[1024] = {};
    const DWORD length = GetPrivateProfileStringA(section.c_str(), key.c_str(), "", buffer,
                                                  sizeof buffer, fullPath(path).c_str());
    return std::string(buffer, length < sizeof buffer ? length : 0);
}

std::vector<std::string> WinIniAccess::keys(const std::string& path, const std::string& section) {
    const std::string file = fullPath(path);
    std::vector<char> buffer(1 << 14);
    for (;;) {
        const DWORD size = static_cast<DWORD>(buffer.size());
        const DWORD length = GetPrivateProfileStringA(section.c_str(), nullptr, "", buffer.data(),
                                                      size, file.c_str());
        // A list that did not fit comes back cut, with the length size - 2.
        if (length + 2 < size || size >= (1u << 28)) {
            std::vector<std::string> names;
            for (DWORD at = 0; at < length && buffer[at] != '\0';) {
                const std::string name(buffer.data() + at);
                at += static_cast<DWORD>(name.size()) + 1;
                names.push_back(name);
            }
            return names;
        }
        buffer.assign(buffer.size() * 4, '\0');
    }
}

void WinIniAccess::writeKeys(const std::string& path, const std::string& section,
                             const std::vector<std::pair<std::string, std::string>>& values) {
    const std::string file = fullPath(path);
    // The section as it is ("key=value" lines, each ended by a zero), so that one
    // WritePrivateProfileSectionA keeps its other keys: each single key write would rewrite
    // the whole file.
    std::vector<char> buffer(1 << 14);
    DWORD length = 0;
    for (;;) {
        const DWORD size = static_cast<DWORD>(buffer.size());
        length = GetPrivateProfileSectionA(section.c_str(), buffer.data(), size, file.c_str());
        if (length + 2 < size || size >= (1u << 28)) {
            break;
        }
        buffer.assign(buffer.size() * 4, '\0');
    }
    std::vector<std::string> lines;
    std::map<std::string, size_t> lineOfKey; // lower-case key -> its line
    auto lower = [](std::string text) {
        for (char& c : text) {
            c = c >= 'A' && c <= 'Z' ? static_cast<char>(c + ('a' - 'A')) : c;
        }
        return text;
    };
    for (DWORD at = 0; at < length && buffer[at] != '\0';) {
        const std::string line(buffer.data() + at);
        at += static_cast<DWORD>(line.size()) + 1;
        lineOfKey.emplace(lower(line.substr(0, line.find('='))), lines.size());
        lines.push_back(line);
    }
    for (const auto& [key, value] : values) {
        const std::string line = key + "=" + value;
        const auto found = lineOfKey.find(lower(key));
        if (found != lineOfKey.end()) {
            lines[found->second] = line;
        } else {
            lineOfKey.emplace(lower(key), lines.size());
            lines.push_back(line);
        }
    }
    std::string text;
    for (const std::string& line : lines) {
        text += line;
        text += '\0';
    }
    text += '\0';
    WritePrivateProfileSectionA(section.c_str(), text.c_str(), file.c_str());
}

void WinIniAccess::remove(const std::string& path) {
    // Profile writes may still be cached; flushed first, they cannot bring the file back.
    WritePrivateProfileStringA(nullptr, nullptr, nullptr, fullPath(path).c_str());
    DeleteFileA(path.c_str());
}

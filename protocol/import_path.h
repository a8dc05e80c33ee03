// The import path a sender puts in an Import record. Part of the protocol between the
// programs: velcast and reminder's second instance both apply it (header only, since velcast
// links nothing of reminder).
#pragma once

#include <functional>
#include <string>

namespace protocol {

// Makes a path absolute against the sender's current folder; empty when it cannot.
using FullPathFunction = std::function<std::string(const std::string&)>;

// "C:\...", "C:/..." or "\\server\..."; leading blanks are skipped for this test.
inline bool isFullyQualifiedPath(const std::string& path) {
    const auto slash = [](char c) { return c == '\\' || c == '/'; };
    const size_t i = path.find_first_not_of(' ');
    if (i == std::string::npos || path.size() - i < 2) {
        return false;
    }
    if (slash(path[i]) && slash(path[i + 1])) {
        return true; // UNC
    }
    const char drive = static_cast<char>(path[i] | 0x20);
    return drive >= 'a' && drive <= 'z' && path[i + 1] == ':' && path.size() - i >= 3 &&
           slash(path[i + 2]);
}

// The import path as the running program must get it: the program reads a relative path in
// its own folder, so the sender resolves it first. A path in one pair of double quotes (the
// receiver removes them) is resolved inside them and keeps them. Unchanged: a fully qualified
// path, an empty one, one that holds another double quote (no file name does), and one that
// fullPath cannot resolve.
inline std::string absoluteImportPath(const std::string& path, const FullPathFunction& fullPath) {
    const bool quoted = path.size() >= 2 && path.front() == '"' && path.back() == '"';
    const std::string inner = quoted ? path.substr(1, path.size() - 2) : path;
    if (inner.empty() || inner.find('"') != std::string::npos || isFullyQualifiedPath(inner)) {
        return path;
    }
    const std::string full = fullPath(inner);
    if (full.empty()) {
        return path;
    }
    return quoted ? '"' + full + '"' : full;
}

} // namespace protocol

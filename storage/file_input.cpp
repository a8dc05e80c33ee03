// Whole-file reading with a size bound, and the text-mode line-end rule.
#include "storage/file_input.h"

#include <cstdio>

#include <sys/stat.h>

bool fileSize(const std::string& path, uint64_t& size) {
#ifdef _WIN32
    struct _stati64 info;
    if (_stati64(path.c_str(), &info) != 0) {
        return false;
    }
#else
    struct stat info;
    if (stat(path.c_str(), &info) != 0) {
        return false;
    }
#endif
    size = static_cast<uint64_t>(info.st_size);
    return true;
}

bool readWholeFile(const std::string& path, std::string& out, size_t maxBytes) {
    out.clear();
    if (maxBytes > kMaxInputFileBytes) {
        maxBytes = kMaxInputFileBytes;
    }
    // Measured before opening: a long is 32 bits on Windows, too small for ftell past 2 GiB.
    uint64_t size64 = 0;
    if (fileSize(path, size64) && size64 > maxBytes) {
        return false;
    }
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr) {
        return false;
    }
    if (std::fseek(file, 0, SEEK_END) == 0) {
        const long size = std::ftell(file);
        std::rewind(file);
        if (size > 0 && static_cast<unsigned long>(size) > maxBytes) {
            std::fclose(file);
            return false;
        }
        if (size > 0) {
            out.resize(static_cast<size_t>(size));
            out.resize(std::fread(&out[0], 1, out.size(), file));
        }
    }
    char chunk[1 << 16];
    bool good = true;
    for (;;) {
        const size_t got = std::fread(chunk, 1, sizeof chunk, file);
        if (got > maxBytes - out.size()) {
            good = false;
            break;
        }
        out.append(chunk, got);
        if (got < sizeof chunk) {
            good = std::ferror(file) == 0;
            break;
        }
    }
    std::fclose(file);
    if (!good) {
        out.clear();
        out.shrink_to_fit();
    }
    return good;
}

void toTextMode(std::string& bytes) {
    const size_t first = bytes.find("\r\n");
    if (first == std::string::npos) {
        return;
    }
    char* data = &bytes[0];
    const size_t size = bytes.size();
    size_t write = first;
    for (size_t read = first; read < size; ++read) {
        if (data[read] == '\r' && read + 1 < size && data[read + 1] == '\n') {
            continue;
        }
        data[write++] = data[read];
    }
    bytes.resize(write);
}

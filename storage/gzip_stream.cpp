// gzopen/gzread wrapper for the version 1/2 backup reader.
#include "storage/gzip_stream.h"

#include <zlib.h>

#include <climits>

#include "storage/file_input.h"

namespace {

void* openWithinLimit(const std::string& path) {
    uint64_t size = 0;
    if (!fileSize(path, size) || size > kMaxInputFileBytes) {
        return nullptr;
    }
    return gzopen(path.c_str(), "rb");
}

} // namespace

GzipFileStream::GzipFileStream(const std::string& path) : file_(openWithinLimit(path)) {}

GzipFileStream::~GzipFileStream() {
    if (file_ != nullptr) {
        gzclose(static_cast<gzFile>(file_));
    }
}

size_t GzipFileStream::read(char* buffer, size_t size) {
    if (file_ == nullptr || ended_ || size == 0) {
        return 0;
    }
    const size_t room = kMaxEntryTextBytes - delivered_;
    if (size > room) {
        size = room;
    }
    const unsigned ask = size > INT_MAX ? INT_MAX : static_cast<unsigned>(size);
    const int got = ask == 0 ? 0 : gzread(static_cast<gzFile>(file_), buffer, ask);
    // gzread delivers a cut stream like a whole one; only its error state, which the read
    // that met the cut sets, tells them apart.
    int error = Z_OK;
    gzerror(static_cast<gzFile>(file_), &error);
    failed_ = failed_ || got < 0 || ask == 0 || error != Z_OK;
    if (got <= 0) {
        ended_ = true;
        return 0;
    }
    delivered_ += static_cast<size_t>(got);
    return static_cast<size_t>(got);
}

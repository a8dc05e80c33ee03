// gzopen/gzread wrapper for the version 1/2 backup reader.
#include "storage/gzip_stream.h"

#include <zlib.h>

#include <climits>

GzipFileStream::GzipFileStream(const std::string& path) : file_(gzopen(path.c_str(), "rb")) {}

GzipFileStream::~GzipFileStream() {
    if (file_ != nullptr) {
        gzclose(static_cast<gzFile>(file_));
    }
}

size_t GzipFileStream::read(char* buffer, size_t size) {
    if (file_ == nullptr || ended_ || size == 0) {
        return 0;
    }
    const unsigned ask = size > INT_MAX ? INT_MAX : static_cast<unsigned>(size);
    const int got = gzread(static_cast<gzFile>(file_), buffer, ask);
    if (got <= 0) {
        ended_ = true;
        return 0;
    }
    return static_cast<size_t>(got);
}

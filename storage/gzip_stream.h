// The decompressed bytes of a gzip file through zlib's file layer (gzopen "rb", gzread);
// a file without the gzip header is read unchanged. A file larger than kMaxInputFileBytes is
// not opened, and the stream ends after kMaxEntryTextBytes: no valid backup is longer.
#pragma once

#include <string>

#include "storage/backup.h"

class GzipFileStream : public ByteStream {
  public:
    explicit GzipFileStream(const std::string& path);
    ~GzipFileStream() override;
    GzipFileStream(const GzipFileStream&) = delete;
    GzipFileStream& operator=(const GzipFileStream&) = delete;

    bool isOpen() const { return file_ != nullptr; }
    // A read error (damaged or cut data) ends the stream, and so does the limit.
    size_t read(char* buffer, size_t size) override;
    bool failed() const override { return failed_; }

  private:
    void* file_ = nullptr;
    bool ended_ = false;
    size_t delivered_ = 0;
    bool failed_ = false;
};

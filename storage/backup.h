// Compressed backups: the version 3 ".crd" file (header and one zlib stream holding the
// database text) and the reader of the line-based version 1 and 2 ".crb" text.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "storage/file_input.h"
#include "storage/prompt.h"

class ReminderList;

// Version 3 layout: "cRD", text length (uint32, little-endian), data length (uint32),
// then data-length bytes of zlib data that decompress to the text.
constexpr size_t kBackupHeaderSize = 11;
// Texts longer than this are refused when reading (far beyond any database).
constexpr uint32_t kMaxBackupTextBytes = static_cast<uint32_t>(kMaxEntryTextBytes);
// No deflate stream expands by more than this factor.
constexpr uint32_t kMaxDeflateExpansion = 1032;

// The backup file's bytes for a database text. False when the text cannot be compressed
// (out of memory, or longer than a 32-bit length); out is then empty.
bool encodeBackupV3(const std::string& text, std::string& out);

// The database text of a backup file's bytes. False for a wrong magic, a data length beyond
// the file, a text length above kMaxBackupTextBytes or above kMaxDeflateExpansion times the
// data length, or data that does not decompress into the announced length; nothing of the
// announced size is allocated before these checks.
bool decodeBackupV3(std::string_view file, std::string& text);

// A source of bytes: the decompressed content of a ".crb" file, or text in memory.
class ByteStream {
  public:
    virtual ~ByteStream() = default;
    // Up to size bytes into buffer; 0 at the end (or after an error).
    virtual size_t read(char* buffer, size_t size) = 0;
    // True when the stream ended on an error (damaged or cut data) rather than at its end.
    virtual bool failed() const { return false; }
};

class MemoryByteStream : public ByteStream {
  public:
    explicit MemoryByteStream(std::string_view bytes) : bytes_(bytes) {}
    size_t read(char* buffer, size_t size) override;

  private:
    std::string_view bytes_;
};

// Reads a version 1 or 2 backup and adds its entries (addEntry). Shows "wrong magic" or
// "don't know that version" (no owner, caption "error") and returns false for a file this
// reader cannot take; an unreadable entry count also fails (without a message). With a
// window, the import result message follows (the entries read and the ignored copies).
// Reading stops at the end of the stream, or at a name line without a date line holding a
// day, whatever the count says: only the entries the file holds are read and counted.
// complete, when given, is set true when the file was read whole: the stream ended without
// an error after all the entries of its count, each with all its lines.
bool readLineBackup(ReminderList& list, UserPrompt& prompt, WindowRef window, ByteStream& stream,
                    bool* complete = nullptr);

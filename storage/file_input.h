// Reading a whole file into memory, as the readers of the database and backup files do, and the
// size limits of every reader.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// The longest text of entries a valid file holds: the database text the XML reader takes,
// which is also the longest version 3 backup text. The other formats (CSV, the line backup,
// the old INI database) hold the same entries in fewer bytes.
constexpr size_t kMaxEntryTextBytes = size_t{256} << 20;
// The most rows, cards or entries one import reads: about as many entries with short names as
// the longest database text holds (each takes some 384 bytes of it). A file that holds more is
// refused whole, so that what it expands to stays bounded in a 32-bit process.
constexpr size_t kMaxImportEntries = kMaxEntryTextBytes / 384;
// The largest file a reader takes: a version 3 backup of the longest text, its 11-byte header
// and zlib's compressBound of the text. Larger files are refused before anything is read.
constexpr size_t kMaxInputFileBytes = 11 + kMaxEntryTextBytes + (kMaxEntryTextBytes >> 12) +
                                      (kMaxEntryTextBytes >> 14) + (kMaxEntryTextBytes >> 25) + 13;

// The size of the file at path; false when it cannot be opened or measured.
bool fileSize(const std::string& path, uint64_t& size);

// Reads the file's bytes unchanged. False when it cannot be opened or read, or is larger
// than maxBytes (at most kMaxInputFileBytes); out is then empty.
bool readWholeFile(const std::string& path, std::string& out, size_t maxBytes = kMaxInputFileBytes);

// Text-mode reading of bytes already in memory: every carriage return that is followed by
// a line feed is dropped (in place).
void toTextMode(std::string& bytes);

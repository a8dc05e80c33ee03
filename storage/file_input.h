// Reading a whole file into memory, as the readers of the database, backup and CSV files do.
#pragma once

#include <cstddef>
#include <string>

// Files larger than this are refused (they cannot be an entry file this program wrote,
// and a 32-bit program could not hold them).
constexpr size_t kMaxInputFileBytes = size_t{1} << 30;

// Reads the file's bytes unchanged. False when it cannot be opened or read, or is larger
// than maxBytes (at most kMaxInputFileBytes); out is then empty.
bool readWholeFile(const std::string& path, std::string& out,
                   size_t maxBytes = kMaxInputFileBytes);

// Text-mode reading of bytes already in memory: every carriage return that is followed by
// a line feed is dropped (in place).
void toTextMode(std::string& bytes);

// Fuzz target: both CSV readers (readCsvTable, readStandardCsvTable) on any bytes, with the
// table's invariants checked, and each read again in small parts to the same table.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "storage/csv.h"

namespace {

// lastRowShort: the quoted reader leaves later columns one cell short after a last line without
// a line end; the standard reader never does.
void checkTable(const ImportTable& table, size_t size, bool lastRowShort) {
    if (table.columnCount() == 0) {
        std::abort();
    }
    const size_t rows = table.rowCount();
    for (size_t c = 0; c < table.columnCount(); ++c) {
        // Every column has a cell for each complete line; only the last line may be short.
        if (table.cellCount(c) > rows || table.cellCount(c) + (lastRowShort ? 1 : 0) < rows) {
            std::abort();
        }
        if (table.header(c).size() > size) {
            std::abort();
        }
        for (size_t r = 0; r < table.cellCount(c) && r < 64; ++r) {
            if (table.cell(c, r).size() > size || table.cell(c, r).size() > 1999) {
                std::abort();
            }
        }
    }
}

bool sameTable(const ImportTable& a, const ImportTable& b) {
    if (a.columnCount() != b.columnCount() || a.rowCount() != b.rowCount() ||
        a.textCellCount() != b.textCellCount()) {
        return false;
    }
    for (size_t c = 0; c < a.columnCount(); ++c) {
        if (a.header(c) != b.header(c) || a.cellCount(c) != b.cellCount(c)) {
            return false;
        }
        for (size_t r = 0; r < a.cellCount(c); ++r) {
            if (a.cell(c, r) != b.cell(c, r)) {
                return false;
            }
        }
    }
    return true;
}

// A part size of 1 to 16 bytes from the input's last byte.
size_t partSizeOf(const uint8_t* data, size_t size) {
    return size == 0 ? 1 : 1 + data[size - 1] % 16;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const size_t part = partSizeOf(data, size);
    ImportTable table, inParts;
    const bool quoted = readCsvTable(text, table);
    checkTable(table, size, true);
    if (readCsvTable(text, inParts, part) != quoted || !sameTable(table, inParts)) {
        std::abort();
    }
    const bool standard = readStandardCsvTable(text, table);
    checkTable(table, size, false);
    if (readStandardCsvTable(text, inParts, part) != standard || !sameTable(table, inParts)) {
        std::abort();
    }
    return 0;
}

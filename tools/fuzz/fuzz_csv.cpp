// Fuzz target: both CSV readers (readCsvTable, readStandardCsvTable) on any bytes, with the
// table's invariants checked.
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

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    ImportTable table;
    readCsvTable(text, table);
    checkTable(table, size, true);
    readStandardCsvTable(text, table);
    checkTable(table, size, false);
    return 0;
}

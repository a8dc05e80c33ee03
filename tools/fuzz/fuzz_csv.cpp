// Fuzz target: readCsvTable on any bytes, with the table's invariants checked.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "storage/csv.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    ImportTable table;
    readCsvTable(std::string(reinterpret_cast<const char*>(data), size), table);
    if (table.columnCount() == 0) {
        std::abort();
    }
    const size_t rows = table.rowCount();
    for (size_t c = 0; c < table.columnCount(); ++c) {
        // Every column has a cell for each complete line; only the last line may be short.
        if (table.cellCount(c) > rows || table.cellCount(c) + 1 < rows) {
            std::abort();
        }
        if (table.header(c).size() > size) {
            std::abort();
        }
        for (size_t r = 0; r < table.cellCount(c) && r < 64; ++r) {
            if (table.cell(c, r).size() > size) {
                std::abort();
            }
        }
    }
    return 0;
}

// CSV export (name and date text per line, no quoting) and the CSV import reader that
// fills an import table of quoted cells.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/display_texts.h"
#include "storage/entry_file_writer.h"
#include "storage/file_input.h"
#include "storage/part_reader.h"

// Line 1 "Name" + separator + " Birthday"; then per entry a line feed, the name, the
// separator, a space and the entry's date text (dateText, not file-name safe). No line feed
// after the last line, no quoting. The context must outlive the writer.
class CsvWriter : public EntryFileWriter {
  public:
    CsvWriter(FileOutputFactory& files, UserPrompt& prompt, const std::string& path, char separator,
              const TextContext& context);

  protected:
    void onBegin(int32_t count) override;
    void onEntry(const Entry& entry) override;
    void onEnd() override {}

  private:
    char separator_;
    const TextContext& context_;
};

// What an import table holds at most; a file that gives more is refused, so that a file of many
// short cells cannot expand past the memory. The columns of a header line; the cells that hold
// text (empty ones take no memory), enough for several filled columns of the most rows.
constexpr size_t kMaxImportColumns = size_t{1} << 16;
constexpr size_t kMaxImportTextCells = 16 * kMaxImportEntries;

// The columns of a CSV file: header texts and cells, plus the name and date columns that the
// mapping dialog chooses (both 0 at first; the reader makes no guess). A missing cell reads
// as empty. Empty cells take no memory, so a file of many columns and lines stays small.
class ImportTable {
  public:
    size_t columnCount() const { return columns_.size(); }
    const std::string& header(size_t column) const { return columns_[column].header; }
    // Number of cells of a column; the cells of the first column give the number of rows.
    size_t cellCount(size_t column) const;
    size_t rowCount() const { return columns_.empty() ? 0 : cellCount(0); }
    // The cell's text; empty for an empty cell, a missing cell or a column that is not there.
    std::string_view cell(size_t column, size_t row) const;
    // Whether some cell of the column holds text.
    bool holdsText(size_t column) const { return !columns_[column].texts.empty(); }
    // The number of cells that hold text, in all columns.
    size_t textCellCount() const { return textCells_; }

    int32_t nameColumn = 0;
    int32_t dateColumn = 0;

    // Building (the reader): a column without cells; a cell after the column's last one;
    // the end of a data line gives every column its cell for that line.
    void addColumn(std::string header);
    void appendCell(size_t column, std::string text);
    void endRow();

  private:
    struct Column {
        std::string header;
        size_t cells = 0;
        std::vector<std::pair<size_t, std::string>> texts; // non-empty cells by row
    };
    std::vector<Column> columns_;
    size_t completeRows_ = 0;
    size_t textCells_ = 0;
};

// Every reader below reads its bytes a part of partSize bytes at a time (the tests make parts
// small) and holds what it builds and one part, not the whole text: a cell is cut while it is
// read.

// Reads CSV bytes as the file holds them (read in text mode: a carriage return before a line
// feed is dropped; UTF-8 converted as csvTextToCp1252 says) into table, which is emptied first.
// Cells are double-quoted texts; tab, ",", "." and ";" (with the spaces after them) separate;
// a line feed or a carriage return ends a line. A cell without quotes is its characters up to
// the next tab, ",", ";" or line end ("." included, the spaces at its end dropped); other
// characters outside quotes are dropped. There is always at least one column. False (and the
// table one empty column) when the file holds more than kMaxImportEntries data rows, more than
// kMaxImportColumns header fields or more than kMaxImportTextCells cells with text.
bool readCsvTable(std::string_view text, ImportTable& table, size_t partSize = kReadPartBytes);

// Whether the header line (the first line, after a UTF-8 byte-order mark) holds a quoted
// field: a double quote at the line's start or after a tab, ",", "." or ";" and spaces.
bool headerHoldsQuotedField(std::string_view text);

// Reads standard CSV, as address books write it, into table, which is emptied first. The
// bytes are converted as csvTextToCp1252 says. The separator is the one of ",", ";" and
// tab found most often in the header line (on a tie in that order; "," when there is none).
// Cells may be quoted, with "" for a quote inside and line breaks kept; the spaces around an
// unquoted cell and outside the quotes of a quoted one are dropped. A blank line is no row.
// Cells are cut at 1999 characters; cells beyond the header's columns are dropped. There is
// always at least one column. False (and the table one empty column) when the file holds more
// than kMaxImportEntries rows, kMaxImportColumns header cells or kMaxImportTextCells cells with
// text.
bool readStandardCsvTable(std::string_view text, ImportTable& table,
                          size_t partSize = kReadPartBytes);

// The CSV reader for a file's bytes: readCsvTable when the header holds a quoted field, else
// readStandardCsvTable; false when it holds too many rows.
bool readCsvText(std::string_view text, ImportTable& table, size_t partSize = kReadPartBytes);

// Reads the file as readCsvText reads its bytes, a part at a time (the file is gone over more
// than once: the decoding and the header are known first); false when it cannot be read, is
// larger than kMaxInputFileBytes or holds too many rows.
bool readCsvFile(const std::string& path, ImportTable& table, size_t partSize = kReadPartBytes);

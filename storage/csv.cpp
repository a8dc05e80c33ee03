// CSV writer and the token reader of the CSV import.
#include "storage/csv.h"

#include <algorithm>

#include "storage/code_page.h"
#include "storage/file_input.h"

CsvWriter::CsvWriter(FileOutputFactory& files, UserPrompt& prompt, const std::string& path,
                     char separator, const TextContext& context)
    : EntryFileWriter(files, prompt, path), separator_(separator), context_(context) {}

void CsvWriter::onBegin(int32_t) {
    std::string line = "Name";
    line += separator_;
    line += " Birthday";
    emit(std::move(line));
}

void CsvWriter::onEntry(const Entry& entry) {
    std::string line = "\n";
    line += entry.name;
    line += separator_;
    line += ' ';
    line += dateText(entry, false, context_);
    emit(std::move(line));
}

size_t ImportTable::cellCount(size_t column) const {
    return std::max(columns_[column].cells, completeRows_);
}

std::string_view ImportTable::cell(size_t column, size_t row) const {
    if (column >= columns_.size()) {
        return {};
    }
    const auto& texts = columns_[column].texts;
    const auto it = std::lower_bound(
        texts.begin(), texts.end(), row,
        [](const std::pair<size_t, std::string>& c, size_t r) { return c.first < r; });
    if (it == texts.end() || it->first != row) {
        return {};
    }
    return it->second;
}

void ImportTable::addColumn(std::string header) {
    columns_.push_back(Column{std::move(header), completeRows_, {}});
}

void ImportTable::appendCell(size_t column, std::string text) {
    Column& c = columns_[column];
    const size_t row = cellCount(column);
    if (!text.empty()) {
        c.texts.emplace_back(row, std::move(text));
        ++textCells_;
    }
    c.cells = row + 1;
}

void ImportTable::endRow() {
    ++completeRows_;
}

namespace {

// A token's text holds at most this many characters; a longer string is cut.
constexpr size_t kMaxTokenText = 1999;
// A field joined from several strings holds at most what one cut string holds: the cut
// token's text without its two quotes.
constexpr size_t kMaxFieldText = kMaxTokenText - 2;

enum class Token { String, Text, Separator, LineEnd, End };

bool separates(char c) {
    return c == '\t' || c == ',' || c == '.' || c == ';';
}

class CsvTokens {
  public:
    explicit CsvTokens(std::string_view text) : text_(text) {}

    // The next token; for a string, piece is its text without the two quotes (after the cut);
    // for a text (characters outside quotes, as spreadsheets write numbers and dates), the
    // characters up to the next tab, ",", ";", quote or line end, "." included, without the
    // spaces at its end (after the cut).
    Token next(std::string_view& piece) {
        while (pos_ < text_.size()) {
            const char c = text_[pos_];
            if (c != '"' && c != ' ' && c != '\n' && c != '\r' && !separates(c)) {
                const size_t end = text_.find_first_of("\t,;\"\n\r", pos_);
                piece = text_.substr(pos_, end == std::string_view::npos ? end : end - pos_);
                pos_ += piece.size();
                piece = piece.substr(0, piece.find_last_not_of(' ') + 1).substr(0, kMaxTokenText);
                return Token::Text;
            }
            if (c == '"') {
                const size_t close = text_.find('"', pos_ + 1);
                if (close == std::string_view::npos) {
                    ++pos_; // no closing quote anywhere: the quote is a stray character
                    continue;
                }
                const size_t length = std::min(close + 1 - pos_, kMaxTokenText);
                piece = text_.substr(pos_ + 1, length - 2);
                pos_ = close + 1;
                return Token::String;
            }
            ++pos_;
            if (separates(c)) {
                while (pos_ < text_.size() && text_[pos_] == ' ') {
                    ++pos_;
                }
                return Token::Separator;
            }
            if (c == '\n' || c == '\r') {
                return Token::LineEnd;
            }
        }
        return Token::End;
    }

  private:
    std::string_view text_;
    size_t pos_ = 0;
};

// Appends as much of text as the field has room for.
void appendCut(std::string& field, std::string_view text) {
    if (field.size() < kMaxFieldText) {
        field.append(text.data(), std::min(text.size(), kMaxFieldText - field.size()));
    }
}

// Reads one line that starts with the token first (with its piece); onCell(position, text)
// for each of its cells. Returns the token that ended it (a line end or the end of input).
template <typename OnCell>
Token readLine(CsvTokens& tokens, Token first, std::string_view piece, OnCell onCell) {
    size_t position = 0;
    std::string field;
    bool inField = false; // the field holds a string token
    bool hasText = false; // the field holds a text token (only without a string)
    for (Token t = first;; t = tokens.next(piece)) {
        if (t == Token::String) {
            if (inField) {
                appendCut(field, "\"");
            } else if (hasText) {
                field.clear(); // quoted text wins over characters outside quotes
            }
            appendCut(field, piece);
            inField = true;
            continue;
        }
        if (t == Token::Text) {
            if (!inField && !hasText) {
                field.assign(piece.data(), piece.size());
                hasText = true;
            }
            continue;
        }
        onCell(position++, std::move(field));
        field.clear();
        inField = false;
        hasText = false;
        if (t != Token::Separator) {
            return t;
        }
    }
}

} // namespace

namespace {

// Whether the table holds more than an import reads.
bool beyondLimits(const ImportTable& table) {
    return table.rowCount() > kMaxImportEntries || table.columnCount() > kMaxImportColumns ||
           table.textCellCount() > kMaxImportTextCells;
}

// The table of a file that holds more than an import reads: one empty column.
bool refuseTable(ImportTable& table) {
    table = ImportTable();
    table.addColumn(std::string());
    return false;
}

} // namespace

bool readCsvTable(std::string bytes, ImportTable& table) {
    table = ImportTable();
    // Bytes that need no conversion are read where they are: a large file is held once.
    std::string text = csvTextIsCp1252(bytes) ? std::move(bytes) : csvTextToCp1252(bytes);
    std::string().swap(bytes);
    toTextMode(text);
    CsvTokens tokens(text);
    std::string_view piece;
    const Token headerStart = tokens.next(piece);
    Token t = readLine(tokens, headerStart, piece, [&](size_t, std::string header) {
        // One column past the limit is enough to refuse the file.
        if (table.columnCount() <= kMaxImportColumns) {
            table.addColumn(std::move(header));
        }
    });
    if (beyondLimits(table)) {
        return refuseTable(table);
    }
    while (t != Token::End) {
        const Token first = tokens.next(piece);
        if (first == Token::End) {
            break;
        }
        t = readLine(tokens, first, piece, [&](size_t position, std::string cell) {
            // Cells beyond the header's columns have nowhere to go and are dropped.
            if (position < table.columnCount()) {
                table.appendCell(position, std::move(cell));
            }
        });
        if (t == Token::LineEnd) {
            table.endRow();
        }
        if (beyondLimits(table)) {
            return refuseTable(table);
        }
    }
    return true;
}

namespace {

bool endsLine(char c) {
    return c == '\n' || c == '\r';
}

std::string_view firstLine(std::string_view text) {
    const size_t end = text.find_first_of("\n\r");
    return end == std::string_view::npos ? text : text.substr(0, end);
}

// The separator the header line uses most; on a tie the earlier one of ",", ";" and tab.
char standardSeparator(std::string_view header) {
    char best = ',';
    ptrdiff_t bestCount = 0;
    for (const char c : {',', ';', '\t'}) {
        const ptrdiff_t count = std::count(header.begin(), header.end(), c);
        if (count > bestCount) {
            best = c;
            bestCount = count;
        }
    }
    return best;
}

// Splits standard CSV into records of cells, one line (or more, inside quotes) at a time.
class StandardCsvRecords {
  public:
    StandardCsvRecords(std::string_view text, char separator)
        : text_(text), separator_(separator) {}

    bool atEnd() const { return pos_ >= text_.size(); }

    // The cells of the next record, the first maxCells of them; blank is set for a line with
    // nothing but spaces.
    std::vector<std::string> next(bool& blank, size_t maxCells) {
        std::vector<std::string> cells;
        Cell cell;
        blank = true;
        while (pos_ < text_.size()) {
            const char c = text_[pos_++];
            if (cell.inQuotes) {
                if (c != '"') {
                    cell.append(c);
                } else if (pos_ < text_.size() && text_[pos_] == '"') {
                    cell.append('"');
                    ++pos_;
                } else {
                    cell.inQuotes = false;
                }
                continue;
            }
            if (c == separator_ || endsLine(c)) {
                blank = blank && c != separator_ && !cell.quoted &&
                        cell.text.find_first_not_of(' ') == std::string::npos;
                if (cells.size() < maxCells) {
                    cells.push_back(cell.finish());
                }
                cell = Cell();
                if (c != separator_) {
                    return cells;
                }
                continue;
            }
            if (c == '"' && !cell.quoted && cell.text.find_first_not_of(' ') == std::string::npos) {
                cell.text.clear();
                cell.quoted = true;
                cell.inQuotes = true;
                continue;
            }
            if (!(cell.quoted && c == ' ')) {
                cell.append(c); // text after a closing quote is kept, its spaces are not
            }
        }
        blank = blank && !cell.quoted && cell.text.find_first_not_of(' ') == std::string::npos;
        if (cells.size() < maxCells) {
            cells.push_back(cell.finish());
        }
        return cells;
    }

  private:
    struct Cell {
        std::string text;
        bool quoted = false;
        bool inQuotes = false;

        void append(char c) {
            if (text.size() < kMaxTokenText) {
                text += c;
            }
        }
        std::string finish() {
            if (!quoted) {
                const size_t first = text.find_first_not_of(' ');
                const size_t last = text.find_last_not_of(' ');
                text = first == std::string::npos ? std::string()
                                                  : text.substr(first, last + 1 - first);
            }
            return std::move(text);
        }
    };

    std::string_view text_;
    char separator_;
    size_t pos_ = 0;
};

} // namespace

bool headerHoldsQuotedField(std::string_view text) {
    const std::string_view header = firstLine(withoutByteOrderMark(text));
    bool fieldStart = true;
    for (const char c : header) {
        if (c == '"' && fieldStart) {
            return true;
        }
        if (c == '\t' || c == ',' || c == '.' || c == ';') {
            fieldStart = true;
        } else if (c != ' ') {
            fieldStart = false;
        }
    }
    return false;
}

namespace {

bool readConvertedStandardCsv(std::string converted, ImportTable& table) {
    table = ImportTable();
    toTextMode(converted);
    StandardCsvRecords records(converted, standardSeparator(firstLine(converted)));
    bool blank = false;
    // One column past the limit is enough to refuse the file.
    for (std::string& header : records.next(blank, kMaxImportColumns + 1)) {
        table.addColumn(std::move(header));
    }
    if (beyondLimits(table)) {
        return refuseTable(table);
    }
    while (!records.atEnd()) {
        // Cells beyond the header's columns have nowhere to go and are dropped.
        std::vector<std::string> cells = records.next(blank, table.columnCount());
        if (blank) {
            continue;
        }
        for (size_t i = 0; i < cells.size() && i < table.columnCount(); ++i) {
            table.appendCell(i, std::move(cells[i]));
        }
        table.endRow();
        if (beyondLimits(table)) {
            return refuseTable(table);
        }
    }
    return true;
}

} // namespace

bool readStandardCsvTable(std::string_view text, ImportTable& table) {
    return readConvertedStandardCsv(csvTextToCp1252(text), table);
}

bool readCsvText(std::string text, ImportTable& table) {
    if (headerHoldsQuotedField(text)) {
        return readCsvTable(std::move(text), table);
    }
    if (csvTextIsCp1252(text)) {
        return readConvertedStandardCsv(std::move(text), table);
    }
    return readStandardCsvTable(text, table);
}

bool readCsvFile(const std::string& path, ImportTable& table) {
    std::string bytes;
    if (!readWholeFile(path, bytes)) {
        return false;
    }
    return readCsvText(std::move(bytes), table);
}

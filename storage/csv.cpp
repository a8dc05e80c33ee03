// CSV writer and the token reader of the CSV import.
#include "storage/csv.h"

#include <algorithm>

#include "storage/code_page.h"
#include "storage/file_input.h"
#include "storage/part_reader.h"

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

// Whether c ends a text token: a tab, ",", ";", a quote or a line end.
bool endsText(int c) {
    return c == '\t' || c == ',' || c == ';' || c == '"' || c == '\n' || c == '\r';
}

class CsvTokens {
  public:
    // quotes: the number of double quotes in the text, so that the last one, which no quote
    // closes, is known when it is read.
    CsvTokens(PartText& text, uint64_t quotes) : text_(text), quotesLeft_(quotes) {}

    // The next token; for a string, piece is its text without the two quotes (after the cut);
    // for a text (characters outside quotes, as spreadsheets write numbers and dates), the
    // characters up to the next tab, ",", ";", quote or line end, "." included, without the
    // spaces at its end (after the cut). What lies beyond the cut is read and dropped.
    Token next(std::string& piece) {
        piece.clear();
        for (int c = text_.peek(); c != -1; c = text_.peek()) {
            const char ch = static_cast<char>(c);
            if (ch != '"' && ch != ' ' && ch != '\n' && ch != '\r' && !separates(ch)) {
                size_t length = 0;
                size_t trimmed = 0; // the length up to the last character that is no space
                for (; c != -1 && !endsText(c); c = text_.peek()) {
                    text_.get();
                    if (piece.size() < kMaxTokenText) {
                        piece += static_cast<char>(c);
                    }
                    ++length;
                    if (c != ' ') {
                        trimmed = length;
                    }
                }
                piece.resize(std::min(trimmed, piece.size()));
                return Token::Text;
            }
            text_.get();
            if (ch == '"') {
                if (--quotesLeft_ == 0) {
                    continue; // no closing quote anywhere: the quote is a stray character
                }
                for (c = text_.get(); c != '"' && c != -1; c = text_.get()) {
                    if (piece.size() < kMaxTokenText - 2) {
                        piece += static_cast<char>(c);
                    }
                }
                --quotesLeft_;
                return Token::String;
            }
            if (separates(ch)) {
                while (text_.peek() == ' ') {
                    text_.get();
                }
                return Token::Separator;
            }
            if (ch == '\n' || ch == '\r') {
                return Token::LineEnd;
            }
        }
        return Token::End;
    }

  private:
    PartText& text_;
    uint64_t quotesLeft_;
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
Token readLine(CsvTokens& tokens, Token first, std::string& piece, OnCell onCell) {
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

// What a first pass over a CSV file's bytes finds: how its text is decoded, and what its
// header line (after a UTF-8 byte-order mark) holds.
struct CsvSurvey {
    bool byteOrderMark = false;
    bool beyondAscii = false; // a byte of 0x80 or more
    bool utf8 = true;         // the bytes are well-formed UTF-8
    bool quotedHeader = false;
    size_t separators[3] = {}; // ",", ";" and tab in the header line
    bool failed = false;

    // The decoding csvTextToCp1252 applies to these bytes.
    PartText::Decoding decoding() const {
        return byteOrderMark || (beyondAscii && utf8) ? PartText::Decoding::Utf8ToCp1252
                                                      : PartText::Decoding::None;
    }
    size_t skip() const { return byteOrderMark ? 3 : 0; }
    // The separator the header line uses most; on a tie the earlier one of ",", ";" and tab
    // (as many ",", ";" and tab as the header holds before decoding: they are ASCII and decoding
    // keeps every ASCII byte).
    char separator() const {
        char best = ',';
        size_t bestCount = 0;
        const char kinds[] = {',', ';', '\t'};
        for (size_t i = 0; i < 3; ++i) {
            if (separators[i] > bestCount) {
                best = kinds[i];
                bestCount = separators[i];
            }
        }
        return best;
    }
};

// The header line's characters, one at a time: a quote at a field's start (at the line's start
// or after a separator and spaces) makes it a quoted header; the separators are counted.
class HeaderScan {
  public:
    explicit HeaderScan(CsvSurvey& survey) : survey_(survey) {}
    void take(char c) {
        if (ended_) {
            return;
        }
        if (c == '\n' || c == '\r') {
            ended_ = true;
            return;
        }
        if (c == '"' && fieldStart_) {
            survey_.quotedHeader = true;
        }
        if (separates(c)) {
            fieldStart_ = true;
        } else if (c != ' ') {
            fieldStart_ = false;
        }
        survey_.separators[0] += c == ',' ? 1 : 0;
        survey_.separators[1] += c == ';' ? 1 : 0;
        survey_.separators[2] += c == '\t' ? 1 : 0;
    }

  private:
    CsvSurvey& survey_;
    bool fieldStart_ = true;
    bool ended_ = false;
};

CsvSurvey surveyCsv(ByteSource& source, size_t partSize) {
    CsvSurvey survey;
    if (!source.restart()) {
        survey.failed = true;
        return survey;
    }
    Utf8Parts utf8;
    HeaderScan header(survey);
    std::string start; // the first three bytes, a byte-order mark or the header's start
    std::string part;
    for (;;) {
        part.resize(partSizeFor(source, partSize));
        part.resize(source.read(&part[0], part.size()));
        const bool last = part.empty();
        utf8.check(part, last);
        for (const char c : part) {
            if (static_cast<unsigned char>(c) >= 0x80) {
                survey.beyondAscii = true;
                break;
            }
        }
        size_t at = 0;
        if (start.size() < 3) {
            at = std::min(part.size(), 3 - start.size());
            start.append(part, 0, at);
            if (start.size() == 3 || last) {
                survey.byteOrderMark = start == "\xEF\xBB\xBF";
                for (const char c : withoutByteOrderMark(start)) {
                    header.take(c);
                }
            }
        }
        for (; at < part.size(); ++at) {
            header.take(part[at]);
        }
        if (last) {
            break;
        }
    }
    survey.utf8 = utf8.valid();
    survey.failed = source.failed();
    return survey;
}

// The quoted reader (readCsvTable) over the source.
bool readQuotedCsv(ByteSource& source, const CsvSurvey& survey, ImportTable& table,
                   size_t partSize) {
    table = ImportTable();
    if (survey.failed) {
        return refuseTable(table);
    }
    // A quote is a stray character when no quote follows it: the quotes are counted first.
    uint64_t quotes = 0;
    {
        PartText counted(source, survey.decoding(), survey.skip(), false, partSize);
        for (std::string_view rest = counted.rest(); !rest.empty(); rest = counted.rest()) {
            quotes += static_cast<uint64_t>(std::count(rest.begin(), rest.end(), '"'));
            counted.advance(rest.size());
        }
        if (counted.failed()) {
            return refuseTable(table);
        }
    }
    PartText text(source, survey.decoding(), survey.skip(), true, partSize);
    CsvTokens tokens(text, quotes);
    std::string piece;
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
    if (text.failed()) {
        return refuseTable(table);
    }
    return true;
}

bool endsLine(int c) {
    return c == '\n' || c == '\r';
}

// Splits standard CSV into records of cells, one line (or more, inside quotes) at a time.
class StandardCsvRecords {
  public:
    StandardCsvRecords(PartText& text, char separator) : text_(text), separator_(separator) {}

    bool atEnd() { return text_.peek() == -1; }

    // The cells of the next record, the first maxCells of them; blank is set for a line with
    // nothing but spaces.
    std::vector<std::string> next(bool& blank, size_t maxCells) {
        std::vector<std::string> cells;
        Cell cell;
        blank = true;
        for (int c = text_.get(); c != -1; c = text_.get()) {
            if (cell.inQuotes) {
                if (c != '"') {
                    cell.append(static_cast<char>(c));
                } else if (text_.peek() == '"') {
                    cell.append('"');
                    text_.get();
                } else {
                    cell.inQuotes = false;
                }
                continue;
            }
            if (c == static_cast<unsigned char>(separator_) || endsLine(c)) {
                const bool separator = c == static_cast<unsigned char>(separator_);
                blank = blank && !separator && !cell.quoted && !cell.filled;
                if (cells.size() < maxCells) {
                    cells.push_back(cell.finish());
                }
                cell = Cell();
                if (!separator) {
                    return cells;
                }
                continue;
            }
            if (c == '"' && !cell.quoted && !cell.filled) {
                cell.text.clear();
                cell.quoted = true;
                cell.inQuotes = true;
                continue;
            }
            if (!(cell.quoted && c == ' ')) {
                cell.append(
                    static_cast<char>(c)); // text after a closing quote is kept, its spaces are not
            }
        }
        blank = blank && !cell.quoted && !cell.filled;
        if (cells.size() < maxCells) {
            cells.push_back(cell.finish());
        }
        return cells;
    }

  private:
    struct Cell {
        std::string text;    // the first kMaxTokenText characters
        bool filled = false; // text holds a character that is no space
        bool quoted = false;
        bool inQuotes = false;

        void append(char c) {
            if (text.size() < kMaxTokenText) {
                text += c;
                filled = filled || c != ' ';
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

    PartText& text_;
    char separator_;
};

// The standard reader (readStandardCsvTable) over the source.
bool readStandardCsv(ByteSource& source, const CsvSurvey& survey, ImportTable& table,
                     size_t partSize) {
    table = ImportTable();
    if (survey.failed) {
        return refuseTable(table);
    }
    PartText text(source, survey.decoding(), survey.skip(), true, partSize);
    StandardCsvRecords records(text, survey.separator());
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
    if (text.failed()) {
        return refuseTable(table);
    }
    return true;
}

bool readCsvSource(ByteSource& source, ImportTable& table, size_t partSize) {
    const CsvSurvey survey = surveyCsv(source, partSize);
    return survey.quotedHeader ? readQuotedCsv(source, survey, table, partSize)
                               : readStandardCsv(source, survey, table, partSize);
}

} // namespace

bool readCsvTable(std::string_view bytes, ImportTable& table, size_t partSize) {
    MemoryBytes source(bytes);
    return readQuotedCsv(source, surveyCsv(source, partSize), table, partSize);
}

bool headerHoldsQuotedField(std::string_view text) {
    CsvSurvey survey;
    HeaderScan header(survey);
    for (const char c : withoutByteOrderMark(text)) {
        header.take(c);
    }
    return survey.quotedHeader;
}

bool readStandardCsvTable(std::string_view text, ImportTable& table, size_t partSize) {
    MemoryBytes source(text);
    return readStandardCsv(source, surveyCsv(source, partSize), table, partSize);
}

bool readCsvText(std::string_view text, ImportTable& table, size_t partSize) {
    MemoryBytes source(text);
    return readCsvSource(source, table, partSize);
}

bool readCsvFile(const std::string& path, ImportTable& table, size_t partSize) {
    FileBytes source(path);
    return readCsvSource(source, table, partSize);
}

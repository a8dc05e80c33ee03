// The CSV and vCard readers read their bytes a part at a time: a cell, a folded line, a
// character or a line end split between two parts reads as it does whole, and what is longer
// than a reader keeps is cut while it is read.
#include "doctest.h"

#include <string>
#include <vector>

#include "storage/code_page.h"
#include "storage/csv.h"
#include "storage/part_reader.h"
#include "storage/storage_text_ids.h"
#include "storage/vcard.h"
#include "storage_fakes.h"

namespace {

using Table = std::vector<std::vector<std::string>>; // per column: header, then its cells

Table columnsOf(const ImportTable& t) {
    Table out;
    for (size_t c = 0; c < t.columnCount(); ++c) {
        std::vector<std::string> column{t.header(c)};
        for (size_t r = 0; r < t.cellCount(c); ++r) {
            column.emplace_back(t.cell(c, r));
        }
        out.push_back(column);
    }
    return out;
}

Table csvColumns(const std::string& text, size_t partSize) {
    ImportTable t;
    readCsvText(text, t, partSize);
    return columnsOf(t);
}

// Name, birthday (d.m.y, "?" for an unknown year) and anniversary of each card.
std::vector<std::string> cardsOf(const std::vector<VCard>& cards) {
    std::vector<std::string> out;
    const auto date = [](const VCardDate& d) {
        return d.valid ? std::to_string(d.day) + "." + std::to_string(d.month) + "." +
                             (d.yearUnknown ? "?" : std::to_string(d.year))
                       : std::string("-");
    };
    for (const VCard& c : cards) {
        out.push_back(c.name + "|" + date(c.birthday) + "|" + date(c.anniversary));
    }
    return out;
}

std::string utf16(const std::u16string& text, bool bigEndian) {
    std::string bytes = bigEndian ? "\xFE\xFF" : "\xFF\xFE";
    for (const char16_t unit : text) {
        const char high = static_cast<char>(unit >> 8);
        const char low = static_cast<char>(unit & 0xFF);
        bytes += bigEndian ? high : low;
        bytes += bigEndian ? low : high;
    }
    return bytes;
}

// Part sizes that split every boundary of the small fixtures somewhere, and one that holds
// each of them whole.
const size_t kPartSizes[] = {1, 2, 3, 4, 5, 7, 11, kReadPartBytes};

} // namespace

TEST_CASE("CSV files split into small parts read as they do whole") {
    const struct {
        const char* what;
        std::string text;
        Table table;
    } rows[] = {
        {"quoted cells across parts",
         "\"Name\";\"Birthday\"\n\"Anna Abc\";\"03.04.1970\"\n\"Ben\";\"1.2.1990\"\n",
         {{"Name", "Anna Abc", "Ben"}, {"Birthday", "03.04.1970", "1.2.1990"}}},
        {"CR LF split: one line end",
         "Name,Birthday\r\nAnna,1.2.1990\r\n\r\nBen,3.4.1970\r\n",
         {{"Name", "Anna", "Ben"}, {"Birthday", "1.2.1990", "3.4.1970"}}},
        {"a lone CR ends a line, CR CR LF two",
         "\"Name\"\r\"Anna\"\r\r\n\"Ben\"\n",
         {{"Name", "Anna", "", "Ben"}}},
        {"multibyte UTF-8 and a combining accent split from its letter",
         "Name\nJ\xC3\xBCrgen\nJo\xCC\x88rg \xC5\x81ukasz\n",
         {{"Name", "J\xFCrgen", "J\xF6rg Lukasz"}}},
        {"a byte-order mark split over three parts",
         "\xEF\xBB\xBF\"Name\"\n\"Ren\xC3\xA9\"\n",
         {{"Name", "Ren\xE9"}}},
        {"malformed UTF-8 after the mark", "\xEF\xBB\xBFName\nA\xC3\n", {{"Name", "A?"}}},
        {"a last line without a line end (standard)",
         "Name;Birthday\nAnna;1.2.1990",
         {{"Name", "Anna"}, {"Birthday", "1.2.1990"}}},
        {"a last line without a line end (quoted)",
         "\"Name\"\n\"Anna\"\n\"Ben\"",
         {{"Name", "Anna", "Ben"}}},
        {"a last quote without its closing one is a stray character",
         "\"Name\"\n\"Anna\"\n\"Ben",
         {{"Name", "Anna", "Ben"}}},
        {"quoted line break and doubled quotes",
         "Name,Note\n\"Anna \"\"A\"\"\r\nAbc\",x\n",
         {{"Name", "Anna \"A\"\nAbc"}, {"Note", "x"}}},
        {"the separator of the header line",
         "Name\tBirthday\tx;y\nAnna\t1.2.1990\tz;w\n",
         {{"Name", "Anna"}, {"Birthday", "1.2.1990"}, {"x;y", "z;w"}}},
    };
    for (const auto& row : rows) {
        CAPTURE(row.what);
        for (const size_t part : kPartSizes) {
            CAPTURE(part);
            CHECK(csvColumns(row.text, part) == row.table);
        }
    }
}

TEST_CASE("vCard files split into small parts read as they do whole") {
    const struct {
        const char* what;
        std::string text;
        std::vector<std::string> cards;
    } rows[] = {
        {"a folded name line and CR LF across parts",
         "BEGIN:VCARD\r\nVERSION:3.0\r\nFN:Anna\r\n  "
         "Abc\r\n\tdef\r\nBDAY:1985-06-12\r\nEND:VCARD\r\n",
         {"Anna Abcdef|12.6.1985|-"}},
        {"a version 2.1 fold keeps its space, the version after the fold",
         "BEGIN:VCARD\nFN:Anna\n Abc\nVERSION:2.1\nBDAY:19850612\nEND:VCARD\nBEGIN:VCARD\n"
         "FN:Ben\n Abc\nEND:VCARD\n",
         {"Anna Abc|12.6.1985|-", "BenAbc|-|-"}},
        {"quoted-printable soft breaks and UTF-8 split",
         "BEGIN:VCARD\r\nVERSION:2.1\r\nN;CHARSET=UTF-8;ENCODING=QUOTED-PRINTABLE:M=C3=BC=\r\n"
         "ller;J=C3=\r\n=BCrgen\r\nX-ANNIVERSARY:--0501\r\nEND:VCARD\r\n",
         {"J\xFCrgen M\xFCller|-|1.5.?"}},
        {"UTF-8 without a character set, a byte-order mark",
         "\xEF\xBB\xBF"
         "BEGIN:VCARD\nFN:Ren\xC3\xA9 \xC5\x81\nEND:VCARD",
         {"Ren\xE9 L|-|-"}},
        {"a skipped photo across many parts",
         "BEGIN:VCARD\nPHOTO;ENCODING=b:" + std::string(300, 'A') + "\n " + std::string(300, 'B') +
             "\nFN:Anna\nBDAY:--0612\nEND:VCARD\n",
         {"Anna|12.6.?|-"}},
        {"a UTF-16 surrogate pair and the mark again",
         utf16(u"\uFEFFBEGIN:VCARD\r\nFN:J\u00fcrgen \U0001F382\r\nEND:VCARD\r\n", false),
         {"J\xFCrgen ?|-|-"}},
        {"UTF-16 big endian, an odd last byte",
         utf16(u"BEGIN:VCARD\nFN:\u0141ukasz\nBDAY:19700131\n", true) + "x",
         {"Lukasz|31.1.1970|-"}},
    };
    for (const auto& row : rows) {
        CAPTURE(row.what);
        for (const size_t part : kPartSizes) {
            CAPTURE(part);
            CHECK(cardsOf(readVCards(row.text, part)) == row.cards);
        }
    }
}

TEST_CASE("values longer than a reader keeps are cut while they are read") {
    const std::string longName(300000, 'x');
    std::string folded; // the same name folded every 70 characters
    for (size_t at = 0; at < longName.size(); at += 70) {
        folded += (at == 0 ? "FN:" : "\r\n ") + longName.substr(at, 70);
    }
    const std::string cut1999(1999, 'x');
    const std::string cut1997(1997, 'x');
    SUBCASE("a quoted cell, joined pieces, a text token and a standard cell") {
        for (const size_t part : {size_t{7}, kReadPartBytes}) {
            CAPTURE(part);
            CHECK(csvColumns("\"Name\"\n\"" + longName + "\"\n\"Ben\"\n", part) ==
                  Table{{"Name", cut1997, "Ben"}});
            CHECK(csvColumns("\"Name\"\n\"a\"\"" + longName + "\"\n", part) ==
                  Table{{"Name", "a\"" + cut1997.substr(2)}});
            CHECK(csvColumns("\"Name\";\"Date\"\n" + longName + "   ;1\n", part) ==
                  Table{{"Name", cut1999}, {"Date", "1"}});
            CHECK(csvColumns("Name\n\"" + longName + "\"\nBen\n", part) ==
                  Table{{"Name", cut1999, "Ben"}});
        }
    }
    SUBCASE("a folded name line, and a photo that is skipped") {
        const std::string photo = "PHOTO;ENCODING=b:" + longName + "\r\n " + longName + "\r\n";
        for (const size_t part : {size_t{7}, kReadPartBytes}) {
            CAPTURE(part);
            CHECK(cardsOf(readVCards(
                      "BEGIN:VCARD\r\n" + folded + "\r\nBDAY:19850612\r\nEND:VCARD\r\n", part)) ==
                  std::vector<std::string>{cut1999 + "|12.6.1985|-"});
            CHECK(cardsOf(readVCards("BEGIN:VCARD\r\n" + photo + "N:Abc;Anna\r\nEND:VCARD\r\n",
                                     part)) == std::vector<std::string>{"Anna Abc|-|-"});
        }
    }
    SUBCASE("a head of parameters longer than is kept still finds its value") {
        const std::string head = "FN;X-LONG=" + longName + ":Anna\n";
        CHECK(cardsOf(readVCards("BEGIN:VCARD\n" + head + "END:VCARD\n", 7)) ==
              std::vector<std::string>{"Anna|-|-"});
    }
}

TEST_CASE("CSV and vCard files are read in parts from the file") {
    ScratchFolder folder;
    const std::string csv = "\xEF\xBB\xBFName,Birthday\r\nJ\xC3\xBCrgen,1.2.1990\r\nAnna,3.4.1970";
    const std::string vcf =
        "BEGIN:VCARD\r\nFN:J\xC3\xBCrgen\r\n Abc\r\nBDAY:--0612\r\nEND:VCARD\r\n";
    folder.write("a.csv", csv);
    folder.write("a.vcf", vcf);
    for (const size_t part : {size_t{1}, size_t{7}, kReadPartBytes}) {
        CAPTURE(part);
        ImportTable table;
        REQUIRE(readCsvFile(folder.path("a.csv"), table, part));
        CHECK(columnsOf(table) == csvColumns(csv, kReadPartBytes));
        CHECK(columnsOf(table) ==
              Table{{"Name", "J\xFCrgen", "Anna"}, {"Birthday", "1.2.1990", "3.4.1970"}});
        std::vector<VCard> cards;
        REQUIRE(readVCardFile(folder.path("a.vcf"), cards, part));
        CHECK(cardsOf(cards) == std::vector<std::string>{"J\xFCrgen"
                                                         "Abc|12.6.?|-"});
    }
    ImportTable table;
    CHECK_FALSE(readCsvFile(folder.path("none.csv"), table));
    std::vector<VCard> cards{VCard{}};
    CHECK_FALSE(readVCardFile(folder.path("none.vcf"), cards));
    CHECK(cards.empty());
}

TEST_CASE("UTF-8 and UTF-16 in parts convert as the whole text does") {
    const std::string utf8 =
        "a\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x8E\x82 e\xCC\x81 \xC3 \xE2\x82 \xED\xA0\x80z";
    const std::string utf16Bytes = utf16(u"a\u00e9\U0001F382\xD800z", false).substr(2) + "q";
    for (const size_t part : {size_t{1}, size_t{2}, size_t{3}, size_t{5}}) {
        CAPTURE(part);
        Utf8Parts check, convert;
        Utf16Parts wide(false);
        std::string cp1252, converted;
        for (size_t at = 0; at < utf8.size(); at += part) {
            check.check(utf8.substr(at, part), false);
            convert.convert(utf8.substr(at, part), false, cp1252);
        }
        check.check("", true);
        convert.convert("", true, cp1252);
        CHECK(check.valid() == isUtf8(utf8));
        CHECK(cp1252 == utf8ToCp1252(utf8));
        for (size_t at = 0; at < utf16Bytes.size(); at += part) {
            wide.convert(utf16Bytes.substr(at, part), false, converted);
        }
        wide.convert("", true, converted);
        CHECK(converted == utf16ToUtf8("\xFF\xFE" + utf16Bytes));
    }
}

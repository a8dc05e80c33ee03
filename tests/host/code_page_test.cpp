// Text of other programs into code page 1252: the nearest letter for what it lacks, and which
// CSV bytes are UTF-8.
#include "doctest.h"

#include <string>

#include "storage/code_page.h"

TEST_CASE("a letter code page 1252 lacks becomes its nearest letter") {
    struct Row {
        const char* utf8;
        const char* cp1252;
    };
    const Row rows[] = {
        {"\xC5\x81ukasz \xC5\x81\xC3\xB3"
         "d\xC5\xBA",
         "Lukasz L\xF3"
         "dz"},                                // Polish
        {"Dvo\xC5\x99\xC3\xA1k", "Dvor\xE1k"}, // Czech
        {"\xC4\x9E\xC3\xBCl \xC5\x9F"
         "ahin \xC4\xB0stanbul",
         "G\xFCl sahin Istanbul"},                        // Turkish
        {"\xC8\x98tefan \xC8\x9Airiac", "Stefan Tiriac"}, // Romanian
        {"Erd\xC5\x91s \xC5\xB0r", "Erdos Ur"},           // Hungarian
        {"Nguy\xE1\xBB\x85n \xC4\x90\xE1\xBB\xA9"
         "c",
         "Nguyen Duc"},                                          // Vietnamese
        {"\xC5\xA0koda \xC5\xBD\xC5\x93", "\x8Akoda \x8E\x9C"},  // in 1252 itself
        {"Jos\x65\xCC\x81 Mu\xCC\x88ller", "Jos\xE9 M\xFCller"}, // decomposed
        {"Ja\xCC\x8A\xCC\xA3", "J\xE5"}, // an accent the letter cannot take is dropped
        {"\xE6\x9D\x8E \xD0\x96\xD0\xB5\xD0\xBD\xD1\x8F \xCE\xA9", "? ???? ?"}, // none near
        {"\xF0\x9F\x8E\x82 \xE2\x82\xAC", "? \x80"},
        {"a\xE2\x80\x90z", "a-z"},
    };
    for (const Row& row : rows) {
        CAPTURE(row.utf8);
        CHECK(utf8ToCp1252(row.utf8) == row.cp1252);
    }
}

TEST_CASE("CSV bytes are UTF-8 with its byte-order mark or when well-formed beyond ASCII") {
    struct Row {
        const char* what;
        std::string bytes;
        std::string cp1252;
    };
    const Row rows[] = {
        {"a byte-order mark", "\xEF\xBB\xBF\"M\xC3\xBCller\"", "\"M\xFCller\""},
        {"a byte-order mark before ASCII",
         "\xEF\xBB\xBF"
         "Anna",
         "Anna"},
        {"a byte-order mark before a malformed byte", "\xEF\xBB\xBFM\xFCller", "M?ller"},
        {"well-formed UTF-8 without a mark", "\"\xC5\x81ukasz\";\"J\xC3\xBCrgen\"",
         "\"Lukasz\";\"J\xFCrgen\""},
        {"code page 1252", "\"M\xFCller\"", "\"M\xFCller\""},
        {"ASCII", "\"Anna\"", "\"Anna\""},
    };
    for (const Row& row : rows) {
        CAPTURE(row.what);
        CHECK(csvTextToCp1252(row.bytes) == row.cp1252);
    }
}

// Version 3 backup framing: header layout, round trip, and the length checks on reading.
#include "doctest.h"

#include <zlib.h>

#include <string>

#include "storage/backup.h"

namespace {

uint32_t u32(const std::string& s, size_t at) {
    uint32_t v = 0;
    for (int i = 3; i >= 0; --i) {
        v = (v << 8) | static_cast<unsigned char>(s[at + static_cast<size_t>(i)]);
    }
    return v;
}

void putU32(std::string& s, size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i) {
        s[at + static_cast<size_t>(i)] = static_cast<char>(v >> (8 * i));
    }
}

const std::string kText = "<Dates>\n\t<Entries>0</Entries>\n</Dates>\n";

} // namespace

TEST_CASE("version 3 backup: header, zlib data, nothing after") {
    std::string file;
    REQUIRE(encodeBackupV3(kText, file));
    CHECK(file.substr(0, 3) == "cRD");
    CHECK(u32(file, 3) == kText.size());
    CHECK(u32(file, 7) == file.size() - 11);
    // The data is one zlib stream of the text.
    std::string plain(kText.size(), '\0');
    uLongf length = static_cast<uLongf>(plain.size());
    REQUIRE(uncompress(reinterpret_cast<Bytef*>(&plain[0]), &length,
                       reinterpret_cast<const Bytef*>(file.data() + 11),
                       static_cast<uLong>(file.size() - 11)) == Z_OK);
    CHECK(plain == kText);

    std::string back;
    REQUIRE(decodeBackupV3(file, back));
    CHECK(back == kText);

    SUBCASE("an empty text and a large one round-trip") {
        for (const std::string& text : {std::string(), std::string(300000, 'a') + kText}) {
            REQUIRE(encodeBackupV3(text, file));
            REQUIRE(decodeBackupV3(file, back));
            CHECK(back == text);
        }
    }
}

TEST_CASE("version 3 backup: refused headers") {
    std::string good;
    REQUIRE(encodeBackupV3(kText, good));
    const uint32_t dataLength = u32(good, 7);
    struct Row {
        const char* what;
        size_t at;
        uint32_t value;
    };
    const Row rows[] = {
        {"data length one beyond the file", 7, dataLength + 1},
        {"data length near 4 GiB", 7, 0xFFFFFFF0u},
        {"text length beyond what the data can expand to", 3, dataLength * 1032 + 1},
        {"text length shorter than the data holds", 3, static_cast<uint32_t>(kText.size() - 1)},
    };
    for (const Row& row : rows) {
        CAPTURE(row.what);
        std::string file = good;
        putU32(file, row.at, row.value);
        std::string text = "untouched";
        CHECK_FALSE(decodeBackupV3(file, text));
        CHECK(text.empty());
    }
    std::string text;
    SUBCASE("text length above 256 MiB with data enough to expand to it") {
        std::string file = good + std::string(300000, '\0');
        putU32(file, 7, 300000);
        putU32(file, 3, (256u << 20) + 1);
        CHECK_FALSE(decodeBackupV3(file, text));
    }
    SUBCASE("magic") {
        std::string file = good;
        file[2] = 'd';
        CHECK_FALSE(decodeBackupV3(file, text));
        CHECK_FALSE(decodeBackupV3("cR", text));
        CHECK_FALSE(decodeBackupV3("", text));
    }
    SUBCASE("damaged or cut data") {
        std::string file = good;
        file[14] = static_cast<char>(file[14] ^ 0x55);
        CHECK_FALSE(decodeBackupV3(file, text));
        file = good.substr(0, good.size() - 3);
        putU32(file, 7, dataLength - 3);
        CHECK_FALSE(decodeBackupV3(file, text));
    }
    SUBCASE("a text length longer than the data holds gives the shorter text") {
        std::string file = good;
        putU32(file, 3, static_cast<uint32_t>(kText.size() + 100));
        REQUIRE(decodeBackupV3(file, text));
        CHECK(text == kText);
    }
    SUBCASE("bytes after the data are not looked at") {
        REQUIRE(decodeBackupV3(good + "junk", text));
        CHECK(text == kText);
    }
}

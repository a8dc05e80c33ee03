// Command words of the command line, the outgoing record, and decoding of received records.
#include "doctest.h"

#include <cstring>
#include <vector>

#include "protocol/command_decoder.h"
#include "protocol/command_words.h"

TEST_CASE("command words match at the start, without regard to case, first row wins") {
    struct Row {
        const char* line;
        CommandWord word;
    };
    const Row rows[] = {
        {"import C:\\a.xml", CommandWord::Import},
        {"IMPORT c:\\a.xml", CommandWord::Import},
        {"importx", CommandWord::Import},
        {"import", CommandWord::Import},
        {"editlist", CommandWord::EditList},
        {"EditListNow", CommandWord::EditList},
        {"quit", CommandWord::Quit},
        {"QUITTING", CommandWord::Quit},
        {"showmainwindow", CommandWord::ShowMainWindow},
        {"hidemainwindow please", CommandWord::HideMainWindow},
        {"hidemain", CommandWord::None},
        {"qui", CommandWord::None},
        {" quit", CommandWord::None},
        {"", CommandWord::None},
        {"print", CommandWord::None},
    };
    for (const Row& r : rows) {
        CAPTURE(std::string(r.line));
        CHECK(matchCommandWord(r.line) == r.word);
    }
}

TEST_CASE("the import record carries the rest of the line with its zero byte") {
    struct Row {
        const char* line;
        const char* path; // what the receiver reads up to the zero
        uint32_t size;
    };
    const Row rows[] = {
        {"import C:\\a.xml", "C:\\a.xml", 9},
        {"import  C:\\a.xml", " C:\\a.xml", 10}, // two blanks: the path begins with one
        {"import \"C:\\my files\\a.xml\"", "\"C:\\my files\\a.xml\"", 20},
        {"IMPORT x", "x", 2},
    };
    for (const Row& r : rows) {
        const std::string line = r.line;
        CAPTURE(line);
        const auto record = buildCommandRecord(matchCommandWord(line), line);
        REQUIRE(record);
        CHECK(record->code == protocol::CommandCode::Import);
        CHECK(record->dataOffset == 7);
        CHECK(record->dataSize == r.size);
        // What crosses the process boundary decodes back to the same path.
        const auto decoded =
            decodeCommandRecord(300, record->dataSize, line.c_str() + record->dataOffset);
        REQUIRE(decoded);
        CHECK(decoded->importPath == r.path);
        CHECK(importPathOf(line) == r.path);
    }
    // "import" with nothing after it has no path to pass on: dropped.
    CHECK_FALSE(buildCommandRecord(CommandWord::Import, "import"));
    CHECK_FALSE(buildCommandRecord(CommandWord::Import, "import "));
}

TEST_CASE("records without data for the other words") {
    const std::pair<const char*, uint32_t> rows[] = {{"editlist", 301},
                                                     {"quit", 302},
                                                     {"QUITNOW", 302},
                                                     {"showmainwindow", 303},
                                                     {"hidemainwindow", 304}};
    for (const auto& [line, code] : rows) {
        const auto record = buildCommandRecord(matchCommandWord(line), line);
        REQUIRE(record);
        CHECK(static_cast<uint32_t>(record->code) == code);
        CHECK(record->dataSize == 0);
    }
    CHECK_FALSE(buildCommandRecord(CommandWord::None, "hello"));
}

TEST_CASE("received records are checked before anything is read") {
    const char path[] = "C:\\x.crd";
    const unsigned char request[8] = {3, 0, 0, 0, 0x78, 0x56, 0x34, 0x12};
    const char noZero[4] = {'a', 'b', 'c', 'd'};
    struct Row {
        const char* what;
        uint32_t code;
        uint32_t size;
        const void* data;
        bool accepted;
    };
    const Row rows[] = {
        {"import", 300, sizeof path, path, true},
        {"import, zero not inside cbData", 300, 4, noZero, false},
        {"import, cbData stops before the zero", 300, 8, path, false},
        {"import, empty path", 300, 1, "", false},
        {"import, no data", 300, 0, nullptr, false},
        {"import, null data with a size", 300, 10, nullptr, false},
        {"edit list ignores any data", 301, 3, noZero, true},
        {"quit", 302, 0, nullptr, true},
        {"show", 303, 0, nullptr, true},
        {"hide", 304, 0, nullptr, true},
        {"print request", 305, 8, request, true},
        {"print request too short", 305, 7, request, false},
        {"print request too long", 305, 9, request, false},
        {"print request without data", 305, 8, nullptr, false},
        {"a reply is not for the list window", 306, 412, nullptr, false},
        {"below the range", 299, 0, nullptr, false},
        {"far beyond", 0xFFFFFFFF, 0, nullptr, false},
    };
    for (const Row& r : rows) {
        const std::string what = r.what;
        CAPTURE(what);
        CHECK(decodeCommandRecord(r.code, r.size, r.data).has_value() == r.accepted);
    }
    const auto print = decodeCommandRecord(305, 8, request);
    REQUIRE(print);
    CHECK(print->printIndex == 3);
    CHECK(print->replyWindow == 0x12345678u);
}

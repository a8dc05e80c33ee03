// The version 1 and 2 backup reader: fixtures (gzip and plain), flags and type lines,
// anchor lines, carriage returns, record reuse, and input that ends or breaks early.
#include "doctest.h"

#include <zlib.h>

#include <string>

#include "engine/reminder_list.h"
#include "fakes.h"
#include "storage/backup.h"
#include "storage/gzip_stream.h"
#include "storage_fakes.h"

namespace {

struct Import {
    FakeEnvironment env;
    ReminderList list{env};
    RecordingPrompt prompt;
    int window = 0;

    bool text(const std::string& bytes, bool withWindow = true) {
        MemoryByteStream stream(bytes);
        return readLineBackup(list, prompt, withWindow ? &window : nullptr, stream);
    }
    bool file(const char* name) {
        GzipFileStream stream(std::string(TESTS_FIXTURES_DIR "/storage/") + name);
        REQUIRE(stream.isOpen());
        return readLineBackup(list, prompt, &window, stream);
    }
    std::string lastMessage() const { return prompt.shown.empty() ? "" : prompt.shown.back().text; }
};

} // namespace

TEST_CASE("version 1 backup from a gzip file: flags and type lines") {
    Import in;
    REQUIRE(in.file("v1_flags.crb"));
    REQUIRE(in.list.size() == 4);
    struct Expected {
        const char* name;
        int day, month, year, type;
        bool yearUnknown;
    };
    const Expected expected[] = {{"Anna", 3, 4, 1970, 0, false},
                                 {"Ben", 1, 12, 1985, 0, true},
                                 {"Cleo", 5, 6, 1990, 1, true},
                                 {"Dora", 7, 8, 2000, 8, false}};
    for (size_t i = 0; i < 4; ++i) {
        const Entry& e = in.list.at(i);
        CAPTURE(i);
        CHECK(e.name == expected[i].name);
        CHECK(e.day == expected[i].day);
        CHECK(e.month == expected[i].month);
        CHECK(e.year == expected[i].year);
        CHECK(e.type == expected[i].type);
        CHECK(e.yearUnknown == expected[i].yearUnknown);
        CHECK(e.localAnchorDays == 0);
        CHECK_FALSE(e.localAnchorEnable);
    }
    REQUIRE(in.prompt.shown.size() == 1);
    CHECK(in.prompt.shown[0].caption == "Import");
    CHECK(in.prompt.shown[0].owner == &in.window);
    CHECK(in.lastMessage() == "4 entries have been read.");

    SUBCASE("importing it again ignores every entry") {
        REQUIRE(in.file("v1_flags.crb"));
        CHECK(in.list.size() == 4);
        CHECK(in.lastMessage() == "4 entries have been read.\n4 of them were ignored because "
                                  "exact copies existed.");
    }
}

TEST_CASE("version 1/2 backup: type codes beyond the known ones are Yearly") {
    struct Row {
        const char* flagsLine;
        int32_t type;
    };
    // A second number of -1 means "no type": bit 0 of the flags then gives the type.
    const Row rows[] = {
        {"0 7", 7},          {"0 8", 8},   {"0 9", 8},  {"0 12", 8},
        {"1 2147483647", 8}, {"0 -5", -5}, {"1 -1", 1}, {"0 -2147483648", -2147483647 - 1}};
    for (const Row& row : rows) {
        CAPTURE(row.flagsLine);
        Import in;
        REQUIRE(in.text(std::string("qdlist\n1\n1\nAnna\n3 4 1970\n") + row.flagsLine + "\n"));
        REQUIRE(in.list.size() == 1);
        CHECK(in.list.at(0).type == row.type);
    }
}

TEST_CASE("version 1/2 backup: whether the file was read whole") {
    const std::string whole = "qdlist\n2\n2\nAnna\n3 4 1970\n0\n0\nBen\n1 12 1985\n2\n5\n";
    struct Row {
        const char* what;
        std::string text;
        bool complete;
    };
    const Row rows[] = {
        {"every entry with all its lines", whole, true},
        {"the last line without its line feed", whole.substr(0, whole.size() - 1), true},
        {"no entries", "qdlist\n1\n0\n", true},
        {"a count larger than the entries", "qdlist\n2\n3" + whole.substr(10), false},
        {"cut before the last anchor line", whole.substr(0, whole.size() - 2), false},
        {"cut inside an entry's name", whole.substr(0, whole.find("Ben") + 2), false},
    };
    for (const Row& row : rows) {
        CAPTURE(row.what);
        Import in;
        MemoryByteStream stream(row.text);
        bool complete = !row.complete;
        CHECK(readLineBackup(in.list, in.prompt, nullptr, stream, &complete));
        CHECK(complete == row.complete);
    }

    SUBCASE("a gzip file cut short") {
        ScratchFolder folder;
        std::string packed(compressBound(whole.size()) + 32, '\0');
        z_stream z{};
        REQUIRE(deflateInit2(&z, Z_DEFAULT_COMPRESSION, Z_DEFLATED, 16 + 15, 8,
                             Z_DEFAULT_STRATEGY) == Z_OK);
        z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(whole.data()));
        z.avail_in = static_cast<uInt>(whole.size());
        z.next_out = reinterpret_cast<Bytef*>(&packed[0]);
        z.avail_out = static_cast<uInt>(packed.size());
        REQUIRE(deflate(&z, Z_FINISH) == Z_STREAM_END);
        packed.resize(z.total_out);
        deflateEnd(&z);
        for (const size_t cut : {size_t{0}, size_t{2}, size_t{8}, size_t{12}}) {
            CAPTURE(cut);
            folder.write("lines.crb", packed.substr(0, packed.size() - cut));
            Import in;
            GzipFileStream stream(folder.path("lines.crb"));
            REQUIRE(stream.isOpen());
            bool complete = false;
            CHECK(readLineBackup(in.list, in.prompt, nullptr, stream, &complete));
            CHECK(complete == (cut == 0));
            CHECK(in.list.size() == 2);
        }
    }
    SUBCASE("a refused file is not complete") {
        Import in;
        MemoryByteStream stream("qdlist\n4\n");
        bool complete = true;
        CHECK_FALSE(readLineBackup(in.list, in.prompt, nullptr, stream, &complete));
        CHECK_FALSE(complete);
    }
}

TEST_CASE("version 2 plain-text backup: anchor lines and carriage returns") {
    Import in;
    in.env.settings.globalAnchor = 0;
    REQUIRE(in.file("v2_anchor_crlf.crb"));
    REQUIRE(in.list.size() == 3);
    // The names keep their carriage return; numbers are read past it.
    CHECK(in.list.at(0).name == "Anna\r");
    CHECK(in.list.at(0).localAnchorDays == 0);
    CHECK_FALSE(in.list.at(0).localAnchorEnable);
    CHECK(in.list.at(1).name == "Ben\r");
    CHECK(in.list.at(1).yearUnknown);
    CHECK(in.list.at(1).localAnchorDays == 5);
    CHECK(in.list.at(1).localAnchorEnable);
    // Once set, the own-anchor flag stays for the later entries of the file.
    CHECK(in.list.at(2).type == 7);
    CHECK(in.list.at(2).localAnchorDays == 0);
    CHECK(in.list.at(2).localAnchorEnable);
}

TEST_CASE("version 1/2 backup: refused files") {
    SUBCASE("wrong magic") {
        Import in;
        CHECK_FALSE(in.file("wrong_magic.crb"));
        REQUIRE(in.prompt.shown.size() == 1);
        CHECK(in.prompt.shown[0].text == "wrong magic");
        CHECK(in.prompt.shown[0].caption == "error");
        CHECK(in.prompt.shown[0].owner == nullptr);
    }
    SUBCASE("version 4") {
        Import in;
        CHECK_FALSE(in.file("v4_unknown.crb"));
        REQUIRE(in.prompt.shown.size() == 1);
        CHECK(in.prompt.shown[0].text == "don't know that version");
        CHECK(in.list.empty());
    }
    SUBCASE("a version that is not a number is not known either") {
        Import in;
        CHECK_FALSE(in.text("qdlist\nzwei\n1\nAnna\n3 4 1970\n0\n"));
        CHECK(in.lastMessage() == "don't know that version");
        CHECK(in.list.empty());
    }
    SUBCASE("an entry count that is not a number fails without a message") {
        Import in;
        CHECK_FALSE(in.text("qdlist\n1\nmany\nAnna\n3 4 1970\n0\n"));
        CHECK(in.prompt.shown.empty());
        CHECK(in.list.empty());
    }
    SUBCASE("empty input") {
        Import in;
        CHECK_FALSE(in.text(""));
        CHECK(in.lastMessage() == "wrong magic");
    }
}

TEST_CASE("version 1/2 backup: the record is reused and the stream end stops reading") {
    struct Row {
        const char* what;
        std::string text;
        std::vector<std::string> names;
        std::string message;
    };
    const Row rows[] = {
        {"the count says more than the stream holds: only the entries there are read",
         "qdlist\n1\n2147483647\nAnna\n3 4 1970\n0\n",
         {"Anna"},
         "1 entries have been read."},
        {"a count of 0 or below reads nothing",
         "qdlist\n1\n-3\nAnna\n3 4 1970\n0\n",
         {},
         "0 entries have been read."},
        {"a duplicate inside the file is ignored",
         "qdlist\n1\n2\nAnna\n3 4 1970\n0\nAnna\n3 4 1970\n1\n",
         {"Anna"},
         "2 entries have been read.\n1 of them were ignored because exact copies existed."},
        {"a name line without its date line is no entry",
         "qdlist\n1\n3\nAnna\n3 4 1970\n0\nBen\n",
         {"Anna"},
         "1 entries have been read."},
        {"blank lines after the last entry add no nameless entry",
         "qdlist\n2\n5\nAnna\n3 4 1970\n0\n0\nBen\n1 12 1985\n0\n0\n\n\n\n",
         {"Anna", "Ben"},
         "2 entries have been read."},
        {"an entry whose date line holds no day ends the reading",
         "qdlist\n1\n3\nAnna\n3 4 1970\n0\nBen\nsoon\n0\nCleo\n1 1 1990\n0\n",
         {"Anna"},
         "1 entries have been read."},
    };
    for (const Row& row : rows) {
        CAPTURE(row.what);
        Import in;
        CHECK(in.text(row.text));
        std::vector<std::string> names;
        for (const Entry& e : in.list.entries()) {
            names.push_back(e.name);
        }
        CHECK(names == row.names);
        CHECK(in.lastMessage() == row.message);
    }

    SUBCASE("unreadable numbers keep the previous entry's values") {
        Import in;
        REQUIRE(
            in.text("qdlist\n1\n3\nAnna\n3 4 1970\n2\nBen\n9 x 1980\n\nCleo\n-1 70000 7\n0 1\n"));
        REQUIRE(in.list.size() == 3);
        const Entry& ben = in.list.at(1);
        CHECK(ben.day == 9);
        CHECK(ben.month == 4); // the month and the year could not be read
        CHECK(ben.year == 1970);
        CHECK(ben.yearUnknown); // empty flags line: the flags of before
        const Entry& cleo = in.list.at(2);
        // -1 and 70000 cut to 16 bits are 65535 and 4464: no day or month of the calendar,
        // so the month becomes January and the day its last.
        CHECK(cleo.day == 31);
        CHECK(cleo.month == 1);
        CHECK(cleo.year == 7);
        CHECK(cleo.type == 1);
        CHECK_FALSE(cleo.yearUnknown);
    }
    SUBCASE("years beyond 9999 become 1970, day 0 the 1st, a 30 February stays as read") {
        Import in;
        REQUIRE(in.text("qdlist\n1\n4\nAnna\n3 4 -970\n1\nBen\n1 1 65535\n0 0\n"
                        "Cleo\n0 2 9999\n0\nDora\n30 2 2000\n0\n"));
        REQUIRE(in.list.size() == 4);
        CHECK(in.list.at(0).year == 1970); // -970 cut to 16 bits is 64566
        CHECK(in.list.at(0).type == 1);
        CHECK(in.list.at(1).year == 1970);
        CHECK(in.list.at(2).day == 1);
        CHECK(in.list.at(2).year == 9999);
        CHECK(in.list.at(3).day == 30); // the day its reminders use in every month
    }
    SUBCASE("a name is kept to 1023 characters and the rest of its line is skipped") {
        Import in;
        REQUIRE(in.text("qdlist\n1\n1\n" + std::string(1500, 'n') + "\n3 4 1970\n0\n"));
        REQUIRE(in.list.size() == 1);
        CHECK(in.list.at(0).name == std::string(1023, 'n'));
        CHECK(in.list.at(0).day == 3);
    }
    SUBCASE("without a window there is no result message") {
        Import in;
        CHECK(in.text("qdlist\n1\n1\nAnna\n3 4 1970\n0\n", false));
        CHECK(in.prompt.shown.empty());
        CHECK(in.list.size() == 1);
    }
}

TEST_CASE("version 1 backup with a global anchor: every entry gets its own anchor of 0") {
    Import in;
    in.env.settings.globalAnchor = 3;
    REQUIRE(in.text("qdlist\n1\n1\nAnna\n3 4 1970\n0\n"));
    CHECK(in.list.at(0).localAnchorEnable);
    CHECK(in.list.at(0).localAnchorDays == 0);
}

// velcast.exe under Wine against the list-window stand-in: the exact output and exit code of
// print and its options, the records of the command words, and the failure ends.
#include "doctest.h"

#include <string>
#include <vector>

#include "velcast_driver.h"

namespace {

struct Record {
    unsigned code = 0;
    unsigned size = 0;
    std::string hex;
};

Record parseRecord(const std::string& line) {
    Record r;
    const size_t first = line.find(' ');
    const size_t second = line.find(' ', first + 1);
    if (first == std::string::npos || second == std::string::npos) {
        return r;
    }
    r.code = static_cast<unsigned>(std::stoul(line.substr(0, first)));
    r.size = static_cast<unsigned>(std::stoul(line.substr(first + 1, second - first - 1)));
    r.hex = line.substr(second + 1);
    return r;
}

// The little-endian 32-bit value at byte offset of a record's hex data.
unsigned hexUint32(const std::string& hex, size_t offset) {
    unsigned value = 0;
    for (int i = 3; i >= 0; --i) {
        value = (value << 8) |
                static_cast<unsigned>(std::stoul(hex.substr(2 * (offset + i), 2), nullptr, 16));
    }
    return value;
}

// The indices of the print requests among records, checking their form on the way.
std::vector<int> requestIndices(const std::vector<std::string>& lines) {
    std::vector<int> indices;
    std::string replyWindow;
    for (const std::string& line : lines) {
        const Record r = parseRecord(line);
        CHECK(r.code == 305);
        CHECK(r.size == 8);
        REQUIRE(r.hex.size() == 16);
        indices.push_back(static_cast<int>(hexUint32(r.hex, 0)));
        // Every request names the same, existing reply window.
        CHECK(hexUint32(r.hex, 4) != 0);
        if (replyWindow.empty()) {
            replyWindow = r.hex.substr(8);
        }
        CHECK(r.hex.substr(8) == replyWindow);
    }
    return indices;
}

std::string hexOf(const std::string& bytes) {
    static const char digits[] = "0123456789abcdef";
    std::string hex;
    for (unsigned char c : bytes) {
        hex += digits[c >> 4];
        hex += digits[c & 15];
    }
    return hex;
}

std::string fullPath(const char* path) {
    char buffer[MAX_PATH];
    const DWORD length = GetFullPathNameA(path, sizeof buffer, buffer, nullptr);
    REQUIRE((length > 0 && length < sizeof buffer));
    return std::string(buffer, length);
}

const char kAllFour[] =
    "Rent (06/01/2004)\r\nAnna Berg (03/06/1970)\r\nBen Cole (03/06)\r\nDentist (05/06/2004)\r\n";

} // namespace

TEST_CASE("velcast print writes the upcoming items from its options [any]") {
    struct Row {
        std::vector<std::string> args;
        std::string output;
        std::vector<int> requests;
    };
    // velcast writes the record's "unknown" age in the user's language.
    const std::string unknown =
        PRIMARYLANGID(GetUserDefaultUILanguage()) == LANG_GERMAN ? "unbekannt" : "unknown";
    const std::vector<Row> rows = {
        {{"print"}, kAllFour, {1, 2, 3, 4, 5}},
        {{"Print", "group"},
         "yesterday, Monday:\r\n - Rent (Monthly)\r\n"
         "tomorrow, Wednesday:\r\n - Anna Berg (34)\r\n - Ben Cole (" +
             unknown +
             ")\r\n"
             "Friday in 3 days:\r\n - Dentist (Once)\r\n",
         {1, 2, 3, 4, 5}},
        {{"print", "firstitem", "3"}, "Ben Cole (03/06)\r\nDentist (05/06/2004)\r\n", {3, 4, 5}},
        {{"print", "hello", "maxitems", "2"},
         "Rent (06/01/2004)\r\nAnna Berg (03/06/1970)\r\n",
         {1, 2, 3}},
        {{"print", "maxitems", "0"}, "", {1}},
        {{"print", "group", "maxlines", "3"},
         "yesterday, Monday:\r\n - Rent (Monthly)\r\n",
         {1, 2}},
        // "unknown" fills the 7-byte age field without a terminating zero.
        {{"print", "itemdef", "[%n|%d|%a|%r|%R|%w|%t] 100%", "firstitem", "3", "maxitems", "1"},
         "[Ben Cole|03/06|" + unknown + "|tomorrow, Wednesday|1|Wednesday|Yearly] 100%\r\n",
         {3, 4}},
        {{"print", "itemdef", "%R %n", "maxitems", "1"}, "-1 Rent\r\n", {1, 2}},
    };
    ListWindowStandIn standIn("answer");
    REQUIRE(standIn.ready());
    size_t seen = 0;
    for (const Row& r : rows) {
        std::string line;
        for (const std::string& a : r.args) {
            line += a + ' ';
        }
        CAPTURE(line);
        const ProgramRun run = runVelcast(r.args);
        REQUIRE(run.ended);
        CHECK(run.code() == 0);
        CHECK(run.output == r.output);
        const std::vector<std::string> all = standIn.records();
        REQUIRE(all.size() >= seen);
        CHECK(requestIndices({all.begin() + static_cast<long>(seen), all.end()}) == r.requests);
        seen = all.size();
    }
}

TEST_CASE("velcast command words send exactly their record [any]") {
    struct Row {
        std::vector<std::string> args;
        unsigned code;
        std::string data;
    };
    const std::vector<Row> rows = {
        {{"import", "C:\\my files\\a.xml"}, 300, std::string("C:\\my files\\a.xml") + '\0'},
        {{"IMPORT", "\"C:\\x.crd\""}, 300, std::string("\"C:\\x.crd\"") + '\0'},
        // Relative: resolved against velcast's folder, which is this test's.
        {{"import", "my list.xml"}, 300, fullPath("my list.xml") + '\0'},
        {{"editlist"}, 301, ""},
        {{"QUIT"}, 302, ""},
        {{"showmainwindow"}, 303, ""},
        {{"hidemainwindow", "extra"}, 304, ""},
    };
    ListWindowStandIn standIn("log");
    REQUIRE(standIn.ready());
    size_t seen = 0;
    for (const Row& r : rows) {
        CAPTURE(r.args[0]);
        const ProgramRun run = runVelcast(r.args);
        REQUIRE(run.ended);
        CHECK(run.code() == 0);
        CHECK(run.output.empty());
        const std::vector<std::string> all = standIn.records();
        REQUIRE(all.size() == seen + 1);
        const Record got = parseRecord(all.back());
        CHECK(got.code == r.code);
        CHECK(got.size == r.data.size());
        CHECK(got.hex == hexOf(r.data));
        seen = all.size();
    }
}

TEST_CASE("velcast ends with its texts and codes when it cannot go on [any]") {
    struct Row {
        std::vector<std::string> args;
        int code;
        const char* output;
    };
    // Nothing reaches the window in any of these.
    const std::vector<Row> withWindow = {
        {{},
         -1,
         "Tallymoon Samurize Console Interface 1.0\r\n\r\nuse: velcast [command] [options]\r\n"
         "commands can be: import, editlist, showmainwindow, hidemainwindow, quit, print\r\n"
         "for a complete list of allowed options see the help file"},
        {{"printer"}, 0, ""},
        {{"import"}, -3, "missing argument for 'import'"},
        {{"print", "maxitems"}, -3, "missing argument for 'maxitems'"},
        {{"print", "group", "itemdef"}, -3, "missing argument for 'itemdef'"},
    };
    {
        ListWindowStandIn standIn("answer");
        REQUIRE(standIn.ready());
        for (const Row& r : withWindow) {
            CAPTURE(r.args.size());
            const ProgramRun run = runVelcast(r.args);
            CHECK(run.code() == r.code);
            CHECK(run.output == r.output);
        }
        CHECK(standIn.records().empty());
    }
    for (const char* word : {"print", "quit", "unknownword"}) {
        CAPTURE(std::string(word));
        const ProgramRun run = runVelcast({word});
        CHECK(run.code() == -2);
        CHECK(run.output == "Tallymoon Mainwindow not found");
    }
}

TEST_CASE("velcast ignores replies of a wrong size [any]") {
    // Each answer comes between a 411- and a 413-byte record that would end the list.
    ListWindowStandIn standIn("wrongsize");
    REQUIRE(standIn.ready());
    const ProgramRun run = runVelcast({"print"});
    CHECK(run.code() == 0);
    CHECK(run.output == kAllFour);
    CHECK(requestIndices(standIn.records()) == std::vector<int>{1, 2, 3, 4, 5});
}

TEST_CASE("velcast sends a dropped request again [any]") {
    // The first request for each index comes back with 0, unanswered, as a record dropped
    // before the list window's procedure does.
    ListWindowStandIn standIn("drop");
    REQUIRE(standIn.ready());
    const ProgramRun run = runVelcast({"print"});
    CHECK(run.code() == 0);
    CHECK(run.output == kAllFour);
    CHECK(requestIndices(standIn.records()) == std::vector<int>{1, 1, 2, 2, 3, 3, 4, 4, 5, 5});
}

TEST_CASE("velcast ends with -5 when no answer comes [any]") {
    // That the wait blocks instead of spinning is checked from outside Wine
    // (velcast_wait_test.sh): Wine's process times do not show a spinning child.
    SUBCASE("a program that never answers: after 5 seconds") {
        ListWindowStandIn standIn("log");
        REQUIRE(standIn.ready());
        const ProgramRun run = runVelcast({"print", "group"});
        REQUIRE(run.ended);
        CHECK(run.code() == -5);
        CHECK(run.output == "no answer from Tallymoon Mainwindow");
        CHECK(run.elapsedMs >= 4900);
        CHECK(requestIndices(standIn.records()) == std::vector<int>{1});
    }
    SUBCASE("a program that goes away between requests") {
        ListWindowStandIn standIn("quitafter", 2);
        REQUIRE(standIn.ready());
        const ProgramRun run = runVelcast({"print"});
        REQUIRE(run.ended);
        CHECK(run.code() == -5);
        CHECK(run.output ==
              "Rent (06/01/2004)\r\nAnna Berg (03/06/1970)\r\nno answer from Tallymoon Mainwindow");
        CHECK(standIn.waitForEnd(5000));
    }
}

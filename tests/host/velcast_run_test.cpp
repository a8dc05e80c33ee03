// velcast's program flow over a fake platform: the order of its checks, the records it
// sends, the request/answer rounds, ignored replies and the end without an answer.
#include "doctest.h"

#include <deque>
#include <sstream>
#include <string>
#include <vector>

#include "bridge/velcast.h"
#include "velcast_test_records.h"

using namespace bridge;
using namespace velcast_test;

namespace {

struct SentCommand {
    uint32_t code;
    bool dataNull;
    std::string data;
};

// Plays the running list window and the message-only reply window.
class FakePlatform final : public BridgePlatform {
  public:
    std::vector<TestItem> items = threeItems();
    bool windowFound = true;
    bool replyWindowCreates = true;
    bool answerDuringSend = false;      // deliver the answer inside the send
    bool sendFails = false;             // the window is gone
    int answerCount = 1000;             // requests answered; later ones get no answer
    bool wrongSizeRecords = false;      // a 411- and a 413-byte end-of-list around each answer
    int dropCount = 0;                  // the first sends are dropped: not handled, result not 1
    bool droppedAnswered = false;       // ... but answered all the same
    std::string unknownAge = "unknown"; // the user's word for an unknown age

    std::vector<SentCommand> commands;
    std::vector<int32_t> requests;
    std::vector<uint32_t> waitTimeouts;
    bool replyWindowOpen = false;
    bool replyWindowClosed = false;

    bool findListWindow() override { return windowFound; }
    // The current folder is C:\work.
    std::string fullPath(const std::string& path) override { return "C:\\work\\" + path; }
    void sendCommand(protocol::CommandCode code, const void* data, uint32_t size) override {
        SentCommand c{static_cast<uint32_t>(code), data == nullptr, ""};
        if (data != nullptr) {
            c.data.assign(static_cast<const char*>(data), size);
        }
        commands.push_back(c);
    }
    bool openReplyWindow(PrintSession& session) override {
        session_ = &session;
        replyWindowOpen = replyWindowCreates;
        return replyWindowCreates;
    }
    RequestSend sendPrintRequest(int32_t index) override {
        REQUIRE(replyWindowOpen);
        REQUIRE(session_->waiting()); // set before the send
        requests.push_back(index);
        if (sendFails) {
            return RequestSend::Failed;
        }
        const bool dropped = static_cast<int>(requests.size()) <= dropCount;
        if (dropped && !droppedAnswered) {
            return RequestSend::Dropped;
        }
        if (static_cast<int>(requests.size()) <= answerCount) {
            queueAnswer(index);
        }
        if (answerDuringSend) {
            deliver();
        }
        return dropped ? RequestSend::Dropped : RequestSend::Taken;
    }
    bool waitForReply(const PrintSession& session, uint32_t timeoutMs) override {
        waitTimeouts.push_back(timeoutMs);
        deliver();
        return !session.waiting();
    }
    // The day of the three items: 2 June 2004, so the two due tomorrow fall on 3 June.
    CalendarDay localToday() override { return {2004, 6, 2}; }
    std::string unknownAgeWord() override { return unknownAge; }
    void closeReplyWindow() override {
        replyWindowClosed = true;
        replyWindowOpen = false;
    }

  private:
    void queueAnswer(int32_t index) {
        const size_t k = index < 1 ? 0 : static_cast<size_t>(index - 1);
        if (wrongSizeRecords) {
            pending_.push_back(endOfListRecord(protocol::kPrintReplySize - 1));
        }
        pending_.push_back(k < items.size() ? makeRecord(items[k]) : endOfListRecord());
        if (wrongSizeRecords) {
            pending_.push_back(endOfListRecord(protocol::kPrintReplySize + 1));
            // Another code with a good record is not a reply either.
            otherCode_.push_back(endOfListRecord());
        }
    }
    void deliver() {
        for (const auto& record : otherCode_) {
            session_->receive(static_cast<uint32_t>(protocol::CommandCode::PrintRequest),
                              record.data(), record.size());
        }
        otherCode_.clear();
        while (!pending_.empty()) {
            session_->receive(static_cast<uint32_t>(protocol::CommandCode::PrintReply),
                              pending_.front().data(), pending_.front().size());
            pending_.pop_front();
        }
    }

    PrintSession* session_ = nullptr;
    std::deque<std::vector<unsigned char>> pending_;
    std::vector<std::vector<unsigned char>> otherCode_;
};

struct Outcome {
    int code;
    std::string output;
};

Outcome run(FakePlatform& platform, const std::vector<std::string>& args) {
    std::ostringstream out;
    const int code = runVelcast(args, platform, out);
    return {code, out.str()};
}

const char kThreeLines[] = "Anna Berg (03/06/1970)\r\nBen Cole (03/06)\r\nDentist (05/06/2004)\r\n";

} // namespace

TEST_CASE("velcast: no arguments writes the usage text and sends nothing") {
    FakePlatform platform;
    platform.windowFound = false;
    const Outcome o = run(platform, {});
    CHECK(o.code == -1);
    CHECK(o.output == usageText());
}

TEST_CASE("velcast: without a running window every command ends with -2") {
    for (const char* word : {"print", "quit", "unknownword", "import", "print"}) {
        CAPTURE(std::string(word));
        FakePlatform platform;
        platform.windowFound = false;
        const Outcome o = run(platform, {word, "maxitems"});
        CHECK(o.code == -2);
        CHECK(o.output == "Tallymoon Mainwindow not found");
        CHECK(platform.commands.empty());
        CHECK(platform.requests.empty());
    }
}

TEST_CASE("velcast: command words send one record each and end with 0") {
    struct Row {
        std::vector<std::string> args;
        uint32_t code;
        const char* data; // nullptr: no data block
        size_t size;
    };
    const std::vector<Row> rows = {
        {{"import", "C:\\a b.xml"}, 300, "C:\\a b.xml\0", 11},
        {{"IMPORT", "\"C:\\x.crd\"", "extra"}, 300, "\"C:\\x.crd\"\0", 11},
        // A relative path is resolved against velcast's own folder.
        {{"import", "a b.xml"}, 300, "C:\\work\\a b.xml\0", 16},
        {{"editlist"}, 301, nullptr, 0},
        {{"Quit"}, 302, nullptr, 0},
        {{"showmainwindow", "ignored"}, 303, nullptr, 0},
        {{"hidemainwindow"}, 304, nullptr, 0},
    };
    for (const Row& r : rows) {
        CAPTURE(r.args[0]);
        FakePlatform platform;
        const Outcome o = run(platform, r.args);
        CHECK(o.code == 0);
        CHECK(o.output.empty());
        REQUIRE(platform.commands.size() == 1);
        CHECK(platform.commands[0].code == r.code);
        CHECK(platform.commands[0].dataNull == (r.data == nullptr));
        if (r.data != nullptr) {
            CHECK(platform.commands[0].data == std::string(r.data, r.size));
        }
        CHECK(platform.requests.empty());
    }
}

TEST_CASE("velcast: unrecognised words end silently, missing arguments with -3") {
    struct Row {
        std::vector<std::string> args;
        int code;
        const char* output;
    };
    const std::vector<Row> rows = {
        {{"printer"}, 0, ""},
        {{"hello", "print"}, 0, ""},
        {{"import"}, -3, "missing argument for 'import'"},
        {{"print", "firstitem"}, -3, "missing argument for 'firstitem'"},
        {{"print", "maxlines"}, -3, "missing argument for 'maxlines'"},
        {{"print", "group", "maxitems"}, -3, "missing argument for 'maxitems'"},
        {{"print", "itemdef"}, -3, "missing argument for 'itemdef'"},
    };
    for (const Row& r : rows) {
        CAPTURE(r.args[0]);
        CAPTURE(r.args.size());
        FakePlatform platform;
        const Outcome o = run(platform, r.args);
        CHECK(o.code == r.code);
        CHECK(o.output == r.output);
        CHECK(platform.commands.empty());
        CHECK(platform.requests.empty());
        CHECK_FALSE(platform.replyWindowOpen);
    }
}

TEST_CASE("velcast print: request rounds until the end of the list or a limit") {
    struct Row {
        std::vector<std::string> args;
        bool answerDuringSend;
        const char* output;
        std::vector<int32_t> requests;
    };
    const std::vector<Row> rows = {
        {{"print"}, false, kThreeLines, {1, 2, 3, 4}},
        {{"PRINT"}, true, kThreeLines, {1, 2, 3, 4}},
        {{"print", "maxitems", "0"}, false, "", {1}},
        {{"print", "hello", "maxitems", "2"},
         false,
         "Anna Berg (03/06/1970)\r\nBen Cole (03/06)\r\n",
         {1, 2, 3}},
        {{"print", "firstitem", "3"}, false, "Dentist (05/06/2004)\r\n", {3, 4}},
        {{"print", "group", "maxlines", "3"},
         false,
         "tomorrow, Wednesday:\r\n - Anna Berg (34)\r\n - Ben Cole (unknown)\r\n",
         {1, 2, 3}},
        {{"print", "itemdef", "%R;%n"},
         true,
         "1;Anna Berg\r\n1;Ben Cole\r\n3;Dentist\r\n",
         {1, 2, 3, 4}},
    };
    for (const Row& r : rows) {
        CAPTURE(r.args.size());
        CAPTURE(r.answerDuringSend);
        FakePlatform platform;
        platform.answerDuringSend = r.answerDuringSend;
        const Outcome o = run(platform, r.args);
        CHECK(o.code == 0);
        CHECK(o.output == r.output);
        CHECK(platform.requests == r.requests);
        CHECK(platform.replyWindowClosed);
        // An answer given during the send needs no wait.
        CHECK(platform.waitTimeouts.size() == (r.answerDuringSend ? 0 : r.requests.size()));
    }
}

TEST_CASE("velcast print: an unknown age is written in the user's word, JSON keeps unknown") {
    FakePlatform platform;
    platform.unknownAge = "unbekannt";
    CHECK(run(platform, {"print", "group", "maxlines", "3"}).output ==
          "tomorrow, Wednesday:\r\n - Anna Berg (34)\r\n - Ben Cole (unbekannt)\r\n");
    FakePlatform again;
    again.unknownAge = "unbekannt";
    const std::string json =
        run(again, {"print", "json", "firstitem", "2", "maxitems", "1"}).output;
    CHECK(json.find(R"("ageText":"unknown")") != std::string::npos);
}

TEST_CASE("velcast print: replies of another size or code are ignored") {
    for (bool duringSend : {false, true}) {
        CAPTURE(duringSend);
        FakePlatform platform;
        platform.wrongSizeRecords = true;
        platform.answerDuringSend = duringSend;
        const Outcome o = run(platform, {"print"});
        CHECK(o.code == 0);
        CHECK(o.output == kThreeLines);
        CHECK(platform.requests == std::vector<int32_t>{1, 2, 3, 4});
    }
}

TEST_CASE("velcast print: an unanswered request ends the run with -5") {
    FakePlatform platform;
    platform.answerCount = 2;
    Outcome o = run(platform, {"print"});
    CHECK(o.code == -5);
    CHECK(o.output == "Anna Berg (03/06/1970)\r\nBen Cole (03/06)\r\n"
                      "no answer from Tallymoon Mainwindow");
    CHECK(platform.requests == std::vector<int32_t>{1, 2, 3});
    CHECK(platform.waitTimeouts.back() == 5000);
    CHECK(platform.replyWindowClosed);

    // Only wrong-size records for the first request: still no answer.
    FakePlatform wrongOnly;
    wrongOnly.items.clear();
    wrongOnly.answerCount = 0;
    wrongOnly.wrongSizeRecords = true;
    o = run(wrongOnly, {"print"});
    CHECK(o.code == -5);
    CHECK(o.output == "no answer from Tallymoon Mainwindow");
}

TEST_CASE("velcast print: a failed send ends at once with -5, without waiting") {
    FakePlatform platform;
    platform.sendFails = true;
    const Outcome o = run(platform, {"print"});
    CHECK(o.code == -5);
    CHECK(o.output == "no answer from Tallymoon Mainwindow");
    CHECK(platform.requests == std::vector<int32_t>{1});
    CHECK(platform.waitTimeouts.empty());
}

TEST_CASE("velcast print: a dropped request is sent again") {
    // Dropped: the list window never saw it; the send's result says so.
    FakePlatform platform;
    platform.dropCount = 3;
    Outcome o = run(platform, {"print"});
    CHECK(o.code == 0);
    CHECK(o.output == kThreeLines);
    CHECK(platform.requests == std::vector<int32_t>{1, 1, 1, 1, 2, 3, 4});
    // One short pause before each resend, then the usual wait for the taken request.
    CHECK(platform.waitTimeouts == std::vector<uint32_t>{20, 20, 20, 5000, 5000, 5000, 5000});

    // A dropped request that is answered all the same is not sent again: no item twice.
    for (bool duringSend : {false, true}) {
        CAPTURE(duringSend);
        FakePlatform answered;
        answered.dropCount = 2;
        answered.droppedAnswered = true;
        answered.answerDuringSend = duringSend;
        o = run(answered, {"print"});
        CHECK(o.output == kThreeLines);
        CHECK(answered.requests == std::vector<int32_t>{1, 2, 3, 4});
    }

    // Dropped every time: the resends end after the reply time limit with -5.
    FakePlatform always;
    always.dropCount = 100000;
    o = run(always, {"print"});
    CHECK(o.code == -5);
    CHECK(o.output == "no answer from Tallymoon Mainwindow");
    CHECK(always.requests.size() == 5000 / 20 + 1);
}

TEST_CASE("velcast print: no message window ends with -4 before any request") {
    FakePlatform platform;
    platform.replyWindowCreates = false;
    const Outcome o = run(platform, {"print", "group"});
    CHECK(o.code == -4);
    CHECK(o.output == "could not create message window");
    CHECK(platform.requests.empty());
}

TEST_CASE("velcast print json: one array after the last answer, with the limits") {
    const std::string anna =
        R"({"name":"Anna Berg","date":"1970-06-03","year":1970,"month":6,"day":3,)"
        R"("dateText":"03/06/1970","days":1,"relativeDay":"tomorrow, Wednesday",)"
        R"("weekday":"Wednesday","type":"Birthday","age":34,"ageText":"34"})";
    const std::string ben =
        R"({"name":"Ben Cole","date":"--06-03","year":null,"month":6,"day":3,)"
        R"("dateText":"03/06","days":1,"relativeDay":"tomorrow, Wednesday",)"
        R"("weekday":"Wednesday","type":"Yearly","age":null,"ageText":"unknown"})";
    const std::string dentist =
        R"({"name":"Dentist","date":"2004-06-05","year":2004,"month":6,"day":5,)"
        R"("dateText":"05/06/2004","days":3,"relativeDay":"Friday in 3 days",)"
        R"("weekday":"Friday","type":"Once","age":null,"ageText":"Once"})";
    struct Row {
        std::vector<std::string> args;
        std::string output;
        std::vector<int32_t> requests;
    };
    const std::vector<Row> rows = {
        {{"print", "json"}, "[" + anna + "," + ben + "," + dentist + "]\r\n", {1, 2, 3, 4}},
        {{"print", "JSON", "firstitem", "2", "maxitems", "1"}, "[" + ben + "]\r\n", {2, 3}},
        {{"print", "json", "maxitems", "0"}, "[]\r\n", {1}},
        {{"print", "json", "firstitem", "9"}, "[]\r\n", {9}},
        {{"print", "group", "json"},
         R"([{"relativeDay":"tomorrow, Wednesday","days":1,"items":[)" + anna + "," + ben +
             R"(]},{"relativeDay":"Friday in 3 days","days":3,"items":[)" + dentist + "]}]\r\n",
         {1, 2, 3, 4}},
        {{"print", "json", "group", "maxlines", "3"},
         R"([{"relativeDay":"tomorrow, Wednesday","days":1,"items":[)" + anna + "," + ben +
             "]}]\r\n",
         {1, 2, 3}},
        // "json" as the template of itemdef is the template, not the option.
        {{"print", "itemdef", "json", "maxitems", "1"}, "json\r\n", {1, 2}},
    };
    for (const Row& r : rows) {
        CAPTURE(r.args.size());
        FakePlatform platform;
        const Outcome o = run(platform, r.args);
        CHECK(o.code == 0);
        CHECK(o.output == r.output);
        CHECK(platform.requests == r.requests);
    }
}

TEST_CASE("velcast print json: without an answer no array is written") {
    FakePlatform platform;
    platform.answerCount = 1;
    const Outcome o = run(platform, {"print", "json"});
    CHECK(o.code == kExitNoAnswer);
    CHECK(o.output == kNoAnswerText);
}

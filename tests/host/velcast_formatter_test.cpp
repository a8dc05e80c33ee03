// velcast's item formatting: reply decoding, placeholders, group headers and the limits.
#include "doctest.h"

#include <sstream>
#include <string>
#include <vector>

#include "bridge/item_formatter.h"
#include "protocol/print_reply_decoder.h"
#include "velcast_test_records.h"

using namespace bridge;
using namespace velcast_test;

namespace {

PrintReply decoded(const TestItem& item) {
    const std::vector<unsigned char> record = makeRecord(item);
    return *decodePrintReply(record.data(), record.size());
}

// Feeds the items (then the end of the list) as long as the formatter keeps running, as
// the request rounds do; the output and the number of replies handled.
struct FormatRun {
    std::string output;
    int replies = 0;
    std::vector<int32_t> indices; // the index each reply answered
};

FormatRun format(const PrintOptions& options, const std::vector<TestItem>& items) {
    std::ostringstream out;
    ItemFormatter formatter(options, out);
    formatter.prepare();
    FormatRun run;
    while (formatter.running() && run.replies < 100) {
        const int32_t index = formatter.nextItemIndex();
        run.indices.push_back(index);
        const size_t k = index < 1 ? 0 : static_cast<size_t>(index - 1);
        const TestItem end{"", "", protocol::kNoItemDays, "", "", "", ""};
        formatter.handleReply(decoded(k < items.size() ? items[k] : end));
        ++run.replies;
    }
    run.output = out.str();
    return run;
}

} // namespace

TEST_CASE("print reply: fields are read by offset and bounded by their field") {
    const TestItem item{std::string(300, 'n'), std::string(15, 'd'), -1,       std::string(50, 'r'),
                        std::string(15, 'w'),  std::string(20, 't'), "unknown"};
    // Filled with 'X' where no text is: nothing of it may leak into a text.
    const std::vector<unsigned char> record = makeRecord(item, protocol::kPrintReplySize, 'X');
    const auto reply = decodePrintReply(record.data(), record.size());
    REQUIRE(reply);
    CHECK(reply->name == std::string(300, 'n'));
    CHECK(reply->dateText == std::string(15, 'd'));
    CHECK(reply->days == -1);
    CHECK(reply->relativeDay == std::string(50, 'r'));
    CHECK(reply->weekday == std::string(15, 'w'));
    CHECK(reply->typeText == std::string(20, 't'));
    CHECK(reply->ageText == "unknown");

    const auto shortTexts = decoded({"Anna", "1/2/3", 12, "in 12 days", "Sunday", "Yearly", "7"});
    CHECK(shortTexts.name == "Anna");
    CHECK(shortTexts.dateText == "1/2/3");
    CHECK(shortTexts.days == 12);
    CHECK(shortTexts.ageText == "7");
}

TEST_CASE("print reply: control characters inside a field arrive as blanks") {
    const TestItem item{
        "Anna\nBerg\r\tX\x7f", "1/2/3\x1f", 12, "in 12\x01 days", "Sunday", "Yearly", "\x0bX"};
    const PrintReply reply = decoded(item);
    CHECK(reply.name == "Anna Berg  X ");
    CHECK(reply.dateText == "1/2/3 ");
    CHECK(reply.relativeDay == "in 12  days");
    CHECK(reply.ageText == " X");
    // Bytes of the 8-bit character set above 0x7f are letters, not control characters.
    CHECK(decoded({"D\xf6rte \x80\x9f", "", 1, "", "", "", ""}).name == "D\xf6rte \x80\x9f");
    CHECK(expandTemplate("%n;%d", reply) == "Anna Berg  X ;1/2/3 ");
}

TEST_CASE("print reply: a record of any other size is refused") {
    const std::vector<unsigned char> record = makeRecord(threeItems()[0], 413);
    for (size_t size : {size_t{0}, size_t{8}, size_t{411}, size_t{413}}) {
        CAPTURE(size);
        CHECK_FALSE(decodePrintReply(record.data(), size));
    }
    CHECK_FALSE(decodePrintReply(nullptr, protocol::kPrintReplySize));
}

TEST_CASE("item template placeholders") {
    const PrintReply reply =
        decoded({"Anna Berg", "03/06/1970", -1, "yesterday, Tuesday", "Tuesday", "Birthday", "34"});
    struct Row {
        const char* itemTemplate;
        const char* line;
    };
    const Row rows[] = {
        {"%n", "Anna Berg"},
        {"%d", "03/06/1970"},
        {"%a", "34"},
        {"%r", "yesterday, Tuesday"},
        {"%R", "-1"},
        {"%w", "Tuesday"},
        {"%t", "Birthday"},
        {"%%", "%"},
        {"%x%%%n%", "%x%Anna Berg%"},
        {"%N %D %", "%N %D %"},
        {"100%", "100%"},
        {"plain text", "plain text"},
        {"[%n|%d|%a|%r|%R|%w|%t]",
         "[Anna Berg|03/06/1970|34|yesterday, Tuesday|-1|Tuesday|Birthday]"},
        {"", ""},
    };
    for (const Row& r : rows) {
        CAPTURE(std::string(r.itemTemplate));
        CHECK(expandTemplate(r.itemTemplate, reply) == r.line);
    }
    CHECK(expandTemplate("%R", decoded({"a", "b", 0, "today", "Sunday", "Once", "Once"})) == "0");
    CHECK(expandTemplate("%R", decoded({"a", "b", 365, "c", "d", "e", "f"})) == "365");
}

TEST_CASE("print without options: one default line per item, one request past the end") {
    const FormatRun run = format(PrintOptions{}, threeItems());
    CHECK(run.output == "Anna Berg (03/06/1970)\r\n"
                        "Ben Cole (03/06)\r\n"
                        "Dentist (05/06/2004)\r\n");
    CHECK(run.replies == 4);
    CHECK(run.indices == std::vector<int32_t>{1, 2, 3, 4});
}

TEST_CASE("print group: a header per new relative day and the group default template") {
    PrintOptions options;
    options.group = true;
    const FormatRun run = format(options, threeItems());
    CHECK(run.output == "tomorrow, Wednesday:\r\n"
                        " - Anna Berg (34)\r\n"
                        " - Ben Cole (unknown)\r\n"
                        "Friday in 3 days:\r\n"
                        " - Dentist (Once)\r\n");
    CHECK(run.replies == 4);

    // A template of the user's replaces the default also in group mode.
    options.itemTemplate = "%n";
    CHECK(format(options, threeItems()).output ==
          "tomorrow, Wednesday:\r\nAnna Berg\r\nBen Cole\r\nFriday in 3 days:\r\nDentist\r\n");
}

TEST_CASE("print limits: maxitems, maxlines, firstitem") {
    struct Row {
        const char* what;
        bool group;
        int32_t firstItem, maxLines, maxItems;
        const char* output;
        int replies;
    };
    const Row rows[] = {
        {"maxitems 0 writes nothing", false, 1, -1, 0, "", 1},
        {"maxitems 0 in group mode writes no header", true, 1, -1, 0, "", 1},
        {"maxitems 2", false, 1, -1, 2, "Anna Berg (03/06/1970)\r\nBen Cole (03/06)\r\n", 3},
        {"maxitems past the list", false, 1, -1, 10,
         "Anna Berg (03/06/1970)\r\nBen Cole (03/06)\r\nDentist (05/06/2004)\r\n", 4},
        {"maxlines 1", false, 1, 1, -1, "Anna Berg (03/06/1970)\r\n", 2},
        {"maxlines 0", false, 1, 0, -1, "", 1},
        {"group maxlines 3: the next header would be the fourth line", true, 1, 3, -1,
         "tomorrow, Wednesday:\r\n - Anna Berg (34)\r\n - Ben Cole (unknown)\r\n", 3},
        {"group maxlines 4: a header is not written without room for its item", true, 1, 4, -1,
         "tomorrow, Wednesday:\r\n - Anna Berg (34)\r\n - Ben Cole (unknown)\r\n", 3},
        {"group maxlines 1: no header alone", true, 1, 1, -1, "", 1},
        {"group maxlines 2 maxitems 1", true, 1, 2, 1,
         "tomorrow, Wednesday:\r\n - Anna Berg (34)\r\n", 2},
        {"firstitem 3", false, 3, -1, -1, "Dentist (05/06/2004)\r\n", 2},
        {"firstitem 2 group: the first item written gets a header", true, 2, -1, -1,
         "tomorrow, Wednesday:\r\n - Ben Cole (unknown)\r\nFriday in 3 days:\r\n - Dentist "
         "(Once)\r\n",
         3},
        {"firstitem past the end", false, 9, -1, -1, "", 1},
        {"firstitem 0 starts at the first item and does not repeat it", false, 0, -1, -1,
         "Anna Berg (03/06/1970)\r\nBen Cole (03/06)\r\nDentist (05/06/2004)\r\n", 4},
        {"firstitem -5 likewise", false, -5, -1, -1,
         "Anna Berg (03/06/1970)\r\nBen Cole (03/06)\r\nDentist (05/06/2004)\r\n", 4},
    };
    for (const Row& r : rows) {
        CAPTURE(std::string(r.what));
        PrintOptions options;
        options.group = r.group;
        options.firstItem = r.firstItem;
        options.maxLines = r.maxLines;
        options.maxItems = r.maxItems;
        const FormatRun run = format(options, threeItems());
        CHECK(run.output == r.output);
        CHECK(run.replies == r.replies);
    }
}

TEST_CASE("print: an expired entry and an entry due today") {
    const std::vector<TestItem> items = {
        {"Rent", "06/01/2004", -1, "yesterday, Monday", "Monday", "Monthly", "Monthly"},
        {"Carla", "02/06/1980", 0, "today", "Tuesday", "Birthday", "24"},
    };
    PrintOptions options;
    options.group = true;
    options.itemTemplate = "%R %n";
    CHECK(format(options, items).output ==
          "yesterday, Monday:\r\n-1 Rent\r\ntoday:\r\n0 Carla\r\n");
}

TEST_CASE("print: the item index stops at its largest value") {
    PrintOptions options;
    options.firstItem = INT32_MAX;
    std::ostringstream out;
    ItemFormatter formatter(options, out);
    formatter.prepare();
    formatter.handleReply(decoded(threeItems()[0]));
    CHECK_FALSE(formatter.running());
    CHECK(formatter.nextItemIndex() == INT32_MAX);
    CHECK(out.str() == "Anna Berg (03/06/1970)\r\n");
    // Once the run has ended, further replies write nothing.
    formatter.handleReply(decoded(threeItems()[1]));
    CHECK(out.str() == "Anna Berg (03/06/1970)\r\n");
}

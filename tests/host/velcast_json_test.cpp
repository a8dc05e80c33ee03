// The JSON form of velcast's items: string escaping and UTF-8, the ISO date worked out from
// the reply, and names that keep their control characters for it.
#include "doctest.h"

#include <string>
#include <vector>

#include "bridge/json_list.h"
#include "protocol/print_reply_decoder.h"
#include "velcast_test_records.h"

using namespace bridge;
using namespace velcast_test;

TEST_CASE("JSON strings: escapes, control characters and code page 1252 in UTF-8") {
    struct Row {
        const char* what;
        std::string in;
        std::string out;
    };
    const std::vector<Row> rows = {
        {"plain", "Anna", "\"Anna\""},
        {"quotes and backslashes", "say \"hi\" C:\\x\\", R"("say \"hi\" C:\\x\\")"},
        {"control characters", std::string("a\x01\tb\n\r\x1f\x7f", 8),
         R"("a\u0001\u0009b\u000a\u000d\u001f\u007f")"},
        {"umlauts and sharp s", "J\xfcrgen \xc4rger \xdf",
         "\"J\xc3\xbcrgen \xc3\x84rger \xc3\x9f\""},
        {"the 0x80 to 0x9f range: euro, quotes, dash", "\x80 \x93x\x94 \x96",
         "\"\xe2\x82\xac \xe2\x80\x9cx\xe2\x80\x9d \xe2\x80\x93\""},
        {"an undefined byte is its C1 control, escaped", "\x81", R"("\u0081")"},
        {"slash and non-ASCII above 0xa0 stay", "a/b \xa0\xff", "\"a/b \xc2\xa0\xc3\xbf\""},
    };
    for (const Row& row : rows) {
        CAPTURE(row.what);
        CHECK(jsonString(row.in) == row.out);
    }
}

TEST_CASE(
    "the item's ISO date: occurrence month and day, the year from the age or the occurrence") {
    struct Row {
        const char* what;
        CalendarDay today;
        TestItem item;
        const char* iso;
    };
    const std::vector<Row> rows = {
        {"birthday: year from the age",
         {2004, 6, 2},
         {"A", "03.06.1970", 1, "", "", "birthday", "34"},
         "1970-06-03"},
        {"birthday of an unknown year: no year",
         {2004, 6, 2},
         {"A", "03.06.", 1, "", "", "birthday", "unknown"},
         "--06-03"},
        {"yearly, due next January: the age counts this year",
         {2004, 12, 30},
         {"A", "04.01.1990", 5, "", "", "yearly", "14"},
         "1990-01-04"},
        {"expired yesterday",
         {2004, 3, 1},
         {"A", "29.02.1980", -1, "", "", "birthday", "24"},
         "1980-02-29"},
        {"once: the occurrence itself",
         {2004, 12, 30},
         {"A", "02.01.2005", 3, "", "", "once", "once"},
         "2005-01-02"},
        {"every 2nd month: the occurrence shown",
         {2004, 1, 31},
         {"A", "20.03.2004", 49, "", "", "every 2nd month", "every 2nd month"},
         "2004-03-20"},
        {"29 February in a common year is due on the 28th, the date names the 29th",
         {2005, 2, 20},
         {"A", "29.02.1988", 8, "", "", "birthday", "17"},
         "1988-02-29"},
        {"a real 28 February stays",
         {2005, 2, 20},
         {"A", "28.02.1929", 8, "", "", "birthday", "76"},
         "1929-02-28"},
        {"two-digit years: 28.02.29 is the 28th",
         {2005, 2, 20},
         {"A", "28.02.29", 8, "", "", "birthday", "76"},
         "1929-02-28"},
        {"born in the future",
         {2004, 6, 2},
         {"A", "03.06.2010", 1, "", "", "birthday", "-6"},
         "2010-06-03"},
    };
    for (const Row& row : rows) {
        CAPTURE(row.what);
        const std::vector<unsigned char> record = makeRecord(row.item);
        const PrintReply reply = *decodePrintReply(record.data(), record.size());
        CHECK(isoDate(itemDate(reply, row.today)) == std::string(row.iso));
    }
    CHECK(addDays({2004, 2, 28}, 1).day == 29);
    CHECK(addDays({2004, 12, 31}, 1).year == 2005);
    CHECK(addDays({2005, 3, 1}, -1).day == 28);
}

TEST_CASE("JSON items keep the raw name bytes that the line form blanks") {
    const std::vector<unsigned char> record =
        makeRecord({"a\"b\\c\nd\x01\xe4", "1.1.", 0, "today", "Monday", "t", "unknown"});
    const PrintReply raw = *decodePrintReply(record.data(), record.size(), true);
    CHECK(raw.name == "a\"b\\c\nd\x01\xe4");
    CHECK(decodePrintReply(record.data(), record.size())->name == "a\"b\\c d \xe4");
    const std::string item = jsonItem(raw, {2004, 1, 1});
    CHECK(item.rfind(R"({"name":"a\"b\\c\u000ad\u0001)"
                     "\xc3\xa4\",",
                     0) == 0);
    CHECK(item.find(R"("year":null,"month":1,"day":1,)") != std::string::npos);
}

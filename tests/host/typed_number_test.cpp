// A number typed into a field with a range: taken within the range, brought to its nearer end
// beyond it, the fallback for a text that is no number; never silently as typed otherwise.
#include "doctest.h"

#include <string>

#include "ui/toolkit/typed_number.h"

TEST_CASE("a typed number is taken within its range and brought into it otherwise") {
    struct Row {
        const char* text;
        int low, high, fallback;
        int value;
        bool asTyped;
    };
    const Row rows[] = {
        {"14", 0, 350, 7, 14, true},
        {"0", 0, 350, 7, 0, true},
        {"350", 0, 350, 7, 350, true},
        {" 42 ", 0, 350, 7, 42, true},
        {"007", 0, 350, 7, 7, true},
        {"999", 0, 350, 7, 350, false},
        {"351", 0, 350, 7, 350, false},
        {"-5", 0, 350, 7, 0, false},
        {"99999999999999999999999", 0, 350, 7, 350, false},
        {"-99999999999999999999999", 0, 350, 7, 0, false},
        {"", 0, 350, 7, 7, false},
        {"   ", 0, 350, 7, 7, false},
        {"abc", 0, 350, 7, 7, false},
        {"12a", 0, 350, 7, 7, false},
        {"1 2", 0, 350, 7, 7, false},
        {"-", 0, 350, 7, 7, false},
        {"", 0, 350, 999, 350, false},
        {"", 1, 5, 0, 1, false},
        {"3", 5, 1, 0, 3, true},
        {"9", 5, 1, 0, 5, false},
        {"-3", -10, 10, 0, -3, true},
        {"+3", -10, 10, 0, 3, true},
    };
    for (const Row& row : rows) {
        CAPTURE(std::string(row.text));
        CAPTURE(row.low);
        CAPTURE(row.high);
        const TypedNumber read = readTypedNumber(row.text, row.low, row.high, row.fallback);
        CHECK(read.value == row.value);
        CHECK(read.asTyped == row.asTyped);
    }
}

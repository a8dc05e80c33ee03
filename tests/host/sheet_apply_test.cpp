// The apply round of a property sheet: which pages take their controls over, in which order.
#include <string>
#include <vector>

#include "doctest.h"
#include "ui/toolkit/sheet_apply.h"

TEST_CASE("sheet apply: shown pages in order, the first refusal stops the round") {
    struct Case {
        const char* name;
        std::string shown;    // 's' shown, '-' never shown
        std::string refusing; // 'r' refuses, '-' accepts
        std::vector<size_t> applied;
        bool accepted;
        size_t refusingPage;
    };
    const Case cases[] = {
        {"every page shown", "sss", "---", {0, 1, 2}, true, 0},
        {"only the start page shown", "s--", "---", {0}, true, 0},
        {"a page between never shown", "s-s", "---", {0, 2}, true, 0},
        {"the first page refuses", "sss", "r--", {0}, false, 0},
        {"a middle page refuses", "sss", "-r-", {0, 1}, false, 1},
        {"a refusing page never shown is skipped", "s-s", "-r-", {0, 2}, true, 0},
        {"the last page refuses after a skipped one", "s-ss", "---r", {0, 2, 3}, false, 3},
        {"no pages", "", "", {}, true, 0},
    };
    for (const Case& c : cases) {
        CAPTURE(c.name);
        std::vector<size_t> applied;
        const SheetApplyResult result = applyShownPages(
            c.shown.size(), [&](size_t page) { return c.shown[page] == 's'; },
            [&](size_t page) {
                applied.push_back(page);
                return c.refusing[page] != 'r';
            });
        CHECK(applied == c.applied);
        CHECK(result.accepted == c.accepted);
        if (!c.accepted) {
            CHECK(result.refusingPage == c.refusingPage);
        }
    }
}

// A window moved into the work area: the least move, never a resize, the top-left corner kept
// reachable when it cannot fit.
#include "doctest.h"

#include "ui/toolkit/window_fit.h"

TEST_CASE("a window is moved the least way into the work area") {
    const ScreenBox work{0, 0, 1024, 738};
    struct Row {
        const char* what;
        ScreenBox window;
        ScreenBox expected;
    };
    const Row rows[] = {
        {"inside stays", {100, 100, 500, 400}, {100, 100, 500, 400}},
        {"past the right edge", {685, 40, 1065, 370}, {644, 40, 1024, 370}},
        {"past the bottom", {200, 600, 600, 900}, {200, 438, 600, 738}},
        {"past the left and top", {-50, -20, 350, 280}, {0, 0, 400, 300}},
        {"past the right and bottom", {900, 700, 1300, 1000}, {624, 438, 1024, 738}},
        {"wider than the work area", {300, 10, 1400, 200}, {0, 10, 1100, 200}},
        {"taller than the work area", {10, 300, 200, 1100}, {10, 0, 200, 800}},
    };
    for (const Row& row : rows) {
        CAPTURE(row.what);
        const ScreenBox fitted = fitInside(row.window, work);
        CHECK(fitted.left == row.expected.left);
        CHECK(fitted.top == row.expected.top);
        CHECK(fitted.right == row.expected.right);
        CHECK(fitted.bottom == row.expected.bottom);
    }
    const ScreenBox second{1024, 0, 2048, 768}; // a monitor to the right
    const ScreenBox moved = fitInside({1900, 100, 2300, 400}, second);
    CHECK((moved.left == 1648 && moved.right == 2048));
}

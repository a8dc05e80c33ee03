// Which width steps of a collapse or expand move the window: those that move nothing are left
// out with their pauses (the expand at start-up, which begins at the stored width).
#include "doctest.h"

#include <string>

#include "ui/list/list_geometry.h"

TEST_CASE("width steps that move nothing are recognised for every anchor mode") {
    const int full = 100;
    const int caption = 22;
    struct Case {
        const char* what;
        int32_t mode;
        WindowRect current;
        int width; // expand: the target width; collapse: the summary width
        bool collapse;
        bool moves;
    };
    const Case cases[] = {
        // Start-up: created at the stored place and width, caption-high.
        {"start-up expand, left", kAnchorModeLeft, {10, 20, 130}, 120, false, false},
        {"start-up expand, centre", kAnchorModeCentre, {452, 20, 572}, 120, false, false},
        {"start-up expand, right", kAnchorModeRight, {894, 20, 1014}, 120, false, false},
        {"expand from the summary width, left", kAnchorModeLeft, {10, 20, 70}, 120, false, true},
        {"expand from the summary width, right",
         kAnchorModeRight,
         {954, 20, 1014},
         120,
         false,
         true},
        {"collapse to a narrower summary, centre",
         kAnchorModeCentre,
         {452, 20, 572},
         60,
         true,
         true},
        {"collapse to a summary as wide as the window, left",
         kAnchorModeLeft,
         {10, 20, 130},
         120,
         true,
         false},
        {"collapse to a summary as wide as the window, centre",
         kAnchorModeCentre,
         {452, 20, 572},
         120,
         true,
         false},
        // The right edge's linear steps truncate each quotient (894 / 4): the left edge wobbles.
        {"collapse to a summary as wide as the window, right",
         kAnchorModeRight,
         {894, 20, 1014},
         120,
         true,
         true},
        {"collapse by one pixel, left", kAnchorModeLeft, {10, 20, 130}, 119, true, true},
    };
    for (const Case& c : cases) {
        const std::string what = c.what;
        CAPTURE(what);
        const WindowRect& r = c.current;
        if (c.collapse) {
            const auto frames = collapseFrames(c.mode, r, c.width, full, caption, r.top);
            CHECK(widthStepsMove(frames, kCollapseWidthSteps, r.left, r.width()) == c.moves);
        } else {
            const int targetLeft = c.mode == kAnchorModeRight ? r.right - c.width : r.left;
            const auto frames =
                expandFrames(c.mode, r, targetLeft, c.width, {r.top, full}, caption);
            CHECK(widthStepsMove(frames, kExpandWidthSteps, r.left, r.width()) == c.moves);
        }
    }
}

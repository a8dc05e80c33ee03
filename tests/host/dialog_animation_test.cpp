// The geometry of the dialog animations: the interpolation, the animation by platform
// version, the frames of parking and unparking, and the help window's fit to the work area.
#include "doctest.h"

#include "ui/toolkit/dialog_animation.h"

TEST_CASE("dialog animation: the interpolation steps, rounded toward zero") {
    struct Case {
        int a, b, step, expected;
    };
    const Case cases[] = {
        {100, 300, 0, 100},
        {100, 300, 1, 200},
        {100, 300, 2, 250},
        {100, 300, 3, 276},
        {100, 300, 4, 300},
        {300, 100, 1, 200},
        {300, 100, 2, 150},
        {300, 100, 3, 124},
        {22, 311, 1, 166}, // 166.5
        {22, 311, 2, 238}, // 238.75
        {22, 311, 3, 276}, // 276.32
        {-5, 0, 1, -2},    // -2.5 toward zero
        {-5, 0, 2, -1},    // -1.25
        {0, -7, 3, -6},    // -6.16
        {2000000000, 2000000000, 2, 2000000000},
    };
    for (const Case& c : cases) {
        CAPTURE(c.a);
        CAPTURE(c.b);
        CAPTURE(c.step);
        CHECK(animationMix(c.a, c.b, c.step) == c.expected);
    }
}

TEST_CASE("dialog animation: fading from version 500, sliding from 410, steps below") {
    struct Case {
        uint32_t version;
        DialogAnimation expected;
    };
    const Case cases[] = {
        {0, DialogAnimation::Stepped},   {400, DialogAnimation::Stepped},
        {409, DialogAnimation::Stepped}, {410, DialogAnimation::Slide},
        {490, DialogAnimation::Slide},   {499, DialogAnimation::Slide},
        {500, DialogAnimation::Fade},    {501, DialogAnimation::Fade},
        {601, DialogAnimation::Fade},    {1000, DialogAnimation::Fade},
    };
    for (const Case& c : cases) {
        CAPTURE(c.version);
        CHECK(dialogAnimationFor(c.version) == c.expected);
    }
}

TEST_CASE("dialog animation: stepped show and hide heights") {
    CHECK(showHeights(25, 325) == std::array<int, 5>{25, 175, 250, 289, 325});
    CHECK(hideHeights(325, 25) == std::array<int, 4>{175, 100, 61, 25});
}

TEST_CASE("dialog animation: parking at the bottom of the work area and back") {
    const DialogPlace about{300, 200, 250, 180};
    const int workBottom = 740;
    const int caption = 25;
    const auto parked = parkFrames(about, workBottom, caption);
    CHECK(parked[0] == DialogPlace{300, 457, 250, 102}); // top (200 + 715) / 2, height 205 / 2
    CHECK(parked[1] == DialogPlace{300, 586, 250, 63});
    CHECK(parked[2] == DialogPlace{300, 653, 250, 43});
    CHECK(parked[3] == DialogPlace{300, 715, 250, 25});

    const auto back = unparkFrames(parked[3], about);
    CHECK(back[0] == DialogPlace{300, 457, 250, 102});
    CHECK(back[1] == DialogPlace{300, 328, 250, 141});
    CHECK(back[2] == DialogPlace{300, 261, 250, 161});
    CHECK(back[3] == about);
}

TEST_CASE("help window: the work area's height less 40, inside its bottom and right edges") {
    struct Case {
        const char* what;
        DialogPlace window;
        DialogPlace expected;
    };
    const Case cases[] = {
        {"taller than the work area", {10, 30, 600, 900}, {10, 30, 600, 700}},
        {"shorter than the work area", {10, 30, 600, 300}, {10, 30, 600, 700}},
        {"reaching past the right edge", {700, 0, 600, 400}, {700, 0, 324, 700}},
        {"ending at the right edge", {424, 0, 600, 400}, {424, 0, 600, 700}},
        {"40 pixels down keeps its top", {10, 40, 600, 300}, {10, 40, 600, 700}},
        {"further down moves up to end at the bottom", {280, 100, 740, 500}, {280, 40, 740, 700}},
    };
    for (const Case& c : cases) {
        CAPTURE(c.what);
        CHECK(fitHelpWindow(c.window, 0, 740, 1024) == c.expected);
    }
    // A work area that does not start at the screen's top (a taskbar above it).
    CHECK(fitHelpWindow({0, 500, 300, 200}, 30, 740, 1024) == DialogPlace{0, 70, 300, 670});
}

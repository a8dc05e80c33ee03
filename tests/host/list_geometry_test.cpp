// The list window's geometry rules: step curve, anchor modes, transition frames, line looks,
// the pulse colour, title summaries and keeping the caption on the screen.
#include "doctest.h"

#include <string>
#include <vector>

#include "engine/date.h"
#include "engine/entry.h"
#include "engine/evaluation.h"
#include "ui/list/list_geometry.h"

namespace {

DisplayTexts germanSummaryTexts() {
    DisplayTexts t = englishDisplayTexts();
    t.text[DisplayTexts::kBirthdays] = "Geburtstage:";
    t.text[DisplayTexts::kTodaySummary] = "heute!";
    return t;
}

Entry line(const char* name, bool expired, bool warning = false) {
    Entry e;
    e.name = name;
    e.isExpired = expired;
    e.isHot = warning;
    return e;
}

std::vector<Entry*> pointers(std::vector<Entry>& entries) {
    std::vector<Entry*> out;
    for (Entry& e : entries) {
        out.push_back(&e);
    }
    return out;
}

} // namespace

TEST_CASE("step curve: four steps with factors 0.5, 0.75, 0.88, truncated toward zero") {
    struct Case {
        int a, b;
        std::array<int, 4> steps;
    };
    const Case cases[] = {
        {120, 40, {80, 60, 49, 40}},    // 0.12*120 + 0.88*40 = 49.6
        {40, 120, {80, 100, 110, 120}}, // 110.4
        {100, 22, {61, 41, 31, 22}},    // 41.5 and 31.36
        {-10, -3, {-6, -4, -3, -3}},    // -6.5, -4.75, -3.84: toward zero, not down
        {-10, 10, {0, 5, 7, 10}},       // 7.6
        {7, 7, {7, 7, 7, 7}},           {0, 0, {0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        CAPTURE(c.a);
        CAPTURE(c.b);
        CHECK(stepCurve(c.a, c.b) == c.steps);
        CHECK(stepValue(c.a, c.b, 0) == c.a);
    }
    // Equal ends never lose a pixel to rounding, whatever the size.
    for (int x = -2000; x <= 2000; ++x) {
        REQUIRE(stepValue(x, x, 3) == x);
        REQUIRE(stepValue(x, x, 2) == x);
    }
}

TEST_CASE("anchor mode from the window's position on a 1024-pixel screen") {
    struct Case {
        int left, right;
        int32_t mode;
    };
    const Case cases[] = {
        {10, 130, kAnchorModeLeft},          // near the left edge
        {894, 1014, kAnchorModeRight},       // right edge at 1014
        {452, 572, kAnchorModeCentre},       // in the middle
        {99, 625, kAnchorModeLeft},          // R / L = 400 / 100 = 4 exactly
        {99, 626, kAnchorModeCentre},        // 399 / 100 = 3
        {624, 1025 - 100, kAnchorModeRight}, // L / R = 625 / 100
        {0, 120, kAnchorModeLeft},
        {904, 1024, kAnchorModeRight},
        // At or past an edge (only when the window may leave the screen): a divisor of 0 or
        // less keeps that edge.
        {-1, 119, kAnchorModeLeft},
        {-50, 70, kAnchorModeLeft},
        {905, 1025, kAnchorModeRight},
        {960, 1080, kAnchorModeRight},
        {-1, 1025, kAnchorModeCentre},
    };
    for (const Case& c : cases) {
        CAPTURE(c.left);
        CAPTURE(c.right);
        CHECK(anchorModeFromPosition(c.left, c.right, 1024) == c.mode);
    }
}

TEST_CASE("autohide fixes the anchor only for 1 to 3; other values choose from the position") {
    struct Case {
        int32_t autohide;
        bool fixes;
        int32_t initial;
    };
    const Case cases[] = {
        {0, false, 2}, {1, true, 1},   {2, true, 2},     {3, true, 3},
        {4, false, 2}, {-1, false, 2}, {1000, false, 2},
    };
    for (const Case& c : cases) {
        CAPTURE(c.autohide);
        CHECK(autohideFixesAnchor(c.autohide) == c.fixes);
        CHECK(initialAnchorMode(c.autohide) == c.initial);
    }
}

TEST_CASE("collapsed left edge per anchor mode") {
    CHECK(collapsedLeft(kAnchorModeLeft, 10, 130, 60) == 10);
    CHECK(collapsedLeft(kAnchorModeCentre, 10, 130, 60) == 40);
    CHECK(collapsedLeft(kAnchorModeCentre, 10, 130, 61) == 39); // 59 / 2
    CHECK(collapsedLeft(kAnchorModeCentre, 10, 70, 63) == 9);   // -3 / 2 toward zero
    CHECK(collapsedLeft(kAnchorModeRight, 10, 130, 60) == 70);
    CHECK(collapsedLeft(0, 10, 130, 60) == 40); // unknown mode: centre
    CHECK(summaryWindowWidth(70, 3, 96) == 80);
}

TEST_CASE("collapse frames: heights first, then the width by the anchor mode") {
    const int full = 100;
    const int caption = 22;
    SUBCASE("left edge kept") {
        const auto f = collapseFrames(kAnchorModeLeft, {10, 20, 130}, 60, full, caption, 20);
        const std::array<Frame, 8> expected = {{{10, 20, 120, 61},
                                                {10, 20, 120, 41},
                                                {10, 20, 120, 31},
                                                {10, 20, 120, 22},
                                                {10, 20, 90, 22},
                                                {10, 20, 75, 22},
                                                {10, 20, 67, 22},
                                                {10, 20, 60, 22}}};
        CHECK(f == expected);
    }
    SUBCASE("centre kept: left edge and width by the curve") {
        const auto f = collapseFrames(kAnchorModeCentre, {452, 20, 572}, 60, full, caption, 20);
        CHECK(f[4] == Frame{467, 20, 90, 22});
        CHECK(f[5] == Frame{474, 20, 75, 22});
        CHECK(f[6] == Frame{478, 20, 67, 22});
        CHECK(f[7] == Frame{482, 20, 60, 22});
    }
    SUBCASE("right edge kept: linear steps, each quotient truncated") {
        const auto f = collapseFrames(kAnchorModeRight, {894, 20, 1014}, 60, full, caption, 20);
        // k * 954 / 4 + (4 - k) * 894 / 4
        const int lefts[] = {238 + 670, 477 + 447, 715 + 223, 954};
        for (int k = 0; k < 4; ++k) {
            CAPTURE(k);
            CHECK(f[4 + k].left == lefts[k]);
            CHECK(f[4 + k].left + f[4 + k].width == 1014);
            CHECK(f[4 + k].height == caption);
        }
        CHECK(f[3] == Frame{894, 20, 120, 22});
    }
}

TEST_CASE("expand frames: width first at caption height, then the height at the target") {
    const int full = 100;
    const int caption = 22;
    SUBCASE("left edge kept") {
        const auto f = expandFrames(kAnchorModeLeft, {10, 20, 70}, 10, 120, {20, full}, caption);
        const std::array<Frame, 8> expected = {{{10, 20, 90, 22},
                                                {10, 20, 105, 22},
                                                {10, 20, 112, 22},
                                                {10, 20, 120, 22},
                                                {10, 20, 120, 61},
                                                {10, 20, 120, 80},
                                                {10, 20, 120, 90},
                                                {10, 20, 120, 100}}};
        CHECK(f == expected);
    }
    SUBCASE("right edge kept while the left edge moves") {
        const auto f =
            expandFrames(kAnchorModeRight, {954, 20, 1014}, 894, 120, {20, full}, caption);
        CHECK(f[0] == Frame{924, 20, 90, 22});
        CHECK(f[1] == Frame{909, 20, 105, 22});
        CHECK(f[2] == Frame{901, 20, 113, 22});
        CHECK(f[3] == Frame{894, 20, 120, 22});
        CHECK(f[7] == Frame{894, 20, 120, 100});
    }
    SUBCASE("centre: both by the curve; the target wins at the end") {
        const auto f =
            expandFrames(kAnchorModeCentre, {482, 20, 542}, 452, 120, {20, full}, caption);
        CHECK(f[0] == Frame{467, 20, 90, 22});
        CHECK(f[3] == Frame{452, 20, 120, 22});
        CHECK(f[7] == Frame{452, 20, 120, 100});
    }
}

TEST_CASE("re-fitting a collapsed window keeps its anchor and saves the expanded position") {
    struct Case {
        int32_t mode;
        WindowRect current;
        int summary;
        int left, savedX;
    };
    const Case cases[] = {
        {kAnchorModeLeft, {10, 20, 70}, 70, 10, 10},
        {kAnchorModeCentre, {482, 20, 542}, 70, 477, 452}, // centre 512 stays
        {kAnchorModeCentre, {482, 20, 542}, 63, 481, 453}, // -3 / 2 and 57 / 2 toward zero
        {kAnchorModeRight, {954, 20, 1014}, 70, 944, 894},
    };
    for (const Case& c : cases) {
        CAPTURE(c.mode);
        CAPTURE(c.summary);
        const CollapsedRefit r = refitCollapsed(c.mode, c.current, c.summary, 120);
        CHECK(r.left == c.left);
        CHECK(r.savedX == c.savedX);
    }
}

TEST_CASE("title summaries and the alternation") {
    const DisplayTexts en = englishDisplayTexts();
    struct Case {
        int32_t state;
        const char* text;
    };
    const Case cases[] = {
        {-1, "Birthdays: 5"}, {-2, "Birthdays: 2"}, {-3, "Birthdays: 2+3"},
        {-4, "Birthdays: 5"}, {0, "Birthdays: 5"},  {1, "Birthdays: 5"},
    };
    for (const Case& c : cases) {
        CAPTURE(c.state);
        CHECK(summaryText(c.state, 5, 2, en) == c.text);
    }
    CHECK(summaryText(-3, 0, 0, en) == "Birthdays: 0+0");
    CHECK(summaryText(-2, 3, 0, germanSummaryTexts()) == "Geburtstage: 0");

    AlternationStep s = alternateTitle(0, 5, 2, en);
    CHECK(s.changed);
    CHECK(s.titleState == 1);
    CHECK(s.caption == "2 today!");
    s = alternateTitle(1, 5, 2, en);
    CHECK(s.changed);
    CHECK(s.titleState == 0);
    CHECK(s.caption == "Birthdays: 5");
    CHECK(alternateTitle(1, 5, 2, germanSummaryTexts()).caption == "Geburtstage: 5");
    CHECK(alternateTitle(0, 5, 2, germanSummaryTexts()).caption == "2 heute!");
    for (int32_t other : {-4, -3, -2, -1, 2}) {
        CAPTURE(other);
        CHECK_FALSE(alternateTitle(other, 5, 2, en).changed);
    }
}

TEST_CASE("pulse: phase, weight and colour per channel") {
    struct Phase {
        int phase, weight, next;
    };
    const Phase phases[] = {{0, 0, 1},    {1, 1, 2},    {15, 15, 16},
                            {16, 16, 17}, {17, 15, 18}, {31, 1, 0}};
    for (const Phase& p : phases) {
        CAPTURE(p.phase);
        CHECK(pulseWeight(p.phase) == p.weight);
        CHECK(nextBlinkPhase(p.phase) == p.next);
    }
    const uint32_t grey = 0x00C0C0C0;
    const uint32_t red = 0x000000FF;
    CHECK(pulseColor(grey, red, 0) == grey);
    CHECK(pulseColor(grey, red, 16) == 0x006060DF); // red (192 + 255) / 2 = 223.5
    CHECK(pulseColor(grey, red, 15) == 0x006666DD); // red 221.5, green and blue 102
    CHECK(pulseColor(grey, red, 17) == pulseColor(grey, red, 15));
    CHECK(pulseColor(grey, red, 1) == pulseColor(grey, red, 31));
    // Each channel truncated on its own: 0.5 of 1 is 0, not carried into the next channel.
    CHECK(pulseColor(0x00010101, 0, 16) == 0);
    CHECK(pulseColor(0x00FFFFFF, 0x00FFFFFF, 16) == 0x00FFFFFF);
}

TEST_CASE("line under a height: negative and past the last line give none") {
    struct Case {
        int y, count, row;
    };
    const Case cases[] = {{-1, 3, -1}, {-13, 3, -1}, {0, 3, 0},    {13, 3, 0}, {14, 3, 1},
                          {41, 3, 2},  {42, 3, -1},  {500, 3, -1}, {0, 0, -1}};
    for (const Case& c : cases) {
        CAPTURE(c.y);
        CHECK(lineAtY(c.y, 14, c.count) == c.row);
    }
    CHECK(lineAtY(5, 0, 3) == -1);
    CHECK(lineTop(2, 14) == 29);
}

TEST_CASE("due today: not expired and falling due on today's date") {
    struct Case {
        int64_t dueTicks;
        bool expired;
        bool today;
    };
    const Case cases[] = {
        {0, false, true},
        {-1, false, true}, // an occurrence at today's midnight, now just after it
        {-TICKS_PER_DAY + 1, false, true},
        {-TICKS_PER_DAY, false, false}, // yesterday
        {1, false, false},              // any time ahead is tomorrow or later
        {TICKS_PER_DAY, false, false},
        {0, true, false}, // an expired line is never due today
    };
    for (const Case& c : cases) {
        CAPTURE(c.dueTicks);
        CAPTURE(c.expired);
        Entry e;
        e.dueTicks = c.dueTicks;
        e.isExpired = c.expired;
        CHECK(isDueToday(e) == c.today);
    }
}

TEST_CASE("line looks and the rows due today follow each line, wherever it stands") {
    struct Row {
        int64_t dueTicks;
        bool expired;
        bool warning;
        LineLook look;
    };
    const int64_t day = TICKS_PER_DAY;
    // A today line first, expired lines among today's, a warning line between them and a
    // today line last: index ranges from the counts would miss most of them.
    const Row rows[] = {
        {-5, false, true, LineLook::Today}, // today wins over the warning flag
        {-day - 5, true, true, LineLook::Expired}, {-7, false, false, LineLook::Today},
        {-9, true, false, LineLook::Expired}, // expired on its own day
        {day / 2, false, true, LineLook::Warning}, {3 * day, false, false, LineLook::Normal},
        {-2, false, false, LineLook::Today},
    };
    std::vector<Entry> entries;
    for (const Row& r : rows) {
        Entry e = line("x", r.expired, r.warning);
        e.dueTicks = r.dueTicks;
        entries.push_back(e);
    }
    const auto lines = pointers(entries);
    for (int row = 0; row < 7; ++row) {
        CAPTURE(row);
        CHECK(lineLookAt(lines, row) == rows[row].look);
    }
    CHECK(lineLookAt(lines, -1) == LineLook::Normal);
    CHECK(lineLookAt(lines, 7) == LineLook::Normal);
    CHECK(rowsDueToday(lines) == std::vector<int>{0, 2, 6});
    CHECK(rowsDueToday({}).empty());
}

TEST_CASE("a name is one line: each line break becomes one blank") {
    struct Case {
        const char* name;
        const char* line;
    };
    const Case cases[] = {
        {"Anna Berg", "Anna Berg"},
        {"Anna\nBerg", "Anna Berg"},
        {"Anna\r\nBerg", "Anna Berg"},
        {"Anna\rBerg", "Anna Berg"},
        {"A\n\nB", "A  B"},
        {"A\n\r\nB", "A  B"},
        {"\r\n", " "},
        {"trailing\r", "trailing "},
        {"", ""},
    };
    for (const Case& c : cases) {
        CAPTURE(std::string(c.name));
        CHECK(singleLineName(c.name) == c.line);
    }
}

TEST_CASE("the expanded window stays inside the work area") {
    struct Case {
        const char* what;
        int top, full, workTop, workBottom;
        VerticalSpan span;
    };
    const Case cases[] = {
        {"fits below its place", 100, 300, 0, 768, {100, 300}},
        {"reaches the bottom exactly", 468, 300, 0, 768, {468, 300}},
        {"near the bottom: opens upward", 749, 245, 0, 768, {523, 245}},
        {"taller than the work area", 100, 714 * 16 + 30, 0, 768, {0, 768}},
        {"taller, near the bottom", 749, 11454, 0, 768, {0, 768}},
        {"work area below a top taskbar", 10, 200, 30, 768, {30, 200}},
        {"taller than a work area above a bottom taskbar", 700, 900, 0, 738, {0, 738}},
        {"above the screen (allowed outside)", -50, 100, 0, 768, {0, 100}},
        {"second monitor below the first", 1500, 400, 768, 1792, {1392, 400}},
        {"no work area: left as it is", 749, 245, 0, 0, {749, 245}},
    };
    for (const Case& c : cases) {
        const std::string what = c.what;
        CAPTURE(what);
        CHECK(expandedSpan(c.top, c.full, c.workTop, c.workBottom) == c.span);
    }
}

TEST_CASE("expanding near the bottom opens upward; collapsing returns to the place") {
    const int caption = 22;
    const WindowRect place = {300, 749, 420};
    const VerticalSpan span = expandedSpan(place.top, 245, 0, 768);
    REQUIRE(span == VerticalSpan{523, 245});
    const auto open = expandFrames(kAnchorModeLeft, place, 300, 120, span, caption);
    const int tops[] = {635, 579, 550, 523};    // 749 to 523 by the curve; 636 would end at 769
    const int heights[] = {133, 189, 218, 245}; // 22 to 245 by the curve
    for (int i = 0; i < 4; ++i) {
        CAPTURE(i);
        CHECK(open[i] == Frame{300, 749, 120, caption});
        CHECK(open[4 + i] == Frame{300, tops[i], 120, heights[i]});
        CHECK(open[4 + i].top + open[4 + i].height <= 768); // never below the work area
    }
    const auto close = collapseFrames(kAnchorModeLeft, {300, 523, 420}, 60, 245, caption, 749);
    const int backTops[] = {636, 692, 721, 749};
    const int backHeights[] = {133, 77, 48, 22};
    for (int i = 0; i < 4; ++i) {
        CAPTURE(i);
        CHECK(close[i] == Frame{300, backTops[i], 120, backHeights[i]});
        CHECK(close[i].top + close[i].height <= 749 + caption);
        CHECK(close[4 + i].top == 749);
    }
    CHECK(close[7] == Frame{300, 749, 60, caption});
}

TEST_CASE("window heights and line height") {
    CHECK(lineHeightFromFont(-11, 96) == 14);
    CHECK(lineHeightFromFont(11, 96) == 14);
    CHECK(lineHeightFromFont(0, 96) == 3);
    CHECK(fullWindowHeight(0, 14, 15, 3) == 14 + 15 + 6 + 2); // an empty list keeps one line
    CHECK(fullWindowHeight(1, 14, 15, 3) == 37);
    CHECK(fullWindowHeight(5, 14, 18, 3) == 70 + 18 + 6 + 2);
    CHECK(collapsedWindowHeight(15, 3) == 21);
}

TEST_CASE("the caption stays on the screen; the bottom may leave it") {
    struct Case {
        int x, y, width;
        Placement kept;
    };
    const Case cases[] = {
        {-50, 20, 120, {0, 20}},  {950, 20, 120, {904, 20}}, {904, 20, 120, {904, 20}},
        {10, -5, 120, {10, 0}},   {10, 760, 120, {10, 753}}, {10, 753, 120, {10, 753}},
        {-5, 900, 120, {0, 753}}, {0, 0, 120, {0, 0}},
    };
    for (const Case& c : cases) {
        CAPTURE(c.x);
        CAPTURE(c.y);
        const Placement p = keepCaptionOnScreen(c.x, c.y, c.width, 1024, 768, 15);
        CHECK(p.x == c.kept.x);
        CHECK(p.y == c.kept.y);
    }
}

TEST_CASE("the window's own lengths scale with the screen's resolution") {
    struct Row {
        int dpi;
        int textInset, hotInset, cornerWidth, cornerHeight, minimumWidth;
        int lineHeight; // from a font 11 pixels high at 96 DPI, as high as the platform gives it
        int fontHeight;
        int summaryPadding;
    };
    const Row rows[] = {
        {96, 5, 2, 6, 8, 50, 14, -11, 4},
        {120, 6, 3, 8, 10, 63, 18, -14, 5}, // 125 %: halves round up
        {144, 8, 3, 9, 12, 75, 22, -17, 6},
        {192, 10, 4, 12, 16, 100, 28, -22, 8},
        {0, 5, 2, 6, 8, 50, 14, -11, 4}, // unknown: the design's
    };
    for (const Row& row : rows) {
        CAPTURE(row.dpi);
        const ListLengths lengths = listLengths(row.dpi);
        CHECK(lengths.textInset == row.textInset);
        CHECK(lengths.hotInset == row.hotInset);
        CHECK(lengths.cornerWidth == row.cornerWidth);
        CHECK(lengths.cornerHeight == row.cornerHeight);
        CHECK(lengths.minimumWidth == row.minimumWidth);
        CHECK(lineHeightFromFont(row.fontHeight, row.dpi) == row.lineHeight);
        CHECK(summaryWindowWidth(70, 3, row.dpi) == 70 + 6 + row.summaryPadding);
    }
    CHECK(scaleForDpi(-30, 144) == -45);
}

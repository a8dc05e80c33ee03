// The list window's keyboard focus line (its moves and its place after the lines change) and
// the colours of the lines with and without high contrast.
#include "doctest.h"

#include <vector>

#include "engine/entry.h"
#include "ui/list/list_focus.h"

TEST_CASE("focus keys move the focus line inside the lines") {
    using K = FocusKey;
    struct Row {
        int from;
        K key;
        int to;
    };
    // Ten lines, four to a page.
    const Row rows[] = {
        {-1, K::Down, 0},     {-1, K::Up, 0},      {-1, K::Home, 0},  {-1, K::End, 9},
        {-1, K::PageDown, 0}, {0, K::Up, 0},       {0, K::Down, 1},   {9, K::Down, 9},
        {5, K::Home, 0},      {5, K::End, 9},      {5, K::PageUp, 1}, {2, K::PageUp, 0},
        {5, K::PageDown, 9},  {8, K::PageDown, 9}, {12, K::Up, 0},    {12, K::End, 9},
    };
    for (const Row& row : rows) {
        CAPTURE(row.from);
        CAPTURE(static_cast<int>(row.key));
        CHECK(movedFocusRow(row.from, row.key, 10, 4) == row.to);
    }
    CHECK(movedFocusRow(-1, K::Down, 0, 4) == -1);
    CHECK(movedFocusRow(3, K::PageDown, 10, 0) == 4); // a window too low for a line: one line
    CHECK(movedFocusRow(0, K::PageDown, 10, 2147483647) == 9);
}

TEST_CASE("the platform's navigation keys are focus keys, others are not") {
    CHECK(focusKeyFor(0x26) == FocusKey::Up);
    CHECK(focusKeyFor(0x28) == FocusKey::Down);
    CHECK(focusKeyFor(0x24) == FocusKey::Home);
    CHECK(focusKeyFor(0x23) == FocusKey::End);
    CHECK(focusKeyFor(0x21) == FocusKey::PageUp);
    CHECK(focusKeyFor(0x22) == FocusKey::PageDown);
    CHECK_FALSE(focusKeyFor(0x0D)); // Enter edits; it moves nothing
    CHECK_FALSE(focusKeyFor(0x70));
}

TEST_CASE("the focus line stays on its entry, or on the line that took its place") {
    std::vector<Entry> entries(4);
    for (size_t i = 0; i < entries.size(); ++i) {
        entries[i].id = static_cast<EntryId>(10 + i);
    }
    std::vector<Entry*> lines{&entries[0], &entries[1], &entries[2], &entries[3]};
    CHECK(focusRowAfterChange(lines, 12, 2) == 2);
    CHECK(focusRowAfterChange(lines, 12, 0) == 2); // moved down: found by identity
    lines.erase(lines.begin());                    // the first line left (midnight)
    CHECK(focusRowAfterChange(lines, 12, 2) == 1);
    lines.erase(lines.begin() + 1); // the focused entry itself left
    CHECK(focusRowAfterChange(lines, 12, 1) == 1);
    CHECK(focusRowAfterChange(lines, 12, 5) == 1); // the list got shorter: the last line
    CHECK(focusRowAfterChange(lines, kNoEntry, 1) == -1);
    CHECK(focusRowAfterChange({}, 12, 1) == -1);
}

TEST_CASE("high contrast draws the lines in the system's colours and keeps the pulse visible") {
    SystemColours black; // a high-contrast black scheme
    black.buttonFace = 0x000000;
    black.buttonText = 0xFFFFFF;
    black.buttonHighlight = 0xFFFFFF;
    black.grayText = 0x00FF00;
    black.highlight = 0xFFFF00;
    black.highlightText = 0x000000;
    black.window = 0x000000;
    black.windowText = 0xFFFFFF;
    const uint32_t warning = 0x0000FF;
    const uint32_t today = 0x00A5FF;

    const ListColours own = listColours(black, warning, today, false);
    CHECK(own.background == black.buttonFace);
    CHECK(own.warning == warning);
    CHECK(own.today == today);
    CHECK(own.pulse == today);
    CHECK(own.engraved);

    const ListColours contrast = listColours(black, warning, today, true);
    CHECK(contrast.background == black.window);
    CHECK(contrast.normal == black.windowText);
    CHECK(contrast.warning == black.windowText);
    CHECK(contrast.today == black.highlight);
    CHECK(contrast.pulse == black.highlight);
    CHECK(contrast.expired == black.grayText);
    CHECK_FALSE(contrast.engraved);
    CHECK(contrast.hotBand == black.highlight);
    CHECK(contrast.hotText == black.highlightText);

    // The pulse's text: white on the dark start of the band, black on its yellow end.
    CHECK(pulseTextColour(black, contrast, black.window, true) == black.windowText);
    CHECK(pulseTextColour(black, contrast, black.highlight, true) == black.highlightText);
    CHECK(pulseTextColour(black, own, black.highlight, false) == own.normal);
}

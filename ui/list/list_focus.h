// The list window's keyboard rules apart from the platform: which keys move the focus line and
// where it goes, where it stays when the lines change, and the colours the lines take in high
// contrast.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/entry.h"

// --- The focus line ---

enum class FocusKey { Up, Down, Home, End, PageUp, PageDown };

// The focus move of a virtual-key code (the arrows, Home, End, Page Up, Page Down); nothing
// for any other key.
std::optional<FocusKey> focusKeyFor(uint32_t key);

// The focus row after a key among lineCount lines, pageLines of which the window shows: from
// no focus (-1) End goes to the last line and every other key to the first; then one line up
// or down, a page up or down, or to an end, never past the first or the last line. -1 when
// there are no lines.
int movedFocusRow(int row, FocusKey key, int lineCount, int pageLines);

// The focus row once the lines have changed: the row of the focused entry while it is a line;
// else the row the focus had (the line that took its place), or the last line when the list
// got shorter. -1 without lines or without focus.
int focusRowAfterChange(const std::vector<Entry*>& lines, EntryId focus, int lastRow);

// --- High contrast ---

// The system colours the lines use (COLORREF values).
struct SystemColours {
    uint32_t buttonFace = 0;
    uint32_t buttonText = 0;
    uint32_t buttonHighlight = 0;
    uint32_t grayText = 0;
    uint32_t highlight = 0;
    uint32_t highlightText = 0;
    uint32_t window = 0;
    uint32_t windowText = 0;
};

// What the list window draws with: its background, each line look's text, the colour the
// pulse of today's lines reaches, the passed lines (engraved in a lighter copy, or flat) and the
// line under the pointer.
struct ListColours {
    uint32_t background = 0;
    uint32_t normal = 0;
    uint32_t warning = 0;
    uint32_t today = 0;
    uint32_t pulse = 0;
    uint32_t expired = 0;
    uint32_t expiredLight = 0;
    bool engraved = true;
    uint32_t hotBand = 0;
    uint32_t hotText = 0;
};

// The program's own look (the button face, "warning color", "today color") or, in high
// contrast, only the system's: window and window text, today's lines in the highlight colour
// (their pulse reaching it), passed lines flat in gray text, the line under the pointer in
// highlight and highlight text.
ListColours listColours(const SystemColours& system, uint32_t warningColor, uint32_t todayColor,
                        bool highContrast);

// The text colour of a today's line on its pulse band: the normal text while the band is the
// program's own; in high contrast whichever of window text and highlight text stands out more
// from the band's colour.
uint32_t pulseTextColour(const SystemColours& system, const ListColours& colours, uint32_t band,
                         bool highContrast);

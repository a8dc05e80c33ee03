// The focus line's moves and its place after a change, and the lines' colours.
#include "ui/list/list_focus.h"

#include <algorithm>
#include <climits>
#include <cstdlib>

namespace {

struct KeyMove {
    uint32_t key;
    FocusKey move;
};

// Virtual-key codes of the platform.
constexpr KeyMove kFocusKeys[] = {
    {0x26, FocusKey::Up},  {0x28, FocusKey::Down},   {0x24, FocusKey::Home},
    {0x23, FocusKey::End}, {0x21, FocusKey::PageUp}, {0x22, FocusKey::PageDown},
};

// Perceived brightness, 0 to 255 * 1000.
int brightness(uint32_t colour) {
    const int r = static_cast<int>(colour & 0xFF);
    const int g = static_cast<int>((colour >> 8) & 0xFF);
    const int b = static_cast<int>((colour >> 16) & 0xFF);
    return 299 * r + 587 * g + 114 * b;
}

} // namespace

std::optional<FocusKey> focusKeyFor(uint32_t key) {
    for (const KeyMove& k : kFocusKeys) {
        if (k.key == key) {
            return k.move;
        }
    }
    return std::nullopt;
}

int movedFocusRow(int row, FocusKey key, int lineCount, int pageLines) {
    if (lineCount <= 0) {
        return -1;
    }
    const int last = lineCount - 1;
    if (row < 0 || row > last) {
        return key == FocusKey::End ? last : 0;
    }
    const int page = std::max(1, pageLines);
    int64_t next = row;
    switch (key) {
    case FocusKey::Up:
        next = row - 1;
        break;
    case FocusKey::Down:
        next = row + 1;
        break;
    case FocusKey::Home:
        next = 0;
        break;
    case FocusKey::End:
        next = last;
        break;
    case FocusKey::PageUp:
        next = static_cast<int64_t>(row) - page;
        break;
    case FocusKey::PageDown:
        next = static_cast<int64_t>(row) + page;
        break;
    }
    return static_cast<int>(std::clamp<int64_t>(next, 0, last));
}

int focusRowAfterChange(const std::vector<Entry*>& lines, EntryId focus, int lastRow) {
    if (lines.empty() || focus == kNoEntry) {
        return -1;
    }
    for (size_t i = 0; i < lines.size() && i <= INT_MAX; ++i) {
        if (lines[i] != nullptr && lines[i]->id == focus) {
            return static_cast<int>(i);
        }
    }
    const int last = static_cast<int>(std::min<size_t>(lines.size() - 1, INT_MAX));
    return std::clamp(lastRow, 0, last);
}

ListColours listColours(const SystemColours& system, uint32_t warningColor, uint32_t todayColor,
                        bool highContrast) {
    ListColours c;
    if (!highContrast) {
        c.background = system.buttonFace;
        c.normal = system.buttonText;
        c.warning = warningColor;
        c.today = todayColor;
        c.pulse = todayColor;
        c.expired = system.grayText;
        c.expiredLight = system.buttonHighlight;
        c.engraved = true;
    } else {
        c.background = system.window;
        c.normal = system.windowText;
        c.warning = system.windowText;
        c.today = system.highlight;
        c.pulse = system.highlight;
        c.expired = system.grayText;
        c.expiredLight = system.grayText;
        c.engraved = false;
    }
    c.hotBand = system.highlight;
    c.hotText = system.highlightText;
    return c;
}

uint32_t pulseTextColour(const SystemColours& system, const ListColours& colours, uint32_t band,
                         bool highContrast) {
    if (!highContrast) {
        return colours.normal;
    }
    const int b = brightness(band);
    return std::abs(brightness(system.windowText) - b) >=
                   std::abs(brightness(system.highlightText) - b)
               ? system.windowText
               : system.highlightText;
}

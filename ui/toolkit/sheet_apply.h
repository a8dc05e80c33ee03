// The rule by which the pages of a property sheet take over their controls when OK is pressed.
#pragma once

#include <cstddef>
#include <functional>

struct SheetApplyResult {
    bool accepted = true;    // every shown page took its controls over
    size_t refusingPage = 0; // the page that refused, when not accepted
};

// Applies the pages 0 .. pageCount - 1 in order. A page that was never shown is skipped (its
// controls were never filled); the first page whose apply returns false stops the round, and
// no page after it is applied.
SheetApplyResult applyShownPages(size_t pageCount, const std::function<bool(size_t)>& wasShown,
                                 const std::function<bool(size_t)>& apply);

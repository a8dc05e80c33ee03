// Where a window goes so that it lies wholly inside a work area.
#pragma once

struct ScreenBox {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
};

// The window's box moved (never resized) the least way that brings it inside `work`. A window
// wider or taller than the work area starts at its left or top edge, so that its caption and
// its first controls can be reached.
ScreenBox fitInside(const ScreenBox& window, const ScreenBox& work);

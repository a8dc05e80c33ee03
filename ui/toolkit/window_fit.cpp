// Moving a window into a work area.
#include "ui/toolkit/window_fit.h"

namespace {

// The start of a span of `length` moved into [low, high): past the high end first, then the
// low end wins, so a span longer than the range starts at its low end.
int fitSpan(int start, int length, int low, int high) {
    if (start + length > high) {
        start = high - length;
    }
    if (start < low) {
        start = low;
    }
    return start;
}

} // namespace

ScreenBox fitInside(const ScreenBox& window, const ScreenBox& work) {
    const int width = window.right - window.left;
    const int height = window.bottom - window.top;
    const int left = fitSpan(window.left, width, work.left, work.right);
    const int top = fitSpan(window.top, height, work.top, work.bottom);
    return ScreenBox{left, top, left + width, top + height};
}

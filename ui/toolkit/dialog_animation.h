// The geometry of the about box's and the inquiry form's animations: the interpolation
// between two values, which animation a platform version gets, the frames of parking a
// dialog at the bottom of the work area and of bringing it back, and the fit of the help
// window to the work area.
#pragma once

#include <array>
#include <cstdint>

// a at step 0, (a + b) / 2 at 1, 0.25 a + 0.75 b at 2, 0.12 a + 0.88 b at 3, b at 4 (and
// beyond); rounded toward zero.
int animationMix(int a, int b, int step);

enum class DialogAnimation {
    Fade,    // platform version 500 and later: fade in or out over 200 ms
    Slide,   // 410 to 499: slide in from the top, out toward the top, over 200 ms
    Stepped, // below 410 (and unknown, 0): the height in four steps of 50 ms
};

// The animation of a platform version code (major * 100 + minor).
DialogAnimation dialogAnimationFor(uint32_t versionCode);

struct DialogPlace {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
};

inline bool operator==(const DialogPlace& a, const DialogPlace& b) {
    return a.left == b.left && a.top == b.top && a.width == b.width && a.height == b.height;
}

// The heights of the stepped show animation: steps 0 to 3 from the caption height toward
// the full height, then the full height.
std::array<int, 5> showHeights(int captionHeight, int fullHeight);

// The heights of the stepped hide animation: steps 1 to 3 from the full height toward the
// caption height, then the caption height.
std::array<int, 4> hideHeights(int fullHeight, int captionHeight);

// Parking: steps 1 to 3 from `place` toward a caption-high window whose top is
// workBottom - captionHeight (left and width kept), then that place itself.
std::array<DialogPlace, 4> parkFrames(const DialogPlace& place, int workBottom, int captionHeight);

// Unparking: steps 1 to 3 of the top and height from `current` toward `remembered` (the
// left and width of `current` kept), then `remembered` itself.
std::array<DialogPlace, 4> unparkFrames(const DialogPlace& current, const DialogPlace& remembered);

// The help window's place in a work area from top to bottom and up to right: left and top
// kept, the height that of the work area minus 40, the right edge cut back to the work
// area's right edge when it reaches beyond it. A top more than 40 pixels down the work area
// moves up so that the bottom is the work area's.
DialogPlace fitHelpWindow(const DialogPlace& window, int workTop, int workBottom, int workRight);

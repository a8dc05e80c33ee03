// The geometry of the dialog animations and of the help window.
#include "ui/toolkit/dialog_animation.h"

#include <cstdint>

#include "ui/toolkit/transition_curve.h"

int animationMix(int a, int b, int step) {
    // The list window's transition curve: the same five steps.
    return stepValue(a, b, step);
}

DialogAnimation dialogAnimationFor(uint32_t versionCode) {
    if (versionCode >= 500) {
        return DialogAnimation::Fade;
    }
    if (versionCode >= 410) {
        return DialogAnimation::Slide;
    }
    return DialogAnimation::Stepped;
}

std::array<int, 5> showHeights(int captionHeight, int fullHeight) {
    std::array<int, 5> heights{};
    for (int step = 0; step < 4; ++step) {
        heights[step] = animationMix(captionHeight, fullHeight, step);
    }
    heights[4] = fullHeight;
    return heights;
}

std::array<int, 4> hideHeights(int fullHeight, int captionHeight) {
    std::array<int, 4> heights{};
    for (int step = 1; step < 4; ++step) {
        heights[step - 1] = animationMix(fullHeight, captionHeight, step);
    }
    heights[3] = captionHeight;
    return heights;
}

std::array<DialogPlace, 4> parkFrames(const DialogPlace& place, int workBottom, int captionHeight) {
    const int parkedTop = workBottom - captionHeight;
    std::array<DialogPlace, 4> frames{};
    for (int step = 1; step < 4; ++step) {
        frames[step - 1] = {place.left, animationMix(place.top, parkedTop, step), place.width,
                            animationMix(place.height, captionHeight, step)};
    }
    frames[3] = {place.left, parkedTop, place.width, captionHeight};
    return frames;
}

std::array<DialogPlace, 4> unparkFrames(const DialogPlace& current, const DialogPlace& remembered) {
    std::array<DialogPlace, 4> frames{};
    for (int step = 1; step < 4; ++step) {
        frames[step - 1] = {current.left, animationMix(current.top, remembered.top, step),
                            current.width, animationMix(current.height, remembered.height, step)};
    }
    frames[3] = remembered;
    return frames;
}

DialogPlace fitHelpWindow(const DialogPlace& window, int workTop, int workBottom, int workRight) {
    DialogPlace fitted = window;
    fitted.height = workBottom - workTop - 40;
    // A window placed lower than 40 pixels from the work area's top moves up, so that its
    // bottom stays inside the work area.
    if (fitted.top + fitted.height > workBottom) {
        fitted.top = workBottom - fitted.height;
    }
    if (window.left + window.width > workRight) {
        fitted.width = workRight - window.left;
    }
    return fitted;
}

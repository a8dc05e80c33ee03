// The dialog animations over the window functions: AnimateWindow where the platform has it,
// stepped SetWindowPos frames otherwise, and the parking of an inactive dialog.
#include "ui/toolkit/dialog_animation_win.h"

#include "base/platform_version_win.h"
#include "ui/toolkit/dialog_animation.h"

namespace {

constexpr DWORD kAnimationTime = 200; // ms of a fade or slide
constexpr DWORD kStepPause = 50;      // ms between two frames of a stepped animation

DialogAnimation animation() {
    static const DialogAnimation kind = dialogAnimationFor(platformVersion());
    return kind;
}

DialogPlace placeOf(const RECT& r) {
    return {r.left, r.top, r.right - r.left, r.bottom - r.top};
}

RECT windowRect(HWND window) {
    RECT r{};
    GetWindowRect(window, &r);
    return r;
}

RECT workArea() {
    RECT area{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
    SystemParametersInfoA(SPI_GETWORKAREA, 0, &area, 0);
    return area;
}

// One frame: moved and sized without activation or a change of the z-order, repainted.
void showFrame(HWND dialog, const DialogPlace& p, bool pause) {
    SetWindowPos(dialog, nullptr, p.left, p.top, p.width, p.height,
                 SWP_NOZORDER | SWP_NOACTIVATE | SWP_SHOWWINDOW);
    RedrawWindow(dialog, nullptr, nullptr,
                 RDW_INVALIDATE | RDW_FRAME | RDW_UPDATENOW | RDW_ALLCHILDREN);
    if (pause) {
        Sleep(kStepPause);
    }
}

void setHeight(HWND dialog, const RECT& r, int height, bool pause) {
    showFrame(dialog, {r.left, r.top, r.right - r.left, height}, pause);
}

} // namespace

int dialogCaptionHeight() {
    return GetSystemMetrics(SM_CYCAPTION) + 2 * GetSystemMetrics(SM_CYDLGFRAME);
}

void playShowAnimation(HWND dialog) {
    switch (animation()) {
    case DialogAnimation::Fade:
        AnimateWindow(dialog, kAnimationTime, AW_BLEND | AW_ACTIVATE);
        break;
    case DialogAnimation::Slide:
        AnimateWindow(dialog, kAnimationTime, AW_SLIDE | AW_VER_POSITIVE | AW_ACTIVATE);
        break;
    case DialogAnimation::Stepped: {
        const RECT full = windowRect(dialog);
        const auto heights = showHeights(dialogCaptionHeight(), full.bottom - full.top);
        setHeight(dialog, full, heights[0], false);
        SetActiveWindow(dialog);
        for (size_t step = 0; step < 4; ++step) {
            setHeight(dialog, full, heights[step], true);
        }
        setHeight(dialog, full, heights[4], false);
        break;
    }
    }
    // A fade or slide the platform refused still leaves the dialog on the screen.
    if (!IsWindowVisible(dialog)) {
        ShowWindow(dialog, SW_SHOW);
    }
}

void playHideAnimation(HWND dialog) {
    // The owner of a modal dialog is enabled again only by EndDialog; enabled now, it takes the
    // activation back when the dialog disappears, instead of no window having it.
    if (HWND owner = GetWindow(dialog, GW_OWNER)) {
        EnableWindow(owner, TRUE);
    }
    switch (animation()) {
    case DialogAnimation::Fade:
        AnimateWindow(dialog, kAnimationTime, AW_BLEND | AW_HIDE);
        break;
    case DialogAnimation::Slide:
        AnimateWindow(dialog, kAnimationTime, AW_SLIDE | AW_VER_NEGATIVE | AW_HIDE);
        break;
    case DialogAnimation::Stepped: {
        const RECT full = windowRect(dialog);
        const auto heights = hideHeights(full.bottom - full.top, dialogCaptionHeight());
        for (size_t step = 0; step < 3; ++step) {
            setHeight(dialog, full, heights[step], true);
        }
        setHeight(dialog, full, heights[3], false);
        break;
    }
    }
}

void parkOnActivation(HWND dialog, ParkedDialog& parked, WPARAM activation, bool closing) {
    if (LOWORD(activation) == WA_INACTIVE) {
        if (closing || parked.before || !IsWindowVisible(dialog)) {
            return;
        }
        const RECT before = windowRect(dialog);
        parked.before = before;
        const auto frames = parkFrames(placeOf(before), workArea().bottom, dialogCaptionHeight());
        for (size_t step = 0; step < frames.size(); ++step) {
            showFrame(dialog, frames[step], step + 1 < frames.size());
        }
        return;
    }
    if (!parked.before) {
        return;
    }
    const RECT remembered = *parked.before;
    parked.before.reset();
    const auto frames = unparkFrames(placeOf(windowRect(dialog)), placeOf(remembered));
    for (size_t step = 0; step < frames.size(); ++step) {
        showFrame(dialog, frames[step], step + 1 < frames.size());
    }
}

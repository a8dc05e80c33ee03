// The animations of the about box and the inquiry form: showing and hiding by platform
// version, and parking a dialog that loses activation as its caption bar at the bottom of
// the work area until it is activated again.
#pragma once

#include <windows.h>

#include <optional>

// Shows a dialog that is not visible yet, activated: fading (platform 5.0 and later),
// sliding down (4.10 to 4.99) or growing from its caption in four steps.
void playShowAnimation(HWND dialog);

// Hides a visible modal dialog that is about to end: fading, sliding up, or shrinking to its
// caption in four steps. Its owner is enabled first, so that it becomes the active window.
void playHideAnimation(HWND dialog);

// The place a dialog had before it was parked; none while it is not parked.
struct ParkedDialog {
    std::optional<RECT> before;
};

// WM_ACTIVATE of a dialog that parks: losing activation parks it (unless it is parked, or
// closing: its hide animation takes the activation away too), regaining it brings it back
// to where it was.
void parkOnActivation(HWND dialog, ParkedDialog& parked, WPARAM activation, bool closing);

// The height of a dialog's caption bar with its frame, as the animations shrink it to.
int dialogCaptionHeight();

// The list window's rules apart from the platform: line geometry and looks, the pulse colour,
// the anchor modes, the collapse and expand animation frames, the title summaries and the
// rule that keeps the caption on the screen.
//
// Everything here works on plain numbers; the Win32 code measures the metrics and applies
// the results. Colours are COLORREF values (0x00BBGGRR). Integer divisions truncate toward
// zero, as the window's arithmetic always has.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "base/dpi_scale.h"
#include "engine/display_texts.h"
#include "ui/toolkit/transition_curve.h"

struct Entry;

// --- Screen resolution ---

// The list window's own lengths at a resolution: the text's inset from the sides, the
// highlight's inset and its corner ellipse, and the narrowest window the frame allows.
struct ListLengths {
    int textInset = 5;
    int hotInset = 2;
    int cornerWidth = 6;
    int cornerHeight = 8;
    int minimumWidth = 50;
};
ListLengths listLengths(int dpi);

// --- Lines ---

// Line height from the default GUI font's lfHeight (which the platform gives for its DPI):
// its absolute value plus 3 pixels of the design, scaled.
int lineHeightFromFont(int32_t fontHeight, int dpi);

// The line under a client height y: y / lineHeight; -1 (none) for a negative y, for an index
// at or past lineCount, and for a line height that is not positive.
int lineAtY(int y, int lineHeight, int lineCount);

// Top of line i in client coordinates.
inline int lineTop(int index, int lineHeight) {
    return index * lineHeight + 1;
}

// Full window height: max(lines, 1) line heights, the caption (small or normal, measured by
// the caller), two dialog frames and 2 pixels.
int fullWindowHeight(int lineCount, int lineHeight, int captionHeight, int frameHeight);

// A collapsed window: the caption and two dialog frames.
int collapsedWindowHeight(int captionHeight, int frameHeight);

enum class LineLook {
    Expired, // engraved: button-highlight, then grey text moved 1 pixel left and up
    Today,   // "today color", or button text while the pulse colours the line
    Warning, // "warning color"
    Normal,  // button text
};

// The look of one line from its entry's isExpired and isHot flags and isDueToday (the looks and
// the pulse select today's lines by it, wherever the display order puts them).
LineLook lineLook(const Entry& entry);

// The look of line row of lines (display order); Normal for a row outside the list.
LineLook lineLookAt(const std::vector<Entry*>& lines, int row);

// The rows of lines whose entries are due today, in display order.
std::vector<int> rowsDueToday(const std::vector<Entry*>& lines);

// A name as one line of the list: every line break (CR LF, CR or LF) becomes one blank.
std::string singleLineName(const std::string& name);

// --- Pulse of today's lines ---

constexpr int kBlinkPhases = 32;

// The phase after phase: one more, back to 0 after 31.
int nextBlinkPhase(int phase);

// Weight k of a phase: phase up to 16, then 32 - phase (0..16).
int pulseWeight(int phase);

// Per channel (1 - t) * background + t * today with t = k / 32, truncated. Computed in
// integers, which is exact for every k.
uint32_t pulseColor(uint32_t background, uint32_t today, int phase);

// --- Window transitions: stepValue and stepCurve (ui/toolkit/transition_curve.h) ---

// Modes of the anchor: which edge stays when the width changes.
constexpr int32_t kAnchorModeLeft = 1;
constexpr int32_t kAnchorModeCentre = 2;
constexpr int32_t kAnchorModeRight = 3;

// Whether "autohide" fixes the anchor mode (1 to 3). Any other value, 0 or one outside the
// known range, lets the window choose its mode from its position.
bool autohideFixesAnchor(int32_t autohide);

// The mode before the window exists: "autohide" when it fixes the mode, else centre.
int32_t initialAnchorMode(int32_t autohide);

// The mode from the window's position: with L = left + 1 and R = screenWidth + 1 - right,
// left if R / L >= 4, else right if L / R >= 4, else centre. A window at or past a screen edge
// (L or R of 0 or less, possible only when it may leave the screen) keeps that edge: left
// when L <= 0, right when R <= 0, centre when it reaches past both.
int32_t anchorModeFromPosition(int left, int right, int screenWidth);

// The left edge of the collapsed window of width summaryWidth: left (mode 1),
// left + (width - summaryWidth) / 2 (mode 2), right - summaryWidth (mode 3). Any other mode
// is treated as centre.
int collapsedLeft(int32_t mode, int left, int right, int summaryWidth);

// The window width that fits a summary: its text width, two dialog frames and 4 pixels of the
// design, scaled.
int summaryWindowWidth(int textWidth, int frameWidth, int dpi);

struct Frame {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    bool operator==(const Frame& o) const {
        return left == o.left && top == o.top && width == o.width && height == o.height;
    }
};

struct WindowRect {
    int left = 0;
    int top = 0;
    int right = 0;
    int width() const { return right - left; }
};

// The top and height of a window.
struct VerticalSpan {
    int top = 0;
    int height = 0;
    bool operator==(const VerticalSpan& o) const { return top == o.top && height == o.height; }
};

// Where the window expanded from its place at top stands, inside the work area from workTop
// to workBottom: fullHeight high but never taller than the work area; at top when the list
// fits below it, else moved up as far as its bottom would pass the work area's, and never
// above the work area's top. An empty work area leaves top and fullHeight as they are.
VerticalSpan expandedSpan(int top, int fullHeight, int workTop, int workBottom);

// The eight frames of collapsing from the window's current rectangle, expandedHeight high:
// four height steps to collapsedHeight at the current left and width, the top moving by the
// curve back to placeTop (where the window stood before it expanded), then four width steps
// at placeTop and collapsedHeight. Left and centre modes step by the curve toward the
// collapsed left and summaryWidth; the right mode moves the left edge linearly
// (k * collapsed / 4 + (4 - k) * left / 4) and keeps the right edge.
std::array<Frame, 8> collapseFrames(int32_t mode, const WindowRect& current, int summaryWidth,
                                    int expandedHeight, int collapsedHeight, int placeTop);

// The eight frames of expanding to targetLeft and targetWidth ("position x", "window width"):
// four width steps at the current top and collapsedHeight (left mode: left kept, width by the
// curve; centre: both by the curve; right: left by the curve and the right edge kept), then
// four height steps at the target left and width in which the top and the height move by the
// curve to the expanded span, the top raised where needed so that no step reaches below the
// span's bottom.
std::array<Frame, 8> expandFrames(int32_t mode, const WindowRect& current, int targetLeft,
                                  int targetWidth, const VerticalSpan& expanded,
                                  int collapsedHeight);

// Frames of the width steps: the first four of an expand, the last four of a collapse.
constexpr size_t kExpandWidthSteps = 0;
constexpr size_t kCollapseWidthSteps = 4;

// Whether the four width steps from frames[first] move the window: some step's left edge or
// width differs from the window's before them (left, width). Steps that move nothing are left
// out of the animation with their pauses: the expand at start-up begins at the stored width.
bool widthStepsMove(const std::array<Frame, 8>& frames, size_t first, int left, int width);

// Where a collapsed window goes after the metrics changed, and the position saved for it.
struct CollapsedRefit {
    int left = 0;
    int savedX = 0; // "position x" of the expanded window that belongs to it
};

// Left edge by mode (1: left, 2: left + (width - summaryWidth) / 2, 3: left + width -
// summaryWidth) and the saved x (1: that left, 2: that left - (windowWidth - summaryWidth) / 2,
// 3: right - windowWidth). Any other mode is treated as centre.
CollapsedRefit refitCollapsed(int32_t mode, const WindowRect& current, int summaryWidth,
                              int windowWidth);

// --- Title summary ---

// The caption of the collapsed window for a title state: "Birthdays: T" (-2),
// "Birthdays: T+O" with O = lineCount - todayCount (-3), "Birthdays: N" (every other state,
// the running alternation included: its width is what the collapsed window is fitted to).
std::string summaryText(int32_t titleState, int lineCount, int todayCount,
                        const DisplayTexts& texts);

// "T today!": the second caption of the alternation.
std::string todaySummaryText(int todayCount, const DisplayTexts& texts);

// "Birthdays: N": the total, the summary of most title states.
std::string totalSummaryText(int lineCount, const DisplayTexts& texts);

// One step of the alternation: state 0 becomes 1 with the today caption, 1 becomes 0 with the
// total; changed is false (and nothing else set) for any other state.
struct AlternationStep {
    bool changed = false;
    int32_t titleState = 0;
    std::string caption;
};
AlternationStep alternateTitle(int32_t titleState, int lineCount, int todayCount,
                               const DisplayTexts& texts);

// --- Keeping the caption on the screen ---

struct Placement {
    int x = 0;
    int y = 0;
};

// A proposed left x, top y and width: x below 0 becomes 0, else one whose right edge passes
// the screen becomes screenWidth - width; y below 0 becomes 0, else one below
// screenHeight - captionHeight becomes that. The bottom of the window may leave the screen.
Placement keepCaptionOnScreen(int x, int y, int width, int screenWidth, int screenHeight,
                              int captionHeight);

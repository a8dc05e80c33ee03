// The list window: its per-window state and the operations of its subsystems.
//
// One ListWindow exists for the run; it is created by createListWindows and kept in the
// list window's GWLP_USERDATA. The window procedure (list_window_win.cpp) dispatches
// messages to the painting (list_painting_win.cpp) and behaviour (window_behaviour_win.cpp)
// operations declared here, and its commands to runCommand (command_runner_win.h); both it
// and runCommand refresh through refreshList (list_refresh_win.cpp). Every GDI
// object in the state is owned by the state and released by resetDrawingResources or at
// destruction.
#pragma once

#include <windows.h>

#include <cstdint>
#include <deque>
#include <string>

#include "base/gdi_win.h"
#include "base/handles_win.h"
#include "protocol/command_decoder.h"

#include "engine/display_texts.h"
#include "engine/reminder_list.h"
#include "ui/list/list_geometry.h"
#include "ui/ui_context_win.h"

// Timers owned by the list window.
constexpr UINT_PTR kBlinkTimer = 2396;
constexpr UINT_PTR kMidnightTimer = 2397;
constexpr UINT_PTR kTitleTimer = 2398;
// Runs while a quit waits for the open dialogs to end.
constexpr UINT_PTR kQuitTimer = 2399;

// Anchor modes: which edge stays when the width changes.
constexpr int32_t kAnchorLeft = 1;
constexpr int32_t kAnchorCentre = 2;
constexpr int32_t kAnchorRight = 3;

// Posted to the open list editor when the entry list may have changed.
constexpr UINT kListEditorRefill = WM_APP + 1;
// Posted to the list window: answer the print requests waiting in the queue.
constexpr UINT kServePrintQueue = WM_APP + 3;

struct ListWindow {
    // What the window shows and works on (the entry list, settings, display texts, storage);
    // owned by start-up, live for the run.
    UiContext* context = nullptr;

    HWND window = nullptr;
    HWND owner = nullptr;
    HWND tooltip = nullptr;
    OwnedMenu menuResource;      // the context menu's resource as loaded; owns its popups
    HMENU contextMenu = nullptr; // its first popup

    // Window state.
    bool collapsed = true;
    int32_t titleState = -4;
    int hotRow = -1;
    // The keyboard focus line: its entry, held by identity across refreshes and midnight, and
    // the row it was last seen in; drawn only once a key has moved it.
    EntryId focusEntry = kNoEntry;
    int focusLastRow = -1;
    bool focusShown = false;
    int tipLine = -1; // the line the line tooltip's one tool covers; -1: none
    int32_t anchorMode = kAnchorCentre;
    bool busy = false;
    bool importFailureShowing = false; // a failed-import message is open
    // A quit was asked for: the open dialogs are being ended, and the window is destroyed once
    // the message loop of the program runs again (every modal loop has unwound).
    bool quitPending = false;
    // The open list editor, told after every evaluation to show the list anew; null when it
    // is closed.
    HWND listEditor = nullptr;

    // Print requests taken while answers are already nested deep, and that depth.
    std::deque<IncomingCommand> waitingPrintRequests;
    int nestedPrintAnswers = 0;
    bool printQueuePosted = false; // a kServePrintQueue is on its way

    // While the window is created, the first evaluation's save waits until the window stands
    // expanded (its file holds what was just read; nothing of it shows): holdSave asks for
    // that, saveHeld says a save waits. A mail of that evaluation is sent only after the save.
    bool holdSave = false;
    bool saveHeld = false;

    // Drawing resources (reset on settings and font changes).
    int lineHeight = 16;
    int dpi = kDesignDpi;  // the screen's, read with the fonts
    ListLengths lengths{}; // the window's own lengths at that DPI
    int blinkPhase = 0;
    bool highContrast = false; // the platform's high-contrast setting, read with the fonts
    MemoryBitmap blinkBand;    // the pulse's off-screen band, kept while its size stays
};

// --- Painting (list_painting_win.cpp) ---

// Line height from the default GUI font; discards the cached blink bitmap.
void resetDrawingResources(ListWindow& w);
// Releases every GDI object of the state (at window destruction).
void releaseDrawingResources(ListWindow& w);
// WM_PAINT: the lines (or "none."), then the hot row again.
void paintList(ListWindow& w);
// One line highlighted; offset is the number of lines above the drawing area.
void drawHotRow(ListWindow& w, HDC dc, int row, int offset);
// One line in its normal look.
void redrawRowNormally(ListWindow& w, int row);
// One line repainted at the next WM_PAINT.
void redrawRow(ListWindow& w, int row);
// WM_ERASEBKGND: the background of the lines' colours (the system's window in high contrast).
void eraseListBackground(ListWindow& w, HDC dc);
// The blink timer: one step of the pulse of today's lines.
void blinkStep(ListWindow& w);
// WM_MOUSEMOVE and WM_CAPTURECHANGED.
void trackHotRow(ListWindow& w, int clientY, bool insideClient);
void onCaptureChanged(ListWindow& w, HWND newCapture);
// WM_MOUSELEAVE (asked for when a hot row begins): ends the hot row and the capture.
void onMouseLeave(ListWindow& w);
// Full window height for the current number of lines.
int fullWindowHeight(const ListWindow& w);
// Caption height plus twice the dialog frame: the collapsed height.
int collapsedWindowHeight(const ListWindow& w);

// --- Behaviours (window_behaviour_win.cpp) ---

void collapseWindow(ListWindow& w);
void expandWindow(ListWindow& w);
// An expanded window's height for the current lines, inside the work area (opening upward
// from its place when the list would pass the work area's bottom); nothing when collapsed.
void fitExpandedWindow(ListWindow& w);
// The caption of a collapsed window for the current title state.
std::string summaryText(const ListWindow& w);
// Anchor mode from the window's position (only when "autohide" is 0).
void chooseAnchorMode(ListWindow& w);
// The title timer: the next phase of the alternating summary.
void alternatingTitleStep(ListWindow& w);
// After a settings or metrics change (drawing resources already reset).
void refitAfterSettingsChange(ListWindow& w);
// WM_WINDOWPOSCHANGING.
void keepWindowOnScreen(const ListWindow& w, WINDOWPOS& proposed);
// WM_EXITSIZEMOVE: save position and width, choose the anchor mode again.
void onExitSizeMove(ListWindow& w);
// WM_ACTIVATEAPP and the mouse-button messages.
void onActivateApp(ListWindow& w, bool active);
void onMouseButton(ListWindow& w);

// --- The window itself (list_window_win.cpp) ---

// Creates the owner and list windows (start-up); false on failure.
bool createListWindows(ListWindow& w, HINSTANCE instance, int showCommand, bool showListAtStart);
// Registers the two window classes with the program icon.
bool registerListWindowClasses(HINSTANCE instance, const std::string& listClass,
                               const std::string& ownerClass);

// The quit of the program, from every route: every open menu, box and dialog ends as
// cancelled, innermost first, and the list window is destroyed by the program's message loop
// (quitWhenUnwound), never under a running dialog procedure.
void requestQuit(ListWindow& w);
// Called by the program's own message loop after each message: destroys the window of a
// pending quit. True when it did.
bool quitWhenUnwound(ListWindow& w);

// --- Keyboard and screen readers (list_keyboard_win.cpp, list_accessible_win.cpp) ---

// The row of the focus line, -1 when there is none.
int focusRow(const ListWindow& w);
// After the lines changed: the focus stays on its entry, or on the line that took its place.
void keepFocusAfterChange(ListWindow& w);
// WM_KEYDOWN of a key that moves the focus line, edits or deletes it, or opens the context menu
// for it; false for any other key.
bool onFocusKey(ListWindow& w, uint32_t key);
// The screen point the context menu of the focus line opens at; false without a focus line.
bool focusMenuPoint(const ListWindow& w, POINT& screen);
// WM_GETOBJECT: the accessible list of the lines for the client object, else the default.
LRESULT answerAccessibility(ListWindow& w, WPARAM wParam, LPARAM lParam);
// Tells screen readers that the lines changed, or that the focus line moved.
void announceLinesChanged(const ListWindow& w);
void announceFocus(const ListWindow& w);

// --- Refresh (list_refresh_win.cpp) ---

// The full evaluation with this window: evaluate, save, mail, window update.
void refreshList(ListWindow& w);
// The save the first evaluation held back (holdSave), if one waits.
void saveHeldDatabase(ListWindow& w);
// The line tooltip's one tool, whose band and text follow the upcoming line under the pointer
// (its cost is the same for any number of lines): made when there is none, and put over the
// line now under the pointer, since the lines may have changed (or the window moved).
void buildLineTools(ListWindow& w);
// WM_MOUSEMOVE (client coordinates; inside: within the client area): the tool moves to the
// line under the pointer and takes its text when that line changed.
void followLineTool(ListWindow& w, POINT client, bool inside);

// The list window's behaviours: collapsing to the caption with its title summary, expanding
// again inside the work area, the anchor mode, the alternating title, re-fitting after metric
// changes, keeping the caption on the screen and saving the position.
#include <windows.h>

#include <algorithm>
#include <climits>

#include "base/gdi_win.h"
#include "settings/settings.h"
#include "ui/list/list_geometry.h"
#include "ui/list/list_window_win.h"

static_assert(kAnchorLeft == kAnchorModeLeft && kAnchorCentre == kAnchorModeCentre &&
                  kAnchorRight == kAnchorModeRight,
              "the window's anchor modes are the geometry's");

namespace {

constexpr UINT kStepFlags = SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOOWNERZORDER;
constexpr DWORD kStepPause = 50;

Settings& config(const ListWindow& w) {
    return w.context->settings;
}

const DisplayTexts& textsOf(const ListWindow& w) {
    static const DisplayTexts english = englishDisplayTexts();
    return w.context != nullptr ? w.context->texts : english;
}

int lineCount(const ListWindow& w) {
    return w.context != nullptr
               ? static_cast<int>(std::min<size_t>(w.context->list.upcoming.size(), INT_MAX))
               : 0;
}

int todayCount(const ListWindow& w) {
    return w.context != nullptr ? w.context->list.todayCount : 0;
}

WindowRect windowRect(HWND window) {
    RECT r{};
    GetWindowRect(window, &r);
    return {r.left, r.top, r.right};
}

// Width of a collapsed window that shows text in the caption font (the small-caption font
// for a tool window), measured on the window's device context.
int summaryWidth(const ListWindow& w, const std::string& text) {
    int textWidth = 0;
    NONCLIENTMETRICSA metrics{};
    metrics.cbSize = sizeof metrics;
    OwnedFont font;
    if (SystemParametersInfoA(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0)) {
        font.reset(CreateFontIndirectA(config(w).toolWindow ? &metrics.lfSmCaptionFont
                                                            : &metrics.lfCaptionFont));
    }
    ClientDc dc(w.window);
    if (dc.get() != nullptr) {
        ScopedSelect select(dc.get(), font.get());
        SIZE size{};
        if (GetTextExtentPoint32A(dc.get(), text.c_str(),
                                  static_cast<int>(std::min<size_t>(text.size(), INT_MAX)),
                                  &size)) {
            textWidth = size.cx;
        }
    }
    return summaryWindowWidth(textWidth, GetSystemMetrics(SM_CXDLGFRAME), w.dpi);
}

// The work area of the monitor the window is on (the nearest one).
RECT workArea(HWND window) {
    RECT area = {0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
    MONITORINFO info = {};
    info.cbSize = sizeof info;
    if (GetMonitorInfoA(MonitorFromWindow(window, MONITOR_DEFAULTTONEAREST), &info)) {
        area = info.rcWork;
    } else {
        SystemParametersInfoA(SPI_GETWORKAREA, 0, &area, 0);
    }
    return area;
}

// Where the expanded window stands: from its place ("position y"), full height, inside the
// work area.
VerticalSpan expandedSpanOf(const ListWindow& w) {
    const RECT area = workArea(w.window);
    return expandedSpan(config(w).positionY, fullWindowHeight(w), area.top, area.bottom);
}

void placeWindow(HWND window, const Frame& f) {
    SetWindowPos(window, nullptr, f.left, f.top, f.width, f.height, kStepFlags);
}

// Four animation steps from frames[first], each shown at once and held for 50 ms.
void animate(HWND window, const std::array<Frame, 8>& frames, size_t first) {
    for (size_t i = first; i < first + 4; ++i) {
        placeWindow(window, frames[i]);
        UpdateWindow(window);
        Sleep(kStepPause);
    }
}

} // namespace

std::string summaryText(const ListWindow& w) {
    return summaryText(w.titleState, lineCount(w), todayCount(w), textsOf(w));
}

void collapseWindow(ListWindow& w) {
    if (w.collapsed) {
        return;
    }
    w.collapsed = true;
    const std::string text = summaryText(w);
    const int width = summaryWidth(w, text);
    RECT old{};
    GetWindowRect(w.window, &old);
    // Back to its place: the expanded window may stand higher to fit the work area.
    const std::array<Frame, 8> frames =
        collapseFrames(w.anchorMode, {old.left, old.top, old.right}, width, old.bottom - old.top,
                       collapsedWindowHeight(w), config(w).positionY);
    animate(w.window, frames, 0);
    if (widthStepsMove(frames, kCollapseWidthSteps, old.left, old.right - old.left)) {
        animate(w.window, frames, kCollapseWidthSteps);
    }
    SetWindowTextA(w.window, text.c_str());
    RedrawWindow(GetDesktopWindow(), &old, nullptr,
                 RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW | RDW_ERASENOW);
    if (w.titleState == -4 && todayCount(w) > 0) {
        w.titleState = 0;
        SetTimer(w.window, kTitleTimer, static_cast<UINT>(config(w).titleinfoTimebase), nullptr);
    }
}

void expandWindow(ListWindow& w) {
    if (!w.collapsed) {
        return;
    }
    w.collapsed = false;
    const Settings& s = config(w);
    if (w.titleState >= 0) {
        KillTimer(w.window, kTitleTimer);
        w.titleState = -4;
    }
    SetWindowTextA(w.window, textsOf(w)[DisplayTexts::kBirthdays].c_str());
    const WindowRect r = windowRect(w.window);
    const std::array<Frame, 8> frames = expandFrames(w.anchorMode, r, s.positionX, s.windowWidth,
                                                     expandedSpanOf(w), collapsedWindowHeight(w));
    if (widthStepsMove(frames, kExpandWidthSteps, r.left, r.width())) {
        animate(w.window, frames, kExpandWidthSteps);
    }
    animate(w.window, frames, 4);
}

void fitExpandedWindow(ListWindow& w) {
    if (w.collapsed) {
        return;
    }
    const WindowRect r = windowRect(w.window);
    const VerticalSpan span = expandedSpanOf(w);
    placeWindow(w.window, {r.left, span.top, r.width(), span.height});
}

void chooseAnchorMode(ListWindow& w) {
    const int32_t autohide = config(w).autohide;
    if (autohideFixesAnchor(autohide)) {
        w.anchorMode = autohide;
        return;
    }
    const WindowRect r = windowRect(w.window);
    w.anchorMode = anchorModeFromPosition(r.left, r.right, GetSystemMetrics(SM_CXSCREEN));
}

void alternatingTitleStep(ListWindow& w) {
    const AlternationStep step =
        alternateTitle(w.titleState, lineCount(w), todayCount(w), textsOf(w));
    if (!step.changed) {
        return;
    }
    w.titleState = step.titleState;
    SetWindowTextA(w.window, step.caption.c_str());
}

void refitAfterSettingsChange(ListWindow& w) {
    Settings& s = config(w);
    const WindowRect r = windowRect(w.window);
    if (!w.collapsed) {
        fitExpandedWindow(w);
        s.savePosition(r.right - s.windowWidth, s.positionY);
        return;
    }
    const int width = summaryWidth(w, summaryText(w));
    const CollapsedRefit fit = refitCollapsed(w.anchorMode, r, width, s.windowWidth);
    placeWindow(w.window, {fit.left, r.top, width, collapsedWindowHeight(w)});
    s.savePosition(fit.savedX, r.top);
}

void keepWindowOnScreen(const ListWindow& w, WINDOWPOS& proposed) {
    const Settings& s = config(w);
    if (s.allowOutsideScreenMovement != 0 || (proposed.flags & SWP_NOMOVE) != 0) {
        return;
    }
    int width = proposed.cx;
    if ((proposed.flags & SWP_NOSIZE) != 0) {
        width = windowRect(w.window).width();
    }
    const Placement p = keepCaptionOnScreen(
        proposed.x, proposed.y, width, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN),
        GetSystemMetrics(s.toolWindow ? SM_CYSMCAPTION : SM_CYCAPTION));
    proposed.x = p.x;
    proposed.y = p.y;
}

void onExitSizeMove(ListWindow& w) {
    const WindowRect r = windowRect(w.window);
    Settings& s = config(w);
    // An expanded window still where the work area put it was not moved up or down (a click on
    // the caption ends a move too): it keeps its place.
    const bool sameTop = !w.collapsed && r.top == expandedSpanOf(w).top;
    s.savePositionAndWidth(r.left, sameTop ? s.positionY : r.top, r.width());
    chooseAnchorMode(w);
}

void onActivateApp(ListWindow& w, bool active) {
    const Settings& s = config(w);
    if (w.busy || !s.hideInactiveList) {
        return;
    }
    if (!active) {
        collapseWindow(w);
    } else if (!s.showByMouseclick) {
        expandWindow(w);
    }
}

void onMouseButton(ListWindow& w) {
    if (config(w).showByMouseclick) {
        expandWindow(w);
    }
}

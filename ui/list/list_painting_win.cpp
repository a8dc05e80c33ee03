// Drawing the list window: the lines and their looks, the highlighted hot row, the pulse of
// today's lines through a cached off-screen band, and hot-row tracking with mouse capture and
// the pointer's leaving.
#include <windows.h>

#include <algorithm>
#include <climits>
#include <vector>

#include "base/gdi_win.h"
#include "engine/evaluation.h"
#include "settings/settings.h"
#include "ui/list/list_focus.h"
#include "ui/list/list_geometry.h"
#include "ui/list/list_window_win.h"

namespace {

constexpr UINT kLineFlags = DT_END_ELLIPSIS | DT_NOPREFIX | DT_NOCLIP;
constexpr UINT kExpiredFlags = DT_END_ELLIPSIS | DT_NOCLIP; // an ampersand marks a mnemonic
constexpr UINT kBandFlags = DT_END_ELLIPSIS | DT_NOPREFIX;

Settings& config(const ListWindow& w) {
    return w.context->settings;
}

int lineCount(const ListWindow& w) {
    return w.context != nullptr
               ? static_cast<int>(std::min<size_t>(w.context->list.upcoming.size(), INT_MAX))
               : 0;
}

const std::string* nameAt(const ListWindow& w, int row) {
    if (row < 0 || row >= lineCount(w) || w.context->list.upcoming[row] == nullptr) {
        return nullptr;
    }
    return &w.context->list.upcoming[row]->name;
}

int textLength(const std::string& text) {
    return static_cast<int>(std::min<size_t>(text.size(), INT_MAX));
}

void drawText(HDC dc, const std::string& text, RECT rect, UINT flags) {
    DrawTextA(dc, text.c_str(), textLength(text), &rect, flags);
}

// A name always takes one line: its line breaks are drawn as blanks.
void drawName(HDC dc, const std::string& name, const RECT& rect, UINT flags) {
    drawText(dc, singleLineName(name), rect, flags | DT_SINGLELINE);
}

bool rowIsDueToday(const ListWindow& w, int row) {
    return nameAt(w, row) != nullptr && isDueToday(*w.context->list.upcoming[row]);
}

int captionHeight(const Settings& s) {
    return GetSystemMetrics(s.toolWindow ? SM_CYSMCAPTION : SM_CYCAPTION);
}

SystemColours systemColours() {
    SystemColours c;
    c.buttonFace = GetSysColor(COLOR_BTNFACE);
    c.buttonText = GetSysColor(COLOR_BTNTEXT);
    c.buttonHighlight = GetSysColor(COLOR_BTNHIGHLIGHT);
    c.grayText = GetSysColor(COLOR_GRAYTEXT);
    c.highlight = GetSysColor(COLOR_HIGHLIGHT);
    c.highlightText = GetSysColor(COLOR_HIGHLIGHTTEXT);
    c.window = GetSysColor(COLOR_WINDOW);
    c.windowText = GetSysColor(COLOR_WINDOWTEXT);
    return c;
}

// The colours of this paint: the settings' and the system's as they are now.
ListColours coloursNow(const ListWindow& w) {
    const Settings& s = config(w);
    return listColours(systemColours(), s.warningColor, s.todayColor, w.highContrast);
}

// The platform's focus rectangle around line `line` when it is the focus line and a key has
// shown it; dc shows line topLine at the top of the client area.
void drawFocusLine(const ListWindow& w, HDC dc, int line, int topLine) {
    if (!w.focusShown || line < 0 || line != focusRow(w)) {
        return;
    }
    RECT client;
    GetClientRect(w.window, &client);
    const int top = lineTop(line - topLine, w.lineHeight);
    RECT band = {client.left + w.lengths.hotInset, top, client.right - w.lengths.hotInset,
                 top + w.lineHeight};
    const ListColours colours = coloursNow(w);
    SetTextColor(dc, colours.normal);
    SetBkColor(dc, colours.background);
    DrawFocusRect(dc, &band);
}

// One line in its look; rect is its text rectangle. The caller has set the font and the
// transparent background.
void drawLine(const ListWindow& w, HDC dc, int row, const RECT& rect) {
    const std::string* name = nameAt(w, row);
    if (name == nullptr) {
        return;
    }
    const Settings& s = config(w);
    const ListColours colours = coloursNow(w);
    switch (lineLookAt(w.context->list.upcoming, row)) {
    case LineLook::Expired: {
        RECT engraved = rect;
        if (colours.engraved) {
            SetTextColor(dc, colours.expiredLight);
            drawName(dc, *name, rect, kExpiredFlags);
            OffsetRect(&engraved, -1, -1);
        }
        SetTextColor(dc, colours.expired);
        drawName(dc, *name, engraved, kExpiredFlags);
        return;
    }
    case LineLook::Today:
        SetTextColor(dc, s.blinkToday ? colours.normal : colours.today);
        break;
    case LineLook::Warning:
        SetTextColor(dc, colours.warning);
        break;
    case LineLook::Normal:
        SetTextColor(dc, colours.normal);
        break;
    }
    drawName(dc, *name, rect, kLineFlags);
}

// The off-screen band of the given size, kept while its size stays; false when it cannot be
// made.
bool ensureBlinkBitmap(ListWindow& w, HDC windowDc, int width, int height) {
    if (w.blinkBand && w.blinkBand.width() == width && w.blinkBand.height() == height) {
        return true;
    }
    return w.blinkBand.create(windowDc, width, height);
}

// Asks for WM_MOUSELEAVE: the capture alone misses a pointer that jumps onto another
// program's window, which then gets the pointer's moves instead of this window.
void trackMouseLeave(HWND window) {
    TRACKMOUSEEVENT track = {};
    track.cbSize = sizeof track;
    track.dwFlags = TME_LEAVE;
    track.hwndTrack = window;
    TrackMouseEvent(&track);
}

// The capture is gone without its message reaching the window (it was not ours any more).
void dropHotRowIfStillSet(ListWindow& w) {
    if (w.hotRow >= 0) {
        onCaptureChanged(w, nullptr);
    }
}

} // namespace

void resetDrawingResources(ListWindow& w) {
    if (HDC screen = GetDC(nullptr)) {
        w.dpi = GetDeviceCaps(screen, LOGPIXELSY);
        ReleaseDC(nullptr, screen);
    }
    w.lengths = listLengths(w.dpi);
    HIGHCONTRASTA contrast = {};
    contrast.cbSize = sizeof contrast;
    w.highContrast = SystemParametersInfoA(SPI_GETHIGHCONTRAST, sizeof contrast, &contrast, 0) &&
                     (contrast.dwFlags & HCF_HIGHCONTRASTON) != 0;
    LOGFONTA font{};
    if (GetObjectA(GetStockObject(DEFAULT_GUI_FONT), sizeof font, &font) == sizeof font) {
        w.lineHeight = lineHeightFromFont(font.lfHeight, w.dpi);
    }
    w.blinkBand.reset();
}

void releaseDrawingResources(ListWindow& w) {
    w.blinkBand.reset();
}

void paintList(ListWindow& w) {
    if (!GetUpdateRect(w.window, nullptr, FALSE)) {
        return;
    }
    PaintDc paint(w.window);
    HDC dc = paint.get();
    if (dc == nullptr) {
        return;
    }
    {
        SetBkMode(dc, TRANSPARENT);
        ScopedSelect font(dc, GetStockObject(DEFAULT_GUI_FONT));
        RECT client;
        GetClientRect(w.window, &client);
        RECT text = client;
        text.left += w.lengths.textInset;
        text.right -= w.lengths.textInset;
        text.top += 1;
        const int count = lineCount(w);
        if (count == 0) {
            SetTextColor(dc, coloursNow(w).normal);
            drawText(dc, w.context != nullptr ? w.context->texts[DisplayTexts::kNone] : "none.",
                     text, 0);
        } else {
            for (int row = 0; row < count && text.top < client.bottom; ++row) {
                drawLine(w, dc, row, text);
                text.top += w.lineHeight;
            }
        }
        if (w.hotRow >= 0 && w.hotRow < count) {
            drawHotRow(w, dc, w.hotRow, 0);
        }
        drawFocusLine(w, dc, focusRow(w), 0);
    }
}

void eraseListBackground(ListWindow& w, HDC dc) {
    RECT client;
    GetClientRect(w.window, &client);
    OwnedBrush background(CreateSolidBrush(coloursNow(w).background));
    FillRect(dc, &client, background.get());
}

void drawHotRow(ListWindow& w, HDC dc, int row, int offset) {
    if (row < 0) {
        return;
    }
    const std::string* name = nameAt(w, row - offset);
    if (name == nullptr) {
        return;
    }
    RECT client;
    GetClientRect(w.window, &client);
    const int hotInset = w.lengths.hotInset;
    RECT band = {client.left + hotInset, lineTop(row, w.lineHeight), client.right - hotInset,
                 lineTop(row, w.lineHeight) + w.lineHeight};
    const ListColours colours = coloursNow(w);
    const COLORREF highlight = colours.hotBand;
    {
        OwnedBrush brush(CreateSolidBrush(highlight));
        OwnedPen pen(CreatePen(PS_SOLID, 0, highlight));
        ScopedSelect brushIn(dc, brush.get());
        ScopedSelect penIn(dc, pen.get());
        RoundRect(dc, band.left, band.top, band.right, band.bottom, w.lengths.cornerWidth,
                  w.lengths.cornerHeight);
    }
    // The name sits where it sits in its normal look: 3 more pixels in from the sides.
    band.left += w.lengths.textInset - hotInset;
    band.right -= w.lengths.textInset - hotInset;
    SetBkMode(dc, TRANSPARENT);
    ScopedSelect font(dc, GetStockObject(DEFAULT_GUI_FONT));
    SetTextColor(dc, colours.hotText);
    drawName(dc, *name, band, kBandFlags);
    drawFocusLine(w, dc, row - offset, -offset);
}

void redrawRowNormally(ListWindow& w, int row) {
    if (row < 0) {
        return;
    }
    if (config(w).blinkToday && rowIsDueToday(w, row)) {
        return; // the pulse repaints it
    }
    ClientDc dc(w.window);
    if (dc.get() == nullptr) {
        return;
    }
    RECT client;
    GetClientRect(w.window, &client);
    const int top = lineTop(row, w.lineHeight);
    RECT band = {client.left, top, client.right, top + w.lineHeight};
    OwnedBrush background(CreateSolidBrush(coloursNow(w).background));
    FillRect(dc.get(), &band, background.get());
    SetBkMode(dc.get(), TRANSPARENT);
    ScopedSelect font(dc.get(), GetStockObject(DEFAULT_GUI_FONT));
    RECT text = {client.left + w.lengths.textInset, top, client.right - w.lengths.textInset,
                 client.bottom};
    drawLine(w, dc.get(), row, text);
    drawFocusLine(w, dc.get(), row, 0);
}

void redrawRow(ListWindow& w, int row) {
    if (row < 0 || row >= lineCount(w) || w.window == nullptr) {
        return;
    }
    RECT client;
    GetClientRect(w.window, &client);
    const int top = lineTop(row, w.lineHeight);
    RECT band = {client.left, top, client.right, top + w.lineHeight};
    InvalidateRect(w.window, &band, TRUE);
}

void blinkStep(ListWindow& w) {
    const Settings& s = config(w);
    if (!s.blinkToday || w.context == nullptr) {
        return;
    }
    const std::vector<int> today = rowsDueToday(w.context->list.upcoming);
    if (today.empty()) {
        return;
    }
    if (w.collapsed) {
        w.blinkPhase = 0;
        return;
    }
    w.blinkPhase = nextBlinkPhase(w.blinkPhase);
    RECT client;
    GetClientRect(w.window, &client);
    const int width = client.right - client.left;
    const int h = w.lineHeight;
    if (width <= 0 || h <= 0 || client.bottom < 2) {
        return;
    }
    // The band reaches from the first to the last line due today that the client area shows;
    // lines between them that are not due today are drawn into it in their normal look.
    const int first = today.front();
    const int last = std::min<int>(today.back(), (client.bottom - 2) / h);
    const int rows = last - first + 1;
    if (rows <= 0 || rows > (INT_MAX - 1) / h) {
        return;
    }
    ClientDc dc(w.window);
    if (dc.get() == nullptr || !ensureBlinkBitmap(w, dc.get(), width, rows * h + 1)) {
        return;
    }
    HDC band = w.blinkBand.dc();
    const SystemColours system = systemColours();
    const ListColours colours = coloursNow(w);
    const COLORREF pulseFill = pulseColor(colours.background, colours.pulse, w.blinkPhase);
    OwnedBrush pulse(CreateSolidBrush(pulseFill));
    OwnedBrush background(CreateSolidBrush(colours.background));
    SetBkMode(band, TRANSPARENT);
    ScopedSelect font(band, GetStockObject(DEFAULT_GUI_FONT));
    for (int row = first; row <= last; ++row) {
        const int top = 1 + (row - first) * h;
        const bool due = rowIsDueToday(w, row);
        const RECT fill = {0, top, width, top + h};
        FillRect(band, &fill, due ? pulse.get() : background.get());
        if (row == w.hotRow) {
            drawHotRow(w, band, row - first, -first);
            continue;
        }
        const RECT text = {w.lengths.textInset, top, width - w.lengths.textInset, top + h};
        const std::string* name = nameAt(w, row);
        if (due && name != nullptr) {
            SetTextColor(band, pulseTextColour(system, colours, pulseFill, w.highContrast));
            drawName(band, *name, text, kBandFlags);
        } else {
            drawLine(w, band, row, text);
        }
        // The band's rows start one pixel down: line row is drawn at row - first.
        drawFocusLine(w, band, row, first);
    }
    // The band is rows 1 .. rows*h of the bitmap; one transfer, no flicker.
    BitBlt(dc.get(), client.left, first * h + 1, width, rows * h, band, 0, 1, SRCCOPY);
}

void trackHotRow(ListWindow& w, int clientY, bool insideClient) {
    const int row = lineAtY(clientY, w.lineHeight, lineCount(w));
    if (w.hotRow < 0) {
        if (insideClient && row >= 0) {
            SetCapture(w.window);
            trackMouseLeave(w.window);
            ClientDc dc(w.window);
            if (dc.get() != nullptr) {
                drawHotRow(w, dc.get(), row, 0);
            }
            w.hotRow = row;
        }
        return;
    }
    if (!insideClient || row < 0) {
        ReleaseCapture();
        dropHotRowIfStillSet(w);
        return;
    }
    if (row == w.hotRow) {
        return;
    }
    redrawRowNormally(w, w.hotRow);
    w.hotRow = row;
    ClientDc dc(w.window);
    if (dc.get() != nullptr) {
        drawHotRow(w, dc.get(), row, 0);
    }
}

void onCaptureChanged(ListWindow& w, HWND newCapture) {
    if (newCapture == w.window && newCapture != nullptr) {
        return;
    }
    if (w.hotRow >= 0 && w.hotRow < lineCount(w)) {
        const int old = w.hotRow;
        w.hotRow = -1;
        redrawRowNormally(w, old);
    }
    w.hotRow = -1;
}

void onMouseLeave(ListWindow& w) {
    if (GetCapture() == w.window) {
        ReleaseCapture(); // its WM_CAPTURECHANGED redraws the hot row normally
    }
    dropHotRowIfStillSet(w);
}

int fullWindowHeight(const ListWindow& w) {
    return fullWindowHeight(lineCount(w), w.lineHeight, captionHeight(config(w)),
                            GetSystemMetrics(SM_CYDLGFRAME));
}

int collapsedWindowHeight(const ListWindow& w) {
    return collapsedWindowHeight(captionHeight(config(w)), GetSystemMetrics(SM_CYDLGFRAME));
}

// Drawing the list window: the lines and their looks, the highlighted hot row, the pulse of
// today's lines through a cached off-screen band, and hot-row tracking with mouse capture.
#include <windows.h>

#include <algorithm>
#include <climits>

#include "ui/list_geometry.h"
#include "ui/list_window_win.h"
#include "ui/settings.h"

namespace {

constexpr UINT kLineFlags = DT_END_ELLIPSIS | DT_NOPREFIX | DT_NOCLIP;
constexpr UINT kExpiredFlags = DT_END_ELLIPSIS | DT_NOCLIP; // an ampersand marks a mnemonic
constexpr UINT kBandFlags = DT_END_ELLIPSIS | DT_NOPREFIX;
constexpr int kTextInset = 5;
constexpr int kHotInset = 2;

// A device context of the window's client area, released at the end of the scope.
class ClientDc {
  public:
    explicit ClientDc(HWND window) : window_(window), dc_(GetDC(window)) {}
    ~ClientDc() {
        if (dc_ != nullptr) {
            ReleaseDC(window_, dc_);
        }
    }
    ClientDc(const ClientDc&) = delete;
    ClientDc& operator=(const ClientDc&) = delete;
    HDC get() const { return dc_; }

  private:
    HWND window_;
    HDC dc_;
};

// Selects an object into a device context and selects the previous one back at the end.
class Selection {
  public:
    Selection(HDC dc, HGDIOBJ object)
        : dc_(dc), old_(object != nullptr ? SelectObject(dc, object) : nullptr) {}
    ~Selection() {
        if (old_ != nullptr && old_ != HGDI_ERROR) {
            SelectObject(dc_, old_);
        }
    }
    Selection(const Selection&) = delete;
    Selection& operator=(const Selection&) = delete;

  private:
    HDC dc_;
    HGDIOBJ old_;
};

// Owns one created GDI object; declared before its Selection so it is deleted after it.
class OwnedObject {
  public:
    explicit OwnedObject(HGDIOBJ object) : object_(object) {}
    ~OwnedObject() {
        if (object_ != nullptr) {
            DeleteObject(object_);
        }
    }
    OwnedObject(const OwnedObject&) = delete;
    OwnedObject& operator=(const OwnedObject&) = delete;
    HGDIOBJ get() const { return object_; }

  private:
    HGDIOBJ object_;
};

Settings& config(const ListWindow& w) {
    return w.settings != nullptr ? *w.settings : settings();
}

int lineCount(const ListWindow& w) {
    return w.list != nullptr ? static_cast<int>(std::min<size_t>(w.list->upcoming.size(), INT_MAX))
                             : 0;
}

int todayCount(const ListWindow& w) {
    return w.list != nullptr ? w.list->todayCount : 0;
}

int expiredCount(const ListWindow& w) {
    return w.list != nullptr ? w.list->expiredCount : 0;
}

const std::string* nameAt(const ListWindow& w, int row) {
    if (row < 0 || row >= lineCount(w) || w.list->upcoming[row] == nullptr) {
        return nullptr;
    }
    return &w.list->upcoming[row]->name;
}

int textLength(const std::string& text) {
    return static_cast<int>(std::min<size_t>(text.size(), INT_MAX));
}

void drawText(HDC dc, const std::string& text, RECT rect, UINT flags) {
    DrawTextA(dc, text.c_str(), textLength(text), &rect, flags);
}

int captionHeight(const Settings& s) {
    return GetSystemMetrics(s.toolWindow ? SM_CYSMCAPTION : SM_CYCAPTION);
}

// One line in its look; rect is its text rectangle. The caller has set the font and the
// transparent background.
void drawLine(const ListWindow& w, HDC dc, int row, const RECT& rect) {
    const std::string* name = nameAt(w, row);
    if (name == nullptr) {
        return;
    }
    const Settings& s = config(w);
    switch (lineLookAt(w.list->upcoming, row, todayCount(w))) {
    case LineLook::Expired: {
        SetTextColor(dc, GetSysColor(COLOR_BTNHIGHLIGHT));
        drawText(dc, *name, rect, kExpiredFlags);
        RECT engraved = rect;
        OffsetRect(&engraved, -1, -1);
        SetTextColor(dc, GetSysColor(COLOR_GRAYTEXT));
        drawText(dc, *name, engraved, kExpiredFlags);
        return;
    }
    case LineLook::Today:
        SetTextColor(dc, s.blinkToday ? GetSysColor(COLOR_BTNTEXT) : s.todayColor);
        break;
    case LineLook::Warning:
        SetTextColor(dc, s.warningColor);
        break;
    case LineLook::Normal:
        SetTextColor(dc, GetSysColor(COLOR_BTNTEXT));
        break;
    }
    drawText(dc, *name, rect, kLineFlags);
}

void releaseBlinkBitmap(ListWindow& w) {
    if (w.blinkDc != nullptr) {
        if (w.blinkOldBitmap != nullptr) {
            SelectObject(w.blinkDc, w.blinkOldBitmap);
        }
        DeleteDC(w.blinkDc);
    }
    if (w.blinkBitmap != nullptr) {
        DeleteObject(w.blinkBitmap);
    }
    w.blinkDc = nullptr;
    w.blinkBitmap = nullptr;
    w.blinkOldBitmap = nullptr;
    w.blinkWidth = 0;
    w.blinkHeight = 0;
}

// The off-screen band of the given size, kept while its size stays; false when it cannot be
// made.
bool ensureBlinkBitmap(ListWindow& w, HDC windowDc, int width, int height) {
    if (w.blinkDc != nullptr && w.blinkWidth == width && w.blinkHeight == height) {
        return true;
    }
    releaseBlinkBitmap(w);
    HDC dc = CreateCompatibleDC(windowDc);
    if (dc == nullptr) {
        return false;
    }
    HBITMAP bitmap = CreateCompatibleBitmap(windowDc, width, height);
    if (bitmap == nullptr) {
        DeleteDC(dc);
        return false;
    }
    w.blinkDc = dc;
    w.blinkBitmap = bitmap;
    w.blinkOldBitmap = SelectObject(dc, bitmap);
    w.blinkWidth = width;
    w.blinkHeight = height;
    return true;
}

// The capture is gone without its message reaching the window (it was not ours any more).
void dropHotRowIfStillSet(ListWindow& w) {
    if (w.hotRow >= 0) {
        onCaptureChanged(w, nullptr);
    }
}

} // namespace

void resetDrawingResources(ListWindow& w) {
    LOGFONTA font{};
    if (GetObjectA(GetStockObject(DEFAULT_GUI_FONT), sizeof font, &font) == sizeof font) {
        w.lineHeight = lineHeightFromFont(font.lfHeight);
    }
    releaseBlinkBitmap(w);
}

void releaseDrawingResources(ListWindow& w) {
    releaseBlinkBitmap(w);
}

void paintList(ListWindow& w) {
    if (!GetUpdateRect(w.window, nullptr, FALSE)) {
        return;
    }
    PAINTSTRUCT paint;
    HDC dc = BeginPaint(w.window, &paint);
    if (dc == nullptr) {
        return;
    }
    {
        SetBkMode(dc, TRANSPARENT);
        Selection font(dc, GetStockObject(DEFAULT_GUI_FONT));
        RECT client;
        GetClientRect(w.window, &client);
        RECT text = client;
        text.left += kTextInset;
        text.right -= kTextInset;
        text.top += 1;
        const int count = lineCount(w);
        if (count == 0) {
            SetTextColor(dc, GetSysColor(COLOR_BTNTEXT));
            drawText(dc, w.texts != nullptr ? (*w.texts)[DisplayTexts::kNone] : "none.", text, 0);
        } else {
            for (int row = 0; row < count && text.top < client.bottom; ++row) {
                drawLine(w, dc, row, text);
                text.top += w.lineHeight;
            }
        }
        if (w.hotRow >= 0 && w.hotRow < count) {
            drawHotRow(w, dc, w.hotRow, 0);
        }
    }
    EndPaint(w.window, &paint);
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
    RECT band = {client.left + kHotInset, lineTop(row, w.lineHeight), client.right - kHotInset,
                 lineTop(row, w.lineHeight) + w.lineHeight};
    const COLORREF highlight = GetSysColor(COLOR_HIGHLIGHT);
    {
        OwnedObject brush(CreateSolidBrush(highlight));
        OwnedObject pen(CreatePen(PS_SOLID, 0, highlight));
        Selection brushIn(dc, brush.get());
        Selection penIn(dc, pen.get());
        RoundRect(dc, band.left, band.top, band.right, band.bottom, 6, 8);
    }
    // The name sits where it sits in its normal look: 3 more pixels in from the sides.
    band.left += kTextInset - kHotInset;
    band.right -= kTextInset - kHotInset;
    SetBkMode(dc, TRANSPARENT);
    Selection font(dc, GetStockObject(DEFAULT_GUI_FONT));
    SetTextColor(dc, GetSysColor(COLOR_HIGHLIGHTTEXT));
    drawText(dc, *name, band, kBandFlags);
}

void redrawRowNormally(ListWindow& w, int row) {
    if (row < 0) {
        return;
    }
    const int expired = expiredCount(w);
    if (config(w).blinkToday && row >= expired && row < expired + todayCount(w)) {
        return;
    }
    ClientDc dc(w.window);
    if (dc.get() == nullptr) {
        return;
    }
    RECT client;
    GetClientRect(w.window, &client);
    const int top = lineTop(row, w.lineHeight);
    RECT band = {client.left, top, client.right, top + w.lineHeight};
    FillRect(dc.get(), &band, GetSysColorBrush(COLOR_BTNFACE));
    SetBkMode(dc.get(), TRANSPARENT);
    Selection font(dc.get(), GetStockObject(DEFAULT_GUI_FONT));
    RECT text = {client.left + kTextInset, top, client.right - kTextInset, client.bottom};
    drawLine(w, dc.get(), row, text);
}

void blinkStep(ListWindow& w) {
    const Settings& s = config(w);
    const int today = todayCount(w);
    if (!s.blinkToday || today <= 0) {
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
    const int expired = expiredCount(w);
    if (width <= 0 || h <= 0 || today > (INT_MAX - 1) / h) {
        return;
    }
    ClientDc dc(w.window);
    if (dc.get() == nullptr || !ensureBlinkBitmap(w, dc.get(), width, today * h + 1)) {
        return;
    }
    HDC band = w.blinkDc;
    {
        OwnedObject brush(
            CreateSolidBrush(pulseColor(GetSysColor(COLOR_BTNFACE), s.todayColor, w.blinkPhase)));
        RECT fill = {0, 1, width, today * h + 1};
        FillRect(band, &fill, static_cast<HBRUSH>(brush.get()));
    }
    if (w.hotRow < expired + today) {
        drawHotRow(w, band, w.hotRow - expired, -expired);
    }
    SetBkMode(band, TRANSPARENT);
    Selection font(band, GetStockObject(DEFAULT_GUI_FONT));
    SetTextColor(band, GetSysColor(COLOR_BTNTEXT));
    for (int i = 0; i < today; ++i) {
        const int row = expired + i;
        const std::string* name = nameAt(w, row);
        if (row == w.hotRow || name == nullptr) {
            continue;
        }
        RECT text = {kTextInset, 1 + i * h, width - kTextInset, 1 + (i + 1) * h};
        drawText(band, *name, text, kBandFlags);
    }
    // The band is rows 1 .. T*h of the bitmap; one transfer, no flicker.
    BitBlt(dc.get(), client.left, expired * h + 1, width, today * h, band, 0, 1, SRCCOPY);
}

void trackHotRow(ListWindow& w, int clientY, bool insideClient) {
    const int row = lineAtY(clientY, w.lineHeight, lineCount(w));
    if (w.hotRow < 0) {
        if (insideClient && row >= 0) {
            SetCapture(w.window);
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

int fullWindowHeight(const ListWindow& w) {
    return fullWindowHeight(lineCount(w), w.lineHeight, captionHeight(config(w)),
                            GetSystemMetrics(SM_CYDLGFRAME));
}

int collapsedWindowHeight(const ListWindow& w) {
    return collapsedWindowHeight(captionHeight(config(w)), GetSystemMetrics(SM_CYDLGFRAME));
}

// The title tip window "QuillonTitleTip".
#include "ui/dialogs/title_tip_win.h"

#include <commctrl.h>
#include <windowsx.h>

#include <algorithm>
#include <cstdlib>

#include "base/platform_version_win.h"

namespace {

const char kClassName[] = "QuillonTitleTip";
constexpr int kTextOffset = 5;
constexpr int kTextBuffer = 256;

POINT pointOf(LPARAM lParam) {
    return POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
}

bool registerClass(HINSTANCE instance) {
    WNDCLASSEXA existing = {};
    existing.cbSize = sizeof existing;
    if (GetClassInfoExA(instance, kClassName, &existing)) {
        return true;
    }
    WNDCLASSEXA wc = {};
    wc.cbSize = sizeof wc;
    wc.style = CS_SAVEBITS | CS_DBLCLKS | (platformVersion() > 500 ? CS_DROPSHADOW : 0);
    wc.lpfnWndProc = DefWindowProcA; // replaced per window at creation
    wc.hInstance = instance;
    wc.hCursor = LoadCursorA(nullptr, IDC_ARROW);
    wc.hbrBackground = GetSysColorBrush(COLOR_INFOBK);
    wc.lpszClassName = kClassName;
    return RegisterClassExA(&wc) != 0;
}

// The non-client message of a client button message.
UINT nonClientOf(UINT message) {
    switch (message) {
    case WM_LBUTTONDOWN:
        return WM_NCLBUTTONDOWN;
    case WM_LBUTTONDBLCLK:
        return WM_NCLBUTTONDBLCLK;
    case WM_RBUTTONDOWN:
        return WM_NCRBUTTONDOWN;
    case WM_RBUTTONDBLCLK:
        return WM_NCRBUTTONDBLCLK;
    case WM_MBUTTONDOWN:
        return WM_NCMBUTTONDOWN;
    case WM_MBUTTONDBLCLK:
        return WM_NCMBUTTONDBLCLK;
    default:
        return WM_NCMOUSEMOVE;
    }
}

} // namespace

bool TitleTip::create(HWND listView) {
    destroy();
    const HINSTANCE instance = GetModuleHandleA(nullptr);
    if (listView == nullptr || !registerClass(instance)) {
        return false;
    }
    parent_ = listView;
    tip_ = CreateWindowExA(WS_EX_TOOLWINDOW | WS_EX_TOPMOST, kClassName, "", WS_POPUP | WS_BORDER,
                           0, 0, 0, 0, nullptr, nullptr, instance, this);
    if (tip_ == nullptr) {
        parent_ = nullptr;
        return false;
    }
    SetWindowLongPtrA(tip_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    SetWindowLongPtrA(tip_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&TitleTip::procedure));
    return true;
}

void TitleTip::destroy() {
    if (tip_ != nullptr) {
        hide();
        DestroyWindow(tip_);
        tip_ = nullptr;
        UnregisterClassA(kClassName, GetModuleHandleA(nullptr));
    }
    parent_ = nullptr;
}

void TitleTip::hide() {
    if (tip_ == nullptr) {
        return;
    }
    if (GetCapture() == tip_) {
        ReleaseCapture();
    }
    ShowWindow(tip_, SW_HIDE);
}

bool TitleTip::isRequestOfTip(const NMHDR& header) const {
    return tip_ != nullptr && header.hwndFrom == tip_ && header.idFrom == 1 &&
           header.code == LVN_GETDISPINFOA;
}

bool TitleTip::completesDoubleClick(POINT screen, LONG time) const {
    if (!passedClickValid_) {
        return false;
    }
    const LONG since = time - passedClickTime_;
    return since >= 0 && static_cast<UINT>(since) <= GetDoubleClickTime() &&
           std::abs(screen.x - passedClick_.x) <= GetSystemMetrics(SM_CXDOUBLECLK) / 2 &&
           std::abs(screen.y - passedClick_.y) <= GetSystemMetrics(SM_CYDOUBLECLK) / 2;
}

bool TitleTip::takePassedClick() {
    if (clicksInFlight_ == 0) {
        return false;
    }
    --clicksInFlight_;
    return true;
}

void TitleTip::pointerMoved(WPARAM keys, POINT point) {
    if (tip_ == nullptr ||
        (keys & (MK_LBUTTON | MK_RBUTTON | MK_MBUTTON | MK_SHIFT | MK_CONTROL)) != 0) {
        return;
    }
    LVHITTESTINFO hit = {};
    hit.pt = point;
    if (ListView_SubItemHitTest(parent_, &hit) < 0 || (hit.flags & LVHT_ONITEM) == 0) {
        return;
    }
    RECT cell = {};
    if (!ListView_GetSubItemRect(parent_, hit.iItem, hit.iSubItem, LVIR_BOUNDS, &cell)) {
        return;
    }
    if (hit.iSubItem == 0) {
        cell.right = cell.left + ListView_GetColumnWidth(parent_, 0) - 1;
    }
    char buffer[kTextBuffer] = {};
    TitleTipTextRequest request;
    request.header.hwndFrom = tip_;
    request.header.idFrom = 1;
    request.header.code = LVN_GETDISPINFOA;
    request.buffer = buffer;
    request.bufferSize = kTextBuffer;
    request.row = hit.iItem;
    request.column = hit.iSubItem;
    SendMessageA(parent_, WM_NOTIFY, reinterpret_cast<WPARAM>(tip_),
                 reinterpret_cast<LPARAM>(&request));
    buffer[kTextBuffer - 1] = '\0';
    if (buffer[0] != '\0') {
        show(cell, buffer, kTextOffset);
    }
}

void TitleTip::show(const RECT& cell, const std::string& text, int offset) {
    if (IsWindowVisible(tip_) || GetFocus() == nullptr) {
        return;
    }
    const int cellWidth = cell.right - cell.left;
    const int cellHeight = cell.bottom - cell.top;
    keep_ = RECT{-(offset + 1), -2, cellWidth - offset + 1, cellHeight + 2};
    POINT corner = {cell.left, cell.top};
    ClientToScreen(parent_, &corner);
    text_ = text;
    SetWindowTextA(tip_, text_.c_str()); // for tools that read what a window says
    font_ = reinterpret_cast<HFONT>(SendMessageA(parent_, WM_GETFONT, 0, 0));
    SIZE extent = {};
    if (HDC dc = GetDC(tip_)) {
        const HGDIOBJ old =
            SelectObject(dc, font_ != nullptr ? font_ : GetStockObject(DEFAULT_GUI_FONT));
        GetTextExtentPoint32A(dc, text_.c_str(), static_cast<int>(text_.size()), &extent);
        SelectObject(dc, old);
        ReleaseDC(tip_, dc);
    }
    // Wholly inside the work area of the list view's monitor: a tip that would run past its
    // right edge is moved left (the cell it keeps moves right in the tip's coordinates).
    int left = corner.x + offset - 1;
    int width = extent.cx + 5;
    MONITORINFO monitor = {};
    monitor.cbSize = sizeof monitor;
    if (GetMonitorInfoA(MonitorFromWindow(parent_, MONITOR_DEFAULTTONEAREST), &monitor)) {
        const RECT& work = monitor.rcWork;
        width = std::min<int>(width, work.right - work.left);
        const int shifted = std::max<int>(work.left, std::min<int>(left, work.right - width));
        keep_.left += left - shifted;
        keep_.right += left - shifted;
        left = shifted;
    }
    SetWindowPos(tip_, HWND_TOPMOST, left, corner.y - 1, width, cellHeight + 1,
                 SWP_NOACTIVATE | SWP_SHOWWINDOW);
    UpdateWindow(tip_);
    SetCapture(tip_);
}

// A mouse message at the tip's client point, handed to the window under that point: in its
// client coordinates on its client area, else as the matching non-client message.
void TitleTip::passOn(UINT message, WPARAM keys, POINT client) {
    POINT screen = client;
    ClientToScreen(tip_, &screen);
    HWND target = WindowFromPoint(screen);
    if (target == tip_ || target == nullptr) {
        target = parent_;
    }
    const LRESULT area = SendMessageA(target, WM_NCHITTEST, 0, MAKELPARAM(screen.x, screen.y));
    if (area == HTCLIENT) {
        POINT inside = screen;
        ScreenToClient(target, &inside);
        PostMessageA(target, message, keys, MAKELPARAM(inside.x, inside.y));
    } else {
        PostMessageA(target, nonClientOf(message), static_cast<WPARAM>(area),
                     MAKELPARAM(screen.x, screen.y));
    }
    if (message == WM_LBUTTONDOWN && target == parent_) {
        ++clicksInFlight_;
        passedClick_ = screen;
        passedClickTime_ = GetMessageTime();
        passedClickValid_ = true;
    } else if (message != WM_MOUSEMOVE) {
        passedClickValid_ = false;
    }
}

LRESULT TitleTip::handle(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_PAINT: {
        PAINTSTRUCT paint;
        if (HDC dc = BeginPaint(tip_, &paint)) {
            const HGDIOBJ old =
                SelectObject(dc, font_ != nullptr ? font_ : GetStockObject(DEFAULT_GUI_FONT));
            SetBkMode(dc, TRANSPARENT);
            TextOutA(dc, 1, 0, text_.c_str(), static_cast<int>(text_.size()));
            SelectObject(dc, old);
        }
        EndPaint(tip_, &paint);
        return 0;
    }
    case WM_CAPTURECHANGED:
        // Without the capture the tip cannot see the pointer leave: it goes (a dialog opened
        // over it, another window took the mouse).
        if (reinterpret_cast<HWND>(lParam) != tip_) {
            ShowWindow(tip_, SW_HIDE);
        }
        return 0;
    case WM_MOUSEACTIVATE:
        // A click on the tip goes to the window below; the tip itself never takes activation.
        return MA_NOACTIVATE;
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
        hide();
        PostMessageA(parent_, message, wParam, lParam);
        break;
    case WM_MOUSEWHEEL:
        // The capture brings the wheel here: it scrolls the list view, and the tip goes, as
        // the cell under it moves away.
        hide();
        PostMessageA(parent_, message, wParam, lParam);
        break;
    case WM_MOUSEMOVE: {
        const POINT point = pointOf(lParam);
        if (PtInRect(&keep_, point)) {
            break;
        }
        hide();
        passOn(WM_MOUSEMOVE, wParam, point);
        break;
    }
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONDBLCLK:
    case WM_MBUTTONDOWN:
    case WM_MBUTTONDBLCLK:
        passOn(message, wParam, pointOf(lParam));
        hide();
        break;
    default:
        return DefWindowProcA(tip_, message, wParam, lParam);
    }
    // The program lost the keyboard focus meanwhile: the tip goes.
    if (GetFocus() != nullptr) {
        return 0;
    }
    hide();
    return 1;
}

LRESULT CALLBACK TitleTip::procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* tip = reinterpret_cast<TitleTip*>(GetWindowLongPtrA(window, GWLP_USERDATA));
    if (tip == nullptr || tip->tip_ != window) {
        return DefWindowProcA(window, message, wParam, lParam);
    }
    return tip->handle(message, wParam, lParam);
}

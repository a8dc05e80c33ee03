// The link control: a subclassed static text with its own cursor, font, colour and click.
#include "ui/toolkit/link_control_win.h"

#include <commctrl.h>
#include <shellapi.h>

#include <optional>
#include <string>

#include "base/gdi_win.h"
#include "ui/toolkit/link_colour.h"

namespace {

constexpr UINT_PTR kLinkSubclass = 1065;
constexpr int kHandCursorResource = 106; // in the classic help viewer, winhlp32.exe

// What every link shares, made on first need and kept for the run.
struct LinkResources {
    bool cursorTried = false;
    HCURSOR hand = nullptr; // a copy the program owns, or a shared system cursor
    bool handOwned = false;
    OwnedFont underlined;

    ~LinkResources() {
        if (hand != nullptr && handOwned) {
            DestroyCursor(hand);
        }
    }
};

LinkResources& resources() {
    static LinkResources shared;
    return shared;
}

// The help viewer's hand, copied; else the system's own hand; else none, asked only once.
HCURSOR handCursor() {
    LinkResources& r = resources();
    if (r.cursorTried) {
        return r.hand;
    }
    r.cursorTried = true;
    char folder[MAX_PATH] = {};
    const UINT length = GetWindowsDirectoryA(folder, MAX_PATH);
    if (length > 0 && length < MAX_PATH) {
        const std::string viewer = std::string(folder) + "\\winhlp32.exe";
        if (HMODULE module = LoadLibraryExA(viewer.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE)) {
            if (HCURSOR found = LoadCursorA(module, MAKEINTRESOURCEA(kHandCursorResource))) {
                r.hand = CopyCursor(found);
                r.handOwned = r.hand != nullptr;
            }
            FreeLibrary(module);
        }
    }
    if (r.hand == nullptr) {
        r.hand = LoadCursorA(nullptr, MAKEINTRESOURCEA(32649)); // IDC_HAND
    }
    return r.hand;
}

// An underlined copy of the control's font, made once.
HFONT underlinedFont(HWND control) {
    LinkResources& r = resources();
    if (!r.underlined) {
        HFONT current = reinterpret_cast<HFONT>(SendMessageA(control, WM_GETFONT, 0, 0));
        if (current == nullptr) {
            current = static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
        }
        LOGFONTA font{};
        if (GetObjectA(current, sizeof font, &font) == sizeof font) {
            font.lfUnderline = TRUE;
            r.underlined.reset(CreateFontIndirectA(&font));
        }
    }
    return r.underlined.get();
}

COLORREF linkColour() {
    // COLOR_HOTLIGHT has a colour from Windows 98 and 2000 on; GetSysColorBrush gives null
    // for an index the platform does not define.
    std::optional<uint32_t> hotLight;
    if (GetSysColorBrush(COLOR_HOTLIGHT) != nullptr) {
        hotLight = GetSysColor(COLOR_HOTLIGHT);
    }
    return linkTextColour(hotLight, GetSysColor(COLOR_BTNFACE));
}

void openLink(HWND control) {
    char address[260] = {};
    GetWindowTextA(control, address, sizeof address);
    ShellExecuteA(GetParent(control), "open", address, nullptr, nullptr, SW_SHOWNORMAL);
}

LRESULT CALLBACK linkProcedure(HWND control, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                               DWORD_PTR) {
    switch (message) {
    case WM_NCHITTEST:
        return HTCLIENT;
    case WM_SETCURSOR:
        if (HCURSOR hand = handCursor()) {
            SetCursor(hand);
            return TRUE;
        }
        break;
    case WM_LBUTTONDOWN:
        openLink(control);
        return 0;
    case WM_CTLCOLORSTATIC: {
        HDC dc = reinterpret_cast<HDC>(wParam);
        SelectObject(dc, underlinedFont(control));
        SetTextColor(dc, linkColour());
        SetBkMode(dc, TRANSPARENT);
        return reinterpret_cast<LRESULT>(GetSysColorBrush(COLOR_BTNFACE));
    }
    case WM_NCDESTROY:
        RemoveWindowSubclass(control, linkProcedure, kLinkSubclass);
        break;
    }
    return DefSubclassProc(control, message, wParam, lParam);
}

} // namespace

void makeLinkControl(HWND dialog, int id) {
    HWND control = GetDlgItem(dialog, id);
    if (control == nullptr) {
        return;
    }
    if (HFONT font = underlinedFont(control)) {
        SendMessageA(control, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    }
    SetWindowSubclass(control, linkProcedure, kLinkSubclass, 0);
}

INT_PTR forwardStaticColour(HWND, WPARAM dc, LPARAM control) {
    HWND target = reinterpret_cast<HWND>(control);
    return static_cast<INT_PTR>(SendMessageA(target, WM_CTLCOLORSTATIC, dc, control));
}

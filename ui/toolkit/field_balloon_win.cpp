// The warning balloon under a dialog's control: a tracking tooltip with the balloon style.
#include "ui/toolkit/field_balloon_win.h"

#include <commctrl.h>

void FieldBalloon::show(HWND dialog, int id, const std::string& title, const std::string& text) {
    hide();
    const HWND field = GetDlgItem(dialog, id);
    if (field == nullptr) {
        return;
    }
    const HINSTANCE instance =
        reinterpret_cast<HINSTANCE>(GetWindowLongPtrA(dialog, GWLP_HINSTANCE));
    const HWND tip = CreateWindowExA(WS_EX_TOPMOST, TOOLTIPS_CLASSA, nullptr,
                                     WS_POPUP | TTS_BALLOON | TTS_NOPREFIX | TTS_ALWAYSTIP, 0, 0, 0,
                                     0, dialog, nullptr, instance, nullptr);
    if (tip == nullptr) {
        return;
    }
    tip_ = tip;
    dialog_ = dialog;
    // The balloon's own text too, for tools that read what a window says.
    SetWindowTextA(tip, text.c_str());
    TOOLINFOA tool = {};
    tool.cbSize = sizeof tool;
    tool.uFlags = TTF_IDISHWND | TTF_TRACK | TTF_ABSOLUTE;
    tool.hwnd = dialog;
    tool.uId = reinterpret_cast<UINT_PTR>(field);
    tool.lpszText = const_cast<char*>(text.c_str());
    SendMessageA(tip, TTM_ADDTOOLA, 0, reinterpret_cast<LPARAM>(&tool));
    SendMessageA(tip, TTM_SETMAXTIPWIDTH, 0, 300);
    SendMessageA(tip, TTM_SETTITLEA, TTI_WARNING, reinterpret_cast<LPARAM>(title.c_str()));
    RECT box;
    GetWindowRect(field, &box);
    SendMessageA(tip, TTM_TRACKPOSITION, 0, MAKELPARAM((box.left + box.right) / 2, box.bottom - 2));
    SendMessageA(tip, TTM_TRACKACTIVATE, TRUE, reinterpret_cast<LPARAM>(&tool));
}

void FieldBalloon::hide() {
    if (tip_ != nullptr) {
        if (IsWindow(tip_)) {
            DestroyWindow(tip_);
        }
        tip_ = nullptr;
        dialog_ = nullptr;
    }
}

void FieldBalloon::hideOn(HWND dialog) {
    if (dialog == dialog_) {
        hide();
    }
}

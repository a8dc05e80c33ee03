// The number fields of the options and entry editor pages on OK.
#include "ui/dialogs/number_field_win.h"

#include <commctrl.h>

#include <string>

#include "ui/resources/resource.h"
#include "ui/toolkit/dialog_controls_win.h"

namespace {

std::string rangeText(HINSTANCE instance, int low, int high, int shown) {
    const std::string pattern = loadString(instance, IDS_NUMBER_OUT_OF_RANGE);
    DWORD_PTR args[] = {static_cast<DWORD_PTR>(static_cast<LONG_PTR>(low)),
                        static_cast<DWORD_PTR>(static_cast<LONG_PTR>(high)),
                        static_cast<DWORD_PTR>(static_cast<LONG_PTR>(shown))};
    char buffer[512] = {};
    const DWORD n =
        FormatMessageA(FORMAT_MESSAGE_FROM_STRING | FORMAT_MESSAGE_ARGUMENT_ARRAY, pattern.c_str(),
                       0, 0, buffer, sizeof buffer - 1, reinterpret_cast<va_list*>(args));
    return std::string(buffer, n);
}

} // namespace

bool takeNumberField(HWND page, int upDownId, int editId, int before, FieldBalloon& balloon,
                     int& value) {
    const TypedNumber read = readUpDownNumber(page, upDownId, before);
    value = read.value;
    if (read.asTyped || !IsWindowEnabled(GetDlgItem(page, editId))) {
        return true;
    }
    int low = 0;
    int high = 0;
    SendDlgItemMessageA(page, upDownId, UDM_GETRANGE32, reinterpret_cast<WPARAM>(&low),
                        reinterpret_cast<LPARAM>(&high));
    const HINSTANCE instance = reinterpret_cast<HINSTANCE>(GetWindowLongPtrA(page, GWLP_HINSTANCE));
    const HWND field = GetDlgItem(page, editId);
    SetFocus(field);
    SendMessageA(field, EM_SETSEL, 0, -1);
    MessageBeep(MB_ICONWARNING);
    balloon.show(page, editId, loadString(instance, IDS_NUMBER_WARNING_TITLE),
                 rangeText(instance, low < high ? low : high, low < high ? high : low, read.value));
    return false;
}

bool hideNumberBalloonOnNotify(HWND page, const NMHDR& header, FieldBalloon& balloon,
                               LRESULT& result) {
    if (header.code != PSN_KILLACTIVE) {
        return false;
    }
    balloon.hideOn(page);
    result = FALSE;
    return true;
}

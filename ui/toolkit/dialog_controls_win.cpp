// The control helpers of the dialogs: drop-down lists, edits, list-view columns, up-downs.
#include "ui/toolkit/dialog_controls_win.h"

#include <commctrl.h>

#include <utility>
#include <vector>

std::string loadString(HINSTANCE instance, UINT id) {
    char buffer[1024] = {};
    const int length = LoadStringA(instance, id, buffer, sizeof buffer);
    return std::string(buffer, length > 0 ? static_cast<size_t>(length) : 0);
}

void fillComboFromStrings(HWND dialog, int comboId, HINSTANCE instance, const UINT* ids,
                          size_t count, int selected) {
    const HWND combo = GetDlgItem(dialog, comboId);
    if (combo == nullptr) {
        return;
    }
    SendMessageA(combo, CB_RESETCONTENT, 0, 0);
    for (size_t i = 0; i < count; ++i) {
        const std::string text = loadString(instance, ids[i]);
        SendMessageA(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str()));
    }
    const bool inRange = selected >= 0 && static_cast<size_t>(selected) < count;
    SendMessageA(combo, CB_SETCURSEL, inRange ? static_cast<WPARAM>(selected) : WPARAM(-1), 0);
}

int comboSelection(HWND dialog, int comboId) {
    const LRESULT row = SendDlgItemMessageA(dialog, comboId, CB_GETCURSEL, 0, 0);
    return row == CB_ERR ? -1 : static_cast<int>(row);
}

void limitEditText(HWND dialog, int editId, size_t maxChars) {
    SendDlgItemMessageA(dialog, editId, EM_SETLIMITTEXT, maxChars, 0);
}

std::string editText(HWND dialog, int editId, size_t maxChars) {
    std::vector<char> buffer(maxChars + 1, '\0');
    const UINT length =
        GetDlgItemTextA(dialog, editId, buffer.data(), static_cast<int>(buffer.size()));
    return std::string(buffer.data(), length < buffer.size() ? length : maxChars);
}

void setListColumns(HWND listView, HINSTANCE instance, const ListColumn* columns, size_t count) {
    while (SendMessageA(listView, LVM_DELETECOLUMN, 0, 0)) {
    }
    for (size_t i = 0; i < count; ++i) {
        std::string caption = loadString(instance, columns[i].captionId);
        LVCOLUMNA column = {};
        column.mask = LVCF_FMT | LVCF_WIDTH | LVCF_TEXT | LVCF_SUBITEM;
        column.fmt = columns[i].format;
        column.cx = columns[i].width;
        column.pszText = &caption[0];
        column.iSubItem = static_cast<int>(i);
        SendMessageA(listView, LVM_INSERTCOLUMNA, i, reinterpret_cast<LPARAM>(&column));
    }
}

void setUpDownRange(HWND dialog, int upDownId, int low, int high) {
    SendDlgItemMessageA(dialog, upDownId, UDM_SETRANGE32, static_cast<WPARAM>(low), high);
}

void setUpDownPosition(HWND dialog, int upDownId, int position) {
    int low = 0;
    int high = 0;
    SendDlgItemMessageA(dialog, upDownId, UDM_GETRANGE32, reinterpret_cast<WPARAM>(&low),
                        reinterpret_cast<LPARAM>(&high));
    if (low > high) {
        std::swap(low, high); // a reversed range counts downwards
    }
    SendDlgItemMessageA(dialog, upDownId, UDM_SETPOS32, 0,
                        position < low ? low : (position > high ? high : position));
}

int upDownPosition(HWND dialog, int upDownId) {
    BOOL failed = FALSE;
    return static_cast<int>(
        SendDlgItemMessageA(dialog, upDownId, UDM_GETPOS32, 0, reinterpret_cast<LPARAM>(&failed)));
}

TypedNumber readUpDownNumber(HWND dialog, int upDownId, int fallback) {
    const HWND upDown = GetDlgItem(dialog, upDownId);
    if (upDown == nullptr) {
        return TypedNumber{fallback, false};
    }
    const HWND buddy = reinterpret_cast<HWND>(SendMessageA(upDown, UDM_GETBUDDY, 0, 0));
    int low = 0;
    int high = 0;
    SendMessageA(upDown, UDM_GETRANGE32, reinterpret_cast<WPARAM>(&low),
                 reinterpret_cast<LPARAM>(&high));
    if (buddy == nullptr) {
        BOOL failed = FALSE;
        return TypedNumber{static_cast<int>(SendMessageA(upDown, UDM_GETPOS32, 0,
                                                         reinterpret_cast<LPARAM>(&failed))),
                           true};
    }
    char text[64] = {};
    GetWindowTextA(buddy, text, sizeof text);
    const TypedNumber read = readTypedNumber(text, low, high, fallback);
    if (!read.asTyped) {
        SendMessageA(upDown, UDM_SETPOS32, 0, read.value);
        // The buddy shows the value even where the up-down leaves an unchanged position's text.
        SetWindowTextA(buddy, std::to_string(read.value).c_str());
    }
    return read;
}

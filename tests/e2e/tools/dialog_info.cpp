// Prints what Windows knows of a top-level window found by its caption (a message box or
// dialog), one "key value" line each: hwnd, class, owner (hwnd), owner_class, then one
// "child CLASS ID TEXT" line per child window in z-order, each combo box and list box followed
// by one "item ID TEXT" line per entry of its list, and one "place ID LEFT TOP RIGHT BOTTOM VISIBLE
// ENABLED CHECKED" line per child (screen rectangle; 1 or 0 each; CHECKED is the button state
// 0, 1 or 2, 0 for other controls). Texts are read with WM_GETTEXT, so an edit's text is its
// content. Backslashes and line breaks in texts are
// written as \\, \n and \r, so each line stays one line.
// Usage: dialog_info.exe CAPTION   (exit 2 when no such window exists)
#include <windows.h>

#include <cstdio>
#include <string>

namespace {

std::string escaped(const char* text) {
    std::string out;
    for (const char* p = text; *p != '\0'; ++p) {
        if (*p == '\\') {
            out += "\\\\";
        } else if (*p == '\n') {
            out += "\\n";
        } else if (*p == '\r') {
            out += "\\r";
        } else {
            out += *p;
        }
    }
    return out;
}

// The entries of another process's combo box, asked for in UTF-16 (the platform copies them
// across with the messages) and written in code page 1252.
// The messages that read a list's entries: of a combo box, or of a list box.
struct ListMessages {
    UINT count, length, text;
};
const ListMessages kComboMessages = {CB_GETCOUNT, CB_GETLBTEXTLEN, CB_GETLBTEXT};
const ListMessages kListBoxMessages = {LB_GETCOUNT, LB_GETTEXTLEN, LB_GETTEXT};

void printComboItems(HWND combo, const ListMessages& m = kComboMessages) {
    DWORD_PTR count = 0;
    if (!SendMessageTimeoutW(combo, m.count, 0, 0, SMTO_ABORTIFHUNG, 2000, &count)) {
        return;
    }
    for (DWORD_PTR i = 0; i < count && i < 100; ++i) {
        DWORD_PTR length = 0;
        wchar_t wide[2048] = L"";
        if (SendMessageTimeoutW(combo, m.length, i, 0, SMTO_ABORTIFHUNG, 2000, &length) &&
            length < sizeof wide / sizeof wide[0]) {
            DWORD_PTR copied = 0;
            SendMessageTimeoutW(combo, m.text, i, reinterpret_cast<LPARAM>(wide), SMTO_ABORTIFHUNG,
                                2000, &copied);
        }
        char text[4096] = "";
        WideCharToMultiByte(1252, 0, wide, -1, text, sizeof text, nullptr, nullptr);
        std::printf("item %d %s\n", GetDlgCtrlID(combo), escaped(text).c_str());
    }
}

BOOL CALLBACK printChild(HWND child, LPARAM) {
    char className[256] = "";
    GetClassNameA(child, className, sizeof className);
    char text[4096] = "";
    DWORD_PTR copied = 0;
    SendMessageTimeoutA(child, WM_GETTEXT, sizeof text, reinterpret_cast<LPARAM>(text),
                        SMTO_ABORTIFHUNG, 2000, &copied);
    text[sizeof text - 1] = '\0';
    const int id = GetDlgCtrlID(child);
    std::printf("child %s %d %s\n", className, id, escaped(text).c_str());
    if (lstrcmpiA(className, "ComboBox") == 0) {
        printComboItems(child);
    } else if (lstrcmpiA(className, "ListBox") == 0) {
        printComboItems(child, kListBoxMessages);
    }
    RECT r = {};
    GetWindowRect(child, &r);
    DWORD_PTR checked = 0;
    if (lstrcmpiA(className, "Button") == 0) {
        SendMessageTimeoutA(child, BM_GETCHECK, 0, 0, SMTO_ABORTIFHUNG, 2000, &checked);
    }
    std::printf("place %d %ld %ld %ld %ld %d %d %d\n", id, r.left, r.top, r.right, r.bottom,
                IsWindowVisible(child) ? 1 : 0, IsWindowEnabled(child) ? 1 : 0,
                static_cast<int>(checked));
    return TRUE;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::printf("usage: dialog_info CAPTION\n");
        return 1;
    }
    HWND window = FindWindowA(nullptr, argv[1]);
    if (window == nullptr) {
        std::printf("window not found\n");
        return 2;
    }
    char className[256] = "";
    GetClassNameA(window, className, sizeof className);
    HWND owner = GetWindow(window, GW_OWNER);
    char ownerClass[256] = "";
    if (owner != nullptr) {
        GetClassNameA(owner, ownerClass, sizeof ownerClass);
    }
    std::printf("hwnd 0x%lx\n", static_cast<unsigned long>(reinterpret_cast<ULONG_PTR>(window)));
    std::printf("class %s\n", className);
    std::printf("owner 0x%lx\n", static_cast<unsigned long>(reinterpret_cast<ULONG_PTR>(owner)));
    std::printf("owner_class %s\n", ownerClass);
    EnumChildWindows(window, printChild, 0);
    return 0;
}

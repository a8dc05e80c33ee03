// Prints what Windows knows of a top-level window found by its caption (a message box or
// dialog), one "key value" line each: hwnd, class, owner (hwnd), owner_class, then one
// "child CLASS ID TEXT" line per child window in z-order, each followed by its
// "child_rect ID LEFT TOP RIGHT BOTTOM" (screen coordinates) and "child_state ID VISIBLE
// ENABLED CHECKED" (1 or 0; CHECKED the button state 0, 1 or 2, 0 for others); a combo box (or list
// box) then has one "item ID TEXT" line per entry of its list and "selected ID INDEX" (-1: none), a
// list view per row its "row_rect ID ROW LEFT TOP RIGHT BOTTOM" (screen coordinates) and one "cell
// ID ROW COLUMN TEXT" line per cell of its first columns, each followed by its "cell_width ID ROW
// COLUMN PIXELS" (the text's width in the list view's font), and before the rows one
// "column_width ID COLUMN PIXELS" line per column. Backslashes and line breaks in texts are
// written as \\, \n and \r, so each line stays one line. Usage: dialog_info.exe CAPTION   (exit 2
// when no such window exists)
#include <windows.h>
#include <commctrl.h>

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

// The cells of another process's list view: its texts are read through a buffer in that
// process, since the platform does not copy list-view items across processes.
void printListCells(HWND view) {
    DWORD process = 0;
    GetWindowThreadProcessId(view, &process);
    HANDLE handle =
        OpenProcess(PROCESS_VM_OPERATION | PROCESS_VM_READ | PROCESS_VM_WRITE, FALSE, process);
    if (handle == nullptr) {
        return;
    }
    constexpr SIZE_T kText = 2048;
    char* remote = static_cast<char*>(
        VirtualAllocEx(handle, nullptr, sizeof(LVITEMA) + kText, MEM_COMMIT, PAGE_READWRITE));
    DWORD_PTR rows = 0;
    SendMessageTimeoutA(view, LVM_GETITEMCOUNT, 0, 0, SMTO_ABORTIFHUNG, 2000, &rows);
    for (int column = 0; column < 4; ++column) {
        DWORD_PTR width = 0;
        if (SendMessageTimeoutA(view, LVM_GETCOLUMNWIDTH, column, 0, SMTO_ABORTIFHUNG, 2000,
                                &width) &&
            width > 0) {
            std::printf("column_width %d %d %lu\n", GetDlgCtrlID(view), column,
                        static_cast<unsigned long>(width));
        }
    }
    for (DWORD_PTR row = 0; remote != nullptr && row < rows && row < 100; ++row) {
        RECT bounds = {};
        bounds.left = LVIR_BOUNDS;
        DWORD_PTR found = 0;
        if (WriteProcessMemory(handle, remote, &bounds, sizeof bounds, nullptr) &&
            SendMessageTimeoutA(view, LVM_GETITEMRECT, row, reinterpret_cast<LPARAM>(remote),
                                SMTO_ABORTIFHUNG, 2000, &found) &&
            found && ReadProcessMemory(handle, remote, &bounds, sizeof bounds, nullptr)) {
            MapWindowPoints(view, nullptr, reinterpret_cast<POINT*>(&bounds), 2);
            std::printf("row_rect %d %lu %ld %ld %ld %ld\n", GetDlgCtrlID(view),
                        static_cast<unsigned long>(row), bounds.left, bounds.top, bounds.right,
                        bounds.bottom);
        }
        for (int column = 0; column < 4; ++column) {
            LVITEMA item = {};
            item.iSubItem = column;
            item.pszText = remote + sizeof(LVITEMA);
            item.cchTextMax = kText;
            char text[kText] = "";
            DWORD_PTR length = 0;
            if (WriteProcessMemory(handle, remote, &item, sizeof item, nullptr) &&
                WriteProcessMemory(handle, remote + sizeof(LVITEMA), text, 1, nullptr) &&
                SendMessageTimeoutA(view, LVM_GETITEMTEXTA, row, reinterpret_cast<LPARAM>(remote),
                                    SMTO_ABORTIFHUNG, 2000, &length) &&
                ReadProcessMemory(handle, remote + sizeof(LVITEMA), text, kText, nullptr)) {
                text[kText - 1] = '\0';
                std::printf("cell %d %lu %d %s\n", GetDlgCtrlID(view),
                            static_cast<unsigned long>(row), column, escaped(text).c_str());
                DWORD_PTR width = 0;
                SendMessageTimeoutA(view, LVM_GETSTRINGWIDTHA, 0,
                                    reinterpret_cast<LPARAM>(remote + sizeof(LVITEMA)),
                                    SMTO_ABORTIFHUNG, 2000, &width);
                std::printf("cell_width %d %lu %d %lu\n", GetDlgCtrlID(view),
                            static_cast<unsigned long>(row), column,
                            static_cast<unsigned long>(width));
            }
        }
    }
    if (remote != nullptr) {
        VirtualFreeEx(handle, remote, 0, MEM_RELEASE);
    }
    CloseHandle(handle);
}

BOOL CALLBACK printChild(HWND child, LPARAM) {
    char className[256] = "";
    GetClassNameA(child, className, sizeof className);
    char text[4096] = "";
    GetWindowTextA(child, text, sizeof text);
    if (lstrcmpiA(className, "Edit") == 0) {
        // An edit keeps its text itself: only its own process's WM_GETTEXT knows it.
        DWORD_PTR copied = 0;
        SendMessageTimeoutA(child, WM_GETTEXT, sizeof text, reinterpret_cast<LPARAM>(text),
                            SMTO_ABORTIFHUNG, 2000, &copied);
    }
    std::printf("child %s %d %s\n", className, GetDlgCtrlID(child), escaped(text).c_str());
    RECT rect = {};
    GetWindowRect(child, &rect);
    std::printf("child_rect %d %ld %ld %ld %ld\n", GetDlgCtrlID(child), rect.left, rect.top,
                rect.right, rect.bottom);
    DWORD_PTR checked = 0;
    if (lstrcmpiA(className, "Button") == 0) {
        SendMessageTimeoutA(child, BM_GETCHECK, 0, 0, SMTO_ABORTIFHUNG, 2000, &checked);
    }
    std::printf("child_state %d %d %d %d\n", GetDlgCtrlID(child), IsWindowVisible(child) ? 1 : 0,
                IsWindowEnabled(child) ? 1 : 0, static_cast<int>(checked));
    if (lstrcmpiA(className, "ComboBox") == 0) {
        printComboItems(child);
        DWORD_PTR selected = 0;
        if (SendMessageTimeoutW(child, CB_GETCURSEL, 0, 0, SMTO_ABORTIFHUNG, 2000, &selected)) {
            std::printf("selected %d %ld\n", GetDlgCtrlID(child), static_cast<long>(selected));
        }
    } else if (lstrcmpiA(className, "ListBox") == 0) {
        printComboItems(child, kListBoxMessages);
    } else if (lstrcmpiA(className, "SysListView32") == 0) {
        printListCells(child);
    }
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

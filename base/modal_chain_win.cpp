// The innermost open dialog of the chain, and ending a dialog from outside.
#include "base/modal_chain_win.h"

#include <commctrl.h>

#include <cstring>
#include <vector>

namespace {

HWND gRoot = nullptr;

bool isOpenDialog(HWND window) {
    char name[16] = {};
    GetClassNameA(window, name, sizeof name);
    return std::strcmp(name, "#32770") == 0 && IsWindowVisible(window);
}

BOOL CALLBACK collectDialog(HWND window, LPARAM found) {
    if (isOpenDialog(window)) {
        reinterpret_cast<std::vector<HWND>*>(found)->push_back(window);
    }
    return TRUE;
}

std::vector<HWND> openDialogs() {
    std::vector<HWND> dialogs;
    EnumThreadWindows(GetCurrentThreadId(), collectDialog, reinterpret_cast<LPARAM>(&dialogs));
    return dialogs;
}

// The open dialog that owner owns, an enabled one first; null when it owns none.
HWND ownedDialog(HWND owner, const std::vector<HWND>& dialogs) {
    HWND found = nullptr;
    for (HWND dialog : dialogs) {
        if (dialog == owner || GetWindow(dialog, GW_OWNER) != owner) {
            continue;
        }
        if (IsWindowEnabled(dialog)) {
            return dialog;
        }
        if (found == nullptr) {
            found = dialog;
        }
    }
    return found;
}

} // namespace

void setModalChainRoot(HWND root) {
    gRoot = root;
}

HWND innermostDialog() {
    if (gRoot == nullptr) {
        return nullptr;
    }
    const std::vector<HWND> dialogs = openDialogs();
    HWND innermost = nullptr;
    // Bounded by the number of dialogs, whatever loop the owner links might form.
    for (size_t step = 0; step < dialogs.size(); ++step) {
        HWND next = ownedDialog(innermost != nullptr ? innermost : gRoot, dialogs);
        if (next == nullptr) {
            break;
        }
        innermost = next;
    }
    return innermost;
}

HWND modalOwnerFor(HWND requested) {
    const HWND dialog = innermostDialog();
    return dialog != nullptr ? dialog : requested;
}

HWND dialogToEnd() {
    const std::vector<HWND> dialogs = openDialogs();
    HWND leaf = nullptr;
    for (HWND dialog : dialogs) {
        if (ownedDialog(dialog, dialogs) != nullptr) {
            continue;
        }
        if (IsWindowEnabled(dialog)) {
            return dialog;
        }
        if (leaf == nullptr) {
            leaf = dialog;
        }
    }
    return leaf;
}

void cancelDialog(HWND dialog) {
    // A property sheet is the one dialog of the program with a tab control of its own.
    if (FindWindowExA(dialog, nullptr, WC_TABCONTROLA, nullptr) != nullptr) {
        PostMessageA(dialog, PSM_PRESSBUTTON, PSBTN_CANCEL, 0);
    } else {
        EndDialog(dialog, IDCANCEL);
    }
}

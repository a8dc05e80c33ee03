// The options sheet: its six pages, and what OK does after they have applied (the database
// move of the Save page, the list window's styles, writing every setting).
#include "ui/dialogs/options_sheet_win.h"

#include <vector>

#include "settings/settings.h"
#include "storage/database.h"
#include "ui/dialogs/dialogs_win.h"
#include "ui/resources/resource.h"
#include "ui/toolkit/dialog_controls_win.h"

namespace {

// The Save page's OK, once the sheet has closed: "database" follows the folder chosen, the list
// is emptied and loaded from there or merged with what is there, the list is saved to the
// (new) database file, and then the old-format file is deleted when its entries are in it.
void carryOutDatabaseMove(const UiContext& context, const DatabaseMoveDecision& decision) {
    const std::string oldFile = oldDatabasePath(context.settings.database);
    const DatabaseMove move = decision.move;
    if (move != DatabaseMove::Stay) {
        context.settings.database = decision.folder;
    }
    if (move == DatabaseMove::Replace) {
        context.list.clear();
    }
    if (move == DatabaseMove::Replace || move == DatabaseMove::Merge) {
        StorageContext storage = context.storage();
        loadDatabase(context.list, storage, nullptr, std::string(), false);
    }
    // The old-format file goes only once the list holding its entries is in the database
    // file: after a failed save it stays, and the next start converts it again.
    const bool saved = context.saveDatabase && context.saveDatabase();
    std::string* converted = context.convertedOldDatabase;
    if (converted != nullptr && saved && deletesOldDatabase(oldFile, *converted, move)) {
        DeleteFileA(oldFile.c_str());
        converted->clear();
    }
    if (converted != nullptr && move == DatabaseMove::Replace) {
        converted->clear(); // its entries left the list with the others
    }
}

// The windows the list window owns (its line tooltip among them).
BOOL CALLBACK collectOwned(HWND window, LPARAM found) {
    auto& list = *reinterpret_cast<std::vector<HWND>*>(found);
    if (GetWindow(window, GW_OWNER) == list.front()) {
        list.push_back(window);
    }
    return TRUE;
}

void setOwner(HWND window, HWND owner) {
    SetWindowLongPtrA(window, GWLP_HWNDPARENT, reinterpret_cast<LONG_PTR>(owner));
}

// Topmost or not. Wine keeps an owned window above its owner and an owner below its topmost
// owned windows whatever SetWindowPos asks, so the owner links are taken away for the move and
// given back afterwards; the owned windows that were topmost are made topmost again.
void placeTopmost(HWND listWindow, bool topmost) {
    std::vector<HWND> windows{listWindow};
    EnumThreadWindows(GetCurrentThreadId(), collectOwned, reinterpret_cast<LPARAM>(&windows));
    std::vector<HWND> topmostOwned;
    for (size_t i = 1; i < windows.size(); ++i) {
        if (GetWindowLongPtrA(windows[i], GWL_EXSTYLE) & WS_EX_TOPMOST) {
            topmostOwned.push_back(windows[i]);
        }
        setOwner(windows[i], nullptr);
    }
    const HWND owner = GetWindow(listWindow, GW_OWNER);
    setOwner(listWindow, nullptr);
    const UINT flags = SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE;
    SetWindowPos(listWindow, topmost ? HWND_TOPMOST : HWND_NOTOPMOST, 0, 0, 0, 0, flags);
    setOwner(listWindow, owner);
    for (size_t i = 1; i < windows.size(); ++i) {
        setOwner(windows[i], listWindow);
    }
    for (HWND window : topmostOwned) {
        SetWindowPos(window, HWND_TOPMOST, 0, 0, 0, 0, flags);
    }
}

// The owner window carries the taskbar button; the list window is hidden while its tool-window
// title changes and shown again if it was visible, then made topmost or not (once shown: Wine
// leaves the topmost state of a hidden window alone).
void applyWindowStyles(HWND listWindow, const Settings& s) {
    if (HWND owner = GetWindow(listWindow, GW_OWNER)) {
        ShowWindow(owner, s.showInTaskbar ? SW_SHOWNA : SW_HIDE);
    }
    const bool visible = IsWindowVisible(listWindow) != FALSE;
    ShowWindow(listWindow, SW_HIDE);
    LONG_PTR extended = GetWindowLongPtrA(listWindow, GWL_EXSTYLE);
    extended = s.toolWindow ? extended | WS_EX_TOOLWINDOW : extended & ~WS_EX_TOOLWINDOW;
    SetWindowLongPtrA(listWindow, GWL_EXSTYLE, extended);
    SetWindowPos(listWindow, nullptr, 0, 0, 0, 0,
                 SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
    if (visible) {
        ShowWindow(listWindow, SW_SHOW);
    }
    placeTopmost(listWindow, s.alwaysOnTop != 0);
}

} // namespace

bool runOptionsSheet(const UiContext& context, HWND owner) {
    OptionsSheetState state{context, optionsValuesOf(context.settings)};
    const SheetPage pages[] = {
        sheetPage(IDD_OPTIONS_LIST, state, kOptionsListPage),
        sheetPage(IDD_OPTIONS_LOOK, state, kOptionsLookPage),
        sheetPage(IDD_OPTIONS_SAVE, state, kOptionsSavePage),
        sheetPage(IDD_OPTIONS_ANCHOR, state, kOptionsAnchorPage),
        sheetPage(IDD_OPTIONS_MOUSE, state, kOptionsMousePage),
        sheetPage(IDD_OPTIONS_MAIL, state, kOptionsMailPage),
    };
    if (!runPropertySheet(context.instance, owner,
                          loadString(context.instance, IDS_OPTIONS_CAPTION), pages)) {
        return false;
    }
    applyOptionsValues(state.values, context.settings);
    if (state.savePageApplied) {
        carryOutDatabaseMove(context, state.move);
    }
    if (owner != nullptr) {
        applyWindowStyles(owner, context.settings);
    }
    context.settings.saveAll();
    return true;
}

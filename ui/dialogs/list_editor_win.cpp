// The list editor: the whole database as a table of name, date and type, sorted by the
// "editor sort func" setting, with new, edit, delete, import and export. Rows carry their
// entry's identity, so a row always names the same entry however the list changes while a
// question or another dialog is open; the table is filled anew after every change.
#include <windows.h>
#include <commctrl.h>

#include <algorithm>
#include <sstream>
#include <vector>

#include "base/gdi_win.h"
#include "base/platform_version_win.h"
#include "settings/settings.h"
#include "ui/dialogs/dialogs_win.h"
#include "ui/dialogs/list_editor_rules.h"
#include "ui/dialogs/title_tip_win.h"
#include "ui/list/command_runner_win.h"
#include "ui/resources/resource.h"
#include "ui/toolkit/dialog_controls_win.h"
#include "ui/toolkit/dialog_toolkit_win.h"

namespace {

// The table's subclass, one per list editor.
constexpr UINT_PTR kTableSubclass = 1;

// Posted by the table to its dialog when Enter is pressed in it.
constexpr UINT kActivateFocusedRow = WM_APP + 2;

struct ListEditorState {
    ListEditorState(ListWindow& window, EntryId marked) : w(window), mark(marked) {}
    ListWindow& w;
    EntryId mark = kNoEntry;
    TitleTip tip;
    SIZE lastClient = {};
    SIZE minimumSize = {}; // the dialog's outer size when it opened
    // The sort marker's two bitmaps where the header has no sort arrows, loaded on first use
    // and kept for the dialog's run: the header items only show them, and a refill that
    // deletes the columns frees nothing.
    OwnedBitmap ascendingMarker{};
    OwnedBitmap descendingMarker{};
};

const UiContext& contextOf(const ListEditorState& state) {
    return *state.w.context;
}

HWND tableOf(HWND dialog) {
    return GetDlgItem(dialog, IDC_LIST_EDITOR_TABLE);
}

EntryId rowEntry(HWND table, int row) {
    LVITEMA item = {};
    item.mask = LVIF_PARAM;
    item.iItem = row;
    return ListView_GetItem(table, &item) ? static_cast<EntryId>(item.lParam) : kNoEntry;
}

std::vector<EntryId> selectedEntries(HWND table) {
    std::vector<EntryId> ids;
    for (int row = ListView_GetNextItem(table, -1, LVNI_SELECTED); row >= 0;
         row = ListView_GetNextItem(table, row, LVNI_SELECTED)) {
        ids.push_back(rowEntry(table, row));
    }
    return ids;
}

int rowOfEntry(HWND table, EntryId id) {
    LVFINDINFOA find = {};
    find.flags = LVFI_PARAM;
    find.lParam = static_cast<LPARAM>(id);
    return ListView_FindItem(table, -1, &find);
}

// "&edit" for exactly one selected row, "&delete" for any; after every selection change.
void updateButtons(HWND dialog) {
    const UINT selected = ListView_GetSelectedCount(tableOf(dialog));
    EnableWindow(GetDlgItem(dialog, IDC_LIST_EDITOR_EDIT), selected == 1 ? TRUE : FALSE);
    EnableWindow(GetDlgItem(dialog, IDC_LIST_EDITOR_DELETE), selected >= 1 ? TRUE : FALSE);
}

// --- Sorting and the sort marker ---

struct SortRun {
    const ReminderList& list;
    uint32_t code;
};

int CALLBACK compareRows(LPARAM first, LPARAM second, LPARAM run) {
    const auto& sort = *reinterpret_cast<const SortRun*>(run);
    const Entry* a = sort.list.findById(static_cast<EntryId>(first));
    const Entry* b = sort.list.findById(static_cast<EntryId>(second));
    if (a == nullptr || b == nullptr) {
        return (a != nullptr) - (b != nullptr);
    }
    return compareEditorRows(*a, *b, sort.code);
}

bool headerHasSortArrows() {
    const uint32_t version = platformVersion();
    return version == 501 || version / 100 > 5;
}

HBITMAP markerBitmap(ListEditorState& state, bool descending) {
    OwnedBitmap& marker = descending ? state.descendingMarker : state.ascendingMarker;
    if (marker.get() == nullptr) {
        marker.reset(static_cast<HBITMAP>(
            LoadImageA(GetModuleHandleA(nullptr),
                       MAKEINTRESOURCEA(descending ? IDB_SORT_DESCENDING : IDB_SORT_ASCENDING),
                       IMAGE_BITMAP, 0, 0, LR_LOADMAP3DCOLORS)));
    }
    return marker.get();
}

void setSortMarker(HWND table, ListEditorState& state, int column, bool shown, bool descending) {
    const HWND header = ListView_GetHeader(table);
    HDITEMA item = {};
    item.mask = HDI_FORMAT;
    if (!Header_GetItem(header, column, &item)) {
        return;
    }
    item.fmt &= ~(HDF_SORTUP | HDF_SORTDOWN | HDF_BITMAP | HDF_BITMAP_ON_RIGHT);
    if (shown && headerHasSortArrows()) {
        item.fmt |= descending ? HDF_SORTUP : HDF_SORTDOWN;
    } else if (shown) {
        item.mask |= HDI_BITMAP;
        item.fmt |= HDF_BITMAP | HDF_BITMAP_ON_RIGHT;
        item.hbm = markerBitmap(state, descending);
    }
    Header_SetItem(header, column, &item);
}

void sortTable(HWND dialog, ListEditorState& state) {
    const uint32_t code =
        static_cast<uint32_t>(contextOf(state).settings.editorSortFunc) % kEditorSortCodes;
    SortRun run{contextOf(state).list, code};
    ListView_SortItems(tableOf(dialog), compareRows, reinterpret_cast<LPARAM>(&run));
    setSortMarker(tableOf(dialog), state, sortColumnOf(code), true, sortsDescending(code));
}

void onColumnClick(HWND dialog, ListEditorState& state, int column) {
    Settings& settings = contextOf(state).settings;
    const uint32_t code = static_cast<uint32_t>(settings.editorSortFunc) % kEditorSortCodes;
    if (sortColumnOf(code) != column) {
        setSortMarker(tableOf(dialog), state, sortColumnOf(code), false, false);
    }
    settings.saveEditorSort(static_cast<int32_t>(sortCodeAfterClick(code, column)));
    sortTable(dialog, state);
}

// --- Filling ---

void insertRow(HWND table, const Entry& entry, const TextContext& text) {
    LVITEMA item = {};
    item.mask = LVIF_TEXT | LVIF_PARAM;
    item.iItem = ListView_GetItemCount(table);
    item.pszText = const_cast<char*>(entry.name.c_str());
    item.lParam = static_cast<LPARAM>(entry.id);
    const int row = ListView_InsertItem(table, &item);
    if (row < 0) {
        return;
    }
    // A blank after the right-aligned date keeps a digit that reaches past its advance (the
    // closing "0" of some fonts) inside the cell; without it the last pixels are cut off.
    std::string date = dateText(entry, false, text) + " ";
    std::string type = typeName(text.texts, entry);
    ListView_SetItemText(table, row, 1, date.data());
    ListView_SetItemText(table, row, 2, type.data());
}

// What a list view keeps free around a cell's text.
constexpr int kCellMargins = 14;

// The widest type name in the table's font, so every type fits whichever rows there are.
int widestTypeText(HWND table, const UiContext& context) {
    int widest = 0;
    for (int32_t type = 0; type < 9; ++type) {
        Entry shown;
        shown.type = type;
        const std::string text = typeName(context.texts, shown);
        widest = std::max(widest, ListView_GetStringWidth(table, text.c_str()));
    }
    return widest;
}

// The table from the entry list as it is now; the rows that were selected stay selected.
void fillTable(HWND dialog, ListEditorState& state) {
    const HWND table = tableOf(dialog);
    const std::vector<EntryId> selected = selectedEntries(table);
    const EntryId focused = rowEntry(table, ListView_GetSelectionMark(table));
    SendMessageA(table, WM_SETREDRAW, FALSE, 0);
    ListView_DeleteAllItems(table);
    while (ListView_DeleteColumn(table, 0)) {
    }
    ListView_SetExtendedListViewStyleEx(table, LVS_EX_FULLROWSELECT, LVS_EX_FULLROWSELECT);
    RECT client = {};
    GetClientRect(table, &client);
    const bool barShown = (GetWindowLongA(table, GWL_STYLE) & WS_VSCROLL) != 0;
    const EditorColumnWidths widths =
        editorColumnWidths(client.right - client.left, GetSystemMetrics(SM_CXVSCROLL), barShown,
                           widestTypeText(table, contextOf(state)) + kCellMargins);
    const ListColumn columns[] = {
        {IDS_COLUMN_NAME, widths.name, LVCFMT_LEFT},
        {IDS_COLUMN_DATE, widths.date, LVCFMT_RIGHT},
        {IDS_COLUMN_TYPE, widths.type, LVCFMT_LEFT},
    };
    setListColumns(table, contextOf(state).instance, columns);
    const TextContext text = contextOf(state).textContext();
    for (const Entry& entry : contextOf(state).list.entries()) {
        insertRow(table, entry, text);
    }
    sortTable(dialog, state);
    for (EntryId id : selected) {
        const int row = rowOfEntry(table, id);
        if (row >= 0) {
            ListView_SetItemState(table, row, LVIS_SELECTED, LVIS_SELECTED);
        }
    }
    const int mark = rowOfEntry(table, focused);
    if (mark >= 0) {
        ListView_SetSelectionMark(table, mark);
        ListView_SetItemState(table, mark, LVIS_FOCUSED, LVIS_FOCUSED);
    }
    SendMessageA(table, WM_SETREDRAW, TRUE, 0);
    InvalidateRect(table, nullptr, TRUE);
    updateButtons(dialog);
}

// --- The table's own handling: mouse moves to the title tip, the tip's text requests ---

LRESULT CALLBACK tableProcedure(HWND table, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                                DWORD_PTR data) {
    auto& state = *reinterpret_cast<ListEditorState*>(data);
    switch (message) {
    case WM_MOUSEMOVE:
        state.tip.pointerMoved(
            wParam, POINT{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))});
        return 0;
    case WM_LBUTTONDOWN: {
        POINT screen = {static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
        ClientToScreen(table, &screen);
        if (!state.tip.takePassedClick() &&
            state.tip.completesDoubleClick(screen, GetMessageTime())) {
            return DefSubclassProc(table, WM_LBUTTONDBLCLK, wParam, lParam);
        }
        break;
    }
    case WM_KILLFOCUS:
        state.tip.hide();
        break;
    case WM_KEYDOWN:
        state.tip.hide();
        if (wParam == VK_RETURN) {
            // Enter edits the focused row, as a double click on it does.
            PostMessageA(GetParent(table), kActivateFocusedRow, 0, 0);
            return 0;
        }
        break;
    case WM_GETDLGCODE: {
        // Enter activates the focused row instead of pressing the dialog's OK.
        const auto* key = reinterpret_cast<const MSG*>(lParam);
        if (key != nullptr && key->message == WM_KEYDOWN && key->wParam == VK_RETURN) {
            return DefSubclassProc(table, message, wParam, lParam) | DLGC_WANTALLKEYS;
        }
        break;
    }
    case WM_NOTIFY: {
        auto& header = *reinterpret_cast<NMHDR*>(lParam);
        if (!state.tip.isRequestOfTip(header)) {
            break;
        }
        auto& request = reinterpret_cast<TitleTipTextRequest&>(header);
        if (request.column != 1 || request.buffer == nullptr || request.bufferSize <= 0) {
            break;
        }
        const Entry* entry = contextOf(state).list.findById(rowEntry(table, request.row));
        if (entry != nullptr) {
            std::ostringstream out;
            describeEntry(out, *entry, " / ", contextOf(state).textContext());
            const std::string text = out.str();
            const size_t length =
                std::min(text.size(), static_cast<size_t>(request.bufferSize - 1));
            text.copy(request.buffer, length);
            request.buffer[length] = '\0';
        }
        return TRUE;
    }
    case WM_NCDESTROY:
        RemoveWindowSubclass(table, tableProcedure, kTableSubclass);
        break;
    default:
        break;
    }
    return DefSubclassProc(table, message, wParam, lParam);
}

// --- Commands ---

void deleteSelected(HWND dialog, ListEditorState& state) {
    const HWND table = tableOf(dialog);
    const std::vector<EntryId> ids = selectedEntries(table);
    if (ids.empty()) {
        return;
    }
    const DisplayTexts& texts = contextOf(state).texts;
    const std::string& question = ids.size() == 1 ? texts[DisplayTexts::kConfirmDeleteOne]
                                                  : texts[DisplayTexts::kConfirmDeleteMany];
    if (MessageBoxA(dialog, question.c_str(), texts[DisplayTexts::kPleaseVerify].c_str(),
                    MB_YESNO | MB_ICONQUESTION) != IDYES) {
        return;
    }
    // The question's message loop may have changed the list: each entry is found again.
    ReminderList& list = contextOf(state).list;
    for (EntryId id : ids) {
        if (Entry* entry = list.findMutableById(id)) {
            markForDeletion(*entry);
        }
    }
    removeMarked(list);
    refreshList(state.w);
    fillTable(dialog, state);
}

void exportRows(HWND dialog, ListEditorState& state) {
    const HWND table = tableOf(dialog);
    std::vector<ExportRow> rows;
    const int count = ListView_GetItemCount(table);
    for (int row = 0; row < count; ++row) {
        const bool selected = ListView_GetItemState(table, row, LVIS_SELECTED) != 0;
        rows.push_back(ExportRow{rowEntry(table, row), selected});
    }
    runExport(contextOf(state), dialog, &rows);
}

void editRow(HWND dialog, ListEditorState& state, int row) {
    if (row < 0) {
        return;
    }
    if (editEntry(state.w, dialog, rowEntry(tableOf(dialog), row))) {
        fillTable(dialog, state);
    }
}

bool onCommand(HWND dialog, ListEditorState& state, int id, int code) {
    if (code != BN_CLICKED) {
        return false;
    }
    switch (id) {
    case IDC_LIST_EDITOR_NEW:
        if (createEntry(state.w, dialog)) {
            fillTable(dialog, state);
        }
        return true;
    case IDC_LIST_EDITOR_EDIT:
        editRow(dialog, state, ListView_GetSelectionMark(tableOf(dialog)));
        return true;
    case IDC_LIST_EDITOR_DELETE:
        deleteSelected(dialog, state);
        return true;
    case IDC_LIST_EDITOR_IMPORT: {
        ImportTarget target = importTargetFor(state.w);
        importCommand(target, dialog);
        fillTable(dialog, state);
        return true;
    }
    case IDC_LIST_EDITOR_EXPORT:
        exportRows(dialog, state);
        return true;
    case IDCANCEL:
        return true; // Esc and the window's close command do nothing: OK is the way out
    default:
        return false;
    }
}

bool onNotify(HWND dialog, ListEditorState& state, NMHDR& header, LRESULT& result) {
    if (header.idFrom != IDC_LIST_EDITOR_TABLE) {
        return false;
    }
    switch (header.code) {
    case LVN_COLUMNCLICK:
        onColumnClick(dialog, state, reinterpret_cast<NMLISTVIEW&>(header).iSubItem);
        break;
    case LVN_ITEMCHANGED:
        if ((reinterpret_cast<NMLISTVIEW&>(header).uChanged & LVIF_STATE) != 0) {
            updateButtons(dialog);
        }
        break;
    case LVN_ITEMACTIVATE: {
        const int row = reinterpret_cast<NMITEMACTIVATE&>(header).iItem;
        editRow(dialog, state, row >= 0 ? row : ListView_GetSelectionMark(tableOf(dialog)));
        break;
    }
    default:
        return false;
    }
    result = 0;
    return true;
}

// --- Size ---

void onSize(HWND dialog, ListEditorState& state, int width, int height) {
    const int dx = width - state.lastClient.cx;
    const int dy = height - state.lastClient.cy;
    state.lastClient = SIZE{width, height};
    if (dx == 0 && dy == 0) {
        return;
    }
    struct Follower {
        int id;
        Anchoring anchoring;
    };
    const Follower followers[] = {
        {IDC_LIST_EDITOR_TABLE, Anchoring::Grow},
        {IDC_LIST_EDITOR_NEW, Anchoring::Right},
        {IDC_LIST_EDITOR_EDIT, Anchoring::Right},
        {IDC_LIST_EDITOR_DELETE, Anchoring::Right},
        {IDC_LIST_EDITOR_IMPORT, Anchoring::Right},
        {IDC_LIST_EDITOR_EXPORT, Anchoring::Right},
        {IDOK, Anchoring::BottomRight},
    };
    for (const Follower& f : followers) {
        const HWND control = GetDlgItem(dialog, f.id);
        RECT r = {};
        GetWindowRect(control, &r);
        MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&r), 2);
        const ControlBox box =
            followResize(ControlBox{r.left, r.top, r.right, r.bottom}, f.anchoring, dx, dy);
        SetWindowPos(control, nullptr, box.left, box.top, box.right - box.left,
                     box.bottom - box.top, SWP_NOZORDER | SWP_NOACTIVATE);
    }
    InvalidateRect(dialog, nullptr, TRUE);
}

bool onMessage(HWND dialog, ListEditorState& state, UINT message, WPARAM, LPARAM lParam,
               INT_PTR& result) {
    switch (message) {
    case WM_GETMINMAXINFO: {
        auto& limits = *reinterpret_cast<MINMAXINFO*>(lParam);
        if (state.minimumSize.cx > 0) {
            limits.ptMinTrackSize = POINT{state.minimumSize.cx, state.minimumSize.cy};
        }
        result = 0;
        return true;
    }
    case WM_SIZE:
        onSize(dialog, state, LOWORD(lParam), HIWORD(lParam));
        result = 0;
        return true;
    case kListEditorRefill:
        fillTable(dialog, state);
        result = 0;
        return true;
    case kActivateFocusedRow:
        editRow(dialog, state, ListView_GetNextItem(tableOf(dialog), -1, LVNI_FOCUSED));
        result = 0;
        return true;
    case WM_DESTROY:
        // OK closes the dialog; the title tip goes with it.
        state.tip.destroy();
        return false;
    default:
        return false;
    }
}

bool onInit(HWND dialog, ListEditorState& state) {
    state.w.listEditor = dialog;
    RECT client = {}, outer = {};
    GetClientRect(dialog, &client);
    GetWindowRect(dialog, &outer);
    state.lastClient = SIZE{client.right, client.bottom};
    state.minimumSize = SIZE{outer.right - outer.left, outer.bottom - outer.top};
    const HWND table = tableOf(dialog);
    SetWindowSubclass(table, tableProcedure, kTableSubclass, reinterpret_cast<DWORD_PTR>(&state));
    state.tip.create(table);
    fillTable(dialog, state);
    const int row = state.mark != kNoEntry ? rowOfEntry(table, state.mark) : -1;
    if (row >= 0) {
        ListView_SetItemState(table, -1, 0, LVIS_SELECTED);
        ListView_SetItemState(table, row, LVIS_SELECTED | LVIS_FOCUSED,
                              LVIS_SELECTED | LVIS_FOCUSED);
        ListView_SetSelectionMark(table, row);
        ListView_EnsureVisible(table, row, FALSE);
        updateButtons(dialog);
    }
    SetFocus(table);
    return false;
}

} // namespace

void runListEditor(ListWindow& w, HWND owner, EntryId mark) {
    if (w.listEditor != nullptr) {
        // One list editor at a time: a second request (another program's EditList) brings
        // the open one forward.
        SetForegroundWindow(w.listEditor);
        return;
    }
    static const DialogHandlers<ListEditorState> handlers = [] {
        DialogHandlers<ListEditorState> h;
        h.onInit = onInit;
        h.onCommand = onCommand;
        h.onNotify = onNotify;
        h.onMessage = onMessage;
        return h;
    }();
    ListEditorState state{w, mark};
    runModalDialog(w.context->instance, owner, IDD_LIST_EDITOR, state, handlers);
    w.listEditor = nullptr;
}

// Dialog 156, the import field mapping: which column of a CSV file holds the names and which
// the birthdays, chosen from two drop-down lists or by dragging a row of the sample table onto
// one of them.
#include "ui/dialogs/dialogs_win.h"

#include <commctrl.h>

#include <algorithm>
#include <climits>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "storage/import_mapping.h"
#include "ui/resources/resource.h"
#include "ui/toolkit/dialog_controls_win.h"
#include "ui/toolkit/dialog_toolkit_win.h"

namespace {

struct ImageListDeleter {
    void operator()(HIMAGELIST images) const { ImageList_Destroy(images); }
};
using OwnedImageList = std::unique_ptr<std::remove_pointer_t<HIMAGELIST>, ImageListDeleter>;

// The innermost mapping dialog that is open. An import that arrives while one is open (a drop
// or a command record in its message loop) runs its own mapping dialog owned by that one, so
// the user finishes the later dialog first and the earlier one waits, disabled.
HWND openMappingDialog = nullptr;

struct MappingState {
    HINSTANCE instance;
    ImportTable& table;
    HWND enclosing = nullptr; // the mapping dialog that was innermost before this one
    int dragRow = -1;         // the sample row being dragged, -1 when no drag is in progress
    OwnedImageList dragImage;
};

HWND sampleTable(HWND dialog) {
    return GetDlgItem(dialog, IDC_IMPORT_MAPPING_SAMPLE);
}

void setSampleText(HWND table, int row, int column, const std::string& text) {
    std::string copy = text;
    LVITEMA item = {};
    item.iSubItem = column;
    item.pszText = &copy[0];
    SendMessageA(table, LVM_SETITEMTEXTA, static_cast<WPARAM>(row),
                 reinterpret_cast<LPARAM>(&item));
}

// "Content" fits the texts of the row shown and its header (as the last column it also fills
// the table's width).
void fitContentColumn(HWND table) {
    SendMessageA(table, LVM_SETCOLUMNWIDTH, 1, MAKELPARAM(LVSCW_AUTOSIZE_USEHEADER, 0));
}

// Data row `row` (from 1) in the "Content" column; a column without that cell shows nothing.
void showSampleRow(HWND dialog, const ImportTable& table, int row) {
    HWND view = sampleTable(dialog);
    const size_t dataRow = row > 0 ? static_cast<size_t>(row - 1) : 0;
    for (size_t i = 0; i < table.columnCount(); ++i) {
        setSampleText(view, static_cast<int>(i), 1, std::string(table.cell(i, dataRow)));
    }
    fitContentColumn(view);
}

void fillColumns(HWND dialog, const ImportTable& table) {
    HWND view = sampleTable(dialog);
    for (size_t i = 0; i < table.columnCount(); ++i) {
        const std::string& header = table.header(i);
        for (int combo : {IDC_IMPORT_MAPPING_NAME, IDC_IMPORT_MAPPING_DATE}) {
            SendDlgItemMessageA(dialog, combo, CB_ADDSTRING, 0,
                                reinterpret_cast<LPARAM>(header.c_str()));
        }
        std::string copy = header;
        LVITEMA item = {};
        item.mask = LVIF_TEXT;
        item.iItem = static_cast<int>(i);
        item.pszText = &copy[0];
        SendMessageA(view, LVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&item));
    }
    // After the columns, the names put together from several of them.
    std::vector<std::string> headers;
    for (size_t i = 0; i < table.columnCount(); ++i) {
        headers.push_back(table.header(i));
    }
    const std::vector<NameChoice> choices = nameChoices(headers);
    for (size_t i = table.columnCount(); i < choices.size(); ++i) {
        SendDlgItemMessageA(dialog, IDC_IMPORT_MAPPING_NAME, CB_ADDSTRING, 0,
                            reinterpret_cast<LPARAM>(choices[i].label.c_str()));
    }
}

bool onInit(HWND dialog, MappingState& state) {
    state.enclosing = openMappingDialog;
    openMappingDialog = dialog;

    HWND view = sampleTable(dialog);
    SendMessageA(view, LVM_SETEXTENDEDLISTVIEWSTYLE, LVS_EX_FULLROWSELECT, LVS_EX_FULLROWSELECT);
    const ListColumn columns[] = {{IDS_COLUMN_FIELD, 60, LVCFMT_LEFT},
                                  {IDS_COLUMN_CONTENT, 100, LVCFMT_LEFT}};
    setListColumns(view, state.instance, columns);
    fillColumns(dialog, state.table);

    const ImportColumnGuess guess = guessImportColumns(state.table);
    SendDlgItemMessageA(dialog, IDC_IMPORT_MAPPING_NAME, CB_SETCURSEL,
                        static_cast<WPARAM>(guess.nameColumn), 0);
    SendDlgItemMessageA(dialog, IDC_IMPORT_MAPPING_DATE, CB_SETCURSEL,
                        static_cast<WPARAM>(guess.dateColumn), 0);

    // A table without data rows still shows row 1 (empty), never a reversed range.
    const size_t rows = std::min<size_t>(state.table.rowCount(), INT_MAX);
    setUpDownRange(dialog, IDC_IMPORT_MAPPING_ROW, 1, std::max<int>(1, static_cast<int>(rows)));
    setUpDownPosition(dialog, IDC_IMPORT_MAPPING_ROW, 1);

    // "Field" fits its texts, but never hides its own header.
    SendMessageA(view, LVM_SETCOLUMNWIDTH, 0, MAKELPARAM(LVSCW_AUTOSIZE, 0));
    const int fitted = static_cast<int>(SendMessageA(view, LVM_GETCOLUMNWIDTH, 0, 0));
    SendMessageA(view, LVM_SETCOLUMNWIDTH, 0, MAKELPARAM(LVSCW_AUTOSIZE_USEHEADER, 0));
    const int header = static_cast<int>(SendMessageA(view, LVM_GETCOLUMNWIDTH, 0, 0));
    SendMessageA(view, LVM_SETCOLUMNWIDTH, 0, MAKELPARAM(std::max(fitted, header), 0));
    showSampleRow(dialog, state.table, 1);
    return true;
}

// The drag image follows the mouse over the whole screen (the desktop window's coordinates
// are screen coordinates).
void beginDrag(HWND dialog, MappingState& state, const NMLISTVIEW& start) {
    HWND view = start.hdr.hwndFrom;
    LVHITTESTINFO hit = {};
    hit.pt = start.ptAction;
    const int row =
        static_cast<int>(SendMessageA(view, LVM_HITTEST, 0, reinterpret_cast<LPARAM>(&hit)));
    if (row < 0) {
        return;
    }
    state.dragRow = row;
    POINT origin = {};
    state.dragImage.reset(reinterpret_cast<HIMAGELIST>(SendMessageA(
        view, LVM_CREATEDRAGIMAGE, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&origin))));
    if (state.dragImage) {
        ImageList_BeginDrag(state.dragImage.get(), 0, start.ptAction.x - origin.x,
                            start.ptAction.y - origin.y);
        POINT screen = start.ptAction;
        ClientToScreen(view, &screen);
        ImageList_DragEnter(GetDesktopWindow(), screen.x, screen.y);
    }
    SetCapture(dialog);
}

// Ends a drag in progress (the image removed and freed, the mouse released) and returns the
// dragged row; -1 when there was none.
int endDrag(HWND dialog, MappingState& state) {
    const int row = state.dragRow;
    if (row < 0) {
        return -1;
    }
    state.dragRow = -1; // first: releasing the capture comes back as WM_CAPTURECHANGED
    if (state.dragImage) {
        ImageList_DragLeave(GetDesktopWindow());
        ImageList_EndDrag();
        state.dragImage.reset();
    }
    if (GetCapture() == dialog) {
        ReleaseCapture();
    }
    return row;
}

// Over one of this dialog's drop-down lists the dragged row becomes its selection.
void dropDraggedRow(HWND dialog, MappingState& state, LPARAM lParam) {
    POINT point = {static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
    ClientToScreen(dialog, &point);
    const int row = endDrag(dialog, state);
    HWND under = WindowFromPoint(point);
    for (int id : {IDC_IMPORT_MAPPING_NAME, IDC_IMPORT_MAPPING_DATE}) {
        HWND combo = GetDlgItem(dialog, id);
        if (row >= 0 && under != nullptr && (under == combo || IsChild(combo, under))) {
            SendMessageA(combo, CB_SETCURSEL, static_cast<WPARAM>(row), 0);
        }
    }
}

bool onCommand(HWND dialog, MappingState& state, int id, int) {
    if (id != IDOK) {
        return false;
    }
    // No selection (a table without columns) is kNoColumn: no row makes an entry.
    state.table.nameColumn = comboSelection(dialog, IDC_IMPORT_MAPPING_NAME);
    state.table.dateColumn = comboSelection(dialog, IDC_IMPORT_MAPPING_DATE);
    EndDialog(dialog, IDOK);
    return true;
}

bool onNotify(HWND dialog, MappingState& state, NMHDR& header, LRESULT&) {
    if (header.idFrom != IDC_IMPORT_MAPPING_SAMPLE || header.code != LVN_BEGINDRAG ||
        state.dragRow >= 0) {
        return false;
    }
    beginDrag(dialog, state, reinterpret_cast<const NMLISTVIEW&>(header));
    return true;
}

bool onMessage(HWND dialog, MappingState& state, UINT message, WPARAM, LPARAM lParam,
               INT_PTR& result) {
    switch (message) {
    case WM_HSCROLL:
        if (reinterpret_cast<HWND>(lParam) != GetDlgItem(dialog, IDC_IMPORT_MAPPING_ROW)) {
            return false;
        }
        showSampleRow(dialog, state.table, upDownPosition(dialog, IDC_IMPORT_MAPPING_ROW));
        break;
    case WM_MOUSEMOVE:
        if (state.dragRow < 0) {
            return false;
        }
        if (state.dragImage) {
            POINT point = {static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
            ClientToScreen(dialog, &point);
            ImageList_DragMove(point.x, point.y);
        }
        break;
    case WM_LBUTTONUP:
        if (state.dragRow < 0) {
            return false;
        }
        dropDraggedRow(dialog, state, lParam);
        break;
    case WM_CAPTURECHANGED:
        // Another window took the mouse (a message box of another import, say): the drag
        // ends without a choice.
        endDrag(dialog, state);
        return false;
    case WM_DESTROY:
        endDrag(dialog, state);
        if (openMappingDialog == dialog) {
            openMappingDialog = state.enclosing;
        }
        return false;
    default:
        return false;
    }
    result = TRUE;
    return true;
}

} // namespace

bool runImportMapping(const UiContext& context, HWND owner, ImportTable& table) {
    // The start-up import shows this dialog before the list window has loaded the classes.
    INITCOMMONCONTROLSEX classes = {sizeof classes, ICC_LISTVIEW_CLASSES | ICC_UPDOWN_CLASS};
    InitCommonControlsEx(&classes);
    // The choice is written only on OK: Cancel leaves the table's columns untouched.
    MappingState state{context.instance, table, nullptr, -1, OwnedImageList()};
    static const DialogHandlers<MappingState> handlers = [] {
        DialogHandlers<MappingState> h;
        h.onInit = onInit;
        h.onCommand = onCommand;
        h.onNotify = onNotify;
        h.onMessage = onMessage;
        return h;
    }();
    HWND parent =
        openMappingDialog != nullptr && IsWindow(openMappingDialog) ? openMappingDialog : owner;
    return runModalDialog(context.instance, parent, IDD_IMPORT_MAPPING, state, handlers) == IDOK;
}

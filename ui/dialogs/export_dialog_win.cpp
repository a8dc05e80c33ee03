// The export dialog: the whole list or only the rows selected in the list editor, with the
// number of selected rows shown beneath the choice.
#include "ui/dialogs/dialogs_win.h"

#include <cstdint>

#include "ui/resources/resource.h"
#include "ui/toolkit/dialog_controls_win.h"
#include "ui/toolkit/dialog_toolkit_win.h"

namespace {

struct ExportDialogState {
    const UiContext& context;
    ExportChoice choice;
};

bool onInit(HWND dialog, ExportDialogState& state) {
    CheckRadioButton(dialog, IDC_EXPORT_DIALOG_ALL, IDC_EXPORT_DIALOG_SELECTED,
                     state.choice.allEntries ? IDC_EXPORT_DIALOG_ALL : IDC_EXPORT_DIALOG_SELECTED);
    // "%1!d!" takes a signed 32-bit number; a count beyond it cannot come from a list view.
    const size_t count = state.choice.selectedCount;
    const int32_t shown = count > INT32_MAX ? INT32_MAX : static_cast<int32_t>(count);
    const std::string text = state.context.locale.formatNumber(
        loadString(state.context.instance, IDS_ITEMS_SELECTED), shown);
    SetDlgItemTextA(dialog, IDC_EXPORT_DIALOG_COUNT, text.c_str());
    return true;
}

bool onCommand(HWND dialog, ExportDialogState& state, int id, int) {
    if (id != IDOK) {
        return false;
    }
    state.choice.allEntries = IsDlgButtonChecked(dialog, IDC_EXPORT_DIALOG_ALL) == BST_CHECKED;
    EndDialog(dialog, IDOK);
    return true;
}

const DialogHandlers<ExportDialogState> kHandlers = {onInit, onCommand, nullptr, nullptr, nullptr};

} // namespace

bool runExportDialog(const UiContext& context, HWND owner, ExportChoice& choice) {
    ExportDialogState state{context, choice};
    if (runModalDialog(context.instance, owner, IDD_EXPORT_DIALOG, state, kHandlers) != IDOK) {
        return false;
    }
    choice = state.choice;
    return true;
}

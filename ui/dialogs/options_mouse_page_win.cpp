// The options sheet's Mouse page: what a left double click on a line of the list does.
#include "ui/dialogs/options_sheet_win.h"

#include "ui/resources/resource.h"
#include "ui/toolkit/dialog_controls_win.h"

namespace {

const UINT kActions[] = {IDS_DOUBLE_CLICK_NOTHING, IDS_DOUBLE_CLICK_EDIT,
                         IDS_DOUBLE_CLICK_OPEN_LIST, IDS_DOUBLE_CLICK_CREATE};

bool onInit(HWND page, OptionsSheetState& state) {
    fillComboFromStrings(page, IDC_OPTIONS_MOUSE_ACTION, state.context.instance, kActions,
                         doubleClickRow(state.values.leftDoubleClick));
    return true;
}

bool onApply(HWND page, OptionsSheetState& state) {
    state.values.leftDoubleClick = doubleClickOfRow(comboSelection(page, IDC_OPTIONS_MOUSE_ACTION),
                                                    state.values.leftDoubleClick);
    return true;
}

} // namespace

const DialogHandlers<OptionsSheetState> kOptionsMousePage = [] {
    DialogHandlers<OptionsSheetState> h;
    h.onInit = onInit;
    h.onApply = onApply;
    return h;
}();

// The options sheet's Anchor page: the days an expired date stays in the list, or forever.
#include "ui/dialogs/options_sheet_win.h"

#include "settings/settings.h"
#include "ui/dialogs/number_field_win.h"
#include "ui/resources/resource.h"
#include "ui/toolkit/dialog_controls_win.h"

namespace {

bool forever(HWND page) {
    return IsDlgButtonChecked(page, IDC_OPTIONS_ANCHOR_FOREVER) == BST_CHECKED;
}

void applyEnabling(HWND page) {
    const BOOL days = forever(page) ? FALSE : TRUE;
    EnableWindow(GetDlgItem(page, IDC_OPTIONS_ANCHOR_DAYS), days);
    EnableWindow(GetDlgItem(page, IDC_OPTIONS_ANCHOR_SPIN), days);
}

bool onInit(HWND page, OptionsSheetState& state) {
    limitEditText(page, IDC_OPTIONS_ANCHOR_DAYS, 3);
    setUpDownRange(page, IDC_OPTIONS_ANCHOR_SPIN, 0, kMaxSettingDays);
    const int32_t anchor = state.values.globalAnchor;
    setUpDownPosition(page, IDC_OPTIONS_ANCHOR_SPIN, anchor < 0 ? 0 : anchor);
    CheckDlgButton(page, IDC_OPTIONS_ANCHOR_FOREVER, anchor < 0 ? BST_CHECKED : BST_UNCHECKED);
    applyEnabling(page);
    return true;
}

bool onCommand(HWND page, OptionsSheetState& state, int id, int code) {
    if (id == IDC_OPTIONS_ANCHOR_DAYS && code == EN_CHANGE) {
        state.numberWarning.hide();
        return true;
    }
    if (id == IDC_OPTIONS_ANCHOR_FOREVER && code == BN_CLICKED) {
        applyEnabling(page);
        return true;
    }
    return false;
}

bool onApply(HWND page, OptionsSheetState& state) {
    int days = 0;
    const int before = state.values.globalAnchor < 0 ? 0 : state.values.globalAnchor;
    if (!takeNumberField(page, IDC_OPTIONS_ANCHOR_SPIN, IDC_OPTIONS_ANCHOR_DAYS, before,
                         state.numberWarning, days)) {
        return false;
    }
    state.numberWarning.hide();
    state.values.globalAnchor = globalAnchorOf(forever(page), days);
    return true;
}

bool onNotify(HWND page, OptionsSheetState& state, NMHDR& header, LRESULT& result) {
    return hideNumberBalloonOnNotify(page, header, state.numberWarning, result);
}

} // namespace

const DialogHandlers<OptionsSheetState> kOptionsAnchorPage = [] {
    DialogHandlers<OptionsSheetState> h;
    h.onInit = onInit;
    h.onCommand = onCommand;
    h.onNotify = onNotify;
    h.onApply = onApply;
    return h;
}();

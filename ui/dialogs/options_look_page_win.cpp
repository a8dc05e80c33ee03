// The options sheet's Look page: collapsing when inactive and the collapsed title's summary,
// expanding by mouse click, topmost, blinking, the taskbar button, width resizing and the
// tool-window title.
#include "ui/dialogs/options_sheet_win.h"

#include "ui/resources/resource.h"
#include "ui/toolkit/dialog_controls_win.h"

namespace {

const UINT kTitleStyles[] = {IDS_TITLE_STYLE_TOTAL, IDS_TITLE_STYLE_TODAY,
                             IDS_TITLE_STYLE_TODAY_OTHER, IDS_TITLE_STYLE_ALTERNATING};

// The check boxes and the flags they show.
struct FlagBox {
    int id;
    uint8_t OptionsValues::*flag;
};
const FlagBox kFlagBoxes[] = {
    {IDC_OPTIONS_LOOK_HIDE_INACTIVE, &OptionsValues::hideInactiveList},
    {IDC_OPTIONS_LOOK_BY_MOUSECLICK, &OptionsValues::showByMouseclick},
    {IDC_OPTIONS_LOOK_ON_TOP, &OptionsValues::alwaysOnTop},
    {IDC_OPTIONS_LOOK_BLINK, &OptionsValues::blinkToday},
    {IDC_OPTIONS_LOOK_TASKBAR, &OptionsValues::showInTaskbar},
    {IDC_OPTIONS_LOOK_WIDTH_RESIZE, &OptionsValues::allowWidthResize},
    {IDC_OPTIONS_LOOK_TOOL_WINDOW, &OptionsValues::toolWindow},
};

// The title style and the mouse click matter only while the list hides when inactive.
void applyEnabling(HWND page) {
    const BOOL on = IsDlgButtonChecked(page, IDC_OPTIONS_LOOK_HIDE_INACTIVE) == BST_CHECKED;
    EnableWindow(GetDlgItem(page, IDC_OPTIONS_LOOK_TITLE_STYLE), on);
    EnableWindow(GetDlgItem(page, IDC_OPTIONS_LOOK_BY_MOUSECLICK), on);
}

bool onInit(HWND page, OptionsSheetState& state) {
    fillComboFromStrings(page, IDC_OPTIONS_LOOK_TITLE_STYLE, state.context.instance, kTitleStyles,
                         titleStyleRow(state.values.inactiveTitleStyle));
    for (const FlagBox& box : kFlagBoxes) {
        CheckDlgButton(page, box.id, state.values.*box.flag ? BST_CHECKED : BST_UNCHECKED);
    }
    applyEnabling(page);
    return true;
}

bool onCommand(HWND page, OptionsSheetState&, int id, int code) {
    if (id == IDC_OPTIONS_LOOK_HIDE_INACTIVE && code == BN_CLICKED) {
        applyEnabling(page);
        return true;
    }
    return false;
}

// Disabled controls are read as well: their values are kept as they stand.
bool onApply(HWND page, OptionsSheetState& state) {
    for (const FlagBox& box : kFlagBoxes) {
        state.values.*box.flag = IsDlgButtonChecked(page, box.id) == BST_CHECKED ? 1 : 0;
    }
    state.values.inactiveTitleStyle = titleStyleOfRow(
        comboSelection(page, IDC_OPTIONS_LOOK_TITLE_STYLE), state.values.inactiveTitleStyle);
    return true;
}

} // namespace

const DialogHandlers<OptionsSheetState> kOptionsLookPage = [] {
    DialogHandlers<OptionsSheetState> h;
    h.onInit = onInit;
    h.onCommand = onCommand;
    h.onApply = onApply;
    return h;
}();

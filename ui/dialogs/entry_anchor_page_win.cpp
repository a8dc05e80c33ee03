// The entry editor's Anchor page: the entry's own anchor or the global one, each a number of
// days or forever.
#include "ui/dialogs/entry_editor_win.h"

#include "ui/dialogs/entry_editing.h"
#include "ui/dialogs/number_field_win.h"
#include "ui/resources/resource.h"
#include "ui/toolkit/dialog_controls_win.h"

namespace {

bool checked(HWND page, int id) {
    return IsDlgButtonChecked(page, id) == BST_CHECKED;
}

AnchorFields readFields(HWND page) {
    AnchorFields fields;
    fields.ownChosen = checked(page, IDC_ENTRY_ANCHOR_OWN);
    fields.ownForever = checked(page, IDC_ENTRY_ANCHOR_OWN_FOREVER);
    fields.ownDays = upDownPosition(page, IDC_ENTRY_ANCHOR_OWN_SPIN);
    fields.globalForever = checked(page, IDC_ENTRY_ANCHOR_GLOBAL_FOREVER);
    fields.globalDays = upDownPosition(page, IDC_ENTRY_ANCHOR_GLOBAL_SPIN);
    return fields;
}

void enable(HWND page, int id, bool on) {
    EnableWindow(GetDlgItem(page, id), on ? TRUE : FALSE);
}

void applyEnabling(HWND page) {
    const AnchorEnabling on = anchorEnabling(readFields(page));
    enable(page, IDC_ENTRY_ANCHOR_OWN_FOREVER, on.ownForever);
    enable(page, IDC_ENTRY_ANCHOR_OWN_DAYS, on.ownDays);
    enable(page, IDC_ENTRY_ANCHOR_OWN_SPIN, on.ownDays);
    enable(page, IDC_ENTRY_ANCHOR_GLOBAL_FOREVER, on.globalForever);
    enable(page, IDC_ENTRY_ANCHOR_GLOBAL_DAYS, on.globalDays);
    enable(page, IDC_ENTRY_ANCHOR_GLOBAL_SPIN, on.globalDays);
}

void check(HWND page, int id, bool on) {
    CheckDlgButton(page, id, on ? BST_CHECKED : BST_UNCHECKED);
}

bool onInit(HWND page, EntryEditorState& state) {
    const AnchorFields fields = anchorFieldsOf(state.edited, state.globalAnchor);
    for (int spin : {IDC_ENTRY_ANCHOR_OWN_SPIN, IDC_ENTRY_ANCHOR_GLOBAL_SPIN}) {
        setUpDownRange(page, spin, 0, kMaxAnchorDays);
    }
    limitEditText(page, IDC_ENTRY_ANCHOR_OWN_DAYS, 3);
    limitEditText(page, IDC_ENTRY_ANCHOR_GLOBAL_DAYS, 3);
    setUpDownPosition(page, IDC_ENTRY_ANCHOR_OWN_SPIN, fields.ownDays);
    setUpDownPosition(page, IDC_ENTRY_ANCHOR_GLOBAL_SPIN, fields.globalDays);
    check(page, IDC_ENTRY_ANCHOR_OWN_FOREVER, fields.ownForever);
    check(page, IDC_ENTRY_ANCHOR_GLOBAL_FOREVER, fields.globalForever);
    CheckRadioButton(page, IDC_ENTRY_ANCHOR_OWN, IDC_ENTRY_ANCHOR_GLOBAL,
                     fields.ownChosen ? IDC_ENTRY_ANCHOR_OWN : IDC_ENTRY_ANCHOR_GLOBAL);
    applyEnabling(page);
    return true;
}

bool onCommand(HWND page, EntryEditorState& state, int id, int code) {
    if (code == EN_CHANGE &&
        (id == IDC_ENTRY_ANCHOR_OWN_DAYS || id == IDC_ENTRY_ANCHOR_GLOBAL_DAYS)) {
        state.daysWarning.hide();
        return true;
    }
    if (code != BN_CLICKED) {
        return false;
    }
    switch (id) {
    case IDC_ENTRY_ANCHOR_OWN:
    case IDC_ENTRY_ANCHOR_GLOBAL:
        // Plain radio buttons: the choice is made here, so the groups between them keep
        // their own tab stops.
        CheckRadioButton(page, IDC_ENTRY_ANCHOR_OWN, IDC_ENTRY_ANCHOR_GLOBAL, id);
        applyEnabling(page);
        return true;
    case IDC_ENTRY_ANCHOR_OWN_FOREVER:
    case IDC_ENTRY_ANCHOR_GLOBAL_FOREVER:
        applyEnabling(page);
        return true;
    default:
        return false;
    }
}

// Each days field is taken only as it shows; a disabled one as the program filled it.
bool onApply(HWND page, EntryEditorState& state) {
    AnchorFields fields = readFields(page);
    const AnchorFields before = anchorFieldsOf(state.edited, state.globalAnchor);
    if (!takeNumberField(page, IDC_ENTRY_ANCHOR_OWN_SPIN, IDC_ENTRY_ANCHOR_OWN_DAYS, before.ownDays,
                         state.daysWarning, fields.ownDays) ||
        !takeNumberField(page, IDC_ENTRY_ANCHOR_GLOBAL_SPIN, IDC_ENTRY_ANCHOR_GLOBAL_DAYS,
                         before.globalDays, state.daysWarning, fields.globalDays)) {
        return false;
    }
    state.daysWarning.hide();
    applyAnchorFields(fields, state.edited, state.globalAnchor);
    return true;
}

bool onNotify(HWND page, EntryEditorState& state, NMHDR& header, LRESULT& result) {
    return hideNumberBalloonOnNotify(page, header, state.daysWarning, result);
}

} // namespace

const DialogHandlers<EntryEditorState> kEntryAnchorPage = [] {
    DialogHandlers<EntryEditorState> h;
    h.onInit = onInit;
    h.onCommand = onCommand;
    h.onNotify = onNotify;
    h.onApply = onApply;
    return h;
}();

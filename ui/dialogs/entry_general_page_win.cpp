// The entry editor's General page: name, date text with the calendar, reminder type. Typed
// dates and calendar picks go into the sheet's working copy; OK takes them into the entry.
#include "ui/dialogs/entry_editor_win.h"

#include <commctrl.h>

#include <string>

#include "engine/date_text.h"
#include "engine/evaluation.h"
#include "ui/dialogs/dialogs_win.h"
#include "ui/dialogs/entry_editing.h"
#include "ui/resources/resource.h"
#include "ui/toolkit/dialog_controls_win.h"

namespace {

void fillDateField(HWND page, EntryEditorState& state) {
    state.fillingDate = true;
    SetDlgItemTextA(page, IDC_ENTRY_GENERAL_DATE,
                    formatDateText(state.working, state.context.locale).c_str());
    state.fillingDate = false;
    state.dateModified = false;
}

void fillTypeList(HWND page, const EntryEditorState& state) {
    const HWND list = GetDlgItem(page, IDC_ENTRY_GENERAL_TYPE);
    SendMessageA(list, CB_RESETCONTENT, 0, 0);
    for (int32_t type : kEditorTypeRows) {
        Entry shown;
        shown.type = type;
        const std::string text = typeName(state.context.texts, shown);
        SendMessageA(list, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str()));
    }
    SendMessageA(list, CB_SETCURSEL, static_cast<WPARAM>(editorRowOfType(state.edited.type)), 0);
}

void hideDateWarning(EntryEditorState& state) {
    state.dateWarning.hide();
}

std::string replacedInsert(std::string text, const std::string& insert) {
    const size_t at = text.find("%s");
    if (at != std::string::npos) {
        text.replace(at, 2, insert);
    }
    return text;
}

// After a refused OK: the date field is focused with its text selected, the warning sound is
// played and a balloon under the field says what is wrong, until the field changes.
void showDateWarning(HWND page, EntryEditorState& state, GeneralApply refusal) {
    const UiContext& context = state.context;
    const HWND field = GetDlgItem(page, IDC_ENTRY_GENERAL_DATE);
    SetFocus(field);
    SendMessageA(field, EM_SETSEL, 0, -1);
    MessageBeep(MB_ICONWARNING);
    std::string text;
    if (refusal == GeneralApply::UnreadableDate) {
        const Entry today = newEntry(context.list.environment().localNow());
        text = replacedInsert(loadString(context.instance, IDS_DATE_UNREADABLE),
                              formatDateText(today, context.locale));
    } else if (refusal == GeneralApply::OnceYearUnknown) {
        text = loadString(context.instance, IDS_ONCE_YEAR_UNKNOWN);
    } else {
        text = loadString(context.instance, IDS_ONCE_BEFORE_TODAY);
    }
    state.dateWarning.show(page, IDC_ENTRY_GENERAL_DATE,
                           loadString(context.instance, IDS_DATE_WARNING_TITLE), text);
}

bool onInit(HWND page, EntryEditorState& state) {
    limitEditText(page, IDC_ENTRY_GENERAL_NAME, kMaxEditorName);
    limitEditText(page, IDC_ENTRY_GENERAL_DATE, kMaxEditorDateText);
    SetDlgItemTextA(page, IDC_ENTRY_GENERAL_NAME, state.edited.name.c_str());
    state.working = state.edited;
    fillDateField(page, state);
    fillTypeList(page, state);
    return true;
}

// The calendar on the working copy. A changed date field is read first, so the calendar opens
// on what was typed. Afterwards the field shows the working copy's date, so what it shows is
// what OK stores; only when the typed text could not be read and the calendar was cancelled
// does the text stay, still counted as changed, so that OK refuses it instead of storing
// today's date unseen.
void onCalendar(HWND page, EntryEditorState& state) {
    hideDateWarning(state);
    bool typedReadable = true;
    if (state.dateModified) {
        const std::string typed = editText(page, IDC_ENTRY_GENERAL_DATE, kMaxEditorDateText);
        typedReadable =
            parseDateTextInto(typed, state.context.locale.shortDateOrder(),
                              state.context.list.environment().localNow(), state.working);
    }
    const bool picked = runCalendar(state.context, page, state.working);
    if (picked || typedReadable) {
        fillDateField(page, state);
    }
}

bool onCommand(HWND page, EntryEditorState& state, int id, int code) {
    if (id == IDC_ENTRY_GENERAL_DATE && code == EN_CHANGE) {
        if (!state.fillingDate) {
            state.dateModified = true;
            hideDateWarning(state);
        }
        return true;
    }
    if (id == IDC_ENTRY_GENERAL_CALENDAR && code == BN_CLICKED) {
        onCalendar(page, state);
        return true;
    }
    return false;
}

bool onApply(HWND page, EntryEditorState& state) {
    const UiContext& context = state.context;
    GeneralFields fields;
    fields.name = editText(page, IDC_ENTRY_GENERAL_NAME, kMaxEditorName);
    fields.dateText = editText(page, IDC_ENTRY_GENERAL_DATE, kMaxEditorDateText);
    fields.dateModified = state.dateModified;
    fields.typeRow = comboSelection(page, IDC_ENTRY_GENERAL_TYPE);
    const GeneralApply result =
        applyGeneralFields(fields, context.locale.shortDateOrder(),
                           context.list.environment().localNow(), state.working, state.edited);
    if (result != GeneralApply::Accepted) {
        showDateWarning(page, state, result);
        return false;
    }
    hideDateWarning(state);
    evaluateAgainstToday(state.edited, context.list.environment());
    return true;
}

// The balloon belongs to this page: it goes when another page is chosen.
bool onNotify(HWND, EntryEditorState& state, NMHDR& header, LRESULT& result) {
    if (header.code == PSN_KILLACTIVE) {
        hideDateWarning(state);
        result = FALSE;
        return true;
    }
    return false;
}

bool onMessage(HWND, EntryEditorState& state, UINT message, WPARAM, LPARAM, INT_PTR&) {
    if (message == WM_DESTROY) {
        hideDateWarning(state);
    }
    return false;
}

} // namespace

const DialogHandlers<EntryEditorState> kEntryGeneralPage = [] {
    DialogHandlers<EntryEditorState> h;
    h.onInit = onInit;
    h.onCommand = onCommand;
    h.onNotify = onNotify;
    h.onApply = onApply;
    h.onMessage = onMessage;
    return h;
}();

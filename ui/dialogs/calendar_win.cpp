// The calendar date dialog: a month calendar with every day that carries an entry in bold,
// and the year-unknown check box. It works on the entry editor's working copy.
#include <windows.h>
#include <commctrl.h>

#include <algorithm>

#include "engine/day_states.h"
#include "ui/dialogs/dialogs_win.h"
#include "ui/resources/resource.h"
#include "ui/toolkit/dialog_toolkit_win.h"

namespace {

struct CalendarState {
    const UiContext& context;
    Entry& record;
    // The buffer handed to the calendar with its day states; it reads them after the
    // notification returns. Twelve covers every count a calendar asks for.
    MONTHDAYSTATE dayStates[12] = {};
};

Date dateOf(const SYSTEMTIME& time) {
    Date date;
    date.year = time.wYear;
    date.month = time.wMonth;
    date.day = time.wDay;
    return date;
}

// Fits the calendar to the size it needs and puts the check box and the buttons under it,
// so that nothing is cut whatever size the platform draws a month in.
void layOut(HWND dialog) {
    const HWND calendar = GetDlgItem(dialog, IDC_CALENDAR_MONTHS);
    const HWND yearUnknown = GetDlgItem(dialog, IDC_CALENDAR_YEAR_UNKNOWN);
    const HWND ok = GetDlgItem(dialog, IDOK);
    const HWND cancel = GetDlgItem(dialog, IDCANCEL);
    RECT margin = {7, 7, 4, 4}; // dialog units: the margin and the gap between controls
    MapDialogRect(dialog, &margin);
    RECT need = {};
    MonthCal_GetMinReqRect(calendar, &need);
    RECT check, button;
    GetWindowRect(yearUnknown, &check);
    GetWindowRect(ok, &button);
    const int checkHeight = check.bottom - check.top;
    const int buttonWidth = button.right - button.left;
    const int buttonHeight = button.bottom - button.top;
    const int width = std::max<int>(need.right - need.left, 2 * buttonWidth + margin.right);
    int y = margin.top;
    SetWindowPos(calendar, nullptr, margin.left, y, width, need.bottom - need.top,
                 SWP_NOZORDER | SWP_NOACTIVATE);
    y += need.bottom - need.top + margin.right;
    SetWindowPos(yearUnknown, nullptr, margin.left, y, width, checkHeight,
                 SWP_NOZORDER | SWP_NOACTIVATE);
    y += checkHeight + margin.right;
    const int right = margin.left + width;
    SetWindowPos(cancel, nullptr, right - buttonWidth, y, 0, 0,
                 SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOSIZE);
    SetWindowPos(ok, nullptr, right - 2 * buttonWidth - margin.right, y, 0, 0,
                 SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOSIZE);
    RECT client = {0, 0, right + margin.left, y + buttonHeight + margin.top};
    AdjustWindowRectEx(&client, static_cast<DWORD>(GetWindowLongPtrA(dialog, GWL_STYLE)), FALSE,
                       static_cast<DWORD>(GetWindowLongPtrA(dialog, GWL_EXSTYLE)));
    SetWindowPos(dialog, nullptr, 0, 0, client.right - client.left, client.bottom - client.top,
                 SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOMOVE);
}

// The bold days of the months shown from firstShown on, made from the entry list as it is at
// that moment, into the state's buffer; returns the buffer.
MONTHDAYSTATE* fillDayStates(CalendarState& state, const SYSTEMTIME& firstShown, int count) {
    const ReminderList& list = state.context.list;
    const DayStateMasks masks =
        dayStateMasks(list.entries(), dateOf(firstShown), list.environment().localNow());
    count = std::clamp(count, 0, 12);
    for (int i = 0; i < count; ++i) {
        state.dayStates[i] = i < kDayStateMonths ? masks[static_cast<size_t>(i)] : 0;
    }
    return state.dayStates;
}

bool onInit(HWND dialog, CalendarState& state) {
    const HWND calendar = GetDlgItem(dialog, IDC_CALENDAR_MONTHS);
    layOut(dialog);
    SYSTEMTIME shown = {};
    shown.wYear = state.record.year;
    shown.wMonth = state.record.month;
    shown.wDay = state.record.day;
    // A date the calendar cannot show (31 February, a year out of its range) leaves its own
    // selection.
    MonthCal_SetCurSel(calendar, &shown);
    // The calendar asked for its first day states while it was created, before the dialog
    // could answer; they are handed to it here for the months it shows now.
    SYSTEMTIME range[2] = {};
    const int months = MonthCal_GetMonthRange(calendar, GMR_DAYSTATE, range);
    if (months > 0) {
        MonthCal_SetDayState(calendar, std::min(months, 12),
                             fillDayStates(state, range[0], months));
    }
    CheckDlgButton(dialog, IDC_CALENDAR_YEAR_UNKNOWN,
                   state.record.yearUnknown ? BST_CHECKED : BST_UNCHECKED);
    return true;
}

bool onCommand(HWND dialog, CalendarState& state, int id, int) {
    if (id != IDOK) {
        return false; // Cancel ends the dialog and leaves the record as it was
    }
    SYSTEMTIME chosen = {};
    if (MonthCal_GetCurSel(GetDlgItem(dialog, IDC_CALENDAR_MONTHS), &chosen)) {
        state.record.day = chosen.wDay;
        state.record.month = chosen.wMonth;
        state.record.year = chosen.wYear;
    }
    state.record.yearUnknown = IsDlgButtonChecked(dialog, IDC_CALENDAR_YEAR_UNKNOWN) == BST_CHECKED;
    EndDialog(dialog, IDOK);
    return true;
}

// The calendar asks for the bold days whenever it shows other months.
bool onNotify(HWND, CalendarState& state, NMHDR& header, LRESULT& result) {
    if (header.idFrom != IDC_CALENDAR_MONTHS || header.code != MCN_GETDAYSTATE) {
        return false;
    }
    auto& request = reinterpret_cast<NMDAYSTATE&>(header);
    request.prgDayState = fillDayStates(state, request.stStart, request.cDayState);
    result = 0;
    return true;
}

} // namespace

bool runCalendar(const UiContext& context, HWND owner, Entry& record) {
    static const DialogHandlers<CalendarState> handlers = [] {
        DialogHandlers<CalendarState> h;
        h.onInit = onInit;
        h.onCommand = onCommand;
        h.onNotify = onNotify;
        return h;
    }();
    CalendarState state{context, record};
    return runModalDialog(context.instance, owner, IDD_CALENDAR, state, handlers) == IDOK;
}

// The options sheet's Mail page: the recipients of the reminder mail, chosen in the mail
// system's address book through Simple MAPI, and the days ahead that the mail goes out.
#include "ui/dialogs/options_sheet_win.h"

#include "mail/mapi.h"
#include "settings/settings.h"
#include "ui/dialogs/mail_failure_win.h"
#include "ui/dialogs/number_field_win.h"
#include "ui/resources/resource.h"
#include "ui/toolkit/dialog_controls_win.h"

namespace {

uintptr_t parentOf(HWND page) {
    return reinterpret_cast<uintptr_t>(page);
}

// One line per working recipient, its name and its copy or blind-copy mark.
void fillRecipients(HWND page, const RecipientList& list, int selected) {
    const HWND box = GetDlgItem(page, IDC_OPTIONS_MAIL_RECIPIENTS);
    SendMessageA(box, LB_RESETCONTENT, 0, 0);
    for (const MailRecipient& recipient : list.items) {
        SendMessageA(box, LB_ADDSTRING, 0,
                     reinterpret_cast<LPARAM>(recipientText(recipient).c_str()));
    }
    if (selected >= static_cast<int>(list.count())) {
        selected = static_cast<int>(list.count()) - 1;
    }
    SendMessageA(box, LB_SETCURSEL, static_cast<WPARAM>(selected), 0);
}

int selectedRecipient(HWND page) {
    const LRESULT row = SendDlgItemMessageA(page, IDC_OPTIONS_MAIL_RECIPIENTS, LB_GETCURSEL, 0, 0);
    return row == LB_ERR ? -1 : static_cast<int>(row);
}

void removeSelected(HWND page, OptionsSheetState& state) {
    const int row = selectedRecipient(page);
    if (row < 0) {
        return;
    }
    removeRecipient(state.values.automail, static_cast<uint32_t>(row));
    fillRecipients(page, state.values.automail, row);
}

// The address book on the working list; without a mail system a box owned by the sheet says
// why it does not open.
void openAddressBook(HWND page, OptionsSheetState& state) {
    const MailReadiness ready = mapiReady(parentOf(page));
    if (ready != MailReadiness::Ready) {
        showMailFailure(state.context, GetParent(page), ready, IDS_ADDRESS_BOOK_NOT_OPENED);
        return;
    }
    if (mapiAddressBook(parentOf(page), state.values.automail)) {
        fillRecipients(page, state.values.automail, -1);
    }
}

bool onInit(HWND page, OptionsSheetState& state) {
    fillRecipients(page, state.values.automail, -1);
    limitEditText(page, IDC_OPTIONS_MAIL_DAYS, 3);
    setUpDownRange(page, IDC_OPTIONS_MAIL_SPIN, 0, kMaxSettingDays);
    setUpDownPosition(page, IDC_OPTIONS_MAIL_SPIN, state.values.automailSendDaysBefore);
    // Shared: the system keeps the image, the button only shows it.
    const HANDLE cross = LoadImageA(state.context.instance, MAKEINTRESOURCEA(IDB_OPTIONS_REMOVE),
                                    IMAGE_BITMAP, 0, 0, LR_SHARED | LR_LOADMAP3DCOLORS);
    SendDlgItemMessageA(page, IDC_OPTIONS_MAIL_REMOVE, BM_SETIMAGE, IMAGE_BITMAP,
                        reinterpret_cast<LPARAM>(cross));
    return true;
}

bool onCommand(HWND page, OptionsSheetState& state, int id, int code) {
    switch (id) {
    case IDC_OPTIONS_MAIL_DAYS:
        if (code == EN_CHANGE) {
            state.numberWarning.hide();
        }
        return code == EN_CHANGE;
    case IDC_OPTIONS_MAIL_ADDRESS_BOOK:
        if (code == BN_CLICKED) {
            openAddressBook(page, state);
        }
        return code == BN_CLICKED;
    case IDC_OPTIONS_MAIL_REMOVE:
        if (code == BN_CLICKED) {
            removeSelected(page, state);
        }
        return code == BN_CLICKED;
    case IDC_OPTIONS_MAIL_RECIPIENTS:
        if (code == LBN_DBLCLK && selectedRecipient(page) >= 0) {
            mapiShowDetails(parentOf(page), state.values.automail,
                            static_cast<uint32_t>(selectedRecipient(page)));
            return true;
        }
        return false;
    default:
        return false;
    }
}

// The recipient list's keys come here first: Delete removes the selected recipient.
bool onMessage(HWND page, OptionsSheetState& state, UINT message, WPARAM wParam, LPARAM lParam,
               INT_PTR& result) {
    if (message != WM_VKEYTOITEM ||
        reinterpret_cast<HWND>(lParam) != GetDlgItem(page, IDC_OPTIONS_MAIL_RECIPIENTS)) {
        return false;
    }
    if (LOWORD(wParam) == VK_DELETE) {
        removeSelected(page, state);
        result = -2; // handled
    } else {
        result = -1; // the list box's own handling
    }
    return true;
}

bool onApply(HWND page, OptionsSheetState& state) {
    int days = 0;
    if (!takeNumberField(page, IDC_OPTIONS_MAIL_SPIN, IDC_OPTIONS_MAIL_DAYS,
                         state.values.automailSendDaysBefore, state.numberWarning, days)) {
        return false;
    }
    state.numberWarning.hide();
    state.values.automailSendDaysBefore = days;
    return true;
}

bool onNotify(HWND page, OptionsSheetState& state, NMHDR& header, LRESULT& result) {
    return hideNumberBalloonOnNotify(page, header, state.numberWarning, result);
}

} // namespace

const DialogHandlers<OptionsSheetState> kOptionsMailPage = [] {
    DialogHandlers<OptionsSheetState> h;
    h.onInit = onInit;
    h.onCommand = onCommand;
    h.onMessage = onMessage;
    h.onNotify = onNotify;
    h.onApply = onApply;
    return h;
}();

// The inquiry form: six questions of three radio buttons and a comment, mailed on Send to
// the feedback address through the reminder mail's send thread; the version text is drawn
// into the caption bar.
#include "ui/dialogs/dialogs_win.h"

#include <string>

#include "base/gdi_win.h"
#include "engine/platform_texts_win.h"
#include "mail/automail.h"
#include "settings/settings.h"
#include "ui/dialogs/inquiry_body.h"
#include "ui/dialogs/mail_failure_win.h"
#include "ui/resources/resource.h"
#include "ui/toolkit/dialog_animation_win.h"
#include "ui/toolkit/dialog_toolkit_win.h"

namespace {

// The first of each question's three radio buttons, in the form's order.
constexpr int kFirstButtons[kInquiryQuestionCount] = {
    IDC_INQUIRY_FORM_ONCE,   IDC_INQUIRY_FORM_ANCHOR, IDC_INQUIRY_FORM_AUTOMAIL,
    IDC_INQUIRY_FORM_IMPORT, IDC_INQUIRY_FORM_LOOK,   IDC_INQUIRY_FORM_USAGE,
};

struct InquiryFormState {
    const UiContext& context;
    std::string version;
    ParkedDialog parked;
    bool closing = false;
};

InquiryAnswers readAnswers(HWND dialog) {
    InquiryAnswers answers{};
    for (size_t q = 0; q < kInquiryQuestionCount; ++q) {
        const int first = kFirstButtons[q];
        answers[q] = IsDlgButtonChecked(dialog, first) == BST_CHECKED       ? InquiryAnswer::First
                     : IsDlgButtonChecked(dialog, first + 1) == BST_CHECKED ? InquiryAnswer::Second
                     : IsDlgButtonChecked(dialog, first + 2) == BST_CHECKED ? InquiryAnswer::Third
                                                                            : InquiryAnswer::None;
    }
    return answers;
}

std::string commentText(HWND dialog) {
    HWND edit = GetDlgItem(dialog, IDC_INQUIRY_FORM_COMMENT);
    const int length = GetWindowTextLengthA(edit);
    if (length <= 0) {
        return std::string();
    }
    std::string text(static_cast<size_t>(length) + 1, '\0');
    const int copied = GetWindowTextA(edit, text.data(), length + 1);
    text.resize(copied > 0 ? static_cast<size_t>(copied) : 0);
    return text;
}

// The version text at the right end of the caption bar: a dark grey shadow, then light cyan
// one pixel up and left, in the caption font made italic.
void drawCaptionText(HWND dialog, HDC dc, const std::string& text) {
    NONCLIENTMETRICSA metrics{};
    metrics.cbSize = sizeof metrics;
    if (!SystemParametersInfoA(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0)) {
        return;
    }
    metrics.lfCaptionFont.lfItalic = TRUE;
    OwnedFont font(CreateFontIndirectA(&metrics.lfCaptionFont));
    RECT window{};
    GetWindowRect(dialog, &window);
    const int right = (window.right - window.left) - (GetSystemMetrics(SM_CXDLGFRAME) + 5);
    const int top = GetSystemMetrics(SM_CYDLGFRAME) + 2;
    RECT place{0, top, right, top + GetSystemMetrics(SM_CYCAPTION)};
    ScopedSelect selected(dc, font.get());
    const int oldMode = SetBkMode(dc, TRANSPARENT);
    const COLORREF oldColour = SetTextColor(dc, RGB(0x32, 0x32, 0x32));
    const UINT format = DT_RIGHT | DT_TOP | DT_SINGLELINE | DT_NOPREFIX;
    DrawTextA(dc, text.c_str(), -1, &place, format);
    OffsetRect(&place, -1, -1);
    SetTextColor(dc, RGB(0x19, 0xFF, 0xFF));
    DrawTextA(dc, text.c_str(), -1, &place, format);
    SetTextColor(dc, oldColour);
    SetBkMode(dc, oldMode);
}

void drawCaptionText(HWND dialog, const InquiryFormState& state) {
    HDC dc = GetWindowDC(dialog);
    if (dc != nullptr) {
        drawCaptionText(dialog, dc, state.version);
        ReleaseDC(dialog, dc);
    }
}

// The explanatory text names the feedback address in place of its "%1".
void fillAddress(HWND dialog, const std::string& address) {
    char text[512] = {};
    GetDlgItemTextA(dialog, IDC_INQUIRY_FORM_EXPLANATION, text, sizeof text);
    std::string filled = text;
    const size_t at = filled.find("%1");
    if (at != std::string::npos) {
        filled.replace(at, 2, address);
    }
    SetDlgItemTextA(dialog, IDC_INQUIRY_FORM_EXPLANATION, filled.c_str());
}

bool onInit(HWND dialog, InquiryFormState& state) {
    fillAddress(dialog, state.context.settings.feedbackAddress);
    playShowAnimation(dialog);
    SetFocus(GetDlgItem(dialog, IDCANCEL));
    return false;
}

void closeAnimated(HWND dialog, InquiryFormState& state, INT_PTR result) {
    state.closing = true;
    playHideAnimation(dialog);
    EndDialog(dialog, result);
}

void send(HWND dialog, InquiryFormState& state) {
    const std::string body =
        composeInquiryBody(readAnswers(dialog), commentText(dialog), state.version);
    sendReminderMail(kInquirySubject, body,
                     inquiryRecipients(state.context.settings.feedbackAddress));
}

bool onCommand(HWND dialog, InquiryFormState& state, int id, int) {
    switch (id) {
    case IDOK: { // "Send"
        // Without a mail system the form stays open with what the user wrote, and says why.
        const MailReadiness ready = mapiReady(reinterpret_cast<uintptr_t>(dialog));
        if (ready != MailReadiness::Ready) {
            showMailFailure(state.context, dialog, ready, IDS_INQUIRY_NOT_SENT);
            return true;
        }
        send(dialog, state);
        closeAnimated(dialog, state, kInquirySent);
        return true;
    }
    case IDCANCEL: // "Close", and Esc
        closeAnimated(dialog, state, kInquiryClosed);
        return true;
    }
    return false;
}

// Messages after whose default handling the caption text is drawn again.
bool onMessage(HWND dialog, InquiryFormState& state, UINT message, WPARAM wParam, LPARAM lParam,
               INT_PTR& result) {
    switch (message) {
    case WM_NCPAINT:
    case WM_NCACTIVATE:
    case WM_PAINT: {
        const LRESULT handled = DefWindowProcA(dialog, message, wParam, lParam);
        drawCaptionText(dialog, state);
        SetWindowLongPtrA(dialog, DWLP_MSGRESULT, handled);
        result = TRUE;
        return true;
    }
    case WM_PRINT: {
        const LRESULT handled = DefWindowProcA(dialog, message, wParam, lParam);
        if ((lParam & PRF_NONCLIENT) != 0) {
            drawCaptionText(dialog, reinterpret_cast<HDC>(wParam), state.version);
        }
        SetWindowLongPtrA(dialog, DWLP_MSGRESULT, handled);
        result = TRUE;
        return true;
    }
    case WM_ACTIVATE:
        parkOnActivation(dialog, state.parked, wParam, state.closing);
        drawCaptionText(dialog, state);
        return false;
    }
    return false;
}

const DialogHandlers<InquiryFormState> kHandlers = {onInit, onCommand, nullptr, nullptr, onMessage};

} // namespace

int runInquiryForm(const UiContext& context, HWND owner) {
    InquiryFormState state{context, versionText(), ParkedDialog{}, false};
    const INT_PTR result =
        runModalDialog(context.instance, owner, IDD_INQUIRY_FORM, state, kHandlers);
    return result == kInquirySent ? kInquirySent : kInquiryClosed;
}

// The about box: the version text in its frame, the zlib version actually linked, the
// maker's web address as a link, and the button that leads on to the inquiry form.
#include "ui/dialogs/dialogs_win.h"

#include <zlib.h>

#include <string>

#include "engine/platform_texts_win.h"
#include "ui/resources/resource.h"
#include "ui/toolkit/dialog_animation_win.h"
#include "ui/toolkit/dialog_toolkit_win.h"
#include "ui/toolkit/link_control_win.h"

namespace {

struct AboutBoxState {
    ParkedDialog parked;
    bool closing = false;
};

// The control's template text with its "%1" replaced by value.
void fillPlaceholder(HWND dialog, int id, const std::string& value) {
    char text[512] = {};
    GetDlgItemTextA(dialog, id, text, sizeof text);
    std::string filled = text;
    const size_t at = filled.find("%1");
    if (at != std::string::npos) {
        filled.replace(at, 2, value);
    }
    SetDlgItemTextA(dialog, id, filled.c_str());
}

bool onInit(HWND dialog, AboutBoxState&) {
    SetDlgItemTextA(dialog, IDC_ABOUT_BOX_VERSION, versionText().c_str());
    fillPlaceholder(dialog, IDC_ABOUT_BOX_ZLIB, zlibVersion());
    makeLinkControl(dialog, IDC_ABOUT_BOX_LINK);
    playShowAnimation(dialog);
    SetFocus(GetDlgItem(dialog, IDOK));
    return false;
}

void closeAnimated(HWND dialog, AboutBoxState& state, INT_PTR result) {
    state.closing = true;
    playHideAnimation(dialog);
    EndDialog(dialog, result);
}

bool onCommand(HWND dialog, AboutBoxState& state, int id, int) {
    switch (id) {
    case IDOK:
        closeAnimated(dialog, state, kAboutBoxClosed);
        return true;
    case IDC_ABOUT_BOX_INQUIRY:
        closeAnimated(dialog, state, kAboutBoxInquiry);
        return true;
    case IDCANCEL: // Esc does nothing: the box has only its two buttons to leave it
        return true;
    }
    return false;
}

bool onMessage(HWND dialog, AboutBoxState& state, UINT message, WPARAM wParam, LPARAM lParam,
               INT_PTR& result) {
    switch (message) {
    case WM_CTLCOLORSTATIC:
        result = forwardStaticColour(dialog, wParam, lParam);
        return true;
    case WM_ACTIVATE:
        parkOnActivation(dialog, state.parked, wParam, state.closing);
        return false;
    }
    return false;
}

const DialogHandlers<AboutBoxState> kHandlers = {onInit, onCommand, nullptr, nullptr, onMessage};

} // namespace

int runAboutBox(const UiContext& context, HWND owner) {
    AboutBoxState state;
    const INT_PTR result = runModalDialog(context.instance, owner, IDD_ABOUT_BOX, state, kHandlers);
    return result == kAboutBoxInquiry ? kAboutBoxInquiry : kAboutBoxClosed;
}

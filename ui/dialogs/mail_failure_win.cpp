// The box that tells why a mail or the address book could not be used.
#include "ui/dialogs/mail_failure_win.h"

#include <string>

#include "ui/resources/resource.h"
#include "ui/toolkit/dialog_controls_win.h"

void showMailFailure(const UiContext& context, HWND owner, MailReadiness readiness,
                     UINT consequence) {
    if (readiness == MailReadiness::Ready) {
        return;
    }
    const UINT reason =
        readiness == MailReadiness::NoMailSystem ? IDS_MAIL_NO_SYSTEM : IDS_MAIL_NO_LOGON;
    const std::string text =
        loadString(context.instance, reason) + "\n\n" + loadString(context.instance, consequence);
    MessageBoxA(owner, text.c_str(), loadString(context.instance, IDS_MAIL_CAPTION).c_str(),
                MB_OK | MB_ICONWARNING);
}

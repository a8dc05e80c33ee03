// What a dialog says when the mail system cannot do what the user asked of it.
#pragma once

#include <windows.h>

#include "mail/mapi.h"
#include "ui/ui_context_win.h"

// A warning box owned by `owner` (the innermost open dialog): why the mail system is not ready,
// then the string `consequence` (what did not happen). Nothing for MailReadiness::Ready.
void showMailFailure(const UiContext& context, HWND owner, MailReadiness readiness,
                     UINT consequence);

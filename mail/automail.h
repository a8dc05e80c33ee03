// Handing one reminder mail to a worker thread that sends it through Simple MAPI.
#pragma once

#include <string>

#include "mail/mapi.h"

// Builds the mail from copies of subject, body and recipients and starts a thread that
// owns and frees them: it binds Simple MAPI, logs on without a parent window when the
// process has no session, and sends without a dialog. Returns at once; the outcome is not
// reported and nobody waits for the thread. Only the sendable recipients (isSendableRecipient)
// get the mail; nothing is sent when there is none.
// Implemented by the platform layer (mail/automail_win.cpp).
void sendReminderMail(const std::string& subject, const std::string& body,
                      const RecipientList& recipients);

// Platform-side helpers of the Simple MAPI binding, for the mail files of the platform layer.
#pragma once

#include <windows.h>

#include <mapi.h>

#include <vector>

#include "mail/mapi.h"

// MapiRecipDesc records that point into the list's own strings and identifiers; valid while
// the list is unchanged.
std::vector<MapiRecipDesc> mapiRecords(RecipientList& list);

// A deep copy of records Simple MAPI returned (a null name becomes empty).
RecipientList recipientsFromMapi(const MapiRecipDesc* records, ULONG count);

// The send of a mail thread, under the binding's lock: binds, logs on without a parent
// window when there is no session, and sends without a dialog. Returns the result of
// MAPISendMail, or MAPI_E_FAILURE / MAPI_E_LOGON_FAILURE when it could not be called.
ULONG mapiSendWithoutDialog(MapiMessage& message);

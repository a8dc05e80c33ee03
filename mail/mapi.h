// Mail recipient lists and the process-wide Simple MAPI binding and session.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Recipient classes of Simple MAPI (ulRecipClass).
constexpr uint32_t kMapiTo = 1;
constexpr uint32_t kMapiCc = 2;
constexpr uint32_t kMapiBcc = 3;

// One recipient: the fields of Simple MAPI's MapiRecipDesc, owned by value. The platform
// layer passes records to Simple MAPI as MapiRecipDesc views of these fields.
struct MailRecipient {
    uint32_t reserved = 0;         // ulReserved
    uint32_t recipClass = kMapiTo; // ulRecipClass
    std::string name;              // lpszName, never null
    std::string address;           // lpszAddress, meaningful only when hasAddress
    bool hasAddress = true;        // false: lpszAddress is null
    std::vector<uint8_t> entryId;  // lpEntryID with ulEIDSize bytes, opaque
};

// An owned list of recipients (the automail recipients of the settings, the working copy of
// the Mail options page, the copy each mail takes). Copying a list copies every record.
struct RecipientList {
    std::vector<MailRecipient> items;

    uint32_t count() const { return static_cast<uint32_t>(items.size()); }
    bool empty() const { return items.empty(); }
};

// A deep copy; an empty list stays empty.
RecipientList copyRecipients(const RecipientList& list);

// Releases every record; the list is empty afterwards.
void freeRecipients(RecipientList& list);

// Removes the record at index, keeping the order of the others. An index outside the list
// changes nothing.
void removeRecipient(RecipientList& list, uint32_t index);

// Whether a mail can go to the recipient: its class is MAPI_TO, MAPI_CC or MAPI_BCC, and it
// has an address or an entry identifier that names one.
bool isSendableRecipient(const MailRecipient& recipient);
// The sendable recipients of a list, in its order.
RecipientList sendableRecipients(const RecipientList& list);
bool hasSendableRecipient(const RecipientList& list);

// The name, followed by " (copy)" for MAPI_CC or " (blind copy)" for MAPI_BCC.
std::string recipientText(const MailRecipient& recipient);

// The binding below is implemented by the platform layer (mail/mapi_win.cpp). Window
// handles and sessions are the ULONG_PTR values Simple MAPI takes; 0 means none. One lock
// serialises every call into Simple MAPI, so the user-interface thread and the mail threads
// may call these at any time.

// Loads "mapi32.dll" and looks up its twelve entry points; true once all are bound. A
// failure leaves the library loaded and is retried from the start at the next call.
bool loadMapi();

// The process's session, logging on (with the logon dialog, parented by parentWindow) when
// there is none. 0 when Simple MAPI is missing or the logon fails or is cancelled.
uintptr_t mapiLogon(uintptr_t parentWindow);

// Whether a mail can go now: the library is bound and the process has a session, logged on
// (with the logon dialog, parented by parentWindow) when there was none.
enum class MailReadiness {
    Ready,
    NoMailSystem, // "mapi32.dll" is missing or lacks an entry point
    NoLogon,      // the logon failed or was cancelled
};
MailReadiness mapiReady(uintptr_t parentWindow);

// Ends the session if there is one; there is none afterwards. Waits at most about two
// seconds for a send in progress; after that the session is left to end with the process.
void mapiLogoff();

// Opens the address book (To, Cc and Bcc fields) on the working list after logging on with
// page as the logon dialog's parent. On success the working list is replaced by the
// recipients chosen and true is returned; otherwise the list stays as it was.
bool mapiAddressBook(uintptr_t page, RecipientList& working);

// Shows the address book's details of one record after logging on with page as parent.
// An index outside the list does nothing; the outcome is not reported.
void mapiShowDetails(uintptr_t page, const RecipientList& list, uint32_t index);

// The run-time binding of Simple MAPI ("mapi32.dll"), the one session of the process and the
// address-book calls, all serialised by one lock.
#include "mail/mapi_win.h"

#include <cstddef>

#include "base/handles_win.h"

namespace {

// Looked up in this order; every one must exist, also those the program never calls.
enum EntryPoint {
    kLogon,
    kLogoff,
    kSendMail,
    kAddress,
    kFreeBuffer,
    kSendDocuments,
    kFindNext,
    kReadMail,
    kSaveMail,
    kDeleteMail,
    kDetails,
    kResolveName,
    kEntryPointCount
};

constexpr const char* kEntryPointNames[kEntryPointCount] = {
    "MAPILogon",      "MAPILogoff",        "MAPISendMail", "MAPIAddress",
    "MAPIFreeBuffer", "MAPISendDocuments", "MAPIFindNext", "MAPIReadMail",
    "MAPISaveMail",   "MAPIDeleteMail",    "MAPIDetails",  "MAPIResolveName",
};

// Process-wide state; every member is used only while the lock is held.
struct MapiState {
    CRITICAL_SECTION lock;
    HMODULE library = nullptr;
    bool bound = false;
    FARPROC entryPoints[kEntryPointCount] = {};
    LHANDLE session = 0;

    MapiState() { InitializeCriticalSection(&lock); }
    // Never destroyed: mail threads may still run while the process ends.
};

MapiState& state() {
    static MapiState* s = new MapiState;
    return *s;
}

template <class Function> Function entryPoint(EntryPoint which) {
    // Through the generic function type, which converts to any other without a warning.
    return reinterpret_cast<Function>(reinterpret_cast<void (*)()>(state().entryPoints[which]));
}

bool loadLocked() {
    MapiState& s = state();
    if (s.bound) {
        return true;
    }
    if (s.library == nullptr) {
        s.library = LoadLibraryA("mapi32.dll");
        if (s.library == nullptr) {
            return false;
        }
    }
    for (int i = 0; i < kEntryPointCount; ++i) {
        s.entryPoints[i] = GetProcAddress(s.library, kEntryPointNames[i]);
        if (s.entryPoints[i] == nullptr) {
            return false;
        }
    }
    s.bound = true;
    return true;
}

LHANDLE logonLocked(ULONG_PTR parentWindow) {
    MapiState& s = state();
    if (!loadLocked()) {
        return 0;
    }
    if (s.session != 0) {
        return s.session;
    }
    LHANDLE session = 0;
    const ULONG result =
        entryPoint<LPMAPILOGON>(kLogon)(parentWindow, nullptr, nullptr, MAPI_LOGON_UI, 0, &session);
    s.session = result == SUCCESS_SUCCESS ? session : 0;
    return s.session;
}

} // namespace

std::vector<MapiRecipDesc> mapiRecords(RecipientList& list) {
    std::vector<MapiRecipDesc> records(list.items.size());
    for (size_t i = 0; i < list.items.size(); ++i) {
        MailRecipient& r = list.items[i];
        MapiRecipDesc& d = records[i];
        d.ulReserved = r.reserved;
        d.ulRecipClass = r.recipClass;
        d.lpszName = r.name.data();
        d.lpszAddress = r.hasAddress ? r.address.data() : nullptr;
        d.ulEIDSize = static_cast<ULONG>(r.entryId.size());
        d.lpEntryID = r.entryId.empty() ? nullptr : r.entryId.data();
    }
    return records;
}

RecipientList recipientsFromMapi(const MapiRecipDesc* records, ULONG count) {
    RecipientList list;
    if (records == nullptr) {
        return list;
    }
    list.items.resize(count);
    for (ULONG i = 0; i < count; ++i) {
        const MapiRecipDesc& d = records[i];
        MailRecipient& r = list.items[i];
        r.reserved = d.ulReserved;
        r.recipClass = d.ulRecipClass;
        r.name = d.lpszName != nullptr ? d.lpszName : "";
        r.hasAddress = d.lpszAddress != nullptr;
        r.address = r.hasAddress ? d.lpszAddress : "";
        if (d.lpEntryID != nullptr && d.ulEIDSize > 0) {
            const uint8_t* id = static_cast<const uint8_t*>(d.lpEntryID);
            r.entryId.assign(id, id + d.ulEIDSize);
        }
    }
    return list;
}

bool loadMapi() {
    SectionLock hold(state().lock);
    return loadLocked();
}

uintptr_t mapiLogon(uintptr_t parentWindow) {
    SectionLock hold(state().lock);
    return logonLocked(parentWindow);
}

MailReadiness mapiReady(uintptr_t parentWindow) {
    SectionLock hold(state().lock);
    if (!loadLocked()) {
        return MailReadiness::NoMailSystem;
    }
    return logonLocked(parentWindow) != 0 ? MailReadiness::Ready : MailReadiness::NoLogon;
}

void mapiLogoff() {
    // At exit a mail thread may be in the middle of a send: wait for it only a short while,
    // then leave the session to end with the process.
    constexpr DWORD kWaitMs = 2000;
    const DWORD start = GetTickCount();
    MapiState& s = state();
    SectionLock hold = SectionLock::tryEnter(s.lock);
    while (!hold.owns()) {
        if (GetTickCount() - start >= kWaitMs) {
            return;
        }
        Sleep(10);
        hold = SectionLock::tryEnter(s.lock);
    }
    if (s.session != 0) {
        entryPoint<LPMAPILOGOFF>(kLogoff)(s.session, 0, 0, 0);
        s.session = 0;
    }
}

ULONG mapiSendWithoutDialog(MapiMessage& message) {
    SectionLock hold(state().lock);
    if (!loadLocked()) {
        return MAPI_E_FAILURE;
    }
    const LHANDLE session = logonLocked(0);
    if (session == 0) {
        return MAPI_E_LOGON_FAILURE;
    }
    return entryPoint<LPMAPISENDMAIL>(kSendMail)(session, 0, &message, 0, 0);
}

bool mapiAddressBook(uintptr_t page, RecipientList& working) {
    SectionLock hold(state().lock);
    const LHANDLE session = logonLocked(page);
    if (session == 0) {
        return false;
    }
    std::vector<MapiRecipDesc> initial = mapiRecords(working);
    ULONG chosenCount = 0;
    lpMapiRecipDesc chosen = nullptr;
    const ULONG result = entryPoint<LPMAPIADDRESS>(kAddress)(
        session, 0, nullptr, 3, nullptr, static_cast<ULONG>(initial.size()),
        initial.empty() ? nullptr : initial.data(), MAPI_LOGON_UI, 0, &chosenCount, &chosen);
    const bool ok = result == SUCCESS_SUCCESS;
    if (ok) {
        working = recipientsFromMapi(chosen, chosenCount);
    }
    entryPoint<LPMAPIFREEBUFFER>(kFreeBuffer)(chosen);
    return ok;
}

void mapiShowDetails(uintptr_t page, const RecipientList& list, uint32_t index) {
    if (index >= list.count()) {
        return;
    }
    SectionLock hold(state().lock);
    const LHANDLE session = logonLocked(page);
    if (session == 0) {
        return;
    }
    RecipientList one;
    one.items.push_back(list.items[index]);
    std::vector<MapiRecipDesc> record = mapiRecords(one);
    entryPoint<LPMAPIDETAILS>(kDetails)(session, 0, record.data(), MAPI_LOGON_UI, 0);
}

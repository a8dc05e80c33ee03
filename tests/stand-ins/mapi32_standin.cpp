// A stand-in Simple MAPI library for tests: records every call into the file named by
// TALLYMOON_MAPI_LOG, one tab-separated line per call (see README.md beside this file).
#include <windows.h>

#include <mapi.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

struct StandIn {
    CRITICAL_SECTION lock;
    std::vector<LHANDLE> sessions; // live sessions
    LHANDLE nextSession = 1;
    std::vector<void*> buffers; // blocks handed out and not yet freed
    LONG activeCalls = 0;

    StandIn() { InitializeCriticalSection(&lock); }
};

StandIn& standIn() {
    static StandIn s;
    return s;
}

class Locked {
  public:
    Locked() { EnterCriticalSection(&standIn().lock); }
    ~Locked() { LeaveCriticalSection(&standIn().lock); }
};

// Counts calls in progress, to show whether the caller lets two of them overlap.
class CallScope {
  public:
    CallScope() : others_(InterlockedIncrement(&standIn().activeCalls) - 1) {}
    ~CallScope() { InterlockedDecrement(&standIn().activeCalls); }
    LONG others() const { return others_; }

  private:
    LONG others_;
};

// The variable's value; false when it is not set (an empty value is set).
bool environment(const char* name, std::string& value) {
    char buffer[4096];
    SetLastError(0);
    const DWORD length = GetEnvironmentVariableA(name, buffer, sizeof buffer);
    if (length == 0 && GetLastError() == ERROR_ENVVAR_NOT_FOUND) {
        return false;
    }
    if (length >= sizeof buffer) {
        return false;
    }
    value.assign(buffer, length);
    return true;
}

// Texts are escaped so that every record stays on one line; \N stands for a null pointer.
std::string escaped(const char* text) {
    if (text == nullptr) {
        return "\\N";
    }
    std::string out;
    for (const char* p = text; *p != '\0'; ++p) {
        switch (*p) {
        case '\\':
            out += "\\\\";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        case '\t':
            out += "\\t";
            break;
        default:
            out += *p;
        }
    }
    return out;
}

std::string hex(const void* data, ULONG size) {
    static const char digits[] = "0123456789abcdef";
    std::string out;
    const unsigned char* bytes = static_cast<const unsigned char*>(data);
    for (ULONG i = 0; bytes != nullptr && i < size; ++i) {
        out += digits[bytes[i] >> 4];
        out += digits[bytes[i] & 15];
    }
    return out;
}

std::string number(unsigned long long value) {
    return std::to_string(value);
}

std::string field(const char* name, const std::string& value) {
    return std::string("\t") + name + "=" + value;
}

std::string recipientLine(const char* kind, const MapiRecipDesc& r) {
    return kind + field("class", number(r.ulRecipClass)) + field("name", escaped(r.lpszName)) +
           field("address", escaped(r.lpszAddress)) + field("eid", hex(r.lpEntryID, r.ulEIDSize)) +
           field("reserved", number(r.ulReserved)) + "\n";
}

void record(const std::string& lines) {
    std::string path;
    if (!environment("TALLYMOON_MAPI_LOG", path) || path.empty()) {
        return;
    }
    Locked hold;
    if (FILE* f = std::fopen(path.c_str(), "ab")) {
        std::fwrite(lines.data(), 1, lines.size(), f);
        std::fclose(f);
    }
}

bool liveSession(LHANDLE session) {
    Locked hold;
    for (LHANDLE s : standIn().sessions) {
        if (s == session) {
            return true;
        }
    }
    return false;
}

void pauseIfAsked(const char* variable) {
    std::string value;
    if (environment(variable, value)) {
        Sleep(static_cast<DWORD>(std::strtoul(value.c_str(), nullptr, 10)));
    }
}

// Parses "class|name|address|eidhex;..." into records.
struct Chosen {
    ULONG recipClass = MAPI_TO;
    std::string name, address, entryId;
};

std::vector<Chosen> parseChosen(const std::string& text) {
    std::vector<Chosen> out;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find(';', start);
        if (end == std::string::npos) {
            end = text.size();
        }
        const std::string item = text.substr(start, end - start);
        start = end + 1;
        if (item.empty()) {
            continue;
        }
        std::vector<std::string> parts;
        size_t from = 0;
        for (;;) {
            const size_t bar = item.find('|', from);
            parts.push_back(
                item.substr(from, bar == std::string::npos ? std::string::npos : bar - from));
            if (bar == std::string::npos) {
                break;
            }
            from = bar + 1;
        }
        Chosen c;
        c.recipClass = std::strtoul(parts[0].c_str(), nullptr, 10);
        if (parts.size() > 1)
            c.name = parts[1];
        if (parts.size() > 2)
            c.address = parts[2];
        for (size_t i = 0; parts.size() > 3 && i + 1 < parts[3].size(); i += 2) {
            c.entryId +=
                static_cast<char>(std::strtoul(parts[3].substr(i, 2).c_str(), nullptr, 16));
        }
        out.push_back(c);
    }
    return out;
}

// One block holding the records and their texts, as Simple MAPI hands them out.
MapiRecipDesc* allocateChosen(const std::vector<Chosen>& chosen) {
    size_t size = sizeof(MapiRecipDesc) * (chosen.empty() ? 1 : chosen.size());
    for (const Chosen& c : chosen) {
        size += c.name.size() + 1 + c.address.size() + 1 + c.entryId.size();
    }
    char* block = static_cast<char*>(HeapAlloc(GetProcessHeap(), HEAP_ZERO_MEMORY, size));
    if (block == nullptr) {
        return nullptr;
    }
    MapiRecipDesc* records = reinterpret_cast<MapiRecipDesc*>(block);
    char* text = block + sizeof(MapiRecipDesc) * (chosen.empty() ? 1 : chosen.size());
    for (size_t i = 0; i < chosen.size(); ++i) {
        const Chosen& c = chosen[i];
        MapiRecipDesc& r = records[i];
        r.ulRecipClass = c.recipClass;
        r.lpszName = text;
        std::memcpy(text, c.name.c_str(), c.name.size() + 1);
        text += c.name.size() + 1;
        r.lpszAddress = text;
        std::memcpy(text, c.address.c_str(), c.address.size() + 1);
        text += c.address.size() + 1;
        r.ulEIDSize = static_cast<ULONG>(c.entryId.size());
        r.lpEntryID = c.entryId.empty() ? nullptr : text;
        std::memcpy(text, c.entryId.data(), c.entryId.size());
        text += c.entryId.size();
    }
    Locked hold;
    standIn().buffers.push_back(block);
    return records;
}

ULONG notSupported(const char* name, LHANDLE session) {
    CallScope call;
    record(name + field("session", number(session)) + field("overlap", number(call.others())) +
           "\n");
    return MAPI_E_NOT_SUPPORTED;
}

} // namespace

extern "C" {

ULONG WINAPI MAPILogon(ULONG_PTR ulUIParam, LPSTR lpszProfileName, LPSTR lpszPassword,
                       FLAGS flFlags, ULONG, LPLHANDLE lplhSession) {
    CallScope call;
    std::string mode;
    environment("TALLYMOON_MAPI_LOGON", mode);
    ULONG result = SUCCESS_SUCCESS;
    LHANDLE session = 0;
    if (mode == "fail") {
        result = MAPI_E_LOGON_FAILURE;
    } else if (mode == "cancel") {
        result = MAPI_E_USER_ABORT;
    } else {
        Locked hold;
        session = standIn().nextSession++;
        standIn().sessions.push_back(session);
    }
    if (lplhSession != nullptr) {
        *lplhSession = session;
    }
    record("logon" + field("parent", number(ulUIParam)) +
           field("profile", escaped(lpszProfileName)) + field("password", escaped(lpszPassword)) +
           field("flags", number(flFlags)) + field("result", number(result)) +
           field("session", number(session)) + field("overlap", number(call.others())) + "\n");
    return result;
}

ULONG WINAPI MAPILogoff(LHANDLE lhSession, ULONG_PTR ulUIParam, FLAGS flFlags, ULONG) {
    CallScope call;
    bool known = false;
    {
        Locked hold;
        std::vector<LHANDLE>& s = standIn().sessions;
        for (size_t i = 0; i < s.size(); ++i) {
            if (s[i] == lhSession) {
                s.erase(s.begin() + static_cast<long>(i));
                known = true;
                break;
            }
        }
    }
    record("logoff" + field("session", number(lhSession)) + field("known", number(known)) +
           field("parent", number(ulUIParam)) + field("flags", number(flFlags)) +
           field("overlap", number(call.others())) + "\n");
    return known ? SUCCESS_SUCCESS : MAPI_E_INVALID_SESSION;
}

ULONG WINAPI MAPISendMail(LHANDLE lhSession, ULONG_PTR ulUIParam, lpMapiMessage lpMessage,
                          FLAGS flFlags, ULONG) {
    CallScope call;
    pauseIfAsked("TALLYMOON_MAPI_SEND_DELAY");
    // Checked after the pause: a logoff meanwhile would have ended the session.
    const bool known = liveSession(lhSession);
    const ULONG result = !known                 ? MAPI_E_INVALID_SESSION
                         : lpMessage == nullptr ? MAPI_E_INVALID_MESSAGE
                                                : SUCCESS_SUCCESS;
    std::string lines = "send" + field("session", number(lhSession)) +
                        field("known", number(known)) + field("parent", number(ulUIParam)) +
                        field("flags", number(flFlags)) + field("result", number(result)) +
                        field("overlap", number(call.others()));
    if (lpMessage != nullptr) {
        lines += field("subject", escaped(lpMessage->lpszSubject)) +
                 field("body", escaped(lpMessage->lpszNoteText)) +
                 field("type", escaped(lpMessage->lpszMessageType)) +
                 field("originator", number(lpMessage->lpOriginator != nullptr)) +
                 field("files", number(lpMessage->nFileCount)) +
                 field("recipients", number(lpMessage->nRecipCount));
    }
    lines += "\n";
    for (ULONG i = 0;
         lpMessage != nullptr && lpMessage->lpRecips != nullptr && i < lpMessage->nRecipCount;
         ++i) {
        lines += recipientLine("recipient", lpMessage->lpRecips[i]);
    }
    record(lines);
    return result;
}

ULONG WINAPI MAPIAddress(LHANDLE lhSession, ULONG_PTR ulUIParam, LPSTR lpszCaption,
                         ULONG nEditFields, LPSTR lpszLabels, ULONG nRecips,
                         lpMapiRecipDesc lpRecips, FLAGS flFlags, ULONG, LPULONG lpnNewRecips,
                         lpMapiRecipDesc* lppNewRecips) {
    CallScope call;
    const bool known = liveSession(lhSession);
    std::string chosenText;
    const bool chooses = environment("TALLYMOON_MAPI_ADDRESS", chosenText);
    ULONG result = !known ? MAPI_E_INVALID_SESSION : chooses ? SUCCESS_SUCCESS : MAPI_E_USER_ABORT;
    std::vector<Chosen> chosen;
    MapiRecipDesc* block = nullptr;
    if (result == SUCCESS_SUCCESS) {
        chosen = parseChosen(chosenText);
        block = allocateChosen(chosen);
        if (block == nullptr) {
            result = MAPI_E_INSUFFICIENT_MEMORY;
        }
    }
    if (lpnNewRecips != nullptr) {
        *lpnNewRecips = block != nullptr ? static_cast<ULONG>(chosen.size()) : 0;
    }
    if (lppNewRecips != nullptr) {
        *lppNewRecips = block;
    }
    std::string lines =
        "address" + field("session", number(lhSession)) + field("known", number(known)) +
        field("parent", number(ulUIParam)) + field("caption", escaped(lpszCaption)) +
        field("fields", number(nEditFields)) + field("labels", escaped(lpszLabels)) +
        field("flags", number(flFlags)) + field("initial", number(nRecips)) +
        field("chosen", number(block != nullptr ? chosen.size() : 0)) +
        field("result", number(result)) + field("overlap", number(call.others())) + "\n";
    for (ULONG i = 0; lpRecips != nullptr && i < nRecips; ++i) {
        lines += recipientLine("initial", lpRecips[i]);
    }
    for (size_t i = 0; block != nullptr && i < chosen.size(); ++i) {
        lines += recipientLine("chosen", block[i]);
    }
    record(lines);
    return result;
}

ULONG WINAPI MAPIFreeBuffer(LPVOID pv) {
    CallScope call;
    const char* state = "null";
    if (pv != nullptr) {
        state = "unknown";
        Locked hold;
        std::vector<void*>& b = standIn().buffers;
        for (size_t i = 0; i < b.size(); ++i) {
            if (b[i] == pv) {
                b.erase(b.begin() + static_cast<long>(i));
                HeapFree(GetProcessHeap(), 0, pv);
                state = "freed";
                break;
            }
        }
    }
    record("freebuffer" + field("buffer", state) + field("overlap", number(call.others())) + "\n");
    return SUCCESS_SUCCESS;
}

ULONG WINAPI MAPIDetails(LHANDLE lhSession, ULONG_PTR ulUIParam, lpMapiRecipDesc lpRecip,
                         FLAGS flFlags, ULONG) {
    CallScope call;
    const bool known = liveSession(lhSession);
    std::string lines = "details" + field("session", number(lhSession)) +
                        field("known", number(known)) + field("parent", number(ulUIParam)) +
                        field("flags", number(flFlags)) + field("overlap", number(call.others())) +
                        "\n";
    if (lpRecip != nullptr) {
        lines += recipientLine("record", *lpRecip);
    }
    record(lines);
    return known ? SUCCESS_SUCCESS : MAPI_E_INVALID_SESSION;
}

ULONG WINAPI MAPISendDocuments(ULONG_PTR, LPSTR, LPSTR, LPSTR, ULONG) {
    return notSupported("senddocuments", 0);
}

ULONG WINAPI MAPIFindNext(LHANDLE lhSession, ULONG_PTR, LPSTR, LPSTR, FLAGS, ULONG, LPSTR) {
    return notSupported("findnext", lhSession);
}

ULONG WINAPI MAPIReadMail(LHANDLE lhSession, ULONG_PTR, LPSTR, FLAGS, ULONG, lpMapiMessage*) {
    return notSupported("readmail", lhSession);
}

ULONG WINAPI MAPISaveMail(LHANDLE lhSession, ULONG_PTR, lpMapiMessage, FLAGS, ULONG, LPSTR) {
    return notSupported("savemail", lhSession);
}

ULONG WINAPI MAPIDeleteMail(LHANDLE lhSession, ULONG_PTR, LPSTR, FLAGS, ULONG) {
    return notSupported("deletemail", lhSession);
}

ULONG WINAPI MAPIResolveName(LHANDLE lhSession, ULONG_PTR, LPSTR, FLAGS, ULONG, lpMapiRecipDesc*) {
    return notSupported("resolvename", lhSession);
}

} // extern "C"

// Plays the running reminder for tests driven from outside Wine: owns the single-instance
// mutex and a window of the list window's class, appends every command record it receives
// to a log file ("code size hexdata" per line), and ends on WM_CLOSE or after 60 seconds.
// Usage: listwindow_standin.exe LOGFILE READYFILE [MODE [COUNT]]   (LOGFILE "-": no log)
// MODE says how print requests are answered (as the real program does: ReplyMessage first,
// then a synchronous PrintReply to the reply window):
//   log (default)    never answered
//   answer [N]       from N canned items (default 4; items past the table are generated),
//                    then days -1001
//   wrongsize [N]    like answer, but each answer comes between a 411-byte and a 413-byte
//                    record that would end the list if they were taken
//   quitafter [N]    answers N requests, then on the next one closes its window and ends
//   drop [N]         like answer, but the first request for each index returns 0 unanswered,
//                    as a record dropped before the window procedure comes back to its sender
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "protocol/command_protocol.h"

namespace {

const char* gLogPath = nullptr;

enum class PrintMode { Log, Answer, WrongSize, QuitAfter, Drop };
PrintMode gMode = PrintMode::Log;
int gCount = 4;
int gAnswered = 0;
int gHighestDropped = 0; // drop mode: indices up to this one were dropped once

struct CannedItem {
    const char* name;
    const char* dateText;
    int days;
    const char* relativeDay;
    const char* weekday;
    const char* typeText;
    const char* ageText;
};

const CannedItem kCannedItems[] = {
    {"Rent", "06/01/2004", -1, "yesterday, Monday", "Monday", "Monthly", "Monthly"},
    {"Anna Berg", "03/06/1970", 1, "tomorrow, Wednesday", "Wednesday", "Birthday", "34"},
    {"Ben Cole", "03/06", 1, "tomorrow, Wednesday", "Wednesday", "Yearly", "unknown"},
    {"Dentist", "05/06/2004", 3, "Friday in 3 days", "Friday", "Once", "Once"},
};
constexpr int kCannedCount = sizeof kCannedItems / sizeof kCannedItems[0];

// A text as long as its field fills it without a terminating zero ("unknown", "Monthly" in
// the 7-byte age field), so the bridge must bound every text by its field.
void putText(unsigned char* record, protocol::PrintReplyField field, const std::string& text) {
    const size_t length = text.size() < field.size ? text.size() : field.size;
    std::memcpy(record + field.offset, text.data(), length);
}

void putDays(unsigned char* record, int days) {
    const auto value = static_cast<unsigned>(days);
    for (int i = 0; i < 4; ++i) {
        record[protocol::kReplyDays.offset + i] = static_cast<unsigned char>(value >> (8 * i));
    }
}

// The reply record for a 1-based index (1 or less: the first item).
void fillReply(unsigned char* record, int index) {
    std::memset(record, 0, protocol::kPrintReplySize);
    const int k = index < 1 ? 1 : index;
    if (k > gCount) {
        putDays(record, protocol::kNoItemDays);
        return;
    }
    if (k <= kCannedCount) {
        const CannedItem& item = kCannedItems[k - 1];
        putText(record, protocol::kReplyName, item.name);
        putText(record, protocol::kReplyDateText, item.dateText);
        putDays(record, item.days);
        putText(record, protocol::kReplyRelativeDay, item.relativeDay);
        putText(record, protocol::kReplyWeekday, item.weekday);
        putText(record, protocol::kReplyTypeText, item.typeText);
        putText(record, protocol::kReplyAgeText, item.ageText);
        return;
    }
    const std::string days = std::to_string(k);
    putText(record, protocol::kReplyName, "Entry " + days);
    putText(record, protocol::kReplyDateText, "01/01/2000");
    putDays(record, k);
    putText(record, protocol::kReplyRelativeDay, "Sunday in " + days + " days");
    putText(record, protocol::kReplyWeekday, "Sunday");
    putText(record, protocol::kReplyTypeText, "Yearly");
    putText(record, protocol::kReplyAgeText, "4");
}

void sendRecord(HWND to, const void* data, DWORD size) {
    COPYDATASTRUCT cds = {};
    cds.dwData = static_cast<ULONG_PTR>(protocol::CommandCode::PrintReply);
    cds.cbData = size;
    cds.lpData = const_cast<void*>(data);
    SendMessageA(to, WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&cds));
}

void answerPrintRequest(HWND window, const COPYDATASTRUCT* cds) {
    if (gMode == PrintMode::Log || cds->cbData != protocol::kPrintRequestSize ||
        cds->lpData == nullptr) {
        return;
    }
    int32_t index = 0;
    uint32_t handle = 0;
    std::memcpy(&index, cds->lpData, 4);
    std::memcpy(&handle, static_cast<const char*>(cds->lpData) + 4, 4);
    HWND replyWindow = reinterpret_cast<HWND>(static_cast<uintptr_t>(handle));
    ReplyMessage(1);
    if (gMode == PrintMode::QuitAfter && gAnswered >= gCount) {
        DestroyWindow(window);
        return;
    }
    ++gAnswered;
    unsigned char record[protocol::kPrintReplySize + 1];
    if (gMode == PrintMode::WrongSize) {
        std::memset(record, 0, sizeof record);
        putDays(record, protocol::kNoItemDays);
        sendRecord(replyWindow, record, protocol::kPrintReplySize - 1);
    }
    fillReply(record, index);
    sendRecord(replyWindow, record, protocol::kPrintReplySize);
    if (gMode == PrintMode::WrongSize) {
        std::memset(record, 0, sizeof record);
        putDays(record, protocol::kNoItemDays);
        sendRecord(replyWindow, record, protocol::kPrintReplySize + 1);
    }
}

void appendRecord(const COPYDATASTRUCT* cds) {
    if (std::strcmp(gLogPath, "-") == 0) {
        return;
    }
    std::FILE* log = std::fopen(gLogPath, "ab");
    if (log == nullptr) {
        return;
    }
    std::fprintf(log, "%lu %lu ", static_cast<unsigned long>(cds->dwData),
                 static_cast<unsigned long>(cds->cbData));
    const auto* bytes = static_cast<const unsigned char*>(cds->lpData);
    for (DWORD i = 0; bytes != nullptr && i < cds->cbData; ++i) {
        std::fprintf(log, "%02x", bytes[i]);
    }
    std::fprintf(log, "\n");
    std::fclose(log);
}

// Drop mode: true for the first request of each index (velcast asks for rising indices).
bool dropOnce(const COPYDATASTRUCT* cds) {
    if (gMode != PrintMode::Drop || cds->cbData != protocol::kPrintRequestSize ||
        cds->lpData == nullptr) {
        return false;
    }
    int32_t index = 0;
    std::memcpy(&index, cds->lpData, 4);
    if (index <= gHighestDropped) {
        return false;
    }
    gHighestDropped = index;
    return true;
}

LRESULT CALLBACK standinProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_COPYDATA: {
        const auto* cds = reinterpret_cast<const COPYDATASTRUCT*>(lParam);
        appendRecord(cds);
        if (cds->dwData == static_cast<ULONG_PTR>(protocol::CommandCode::PrintRequest)) {
            if (dropOnce(cds)) {
                return 0;
            }
            answerPrintRequest(window, cds);
        }
        return 1;
    }
    case WM_TIMER:
    case WM_CLOSE:
        DestroyWindow(window);
        return 0;
    case WM_DESTROY:
        PostQuitMessage(0);
        return 0;
    default:
        return DefWindowProcA(window, message, wParam, lParam);
    }
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        return 2;
    }
    gLogPath = argv[1];
    if (argc >= 4) {
        const std::string mode = argv[3];
        gMode = mode == "answer"      ? PrintMode::Answer
                : mode == "wrongsize" ? PrintMode::WrongSize
                : mode == "quitafter" ? PrintMode::QuitAfter
                : mode == "drop"      ? PrintMode::Drop
                                      : PrintMode::Log;
    }
    if (argc >= 5) {
        gCount = std::atoi(argv[4]);
    }
    CreateMutexA(nullptr, FALSE, protocol::kInstanceMutex);
    WNDCLASSA wc = {};
    wc.lpfnWndProc = standinProc;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.lpszClassName = protocol::kListWindowClass;
    RegisterClassA(&wc);
    HWND window = CreateWindowExA(0, protocol::kListWindowClass, "stand-in", WS_OVERLAPPEDWINDOW,
                                  10, 10, 200, 100, nullptr, nullptr, wc.hInstance, nullptr);
    if (window == nullptr) {
        return 3;
    }
    ShowWindow(window, SW_SHOWNORMAL);
    SetTimer(window, 1, 60000, nullptr);
    if (std::FILE* ready = std::fopen(argv[2], "wb")) {
        std::fclose(ready);
    }
    MSG msg;
    while (GetMessageA(&msg, nullptr, 0, 0) > 0) {
        DispatchMessageA(&msg);
    }
    return 0;
}

// Second start of reminder: one command record to the running instance, then the end.
#include "app/second_instance_win.h"

#include <windows.h>

#include "app/command_words.h"

namespace {

// Six caption flashes and one beep, at the rhythm users know from the program.
void attentionSignal(HWND window) {
    static const DWORD kPausesAfterFlash[] = {200, 400, 200, 400, 200};
    FlashWindow(window, TRUE);
    MessageBeep(MB_OK);
    for (DWORD pause : kPausesAfterFlash) {
        Sleep(pause);
        FlashWindow(window, TRUE);
    }
}

// The path made absolute against this process's current folder; empty when that fails.
std::string fullPath(const std::string& path) {
    char buffer[MAX_PATH];
    const DWORD length = GetFullPathNameA(path.c_str(), sizeof buffer, buffer, nullptr);
    return length > 0 && length < sizeof buffer ? std::string(buffer, length) : std::string();
}

void sendRecord(HWND window, protocol::CommandCode code, const void* data, DWORD size) {
    COPYDATASTRUCT record;
    record.dwData = static_cast<ULONG_PTR>(code);
    record.cbData = size;
    record.lpData = const_cast<void*>(data);
    SendMessageA(window, WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&record));
}

} // namespace

int runSecondInstance(const std::string& listWindowClass, const std::string& commandLine) {
    HWND window = FindWindowA(listWindowClass.c_str(), nullptr);
    const CommandWord word = matchCommandWord(commandLine);
    if (word != CommandWord::None) {
        const auto record = buildCommandRecord(word, commandLine);
        if (window != nullptr && record) {
            if (word == CommandWord::Import) {
                const std::string path = absoluteImportPath(importPathOf(commandLine), fullPath);
                // c_str() keeps the terminating zero that cbData counts.
                sendRecord(window, record->code, path.c_str(), static_cast<DWORD>(path.size() + 1));
            } else {
                sendRecord(window, record->code, nullptr, 0);
            }
        }
        return 0;
    }
    if (window == nullptr) {
        return 0;
    }
    sendRecord(window, protocol::CommandCode::ShowMainWindow, nullptr, 0);
    BringWindowToTop(window);
    attentionSignal(window);
    return 0;
}

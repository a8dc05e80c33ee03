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
            // c_str() keeps the terminating zero that cbData counts for an import.
            const char* data = record->dataSize ? commandLine.c_str() + record->dataOffset : nullptr;
            sendRecord(window, record->code, data, record->dataSize);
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

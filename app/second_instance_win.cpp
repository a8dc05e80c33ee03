// Second start of reminder: one command record to the running instance, then the end.
#include "app/second_instance_win.h"

#include <windows.h>

#include "protocol/command_send_win.h"
#include "protocol/command_words.h"
#include "protocol/import_path.h"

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

} // namespace

int runSecondInstance(const std::string& listWindowClass, const std::string& commandLine) {
    HWND window = FindWindowA(listWindowClass.c_str(), nullptr);
    const CommandWord word = matchCommandWord(commandLine);
    if (word != CommandWord::None) {
        const auto record = buildCommandRecord(word, commandLine);
        if (window != nullptr && record) {
            if (word == CommandWord::Import) {
                const std::string path =
                    protocol::absoluteImportPath(importPathOf(commandLine), fullPath);
                // c_str() keeps the terminating zero that cbData counts.
                protocol::sendCommandRecord(window, record->code, path.c_str(),
                                            static_cast<DWORD>(path.size() + 1));
            } else {
                protocol::sendCommandRecord(window, record->code, nullptr, 0);
            }
        }
        return 0;
    }
    if (window == nullptr) {
        return 0;
    }
    protocol::sendCommandRecord(window, protocol::CommandCode::ShowMainWindow, nullptr, 0);
    BringWindowToTop(window);
    attentionSignal(window);
    return 0;
}

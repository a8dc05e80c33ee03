// Plays the running reminder for tests driven from outside Wine: owns the single-instance
// mutex and a window of the list window's class, appends every command record it receives
// to a log file ("code size hexdata" per line), and ends on WM_CLOSE or after 60 seconds.
// Usage: listwindow_standin.exe LOGFILE READYFILE
#include <windows.h>

#include <cstdio>
#include <string>

#include "app/command_protocol.h"

namespace {

const char* gLogPath = nullptr;

void appendRecord(const COPYDATASTRUCT* cds) {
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

LRESULT CALLBACK standinProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_COPYDATA:
        appendRecord(reinterpret_cast<const COPYDATASTRUCT*>(lParam));
        return 1;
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

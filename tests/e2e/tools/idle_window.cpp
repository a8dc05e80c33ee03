// Owns a window and never takes its messages for a given time, as a hung program does: a
// message sent to it waits until its sender's timeout.
// Usage: idle_window.exe SECONDS   (prints "window N", the window's handle in decimal)
#include <windows.h>

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::printf("usage: idle_window SECONDS\n");
        return 2;
    }
    HWND window = CreateWindowExA(0, "STATIC", "idle", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                                  GetModuleHandleA(nullptr), nullptr);
    if (window == nullptr) {
        std::printf("error %lu\n", GetLastError());
        return 1;
    }
    std::printf("window %lu\n", static_cast<unsigned long>(reinterpret_cast<ULONG_PTR>(window)));
    std::fflush(stdout);
    Sleep(static_cast<DWORD>(std::atoi(argv[1])) * 1000);
    return 0;
}

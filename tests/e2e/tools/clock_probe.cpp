// Prints the clock and locale as a Windows program sees them, for the harness tests:
// "local YYYY-MM-DD HH:MM:SS", "system ..." and "lcid 0xNNNN" lines; with the argument
// "timers" also how long a window timer, an absolute waitable timer and Sleep take, in ms.
// Usage: clock_probe.exe [timers]
#include <windows.h>

#include <cstdio>
#include <cstring>

namespace {

void printTime(const char* label, const SYSTEMTIME& t) {
    std::printf("%s %04u-%02u-%02u %02u:%02u:%02u\n", label, t.wYear, t.wMonth, t.wDay, t.wHour,
                t.wMinute, t.wSecond);
}

// Milliseconds until the fifth WM_TIMER of a 100 ms window timer.
DWORD windowTimerMs() {
    const DWORD start = GetTickCount();
    const UINT_PTR id = SetTimer(nullptr, 0, 100, nullptr);
    int fired = 0;
    MSG msg;
    while (fired < 5 && GetMessageA(&msg, nullptr, 0, 0) > 0) {
        if (msg.message == WM_TIMER) {
            ++fired;
        }
    }
    KillTimer(nullptr, id);
    return GetTickCount() - start;
}

// Milliseconds until a waitable timer set to an absolute time 500 ms ahead is signalled.
DWORD absoluteTimerMs() {
    HANDLE timer = CreateWaitableTimerA(nullptr, TRUE, nullptr);
    if (timer == nullptr) {
        return 0;
    }
    FILETIME now;
    GetSystemTimeAsFileTime(&now);
    ULARGE_INTEGER due;
    due.LowPart = now.dwLowDateTime;
    due.HighPart = now.dwHighDateTime;
    due.QuadPart += 500 * 10000ull;
    LARGE_INTEGER when;
    when.QuadPart = static_cast<LONGLONG>(due.QuadPart);
    const DWORD start = GetTickCount();
    SetWaitableTimer(timer, &when, 0, nullptr, nullptr, FALSE);
    const DWORD waited = WaitForSingleObject(timer, 10000);
    CloseHandle(timer);
    return waited == WAIT_OBJECT_0 ? GetTickCount() - start : 10000;
}

DWORD sleepMs() {
    const DWORD start = GetTickCount();
    Sleep(300);
    return GetTickCount() - start;
}

} // namespace

int main(int argc, char** argv) {
    SYSTEMTIME local;
    SYSTEMTIME system;
    GetLocalTime(&local);
    GetSystemTime(&system);
    printTime("local", local);
    printTime("system", system);
    std::printf("lcid 0x%04lx\n", static_cast<unsigned long>(GetUserDefaultLCID()));
    if (argc > 1 && std::strcmp(argv[1], "timers") == 0) {
        std::printf("window-timer-5x100 %lu\n", static_cast<unsigned long>(windowTimerMs()));
        std::printf("absolute-timer-500 %lu\n", static_cast<unsigned long>(absoluteTimerMs()));
        std::printf("sleep-300 %lu\n", static_cast<unsigned long>(sleepMs()));
    }
    std::fflush(stdout);
    return 0;
}

// Holds a named mutex for a given time, as a running program that does not answer holds its
// instance mutex.
// Usage: hold_mutex.exe NAME SECONDS   (prints "held" once the mutex exists)
#include <windows.h>

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
    if (argc != 3) {
        std::printf("usage: hold_mutex NAME SECONDS\n");
        return 2;
    }
    HANDLE mutex = CreateMutexA(nullptr, FALSE, argv[1]);
    if (mutex == nullptr) {
        std::printf("error %lu\n", GetLastError());
        return 1;
    }
    std::printf("held\n");
    std::fflush(stdout);
    Sleep(static_cast<DWORD>(std::atoi(argv[2])) * 1000);
    CloseHandle(mutex);
    return 0;
}

// Posts one window message to the top-level window of a class, as the keyboard driver would
// post a key message with the flags it chooses (auto-repeat bits included).
// Usage: post_message.exe CLASS MESSAGE WPARAM LPARAM   (numbers in C notation; exit 2 when
// no such window exists, 1 when the post fails)
#include <windows.h>

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
    if (argc != 5) {
        std::printf("usage: post_message CLASS MESSAGE WPARAM LPARAM\n");
        return 3;
    }
    HWND window = FindWindowA(argv[1], nullptr);
    if (window == nullptr) {
        std::printf("window not found\n");
        return 2;
    }
    const UINT message = static_cast<UINT>(std::strtoul(argv[2], nullptr, 0));
    const WPARAM wParam = static_cast<WPARAM>(std::strtoul(argv[3], nullptr, 0));
    const LPARAM lParam = static_cast<LPARAM>(std::strtoul(argv[4], nullptr, 0));
    if (!PostMessageA(window, message, wParam, lParam)) {
        std::printf("error %lu\n", GetLastError());
        return 1;
    }
    std::printf("posted\n");
    return 0;
}

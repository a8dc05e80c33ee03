// A console program that only looks up the list window and creates and destroys one
// message-only window: what velcast's print costs under Wine before its first request.
#include <windows.h>

int main() {
    HWND list = FindWindowA("TALLYMOON_MAINWINDOW", nullptr);
    WNDCLASSA wc = {};
    wc.lpfnWndProc = DefWindowProcA;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.lpszClassName = "TALLYMOON_BENCH_MESSAGEWINDOW";
    RegisterClassA(&wc);
    HWND window = CreateWindowExA(0, wc.lpszClassName, "", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                                  wc.hInstance, nullptr);
    if (window != nullptr) {
        DestroyWindow(window);
    }
    return list != nullptr && window != nullptr ? 0 : 1;
}

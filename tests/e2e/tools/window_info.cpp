// Prints what Windows knows of the first visible top-level window of a class (or the first
// one when none is visible), one "key value" line
// each: hwnd, text, rect (left top right bottom), client (the client area, same form, in
// screen coordinates), visible, style, exstyle, owner_class, and for a tooltip control its
// number of tools (tools).
// X11 tools cannot see Windows class names or styles; tests use this for them.
// Usage: window_info.exe CLASS   (exit 2 when no such window exists)
#include <windows.h>

#include <cstdio>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::printf("usage: window_info CLASS\n");
        return 1;
    }
    HWND window = FindWindowA(argv[1], nullptr);
    for (HWND other = window; other != nullptr;
         other = FindWindowExA(nullptr, other, argv[1], nullptr)) {
        if (IsWindowVisible(other)) {
            window = other;
            break;
        }
    }
    if (window == nullptr) {
        std::printf("window not found\n");
        return 2;
    }
    char text[512] = "";
    GetWindowTextA(window, text, sizeof text);
    RECT rect = {};
    GetWindowRect(window, &rect);
    char ownerClass[256] = "";
    if (HWND owner = GetWindow(window, GW_OWNER)) {
        GetClassNameA(owner, ownerClass, sizeof ownerClass);
    }
    std::printf("hwnd 0x%lx\n", static_cast<unsigned long>(reinterpret_cast<ULONG_PTR>(window)));
    std::printf("text %s\n", text);
    std::printf("rect %ld %ld %ld %ld\n", rect.left, rect.top, rect.right, rect.bottom);
    RECT client = {};
    GetClientRect(window, &client);
    MapWindowPoints(window, nullptr, reinterpret_cast<POINT*>(&client), 2);
    std::printf("client %ld %ld %ld %ld\n", client.left, client.top, client.right, client.bottom);
    std::printf("visible %d\n", IsWindowVisible(window) ? 1 : 0);
    std::printf("style 0x%08lx\n", static_cast<unsigned long>(GetWindowLongA(window, GWL_STYLE)));
    std::printf("exstyle 0x%08lx\n",
                static_cast<unsigned long>(GetWindowLongA(window, GWL_EXSTYLE)));
    std::printf("owner_class %s\n", ownerClass);
    char className[256] = "";
    GetClassNameA(window, className, sizeof className);
    if (lstrcmpiA(className, "tooltips_class32") == 0) {
        // A message without pointers: it needs no marshalling between processes.
        std::printf("tools %ld\n", static_cast<long>(SendMessageA(window, WM_USER + 13, 0, 0)));
    }
    return 0;
}

// A window program that does nothing but show one captioned window that paints one line of
// text: the start-up cost a Windows window program pays under Wine, the baseline against which
// reminder's start-up to its painted list window is measured. Its window looks like the list
// window: popup with caption "Birthdays:", button-face background, the default GUI font.
#include <windows.h>

namespace {

LRESULT CALLBACK windowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_PAINT: {
        PAINTSTRUCT paint;
        HDC dc = BeginPaint(window, &paint);
        RECT text;
        GetClientRect(window, &text);
        text.left += 5;
        text.top += 1;
        SetBkMode(dc, TRANSPARENT);
        HGDIOBJ old = SelectObject(dc, GetStockObject(DEFAULT_GUI_FONT));
        SetTextColor(dc, GetSysColor(COLOR_BTNTEXT));
        DrawTextA(dc, "none.", -1, &text, DT_NOPREFIX);
        SelectObject(dc, old);
        EndPaint(window, &paint);
        return 0;
    }
    case WM_DESTROY:
        PostQuitMessage(0);
        return 0;
    default:
        return DefWindowProcA(window, message, wParam, lParam);
    }
}

} // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int showCommand) {
    WNDCLASSA wc = {};
    wc.lpfnWndProc = windowProc;
    wc.hInstance = instance;
    wc.hCursor = LoadCursorA(nullptr, IDC_ARROW);
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    wc.lpszClassName = "TALLYMOON_BENCH_EMPTYWINDOW";
    if (RegisterClassA(&wc) == 0) {
        return 1;
    }
    const int width = 120;
    const int height = GetSystemMetrics(SM_CYCAPTION) + 2 * GetSystemMetrics(SM_CYDLGFRAME) + 40;
    HWND window =
        CreateWindowExA(WS_EX_TOPMOST, wc.lpszClassName, "Birthdays:", WS_POPUP | WS_CAPTION,
                        GetSystemMetrics(SM_CXSCREEN) - 150, 20, width, height, nullptr, nullptr,
                        instance, nullptr);
    if (window == nullptr) {
        return 1;
    }
    ShowWindow(window, showCommand);
    UpdateWindow(window);
    MSG msg;
    while (GetMessageA(&msg, nullptr, 0, 0) > 0) {
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
    return 0;
}

// The list window's painting and behaviours on a window of the test's own: heights after
// collapsing and expanding, the edge each anchor mode keeps, the work area the expanded window
// stays in, captions, the pulse of the lines due today, the hot-row highlight and its end when
// the pointer leaves, names drawn on one line, keeping the caption on the screen, and
// screenshots of every look.
#include "doctest.h"

#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/evaluation.h"
#include "engine/reminder_list.h"
#include "fakes.h"
#include "settings/settings.h"
#include "ui/list/list_geometry.h"
#include "ui/list/list_window_win.h"

namespace {

constexpr const char* kTestClass = "TALLYMOON_PAINT_TEST";
constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kOrange = RGB(255, 128, 0);

LRESULT CALLBACK testWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* w = reinterpret_cast<ListWindow*>(GetWindowLongPtrA(window, GWLP_USERDATA));
    if (w == nullptr) {
        return DefWindowProcA(window, message, wParam, lParam);
    }
    switch (message) {
    case WM_PAINT:
        paintList(*w);
        return 0;
    case WM_CAPTURECHANGED:
        onCaptureChanged(*w, reinterpret_cast<HWND>(lParam));
        return 0;
    case WM_MOUSELEAVE:
        onMouseLeave(*w);
        return 0;
    case WM_WINDOWPOSCHANGING:
        keepWindowOnScreen(*w, *reinterpret_cast<WINDOWPOS*>(lParam));
        return 0;
    case WM_TIMER:
    case WM_MOUSEMOVE: // the tests drive the timers and the pointer themselves
        return 0;
    default:
        return DefWindowProcA(window, message, wParam, lParam);
    }
}

void registerTestClass() {
    WNDCLASSA wc = {};
    wc.lpfnWndProc = testWindowProc;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.hCursor = LoadCursorA(nullptr, MAKEINTRESOURCEA(32512));
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    wc.lpszClassName = kTestClass;
    wc.style = CS_DBLCLKS;
    RegisterClassA(&wc); // a second registration fails harmlessly
}

// One window of the test class for the whole run, given the extended style asked for. Wine
// without a window manager waits 2 seconds whenever a captioned window is hidden or
// destroyed, so the tests share one instead of making their own.
HWND gTestWindow = nullptr;

HWND testWindow(DWORD exStyle) {
    if (gTestWindow == nullptr) {
        registerTestClass();
        gTestWindow =
            CreateWindowExA(exStyle, kTestClass, "loading...", WS_POPUP | WS_CAPTION, 0, 0, 120, 30,
                            nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
    } else {
        SetWindowLongPtrA(gTestWindow, GWL_EXSTYLE, static_cast<LONG_PTR>(exStyle));
    }
    return gTestWindow;
}

void pump() {
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
}

Entry entryOn(const std::string& name, int month, int day,
              ReminderType type = ReminderType::Birthday) {
    Entry e;
    e.name = name;
    e.year = 1970;
    e.month = static_cast<uint16_t>(month);
    e.day = static_cast<uint16_t>(day);
    e.type = static_cast<int32_t>(type);
    e.timebaseAnchor = FakeEnvironment::dateTime(2003, 1, 1);
    return e;
}

// Today is 20 March 2003: two lines kept after their date, two due today, one tomorrow
// (warning), two later ones.
std::vector<Entry> sampleEntries() {
    return {entryOn("Carol Meyer", 3, 25),
            entryOn("Alice Smith", 3, 20),
            entryOn("Old & Gone", 3, 18),
            entryOn("Bob Jones", 3, 21),
            entryOn("Dora Klein", 3, 20, ReminderType::Yearly),
            entryOn("Frank Fieldhouse-Montgomery the Third", 3, 30),
            entryOn("Erik Berg", 3, 19)};
}

struct Metrics {
    int caption;
    int frame;
};

Metrics metricsFor(bool toolWindow) {
    return {GetSystemMetrics(toolWindow ? SM_CYSMCAPTION : SM_CYCAPTION),
            GetSystemMetrics(SM_CYDLGFRAME)};
}

// A list window of the test's own class over a list of sample entries.
struct ListFixture {
    FakeEnvironment env;
    ReminderList list{env};
    Settings record;
    DisplayTexts texts = englishDisplayTexts();
    FakeLocale locale;
    UiContext context{GetModuleHandleA(nullptr), list, record, texts, locale, nullptr, nullptr};
    ListWindow w;

    explicit ListFixture(const std::vector<Entry>& entries = sampleEntries()) {
        env.now = FakeEnvironment::dateTime(2003, 3, 20, 12);
        env.settings.generalWarning = 14;
        env.settings.hotWarning = 1;
        env.settings.globalAnchor = 3;
        for (const Entry& e : entries) {
            list.addEntry(e);
        }
        evaluateAll(list, env.now, env.settings);
        record.toolWindow = 1;
        record.blinkToday = 0;
        record.todayColor = kRed;
        record.warningColor = kOrange;
        record.positionX = 452;
        record.positionY = 100;
        record.windowWidth = 120;
        w.context = &context;
    }

    ~ListFixture() { close(); }
    ListFixture(const ListFixture&) = delete;
    ListFixture& operator=(const ListFixture&) = delete;

    // Creates the window caption-high at the stored position and expands it, as start-up does.
    void open() {
        close();
        w.collapsed = true;
        w.titleState = -record.inactiveTitleStyle;
        w.hotRow = -1;
        w.blinkPhase = 0;
        const DWORD exStyle = (record.toolWindow ? WS_EX_TOOLWINDOW : 0) | WS_EX_TOPMOST;
        const Metrics m = metricsFor(record.toolWindow != 0);
        w.window = testWindow(exStyle);
        REQUIRE(w.window != nullptr);
        SetWindowLongPtrA(w.window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(&w));
        SetWindowPos(w.window, HWND_TOPMOST, record.positionX, record.positionY, record.windowWidth,
                     m.caption + 2 * m.frame + 1,
                     SWP_NOACTIVATE | SWP_FRAMECHANGED | SWP_SHOWWINDOW);
        resetDrawingResources(w);
        chooseAnchorMode(w);
        SetWindowTextA(w.window, texts[DisplayTexts::kBirthdays].c_str());
        InvalidateRect(w.window, nullptr, TRUE);
        expandWindow(w);
        settle();
        // The pointer rests on the list, so that a hot row has no reason to end on its own.
        pointerTo(clientWidth() / 2, lineTop(0, w.lineHeight) + 2);
    }

    // Moves the real pointer to a point of the client area (or beyond it).
    void pointerTo(int x, int y) const {
        POINT p = {x, y};
        ClientToScreen(w.window, &p);
        SetCursorPos(p.x, p.y);
    }

    // The window stays for the next fixture, detached from this one.
    void close() {
        if (w.window != nullptr) {
            if (GetCapture() == w.window) {
                ReleaseCapture();
            }
            KillTimer(w.window, kTitleTimer);
            releaseDrawingResources(w);
            SetWindowLongPtrA(w.window, GWLP_USERDATA, 0);
            w.window = nullptr;
            pump();
        }
    }

    void settle() {
        pump();
        UpdateWindow(w.window);
        GdiFlush();
    }

    RECT rect() const {
        RECT r{};
        GetWindowRect(w.window, &r);
        return r;
    }
    int height() const { return rect().bottom - rect().top; }
    int clientWidth() const {
        RECT c{};
        GetClientRect(w.window, &c);
        return c.right;
    }
    std::string caption() const {
        char text[256] = {};
        GetWindowTextA(w.window, text, sizeof text);
        return text;
    }
    COLORREF pixel(int x, int y) const {
        HDC dc = GetDC(w.window);
        const COLORREF c = GetPixel(dc, x, y);
        ReleaseDC(w.window, dc);
        return c;
    }
    // The middle of line row's band at x.
    COLORREF rowPixel(int row, int x) const {
        return pixel(x, lineTop(row, w.lineHeight) + w.lineHeight / 2);
    }
    // Whether line row shows some pixel of exactly this colour (its text).
    bool rowShows(int row, COLORREF color) const {
        HDC dc = GetDC(w.window);
        bool found = false;
        for (int y = lineTop(row, w.lineHeight); y < lineTop(row + 1, w.lineHeight) && !found;
             ++y) {
            for (int x = 0; x < clientWidth() && !found; ++x) {
                found = GetPixel(dc, x, y) == color;
            }
        }
        ReleaseDC(w.window, dc);
        return found;
    }
    // The pixels of line row's band across the client width.
    std::vector<COLORREF> rowPixels(int row) const {
        std::vector<COLORREF> pixels;
        HDC dc = GetDC(w.window);
        for (int y = lineTop(row, w.lineHeight); y < lineTop(row + 1, w.lineHeight); ++y) {
            for (int x = 0; x < clientWidth(); ++x) {
                pixels.push_back(GetPixel(dc, x, y));
            }
        }
        ReleaseDC(w.window, dc);
        return pixels;
    }
    int rowOf(const std::string& name) const {
        for (size_t i = 0; i < list.upcoming.size(); ++i) {
            if (list.upcoming[i]->name == name) {
                return static_cast<int>(i);
            }
        }
        return -1;
    }
};

// Puts the stored window position back as it was (or removes what the test wrote).
class StoredPositionGuard {
  public:
    StoredPositionGuard() {
        for (Value& v : values_) {
            v.existed = read(v.name, v.data, v.type);
        }
    }
    ~StoredPositionGuard() {
        HKEY key = nullptr;
        if (RegOpenKeyExA(HKEY_CURRENT_USER, kSettingsKeyPath, 0, KEY_SET_VALUE, &key) !=
            ERROR_SUCCESS) {
            return;
        }
        for (const Value& v : values_) {
            if (v.existed) {
                RegSetValueExA(key, v.name, 0, v.type, v.data.data(),
                               static_cast<DWORD>(v.data.size()));
            } else {
                RegDeleteValueA(key, v.name);
            }
        }
        RegCloseKey(key);
    }
    StoredPositionGuard(const StoredPositionGuard&) = delete;
    StoredPositionGuard& operator=(const StoredPositionGuard&) = delete;

  private:
    struct Value {
        const char* name;
        bool existed = false;
        DWORD type = REG_NONE;
        std::vector<BYTE> data;
    };
    static bool read(const char* name, std::vector<BYTE>& data, DWORD& type) {
        HKEY key = nullptr;
        if (RegOpenKeyExA(HKEY_CURRENT_USER, kSettingsKeyPath, 0, KEY_READ, &key) !=
            ERROR_SUCCESS) {
            return false;
        }
        DWORD size = 0;
        bool ok = RegQueryValueExA(key, name, nullptr, &type, nullptr, &size) == ERROR_SUCCESS;
        if (ok) {
            data.resize(size);
            ok = RegQueryValueExA(key, name, nullptr, &type, data.data(), &size) == ERROR_SUCCESS;
        }
        RegCloseKey(key);
        return ok;
    }
    Value values_[3] = {{"position x", false, REG_NONE, {}},
                        {"position y", false, REG_NONE, {}},
                        {"window width", false, REG_NONE, {}}};
};

// Writes the screen area around the window to a BMP file in TALLYMOON_SCREENSHOTS (when set).
void screenshot(const ListFixture& f, const char* name) {
    const char* folder = std::getenv("TALLYMOON_SCREENSHOTS");
    if (folder == nullptr || *folder == '\0') {
        return;
    }
    // Wine shows what was drawn on the window once its message queue is next looked at.
    GdiFlush();
    Sleep(120);
    MSG msg;
    PeekMessageA(&msg, nullptr, 0, 0, PM_NOREMOVE);
    RECT r = f.rect();
    InflateRect(&r, 12, 12);
    const int width = r.right - r.left;
    const int height = r.bottom - r.top;
    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 24;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    HDC screen = GetDC(nullptr);
    HDC memory = CreateCompatibleDC(screen);
    HBITMAP bitmap = CreateDIBSection(screen, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    REQUIRE(bitmap != nullptr);
    HGDIOBJ old = SelectObject(memory, bitmap);
    BitBlt(memory, 0, 0, width, height, screen, r.left, r.top, SRCCOPY);
    GdiFlush();
    SelectObject(memory, old);
    const DWORD stride = ((static_cast<DWORD>(width) * 3 + 3) / 4) * 4;
    const DWORD imageSize = stride * static_cast<DWORD>(height);
    BITMAPFILEHEADER file = {};
    file.bfType = 0x4D42;
    file.bfOffBits = sizeof file + sizeof info.bmiHeader;
    file.bfSize = file.bfOffBits + imageSize;
    const std::string path = std::string(folder) + "\\" + name + ".bmp";
    if (FILE* out = std::fopen(path.c_str(), "wb")) {
        std::fwrite(&file, sizeof file, 1, out);
        std::fwrite(&info.bmiHeader, sizeof info.bmiHeader, 1, out);
        std::fwrite(bits, 1, imageSize, out);
        std::fclose(out);
    }
    DeleteObject(bitmap);
    DeleteDC(memory);
    ReleaseDC(nullptr, screen);
}

} // namespace

TEST_CASE("list window: order of the sample lines") {
    ListFixture f;
    REQUIRE(f.list.upcoming.size() == 7);
    CHECK(f.list.expiredCount == 2);
    CHECK(f.list.todayCount == 2);
    CHECK(f.rowOf("Alice Smith") == 2);
    CHECK(f.rowOf("Bob Jones") == 4);
}

TEST_CASE("list window: heights after expanding and collapsing, and the captions") {
    for (uint8_t tool : {uint8_t{1}, uint8_t{0}}) {
        CAPTURE(int{tool});
        ListFixture f;
        f.record.toolWindow = tool;
        f.open();
        const Metrics m = metricsFor(tool != 0);
        LOGFONTA font{};
        GetObjectA(GetStockObject(DEFAULT_GUI_FONT), sizeof font, &font);
        CHECK(f.w.lineHeight == std::abs(font.lfHeight) + 3);
        CHECK(f.height() == 7 * f.w.lineHeight + m.caption + 2 * m.frame + 2);
        CHECK(f.height() == fullWindowHeight(f.w));
        CHECK(f.rect().left == 452);
        CHECK(f.rect().right - f.rect().left == 120);
        CHECK(f.caption() == "Birthdays:");

        collapseWindow(f.w);
        CHECK(f.w.collapsed);
        CHECK(f.height() == m.caption + 2 * m.frame);
        RECT client{};
        GetClientRect(f.w.window, &client);
        CHECK(client.bottom <= 1); // nothing but the caption shows
        CHECK(f.caption() == "Birthdays: 7");
        // The alternating style with lines due today starts the alternation.
        CHECK(f.w.titleState == 0);
        alternatingTitleStep(f.w);
        CHECK(f.caption() == "2 today!");
        alternatingTitleStep(f.w);
        CHECK(f.caption() == "Birthdays: 7");

        expandWindow(f.w);
        CHECK_FALSE(f.w.collapsed);
        CHECK(f.w.titleState == -4);
        CHECK(f.caption() == "Birthdays:");
        CHECK(f.height() == fullWindowHeight(f.w));
        CHECK(f.rect().left == 452);
        CHECK(f.rect().right - f.rect().left == 120);
        // Expanding an expanded window changes nothing.
        expandWindow(f.w);
        CHECK(f.height() == fullWindowHeight(f.w));
    }
}

TEST_CASE("list window: summary styles of the collapsed caption") {
    struct Case {
        int32_t style;
        const char* caption;
        int32_t stateAfter;
    };
    const Case cases[] = {
        {1, "Birthdays: 7", -1}, {2, "Birthdays: 2", -2}, {3, "Birthdays: 2+5", -3}};
    ListFixture f;
    for (const Case& c : cases) {
        CAPTURE(c.style);
        f.record.inactiveTitleStyle = c.style;
        f.open();
        collapseWindow(f.w);
        CHECK(f.caption() == c.caption);
        CHECK(f.w.titleState == c.stateAfter);
        alternatingTitleStep(f.w); // nothing alternates outside style 4
        CHECK(f.caption() == c.caption);
    }
}

TEST_CASE("list window: nothing due today never alternates") {
    ListFixture f({entryOn("Carol Meyer", 3, 25), entryOn("Bob Jones", 3, 21)});
    f.open();
    collapseWindow(f.w);
    CHECK(f.caption() == "Birthdays: 2");
    CHECK(f.w.titleState == -4);
    alternatingTitleStep(f.w);
    CHECK(f.caption() == "Birthdays: 2");
}

TEST_CASE("list window: the edge each anchor mode keeps when collapsing") {
    struct Case {
        int32_t autohide;
        int left;
        int32_t mode;
    };
    const Case cases[] = {
        {0, 10, kAnchorLeft},  {0, 894, kAnchorRight}, {0, 452, kAnchorCentre},
        {3, 10, kAnchorRight}, {1, 894, kAnchorLeft},  {7, 10, kAnchorLeft},
    };
    for (const Case& c : cases) {
        CAPTURE(c.autohide);
        CAPTURE(c.left);
        ListFixture f;
        f.record.autohide = c.autohide;
        f.record.positionX = c.left;
        f.open();
        CHECK(f.w.anchorMode == c.mode);
        const RECT before = f.rect();
        collapseWindow(f.w);
        const RECT after = f.rect();
        CHECK(after.right - after.left < before.right - before.left);
        if (c.mode == kAnchorLeft) {
            CHECK(after.left == before.left);
        } else if (c.mode == kAnchorRight) {
            CHECK(after.right == before.right);
        } else {
            CHECK(std::abs((after.left + after.right) - (before.left + before.right)) <= 1);
        }
        CHECK(after.top == before.top);
        expandWindow(f.w);
        CHECK(f.rect().left == c.left);
        CHECK(f.rect().right == c.left + 120);
    }
}

TEST_CASE("list window: activation collapses and expands unless a dialog is open") {
    ListFixture f;
    f.open();
    f.w.busy = true;
    onActivateApp(f.w, false);
    CHECK_FALSE(f.w.collapsed);
    f.w.busy = false;
    onActivateApp(f.w, false);
    CHECK(f.w.collapsed);
    onMouseButton(f.w); // only with "show by mouseclick"
    CHECK(f.w.collapsed);
    onActivateApp(f.w, true);
    CHECK_FALSE(f.w.collapsed);

    f.record.showByMouseclick = 1;
    onActivateApp(f.w, false);
    CHECK(f.w.collapsed);
    onActivateApp(f.w, true);
    CHECK(f.w.collapsed);
    onMouseButton(f.w);
    CHECK_FALSE(f.w.collapsed);

    f.record.hideInactiveList = 0;
    onActivateApp(f.w, false);
    CHECK_FALSE(f.w.collapsed);
}

TEST_CASE("list window: line colours with blinking off") {
    ListFixture f;
    f.open();
    CHECK(f.rowShows(f.rowOf("Alice Smith"), kRed));
    CHECK(f.rowShows(f.rowOf("Dora Klein"), kRed));
    CHECK(f.rowShows(f.rowOf("Bob Jones"), kOrange));
    CHECK_FALSE(f.rowShows(f.rowOf("Carol Meyer"), kRed));
    CHECK(f.rowShows(f.rowOf("Carol Meyer"), GetSysColor(COLOR_BTNTEXT)));
    const int expired = f.rowOf("Erik Berg");
    CHECK(f.rowShows(expired, GetSysColor(COLOR_GRAYTEXT)));
    CHECK(f.rowShows(expired, GetSysColor(COLOR_BTNHIGHLIGHT)));
    CHECK_FALSE(f.rowShows(expired, GetSysColor(COLOR_BTNTEXT)));
    screenshot(f, "list_expanded");
}

TEST_CASE("list window: the pulse colours today's band by phase") {
    ListFixture f;
    f.record.blinkToday = 1;
    f.open();
    const int x = f.clientWidth() - 3; // right of any text
    const int first = f.rowOf("Alice Smith");
    const COLORREF face = GetSysColor(COLOR_BTNFACE);
    // The today lines are drawn in button text while the pulse supplies their colour.
    CHECK_FALSE(f.rowShows(first, kRed));

    f.w.blinkPhase = 15;
    blinkStep(f.w);
    CHECK(f.w.blinkPhase == 16);
    CHECK(f.rowPixel(first, x) == pulseColor(face, kRed, 16));
    CHECK(f.rowPixel(first + 1, x) == pulseColor(face, kRed, 16));
    CHECK(f.rowPixel(first - 1, x) == face);                       // the expired line above
    CHECK(f.rowPixel(first + 2, x) == face);                       // the warning line below
    CHECK(f.pixel(x, lineTop(first + 2, f.w.lineHeight)) == face); // first row below the band
    screenshot(f, "list_pulse");
    const HBITMAP band = f.w.blinkBand.bitmap();

    f.w.blinkPhase = 14;
    blinkStep(f.w);
    const COLORREF at15 = f.rowPixel(first, x);
    f.w.blinkPhase = 16;
    blinkStep(f.w);
    CHECK(f.rowPixel(first, x) == at15);
    CHECK(at15 == pulseColor(face, kRed, 15));
    CHECK(f.w.blinkBand.bitmap() == band); // the band bitmap is kept while its size stays

    f.w.blinkPhase = 31;
    blinkStep(f.w);
    CHECK(f.w.blinkPhase == 0);
    CHECK(f.rowPixel(first, x) == face);

    // A new width makes a new band bitmap.
    const RECT r = f.rect();
    SetWindowPos(f.w.window, nullptr, r.left, r.top, r.right - r.left + 20, r.bottom - r.top,
                 SWP_NOZORDER | SWP_NOACTIVATE);
    f.settle();
    blinkStep(f.w);
    CHECK(f.w.blinkBand.width() == f.clientWidth());

    // Collapsed: the phase rests at 0.
    collapseWindow(f.w);
    f.w.blinkPhase = 9;
    blinkStep(f.w);
    CHECK(f.w.blinkPhase == 0);
}

TEST_CASE("list window: the hot row follows the pointer under mouse capture") {
    ListFixture f;
    f.open();
    const int x = f.clientWidth() - 4; // inside the rounded rectangle, right of the text
    const COLORREF face = GetSysColor(COLOR_BTNFACE);
    const COLORREF highlight = GetSysColor(COLOR_HIGHLIGHT);
    const int h = f.w.lineHeight;

    trackHotRow(f.w, 5 * h + 2, true);
    CHECK(f.w.hotRow == 5);
    CHECK(GetCapture() == f.w.window);
    CHECK(f.rowPixel(5, x) == highlight);
    CHECK(f.rowShows(5, GetSysColor(COLOR_HIGHLIGHTTEXT)));
    screenshot(f, "list_hot_row");

    trackHotRow(f.w, 6 * h + 1, true);
    CHECK(f.w.hotRow == 6);
    CHECK(f.rowPixel(6, x) == highlight);
    CHECK(f.rowPixel(5, x) == face);
    CHECK(f.rowShows(5, GetSysColor(COLOR_BTNTEXT)));

    // A repaint keeps the highlight.
    InvalidateRect(f.w.window, nullptr, TRUE);
    f.settle();
    CHECK(f.rowPixel(6, x) == highlight);

    // Below the last line: the capture goes and so does the highlight.
    trackHotRow(f.w, 7 * h + 1, true);
    CHECK(f.w.hotRow == -1);
    CHECK(GetCapture() == nullptr);
    CHECK(f.rowPixel(6, x) == face);

    // Leaving the client area does the same.
    trackHotRow(f.w, 2, true);
    CHECK(f.w.hotRow == 0);
    trackHotRow(f.w, 2, false);
    CHECK(f.w.hotRow == -1);
    CHECK(GetCapture() == nullptr);
}

TEST_CASE("list window: a hot line inside the pulsing band stays highlighted") {
    ListFixture f;
    f.record.blinkToday = 1;
    f.open();
    const int first = f.rowOf("Alice Smith");
    const int x = f.clientWidth() - 4;
    trackHotRow(f.w, lineTop(first, f.w.lineHeight) + 2, true);
    REQUIRE(f.w.hotRow == first);
    f.w.blinkPhase = 15;
    blinkStep(f.w);
    CHECK(f.rowPixel(first, x) == GetSysColor(COLOR_HIGHLIGHT));
    CHECK(f.rowPixel(first + 1, x) == pulseColor(GetSysColor(COLOR_BTNFACE), kRed, 16));
    screenshot(f, "list_pulse_hot_row");
    // Leaving the band: the pulse takes the line back at its next step.
    trackHotRow(f.w, lineTop(first + 2, f.w.lineHeight) + 2, true);
    blinkStep(f.w);
    CHECK(f.rowPixel(first, x) == pulseColor(GetSysColor(COLOR_BTNFACE), kRed, 17));
    CHECK(f.rowPixel(first + 2, x) == GetSysColor(COLOR_HIGHLIGHT));
}

TEST_CASE("list window: an empty list shows \"none.\" and offers no hot row") {
    ListFixture f(std::vector<Entry>{});
    f.open();
    const Metrics m = metricsFor(true);
    CHECK(f.height() == f.w.lineHeight + m.caption + 2 * m.frame + 2);
    CHECK(f.rowShows(0, GetSysColor(COLOR_BTNTEXT)));
    trackHotRow(f.w, 3, true);
    CHECK(f.w.hotRow == -1);
    CHECK(GetCapture() == nullptr);
    screenshot(f, "list_empty");
}

TEST_CASE("list window: the caption stays on the screen unless allowed off it") {
    ListFixture f;
    f.record.positionX = 300;
    f.open();
    const int screenWidth = GetSystemMetrics(SM_CXSCREEN);
    const int screenHeight = GetSystemMetrics(SM_CYSCREEN);
    const int caption = GetSystemMetrics(SM_CYSMCAPTION);
    const UINT flags = SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOSIZE;
    SetWindowPos(f.w.window, nullptr, -50, -10, 0, 0, flags);
    CHECK(f.rect().left == 0);
    CHECK(f.rect().top == 0);
    SetWindowPos(f.w.window, nullptr, screenWidth - 30, screenHeight + 40, 0, 0, flags);
    CHECK(f.rect().right == screenWidth);
    CHECK(f.rect().top == screenHeight - caption);
    f.record.allowOutsideScreenMovement = 1;
    SetWindowPos(f.w.window, nullptr, -50, screenHeight + 40, 0, 0, flags);
    CHECK(f.rect().left == -50);
    CHECK(f.rect().top == screenHeight + 40);
}

TEST_CASE("list window: the end of a move saves the place and chooses the anchor again") {
    StoredPositionGuard guard;
    ListFixture f;
    f.open();
    REQUIRE(f.w.anchorMode == kAnchorCentre);
    SetWindowPos(f.w.window, nullptr, 10, 40, 150, f.height(), SWP_NOZORDER | SWP_NOACTIVATE);
    onExitSizeMove(f.w);
    CHECK(f.record.positionX == 10);
    CHECK(f.record.positionY == 40);
    CHECK(f.record.windowWidth == 150);
    CHECK(f.w.anchorMode == kAnchorLeft);
    collapseWindow(f.w);
    CHECK(f.rect().left == 10);
    expandWindow(f.w);
    CHECK(f.rect().left == 10);
    CHECK(f.rect().right == 160);
}

TEST_CASE("list window: re-fitting after a metrics change") {
    StoredPositionGuard guard;
    ListFixture f;
    f.open();
    SUBCASE("expanded: the height follows the line height, the place is saved") {
        f.w.lineHeight += 4;
        refitAfterSettingsChange(f.w);
        CHECK(f.height() == fullWindowHeight(f.w));
        CHECK(f.rect().left == 452);
        CHECK(f.record.positionX == 452);
        CHECK(f.record.positionY == 100);
    }
    SUBCASE("collapsed: the centre stays and the expanded place is saved") {
        collapseWindow(f.w);
        const RECT before = f.rect();
        f.list.upcoming.pop_back(); // a shorter summary
        f.w.titleState = -3;
        refitAfterSettingsChange(f.w);
        const RECT after = f.rect();
        CHECK(after.bottom - after.top == collapsedWindowHeight(f.w));
        CHECK(std::abs((after.left + after.right) - (before.left + before.right)) <= 1);
        CHECK(std::abs(f.record.positionX - 452) <= 1);
        expandWindow(f.w);
        CHECK(std::abs(f.rect().left - 452) <= 1);
    }
    resetDrawingResources(f.w);
}

TEST_CASE("list window: collapsed caption and the look of a normal caption") {
    for (uint8_t tool : {uint8_t{1}, uint8_t{0}}) {
        ListFixture f;
        f.record.toolWindow = tool;
        f.record.blinkToday = 1;
        f.open();
        f.w.blinkPhase = 11;
        blinkStep(f.w);
        screenshot(f, tool ? "list_tool_expanded" : "list_normal_expanded");
        collapseWindow(f.w);
        f.settle();
        screenshot(f, tool ? "list_tool_collapsed" : "list_normal_collapsed");
        // The summary fits: the caption font's text width plus frames and a margin.
        CHECK(f.rect().right - f.rect().left < 120);
        CHECK(f.rect().right - f.rect().left > 40);
    }
}

namespace {

RECT workAreaOf(HWND window) {
    MONITORINFO info = {};
    info.cbSize = sizeof info;
    GetMonitorInfoA(MonitorFromWindow(window, MONITOR_DEFAULTTONEAREST), &info);
    return info.rcWork;
}

// Entries due on the days from 20 March on, 11 names a day, count in all.
std::vector<Entry> manyEntries(int count) {
    std::vector<Entry> entries;
    for (int i = 0; i < count; ++i) {
        entries.push_back(entryOn("Person " + std::to_string(i), 3, 20 + i % 11));
    }
    return entries;
}

} // namespace

TEST_CASE("list window: the expanded window stays in the work area and collapses to its place") {
    SUBCASE("near the bottom it opens upward") {
        StoredPositionGuard guard;
        ListFixture f;
        const RECT work = workAreaOf(testWindow(WS_EX_TOOLWINDOW | WS_EX_TOPMOST));
        f.record.positionY = work.bottom - 25;
        f.open();
        const int full = fullWindowHeight(f.w);
        CHECK(f.height() == full);
        CHECK(f.rect().bottom == work.bottom);
        screenshot(f, "list_near_bottom_expanded");
        // The end of a move that took it neither up nor down keeps the place.
        const RECT up = f.rect();
        SetWindowPos(f.w.window, nullptr, up.left - 40, up.top, 0, 0,
                     SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOSIZE);
        onExitSizeMove(f.w);
        CHECK(f.record.positionX == up.left - 40);
        CHECK(f.record.positionY == work.bottom - 25);
        collapseWindow(f.w);
        CHECK(f.rect().top == work.bottom - 25);
        CHECK(f.height() == collapsedWindowHeight(f.w));
        expandWindow(f.w);
        CHECK(f.rect().bottom == work.bottom);
        CHECK(f.height() == full);
    }
    SUBCASE("more lines than fit: as tall as the work area, the pulse only where it shows") {
        ListFixture f(manyEntries(714));
        REQUIRE(f.list.upcoming.size() == 714);
        const RECT work = workAreaOf(testWindow(WS_EX_TOOLWINDOW | WS_EX_TOPMOST));
        f.record.positionY = work.bottom - 19;
        f.record.blinkToday = 1;
        f.open();
        CHECK(f.rect().top == work.top);
        CHECK(f.rect().bottom == work.bottom);
        blinkStep(f.w);
        RECT client{};
        GetClientRect(f.w.window, &client);
        CHECK(f.w.blinkBand.height() > f.w.lineHeight);
        CHECK(f.w.blinkBand.height() <= client.bottom + f.w.lineHeight);
        collapseWindow(f.w);
        CHECK(f.rect().top == work.bottom - 19);
    }
    SUBCASE("a refresh with more lines moves it up, one with fewer back down") {
        ListFixture f;
        const RECT work = workAreaOf(testWindow(WS_EX_TOOLWINDOW | WS_EX_TOPMOST));
        const int place = work.bottom - 200;
        f.record.positionY = place;
        f.open();
        REQUIRE(f.height() < 200);
        CHECK(f.rect().top == place);
        for (const Entry& e : manyEntries(30)) {
            f.list.addEntry(e);
        }
        evaluateAll(f.list, f.env.now, f.env.settings);
        fitExpandedWindow(f.w);
        CHECK(f.height() == fullWindowHeight(f.w));
        CHECK(f.rect().bottom == work.bottom);
        CHECK(f.rect().top < place);
        f.list.upcoming.resize(3);
        fitExpandedWindow(f.w);
        CHECK(f.rect().top == place);
        CHECK(f.height() == fullWindowHeight(f.w));
    }
}

TEST_CASE("list window: the pulse covers the lines due today wherever they stand") {
    ListFixture f;
    f.record.blinkToday = 1;
    f.open();
    // Today's lines around a warning line and an expired line; the counters name other rows.
    std::vector<Entry*> lines;
    for (const char* name :
         {"Alice Smith", "Bob Jones", "Dora Klein", "Erik Berg", "Carol Meyer"}) {
        lines.push_back(f.list.upcoming[static_cast<size_t>(f.rowOf(name))]);
    }
    f.list.upcoming = lines;
    f.list.expiredCount = 2;
    f.list.todayCount = 2;
    fitExpandedWindow(f.w);
    InvalidateRect(f.w.window, nullptr, TRUE);
    f.settle();
    const int x = f.clientWidth() - 3;
    const COLORREF face = GetSysColor(COLOR_BTNFACE);
    f.w.blinkPhase = 15;
    blinkStep(f.w);
    const COLORREF pulse = pulseColor(face, kRed, 16);
    const COLORREF expected[] = {pulse, face, pulse, face, face};
    for (int row = 0; row < 5; ++row) {
        CAPTURE(row);
        CHECK(f.rowPixel(row, x) == expected[row]);
    }
    // The lines between keep their looks inside the band.
    CHECK(f.rowShows(1, kOrange));
    CHECK(f.rowShows(3, GetSysColor(COLOR_GRAYTEXT)));
    screenshot(f, "list_pulse_scattered");

    // Without the pulse the same lines take the today colour.
    f.record.blinkToday = 0;
    InvalidateRect(f.w.window, nullptr, TRUE);
    f.settle();
    const bool red[] = {true, false, true, false, false};
    for (int row = 0; row < 5; ++row) {
        CAPTURE(row);
        CHECK(f.rowShows(row, kRed) == red[row]);
    }
}

TEST_CASE("list window: a name with a line break is drawn on one line") {
    // Each look of the line that holds the name, and the line below it, against the same name
    // with a blank.
    auto looks = [](const std::string& name) {
        ListFixture f({entryOn(name, 3, 25), entryOn("Bob Jones", 3, 30)});
        f.open();
        std::vector<std::vector<COLORREF>> pixels = {f.rowPixels(0), f.rowPixels(1)};
        trackHotRow(f.w, lineTop(0, f.w.lineHeight) + 2, true);
        pixels.push_back(f.rowPixels(0));
        pixels.push_back(f.rowPixels(1));
        if (name != "Carol Meyer") {
            screenshot(f, "list_line_break_name");
        }
        return pixels;
    };
    const auto reference = looks("Carol Meyer");
    for (const char* name : {"Carol\nMeyer", "Carol\r\nMeyer"}) {
        CAPTURE(std::string(name));
        const auto broken = looks(name);
        for (size_t i = 0; i < reference.size(); ++i) {
            CAPTURE(i);
            CHECK(broken[i] == reference[i]);
        }
    }
}

TEST_CASE("list window: the hot row ends when the pointer jumps onto another window") {
    ListFixture f;
    f.open();
    const int h = f.w.lineHeight;
    const int x = f.clientWidth() - 4;
    f.pointerTo(20, lineTop(3, h) + 2);
    trackHotRow(f.w, lineTop(3, h) + 2, true);
    REQUIRE(f.w.hotRow == 3);
    TRACKMOUSEEVENT query = {};
    query.cbSize = sizeof query;
    query.dwFlags = TME_QUERY;
    REQUIRE(TrackMouseEvent(&query));
    CHECK((query.dwFlags & TME_LEAVE) != 0);
    CHECK(query.hwndTrack == f.w.window);
    CHECK(f.rowPixel(3, x) == GetSysColor(COLOR_HIGHLIGHT));

    // Another window away from the list; the pointer jumps onto it without crossing the edge.
    const RECT list = f.rect();
    HWND other =
        CreateWindowExA(WS_EX_TOPMOST, "STATIC", "", WS_POPUP | WS_VISIBLE, list.left - 200,
                        list.top, 100, 100, nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
    REQUIRE(other != nullptr);
    SetCursorPos(list.left - 150, list.top + 50);
    for (int i = 0; i < 60 && f.w.hotRow >= 0; ++i) {
        Sleep(50);
        f.settle();
    }
    CHECK(f.w.hotRow == -1);
    CHECK(GetCapture() == nullptr);
    CHECK(f.rowPixel(3, x) == GetSysColor(COLOR_BTNFACE));
    DestroyWindow(other);
}

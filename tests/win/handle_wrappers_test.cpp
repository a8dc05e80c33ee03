// The handle owners of the platform layer release what they hold exactly once, hand it on
// when moved, and a scoped select puts back what it replaced; the error text and the command
// record send.
#include "doctest.h"

#include <windows.h>

#include <string>
#include <utility>

#include "base/error_text_win.h"
#include "base/gdi_win.h"
#include "base/handles_win.h"
#include "protocol/command_send_win.h"

namespace {

constexpr char kTestKeyPath[] = "Software\\Tallymoon handle test";

bool isLiveHandle(HANDLE handle) {
    DWORD flags = 0;
    return GetHandleInformation(handle, &flags) != 0;
}

bool isOpenKey(HKEY key) {
    DWORD values = 0;
    return RegQueryInfoKeyA(key, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, &values,
                            nullptr, nullptr, nullptr, nullptr) == ERROR_SUCCESS;
}

struct Received {
    ULONG_PTR code = 0;
    DWORD size = 0;
    const void* data = nullptr;
    std::string text;
};

LRESULT CALLBACK receivingProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_COPYDATA) {
        auto* received = reinterpret_cast<Received*>(GetWindowLongPtrA(window, GWLP_USERDATA));
        const auto* record = reinterpret_cast<const COPYDATASTRUCT*>(lParam);
        received->code = record->dwData;
        received->size = record->cbData;
        received->data = record->lpData;
        if (record->lpData != nullptr) {
            received->text.assign(static_cast<const char*>(record->lpData), record->cbData);
        }
        return 7;
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

} // namespace

TEST_CASE("handle wrappers: a scoped select puts back the object it replaced") {
    MemoryDc dc(nullptr);
    REQUIRE(dc);
    const HGDIOBJ first = GetStockObject(SYSTEM_FONT);
    const HGDIOBJ second = GetStockObject(DEFAULT_GUI_FONT);
    SelectObject(dc.get(), first);
    {
        ScopedSelect outer(dc.get(), second);
        CHECK(GetCurrentObject(dc.get(), OBJ_FONT) == second);
        {
            ScopedSelect none(dc.get(), nullptr); // selects nothing, restores nothing
            CHECK(GetCurrentObject(dc.get(), OBJ_FONT) == second);
        }
        CHECK(GetCurrentObject(dc.get(), OBJ_FONT) == second);
    }
    CHECK(GetCurrentObject(dc.get(), OBJ_FONT) == first);
}

TEST_CASE("handle wrappers: GDI objects and memory device contexts are deleted once") {
    HBRUSH brush = CreateSolidBrush(RGB(1, 2, 3));
    HBRUSH other = CreateSolidBrush(RGB(4, 5, 6));
    HDC memory = nullptr;
    {
        OwnedBrush owner(brush);
        OwnedBrush moved(std::move(owner));
        CHECK_FALSE(owner);
        CHECK(moved.get() == brush);
        OwnedBrush assigned(other);
        assigned = std::move(moved); // deletes the brush it held
        CHECK(GetObjectType(other) == 0);
        CHECK(GetObjectType(brush) == OBJ_BRUSH);

        MemoryDc dc(nullptr);
        memory = dc.get();
        MemoryDc kept(std::move(dc));
        CHECK_FALSE(dc);
        CHECK(GetObjectType(memory) == OBJ_MEMDC);
    }
    CHECK(GetObjectType(brush) == 0);
    CHECK(GetObjectType(memory) == 0);

    OwnedFont font(CreateFontA(12, 0, 0, 0, FW_NORMAL, 0, 0, 0, ANSI_CHARSET, 0, 0, 0, 0, "Arial"));
    const HFONT released = font.release();
    font.reset();
    CHECK(GetObjectType(released) == OBJ_FONT); // given up, not deleted
    DeleteObject(released);
}

TEST_CASE("handle wrappers: a memory bitmap selects its bitmap and frees both parts") {
    ClientDc screen(nullptr);
    REQUIRE(screen.get() != nullptr);
    MemoryBitmap band;
    CHECK_FALSE(band);
    REQUIRE(band.create(screen.get(), 30, 20));
    CHECK(band.width() == 30);
    CHECK(band.height() == 20);
    CHECK(GetCurrentObject(band.dc(), OBJ_BITMAP) == band.bitmap());
    const HDC dc = band.dc();
    const HBITMAP bitmap = band.bitmap();

    MemoryBitmap moved(std::move(band));
    CHECK_FALSE(band);
    CHECK(moved.dc() == dc);
    CHECK(moved.width() == 30);

    moved.reset();
    CHECK_FALSE(moved);
    CHECK(moved.width() == 0);
    CHECK(GetObjectType(bitmap) == 0);
    CHECK(GetObjectType(dc) == 0);
}

TEST_CASE("handle wrappers: kernel handles, registry keys and menus are closed once") {
    const HANDLE event = CreateEventA(nullptr, TRUE, FALSE, nullptr);
    {
        KernelHandle owner(event);
        KernelHandle moved;
        moved = std::move(owner);
        CHECK_FALSE(owner);
        CHECK(isLiveHandle(event));
    }
    CHECK_FALSE(isLiveHandle(event));

    KernelHandle none(INVALID_HANDLE_VALUE); // what a failed CreateFileA gives
    CHECK_FALSE(none);
    CHECK(none.close());
    KernelHandle closing(CreateEventA(nullptr, TRUE, FALSE, nullptr));
    CHECK(closing.close());
    CHECK_FALSE(closing);

    HKEY key = nullptr;
    {
        RegistryKey created;
        REQUIRE(created.create(HKEY_CURRENT_USER, kTestKeyPath));
        RegistryKey moved(std::move(created));
        CHECK_FALSE(created);
        key = moved.get();
        CHECK(isOpenKey(key));
    }
    CHECK_FALSE(isOpenKey(key));
    {
        RegistryKey opened;
        CHECK(opened.open(HKEY_CURRENT_USER, kTestKeyPath));
        CHECK_FALSE(opened.open(HKEY_CURRENT_USER, "Software\\Tallymoon no such key"));
        CHECK_FALSE(opened);
    }
    RegDeleteKeyA(HKEY_CURRENT_USER, kTestKeyPath);

    const HMENU popup = CreatePopupMenu();
    {
        OwnedMenu menu(popup);
        OwnedMenu moved(std::move(menu));
        CHECK(IsMenu(popup));
    }
    CHECK_FALSE(IsMenu(popup));
}

namespace {

struct LockProbe {
    CRITICAL_SECTION* section;
    bool entered;
};

DWORD WINAPI tryFromOtherThread(LPVOID parameter) {
    auto* probe = static_cast<LockProbe*>(parameter);
    SectionLock lock = SectionLock::tryEnter(*probe->section);
    probe->entered = lock.owns();
    return 0;
}

// Whether another thread can enter the section at this moment.
bool otherThreadEnters(CRITICAL_SECTION& section) {
    LockProbe probe{&section, false};
    KernelHandle thread(CreateThread(nullptr, 0, tryFromOtherThread, &probe, 0, nullptr));
    REQUIRE(thread);
    WaitForSingleObject(thread.get(), INFINITE);
    return probe.entered;
}

} // namespace

TEST_CASE("handle wrappers: a section lock holds its section for its scope") {
    CRITICAL_SECTION section;
    InitializeCriticalSection(&section);
    {
        SectionLock lock(section);
        CHECK_FALSE(otherThreadEnters(section));
        SectionLock moved(std::move(lock));
        CHECK_FALSE(lock.owns());
        CHECK_FALSE(otherThreadEnters(section));
    }
    CHECK(otherThreadEnters(section));
    {
        SectionLock tried = SectionLock::tryEnter(section);
        CHECK(tried.owns());
        CHECK_FALSE(otherThreadEnters(section));
        tried = SectionLock::tryEnter(section); // the held entry is left, the new one kept
        CHECK_FALSE(otherThreadEnters(section));
    }
    CHECK(otherThreadEnters(section));
    DeleteCriticalSection(&section);
}

TEST_CASE("handle wrappers: the error text is the system's, without its line break") {
    const std::string denied = lastErrorText(ERROR_ACCESS_DENIED);
    CHECK_FALSE(denied.empty());
    CHECK(denied.find_first_of("\r\n") == std::string::npos);
    CHECK(denied != "Error 5");
    CHECK(lastErrorText(0x2000BEEF) == "Error 536919791"); // a code without system text
}

TEST_CASE("handle wrappers: a command record reaches the window and brings its answer") {
    WNDCLASSA wc = {};
    wc.lpfnWndProc = receivingProc;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.lpszClassName = "TallymoonRecordReceiver";
    RegisterClassA(&wc);
    HWND window = CreateWindowExA(0, wc.lpszClassName, "", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                                  wc.hInstance, nullptr);
    REQUIRE(window != nullptr);
    Received received;
    SetWindowLongPtrA(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(&received));

    const char path[] = "C:\\list.csv";
    const std::optional<LRESULT> answer =
        protocol::sendCommandRecord(window, protocol::CommandCode::Import, path, sizeof path);
    CHECK(answer == 7);
    CHECK(received.code == 300);
    CHECK(received.size == sizeof path);
    CHECK(received.text == std::string(path, sizeof path));

    const char unused[] = "x";
    CHECK(protocol::sendCommandRecord(window, protocol::CommandCode::Quit, unused, 0, 1000) == 7);
    CHECK(received.code == 302);
    CHECK(received.size == 0);
    CHECK(received.data == nullptr); // no data block with a size of 0

    DestroyWindow(window);
    CHECK_FALSE(protocol::sendCommandRecord(window, protocol::CommandCode::Quit, nullptr, 0, 1000));
    UnregisterClassA(wc.lpszClassName, wc.hInstance);
}

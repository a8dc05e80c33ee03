// A second start of reminder.exe passes its command to the running list window and ends.
// The test process plays the running instance: it owns the mutex and a window of the list
// window's class, records what arrives, and starts reminder.exe beside it.
#include "doctest.h"

#include <windows.h>

#include <string>
#include <vector>

#include "protocol/command_protocol.h"

namespace {

struct Received {
    uint32_t code;
    std::string data;
    bool dataNull;
};

struct Recorder {
    std::vector<Received> records;
};

LRESULT CALLBACK recordingProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* recorder = reinterpret_cast<Recorder*>(GetWindowLongPtrA(window, GWLP_USERDATA));
    if (recorder != nullptr) {
        if (message == WM_COPYDATA) {
            const auto* cds = reinterpret_cast<const COPYDATASTRUCT*>(lParam);
            Received r;
            r.code = static_cast<uint32_t>(cds->dwData);
            r.dataNull = cds->lpData == nullptr;
            if (cds->lpData != nullptr) {
                r.data.assign(static_cast<const char*>(cds->lpData), cds->cbData);
            }
            recorder->records.push_back(r);
            return 1;
        }
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

std::string programPath() {
    char path[MAX_PATH] = {};
    GetModuleFileNameA(nullptr, path, MAX_PATH);
    std::string folder(path);
    folder.resize(folder.find_last_of('\\') + 1);
    return folder + "reminder.exe";
}

// Starts reminder.exe with the command line, pumps messages until it ends; its exit code.
DWORD runReminder(const std::string& arguments) {
    std::string commandLine = "\"" + programPath() + "\" " + arguments;
    STARTUPINFOA si = {};
    si.cb = sizeof si;
    PROCESS_INFORMATION pi = {};
    REQUIRE(CreateProcessA(nullptr, &commandLine[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                           &si, &pi));
    const DWORD deadline = GetTickCount() + 20000;
    for (;;) {
        const DWORD r = MsgWaitForMultipleObjects(1, &pi.hProcess, FALSE, 1000, QS_ALLINPUT);
        if (r == WAIT_OBJECT_0 || GetTickCount() > deadline) {
            break;
        }
        MSG msg;
        while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
            DispatchMessageA(&msg);
        }
    }
    DWORD code = 0xDEAD;
    GetExitCodeProcess(pi.hProcess, &code);
    CloseHandle(pi.hThread);
    CloseHandle(pi.hProcess);
    return code;
}

struct RunningInstance {
    HANDLE mutex;
    HWND window = nullptr;
    Recorder recorder;

    RunningInstance() {
        mutex = CreateMutexA(nullptr, FALSE, protocol::kInstanceMutex);
        WNDCLASSA wc = {};
        wc.lpfnWndProc = recordingProc;
        wc.hInstance = GetModuleHandleA(nullptr);
        wc.lpszClassName = protocol::kListWindowClass;
        RegisterClassA(&wc);
        window = CreateWindowExA(0, protocol::kListWindowClass, "stand-in", WS_OVERLAPPEDWINDOW, 10,
                                 10, 200, 100, nullptr, nullptr, wc.hInstance, nullptr);
        SetWindowLongPtrA(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(&recorder));
        ShowWindow(window, SW_SHOWNORMAL);
    }
    ~RunningInstance() {
        if (window != nullptr) {
            DestroyWindow(window);
        }
        CloseHandle(mutex);
    }
};

} // namespace

TEST_CASE("second instance: each command word becomes one record [any]") {
    struct Row {
        const char* arguments;
        uint32_t code;
        const char* data; // nullptr: no data block
        size_t size;
    };
    const Row rows[] = {
        {"import C:\\a.xml", 300, "C:\\a.xml", 9},
        {"import  C:\\a.xml", 300, " C:\\a.xml", 10},
        {"import \"C:\\my files\\a.xml\"", 300, "\"C:\\my files\\a.xml\"", 20},
        {"QUITNOW", 302, nullptr, 0},
        {"editlist", 301, nullptr, 0},
        {"showmainwindow", 303, nullptr, 0},
        {"HideMainWindow", 304, nullptr, 0},
    };
    RunningInstance running;
    REQUIRE(running.window != nullptr);
    for (const Row& r : rows) {
        const std::string arguments = r.arguments;
        CAPTURE(arguments);
        running.recorder.records.clear();
        CHECK(runReminder(arguments) == 0);
        REQUIRE(running.recorder.records.size() == 1);
        const Received& got = running.recorder.records[0];
        CHECK(got.code == r.code);
        if (r.data == nullptr) {
            CHECK(got.dataNull);
            CHECK(got.data.empty());
        } else {
            CHECK(got.data == std::string(r.data, r.size - 1) + '\0');
        }
    }
}

TEST_CASE("second instance: a relative import path goes absolute, against its own folder [any]") {
    // The second instance starts in this test's current folder.
    const auto full = [](const char* path) {
        char buffer[MAX_PATH];
        const DWORD length = GetFullPathNameA(path, sizeof buffer, buffer, nullptr);
        REQUIRE((length > 0 && length < sizeof buffer));
        return std::string(buffer, length);
    };
    struct Row {
        const char* arguments;
        std::string data;
    };
    const Row rows[] = {
        {"import list.xml", full("list.xml")},
        {"IMPORT ..\\b.csv", full("..\\b.csv")},
        // Resolved inside the quotes, which the running program removes.
        {"import \"my files\\a.xml\"", "\"" + full("my files\\a.xml") + "\""},
    };
    RunningInstance running;
    REQUIRE(running.window != nullptr);
    for (const Row& r : rows) {
        const std::string arguments = r.arguments;
        CAPTURE(arguments);
        running.recorder.records.clear();
        CHECK(runReminder(arguments) == 0);
        REQUIRE(running.recorder.records.size() == 1);
        CHECK(running.recorder.records[0].code == 300);
        CHECK(running.recorder.records[0].data == r.data + '\0');
    }
}

TEST_CASE("second instance: an unknown word shows the window [any]") {
    // The attention signal itself is checked from outside Wine (attention_signal_test.sh).
    RunningInstance running;
    REQUIRE(running.window != nullptr);
    CHECK(runReminder("hello there") == 0);
    REQUIRE(running.recorder.records.size() == 1);
    CHECK(running.recorder.records[0].code == 303);
    CHECK(running.recorder.records[0].dataNull);
}

TEST_CASE("second instance without a running window ends silently with 0 [any]") {
    HANDLE mutex = CreateMutexA(nullptr, FALSE, protocol::kInstanceMutex);
    CHECK(runReminder("quit") == 0);
    CHECK(runReminder("import C:\\a.xml") == 0);
    CHECK(runReminder("something else") == 0);
    CloseHandle(mutex);
}

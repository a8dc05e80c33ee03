// velcast.exe entry point and its Win32 services: finding the list window, synchronous
// sends, the message-only reply window and the wait for each answer.
#include <windows.h>

#include <fcntl.h>
#include <io.h>

#include <cstdio>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "bridge/velcast.h"
#include "protocol/command_send_win.h"

namespace {

using bridge::PrintSession;
using protocol::CommandCode;

constexpr char kReplyWindowClass[] = "TALLYMOON_SAMURIZEINTERFACE";
constexpr char kReplyWindowText[] = "tallymoon samurize interface";

// The session is passed as the creation parameter and kept in GWLP_USERDATA.
LRESULT CALLBACK replyWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_NCCREATE) {
        const auto* create = reinterpret_cast<const CREATESTRUCTA*>(lParam);
        SetWindowLongPtrA(window, GWLP_USERDATA,
                          reinterpret_cast<LONG_PTR>(create->lpCreateParams));
    } else if (message == WM_COPYDATA) {
        auto* session = reinterpret_cast<PrintSession*>(GetWindowLongPtrA(window, GWLP_USERDATA));
        const auto* cds = reinterpret_cast<const COPYDATASTRUCT*>(lParam);
        if (session != nullptr && cds != nullptr) {
            session->receive(static_cast<uint32_t>(cds->dwData), cds->lpData, cds->cbData);
        }
        return 1;
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

void putUint32(unsigned char* p, uint32_t value) {
    p[0] = static_cast<unsigned char>(value);
    p[1] = static_cast<unsigned char>(value >> 8);
    p[2] = static_cast<unsigned char>(value >> 16);
    p[3] = static_cast<unsigned char>(value >> 24);
}

class Win32Bridge final : public bridge::BridgePlatform {
  public:
    Win32Bridge() = default;
    Win32Bridge(const Win32Bridge&) = delete;
    Win32Bridge& operator=(const Win32Bridge&) = delete;
    ~Win32Bridge() override { closeReplyWindow(); }

    bool findListWindow() override {
        listWindow_ = FindWindowA(protocol::kListWindowClass, nullptr);
        return listWindow_ != nullptr;
    }

    std::string fullPath(const std::string& path) override {
        char buffer[MAX_PATH];
        const DWORD length = GetFullPathNameA(path.c_str(), sizeof buffer, buffer, nullptr);
        return length > 0 && length < sizeof buffer ? std::string(buffer, length) : std::string();
    }

    void sendCommand(CommandCode code, const void* data, uint32_t size) override {
        protocol::sendCommandRecord(listWindow_, code, data, size);
    }

    bool openReplyWindow(PrintSession& session) override {
        WNDCLASSA wc = {};
        wc.lpfnWndProc = replyWindowProc;
        wc.hInstance = GetModuleHandleA(nullptr);
        wc.lpszClassName = kReplyWindowClass;
        RegisterClassA(&wc); // a failure shows as the failed creation below
        replyWindow_ = CreateWindowExA(0, kReplyWindowClass, kReplyWindowText, 0, 0, 0, 0, 0,
                                       HWND_MESSAGE, nullptr, wc.hInstance, &session);
        return replyWindow_ != nullptr;
    }

    bridge::RequestSend sendPrintRequest(int32_t index) override {
        unsigned char block[protocol::kPrintRequestSize];
        putUint32(block, static_cast<uint32_t>(index));
        putUint32(block + 4, static_cast<uint32_t>(reinterpret_cast<uintptr_t>(replyWindow_)));
        // The receiver releases the send at once; a window that is gone or hung fails it.
        const std::optional<LRESULT> answer = protocol::sendCommandRecord(
            listWindow_, CommandCode::PrintRequest, block, sizeof block, bridge::kReplyTimeoutMs);
        if (!answer) {
            return bridge::RequestSend::Failed;
        }
        return *answer == 1 ? bridge::RequestSend::Taken : bridge::RequestSend::Dropped;
    }

    bool waitForReply(const PrintSession& session, uint32_t timeoutMs) override {
        const DWORD start = GetTickCount();
        for (;;) {
            // PeekMessage also delivers the sent WM_COPYDATA that carries the answer.
            MSG msg;
            while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
                DispatchMessageA(&msg);
            }
            if (!session.waiting()) {
                return true;
            }
            const DWORD spent = GetTickCount() - start;
            if (spent >= timeoutMs) {
                return false;
            }
            // MWMO_INPUTAVAILABLE: wake also for input that was already in the queue, not
            // only for input that arrived since the queue was last looked at.
            MsgWaitForMultipleObjectsEx(0, nullptr, timeoutMs - spent, QS_ALLINPUT,
                                        MWMO_INPUTAVAILABLE);
        }
    }

    bridge::CalendarDay localToday() override {
        SYSTEMTIME now;
        GetLocalTime(&now);
        return {now.wYear, now.wMonth, now.wDay};
    }

    // velcast has no string table: its one word of its own, in the user's language.
    std::string unknownAgeWord() override {
        return PRIMARYLANGID(GetUserDefaultUILanguage()) == LANG_GERMAN ? "unbekannt"
                                                                        : bridge::kUnknownAgeText;
    }

    void closeReplyWindow() override {
        if (replyWindow_ != nullptr) {
            DestroyWindow(replyWindow_);
            replyWindow_ = nullptr;
        }
    }

  private:
    HWND listWindow_ = nullptr;
    HWND replyWindow_ = nullptr;
};

} // namespace

int main(int argc, char** argv) {
    // Line breaks are written as CR LF by the bridge itself; the runtime must add nothing.
    _setmode(_fileno(stdout), _O_BINARY);
    const std::vector<std::string> args(argv + 1, argv + argc);
    Win32Bridge platform;
    const int code = bridge::runVelcast(args, platform, std::cout);
    std::cout.flush();
    return code;
}

// Sends WM_COPYDATA records of any code and content to a window found by its class, for
// tests that feed a program malformed or unexpected records.
// Usage: send_copydata.exe CLASS CODE HEXDATA   (HEXDATA "-" sends no data block)
//   Sends one record and prints "result N" with the receiver's answer, or "window not found"
//   (exit 2) or "timeout" (exit 3).
// Usage: send_copydata.exe CLASS random SEED MAXSIZE CODES [nozero|terminated]
//   For every size from 0 to MAXSIZE and every code of the comma-separated CODES, sends one
//   record of pseudo-random bytes drawn from SEED (with nozero no byte is 0; with terminated
//   only the last one is, as in a text with its terminating zero) and prints
//   "CODE SIZE result N". A print request (305) of 8 bytes names this tool's own message
//   window as its reply window, so that its answer comes back: such lines end with
//   " reply DAYS" (the answer's days field), or " noreply" when none came within 5 s (exit 3).
//   Ends with "sent N" (exit 0), or stops at the first record whose send fails with
//   "CODE SIZE failed" (exit 3).
// The window is looked for among top-level windows first, then among message-only windows.
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

constexpr unsigned long kPrintRequest = 305;
constexpr unsigned long kPrintReply = 306;
constexpr DWORD kReplyWaitMs = 5000;
constexpr size_t kReplyDaysOffset = 316;

int hexDigit(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

bool decodeHex(const char* text, std::vector<unsigned char>& out) {
    if (std::strcmp(text, "-") == 0) {
        return true;
    }
    const size_t length = std::strlen(text);
    if (length % 2 != 0) {
        return false;
    }
    for (size_t i = 0; i < length; i += 2) {
        const int high = hexDigit(text[i]);
        const int low = hexDigit(text[i + 1]);
        if (high < 0 || low < 0) {
            return false;
        }
        out.push_back(static_cast<unsigned char>(high * 16 + low));
    }
    return true;
}

bool parseNumber(const char* text, unsigned long& value) {
    char* end = nullptr;
    value = std::strtoul(text, &end, 0);
    return end != text && *end == '\0';
}

bool parseCodes(const char* text, std::vector<unsigned long>& codes) {
    std::string list = text;
    size_t start = 0;
    while (start <= list.size()) {
        const size_t comma = std::min(list.find(',', start), list.size());
        unsigned long code = 0;
        if (!parseNumber(list.substr(start, comma - start).c_str(), code)) {
            return false;
        }
        codes.push_back(code);
        start = comma + 1;
    }
    return !codes.empty();
}

// Sends one record; false when the send fails or times out.
bool sendRecord(HWND window, unsigned long code, const std::vector<unsigned char>& data,
                DWORD_PTR& answer) {
    COPYDATASTRUCT record;
    record.dwData = code;
    record.cbData = static_cast<DWORD>(data.size());
    record.lpData = data.empty() ? nullptr : const_cast<unsigned char*>(data.data());
    answer = 0;
    return SendMessageTimeoutA(window, WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&record),
                               SMTO_ABORTIFHUNG, 10000, &answer) != 0;
}

// splitmix64: the same bytes for the same seed on every run.
class RandomBytes {
  public:
    explicit RandomBytes(unsigned long long seed) : state_(seed) {}
    unsigned char next(bool noZero) {
        for (;;) {
            state_ += 0x9E3779B97F4A7C15ull;
            unsigned long long z = state_;
            z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
            z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
            z ^= z >> 31;
            const auto byte = static_cast<unsigned char>(z >> 24);
            if (!noZero || byte != 0) {
                return byte;
            }
        }
    }

  private:
    unsigned long long state_;
};

// The answers to this tool's own print requests.
struct ReplyState {
    bool received = false;
    long days = 0;
};
ReplyState gReply;

LRESULT CALLBACK replyWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_COPYDATA) {
        const auto* cds = reinterpret_cast<const COPYDATASTRUCT*>(lParam);
        if (cds != nullptr && cds->dwData == kPrintReply && cds->lpData != nullptr &&
            cds->cbData >= kReplyDaysOffset + 4) {
            const auto* p = static_cast<const unsigned char*>(cds->lpData) + kReplyDaysOffset;
            const unsigned long v =
                p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<unsigned long>(p[3]) << 24);
            gReply.days = static_cast<long>(static_cast<int>(v));
            gReply.received = true;
        }
        return 1;
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

HWND createReplyWindow() {
    WNDCLASSA wc = {};
    wc.lpfnWndProc = replyWindowProc;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.lpszClassName = "SEND_COPYDATA_REPLY";
    RegisterClassA(&wc);
    return CreateWindowExA(0, wc.lpszClassName, "", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                           wc.hInstance, nullptr);
}

// Dispatches messages (the answer arrives as a sent message) until it is in or time is up.
bool waitForReply() {
    const DWORD start = GetTickCount();
    for (;;) {
        MSG msg;
        while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
            DispatchMessageA(&msg);
        }
        const DWORD spent = GetTickCount() - start;
        if (gReply.received || spent >= kReplyWaitMs) {
            return gReply.received;
        }
        MsgWaitForMultipleObjects(0, nullptr, FALSE, kReplyWaitMs - spent, QS_ALLINPUT);
    }
}

int sendRandomRecords(HWND window, int argc, char** argv) {
    unsigned long seed = 0;
    unsigned long maxSize = 0;
    std::vector<unsigned long> codes;
    const bool noZero = argc == 7 && std::strcmp(argv[6], "nozero") == 0;
    const bool terminated = argc == 7 && std::strcmp(argv[6], "terminated") == 0;
    if ((argc != 6 && !noZero && !terminated) || !parseNumber(argv[3], seed) ||
        !parseNumber(argv[4], maxSize) || !parseCodes(argv[5], codes)) {
        std::printf("usage: send_copydata CLASS random SEED MAXSIZE CODES [nozero|terminated]\n");
        return 1;
    }
    HWND replyWindow = createReplyWindow();
    RandomBytes random(seed);
    unsigned long sent = 0;
    for (unsigned long size = 0; size <= maxSize; ++size) {
        for (unsigned long code : codes) {
            std::vector<unsigned char> data(size);
            for (unsigned char& byte : data) {
                byte = random.next(noZero || terminated);
            }
            if (terminated && size > 0) {
                data[size - 1] = 0;
            }
            const bool ownRequest = code == kPrintRequest && size == 8 && replyWindow != nullptr;
            if (ownRequest) {
                const auto handle =
                    static_cast<unsigned long>(reinterpret_cast<ULONG_PTR>(replyWindow));
                for (int i = 0; i < 4; ++i) {
                    data[4 + i] = static_cast<unsigned char>(handle >> (8 * i));
                }
                gReply.received = false;
            }
            // A thread that has not looked at its messages for a while counts as hung, and
            // the receiver's answer to a print request skips hung requesters.
            MSG msg;
            while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
                DispatchMessageA(&msg);
            }
            DWORD_PTR answer = 0;
            if (!sendRecord(window, code, data, answer)) {
                std::printf("%lu %lu failed\n", code, size);
                return 3;
            }
            std::printf("%lu %lu result %lu", code, size, static_cast<unsigned long>(answer));
            if (ownRequest) {
                if (!waitForReply()) {
                    std::printf(" noreply\n");
                    return 3;
                }
                std::printf(" reply %ld", gReply.days);
            }
            std::printf("\n");
            ++sent;
        }
    }
    std::printf("sent %lu\n", sent);
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    const bool random = argc >= 3 && std::strcmp(argv[2], "random") == 0;
    if (argc != 4 && !random) {
        std::printf("usage: send_copydata CLASS CODE HEXDATA\n");
        return 1;
    }
    HWND window = FindWindowA(argv[1], nullptr);
    if (window == nullptr) {
        window = FindWindowExA(HWND_MESSAGE, nullptr, argv[1], nullptr);
    }
    if (random) {
        if (window == nullptr) {
            std::printf("window not found\n");
            return 2;
        }
        return sendRandomRecords(window, argc, argv);
    }
    unsigned long code = 0;
    std::vector<unsigned char> data;
    if (!parseNumber(argv[2], code) || !decodeHex(argv[3], data)) {
        std::printf("bad code or hex data\n");
        return 1;
    }
    if (window == nullptr) {
        std::printf("window not found\n");
        return 2;
    }
    DWORD_PTR answer = 0;
    if (!sendRecord(window, code, data, answer)) {
        std::printf("timeout\n");
        return 3;
    }
    std::printf("result %lu\n", static_cast<unsigned long>(answer));
    return 0;
}

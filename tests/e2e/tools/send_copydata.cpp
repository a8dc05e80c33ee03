// Sends one WM_COPYDATA record of any code and content to a window found by its class, for
// tests that feed a program malformed or unexpected records. Prints "result N" with the
// receiver's answer, or "window not found" (exit 2) or "timeout" (exit 3).
// Usage: send_copydata.exe CLASS CODE HEXDATA   (HEXDATA "-" sends no data block)
// The window is looked for among top-level windows first, then among message-only windows.
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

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

} // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::printf("usage: send_copydata CLASS CODE HEXDATA\n");
        return 1;
    }
    char* end = nullptr;
    const unsigned long code = std::strtoul(argv[2], &end, 0);
    std::vector<unsigned char> data;
    if (end == argv[2] || *end != '\0' || !decodeHex(argv[3], data)) {
        std::printf("bad code or hex data\n");
        return 1;
    }
    HWND window = FindWindowA(argv[1], nullptr);
    if (window == nullptr) {
        window = FindWindowExA(HWND_MESSAGE, nullptr, argv[1], nullptr);
    }
    if (window == nullptr) {
        std::printf("window not found\n");
        return 2;
    }
    COPYDATASTRUCT record;
    record.dwData = code;
    record.cbData = static_cast<DWORD>(data.size());
    record.lpData = data.empty() ? nullptr : data.data();
    DWORD_PTR answer = 0;
    if (!SendMessageTimeoutA(window, WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&record),
                             SMTO_ABORTIFHUNG, 10000, &answer)) {
        std::printf("timeout\n");
        return 3;
    }
    std::printf("result %lu\n", static_cast<unsigned long>(answer));
    return 0;
}

// A stand-in HTML Help control for tests: HtmlHelpA shows nothing and appends what it was
// asked for to the file named by TALLYMOON_HELP_LOG (see README.md beside this file).
#include <windows.h>

#include <string>

namespace {

std::string logPath() {
    char buffer[MAX_PATH + 1] = {};
    const DWORD length = GetEnvironmentVariableA("TALLYMOON_HELP_LOG", buffer, sizeof buffer);
    return length > 0 && length < sizeof buffer ? std::string(buffer, length) : std::string();
}

void append(const std::string& line) {
    const std::string path = logPath();
    if (path.empty()) {
        return;
    }
    HANDLE file = CreateFileA(path.c_str(), FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE,
                              nullptr, OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        return;
    }
    DWORD written = 0;
    WriteFile(file, line.data(), static_cast<DWORD>(line.size()), &written, nullptr);
    CloseHandle(file);
}

} // namespace

extern "C" __declspec(dllexport) HWND WINAPI
    HtmlHelpA(HWND caller, LPCSTR file, UINT command, DWORD_PTR data) {
    std::string line = "htmlhelp\tcaller=";
    line += caller != nullptr ? "window" : "null";
    line += "\tcommand=" + std::to_string(command);
    line += "\tfile=" + std::string(file != nullptr ? file : "\\N");
    line += "\tdata=" + std::to_string(static_cast<unsigned long long>(data)) + "\n";
    append(line);
    return nullptr;
}

// Child processes for the velcast tests: velcast.exe with captured output, and the stand-in.
#include "velcast_driver.h"

#include <fstream>
#include <sstream>

#include "protocol/command_protocol.h"

namespace {

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

} // namespace

std::string quoteArgument(const std::string& argument) {
    std::string quoted = "\"";
    size_t backslashes = 0;
    for (char c : argument) {
        if (c == '\\') {
            ++backslashes;
            continue;
        }
        // Backslashes before a quote are doubled, and the quote escaped.
        quoted.append(c == '"' ? backslashes * 2 + 1 : backslashes, '\\');
        backslashes = 0;
        quoted += c;
    }
    quoted.append(backslashes * 2, '\\');
    quoted += '"';
    return quoted;
}

ProgramRun runProgram(const std::string& program, const std::vector<std::string>& args,
                      DWORD timeoutMs) {
    ProgramRun run;
    TempFolder folder;
    if (!folder.ok()) {
        return run;
    }
    const std::string outputPath = folder.path() + "stdout.txt";
    SECURITY_ATTRIBUTES inherit = {sizeof inherit, nullptr, TRUE};
    HANDLE output = CreateFileA(outputPath.c_str(), GENERIC_WRITE, FILE_SHARE_READ, &inherit,
                                CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (output == INVALID_HANDLE_VALUE) {
        return run;
    }
    std::string commandLine = quoteArgument(program);
    for (const std::string& a : args) {
        commandLine += ' ' + quoteArgument(a);
    }
    STARTUPINFOA si = {};
    si.cb = sizeof si;
    si.dwFlags = STARTF_USESTDHANDLES;
    si.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
    si.hStdOutput = output;
    si.hStdError = GetStdHandle(STD_ERROR_HANDLE);
    PROCESS_INFORMATION pi = {};
    const DWORD start = GetTickCount();
    run.started = CreateProcessA(program.c_str(), &commandLine[0], nullptr, nullptr, TRUE, 0,
                                 nullptr, nullptr, &si, &pi) != 0;
    CloseHandle(output);
    if (!run.started) {
        return run;
    }
    run.ended = WaitForSingleObject(pi.hProcess, timeoutMs) == WAIT_OBJECT_0;
    run.elapsedMs = GetTickCount() - start;
    if (!run.ended) {
        TerminateProcess(pi.hProcess, 1);
        WaitForSingleObject(pi.hProcess, 5000);
    }
    GetExitCodeProcess(pi.hProcess, &run.exitCode);
    CloseHandle(pi.hThread);
    CloseHandle(pi.hProcess);
    run.output = readFile(outputPath);
    return run;
}

ProgramRun runVelcast(const std::vector<std::string>& args, DWORD timeoutMs) {
    return runProgram(thisProgramFolder() + "velcast.exe", args, timeoutMs);
}

ListWindowStandIn::ListWindowStandIn(const std::string& mode, int count) {
    if (!folder_.ok()) {
        return;
    }
    const std::string program = thisProgramFolder() + "listwindow_standin.exe";
    const std::string readyPath = folder_.path() + "ready";
    std::string commandLine = quoteArgument(program) + ' ' +
                              quoteArgument(folder_.path() + "records.log") + ' ' +
                              quoteArgument(readyPath) + ' ' + quoteArgument(mode);
    if (count >= 0) {
        commandLine += ' ' + std::to_string(count);
    }
    STARTUPINFOA si = {};
    si.cb = sizeof si;
    if (!CreateProcessA(program.c_str(), &commandLine[0], nullptr, nullptr, FALSE, 0, nullptr,
                        nullptr, &si, &process_)) {
        process_ = {};
        return;
    }
    // The stand-in writes the ready file once its window exists.
    for (int i = 0; i < 500 && !ready_; ++i) {
        if (GetFileAttributesA(readyPath.c_str()) != INVALID_FILE_ATTRIBUTES) {
            ready_ = true;
        } else if (WaitForSingleObject(process_.hProcess, 20) == WAIT_OBJECT_0) {
            break;
        }
    }
}

ListWindowStandIn::~ListWindowStandIn() {
    if (process_.hProcess == nullptr) {
        return;
    }
    if (WaitForSingleObject(process_.hProcess, 0) != WAIT_OBJECT_0) {
        if (HWND window = FindWindowA(protocol::kListWindowClass, nullptr)) {
            PostMessageA(window, WM_CLOSE, 0, 0);
        }
        if (WaitForSingleObject(process_.hProcess, 5000) != WAIT_OBJECT_0) {
            TerminateProcess(process_.hProcess, 1);
            WaitForSingleObject(process_.hProcess, 5000);
        }
    }
    CloseHandle(process_.hThread);
    CloseHandle(process_.hProcess);
}

std::vector<std::string> ListWindowStandIn::records() const {
    std::vector<std::string> lines;
    std::istringstream log(readFile(folder_.path() + "records.log"));
    for (std::string line; std::getline(log, line);) {
        lines.push_back(line);
    }
    return lines;
}

bool ListWindowStandIn::waitForEnd(DWORD timeoutMs) {
    return process_.hProcess != nullptr &&
           WaitForSingleObject(process_.hProcess, timeoutMs) == WAIT_OBJECT_0;
}

// Child test processes, temporary folders and waiting for worker threads.
#include "child_program.h"

#include <tlhelp32.h>

#include <algorithm>

namespace {

void removeTree(const std::string& folder) {
    WIN32_FIND_DATAA found;
    HANDLE search = FindFirstFileA((folder + "*").c_str(), &found);
    if (search != INVALID_HANDLE_VALUE) {
        do {
            const std::string name = found.cFileName;
            if (name == "." || name == "..") {
                continue;
            }
            const std::string path = folder + name;
            if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
                removeTree(path + "\\");
            } else {
                SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_NORMAL);
                DeleteFileA(path.c_str());
            }
        } while (FindNextFileA(search, &found));
        FindClose(search);
    }
    RemoveDirectoryA(folder.c_str());
}

} // namespace

TempFolder::TempFolder() {
    char base[MAX_PATH] = {};
    char name[MAX_PATH] = {};
    if (GetTempPathA(MAX_PATH, base) == 0 || GetTempFileNameA(base, "tmt", 0, name) == 0) {
        return;
    }
    DeleteFileA(name);
    if (CreateDirectoryA(name, nullptr)) {
        path_ = std::string(name) + "\\";
    }
}

TempFolder::~TempFolder() {
    if (ok()) {
        removeTree(path_);
    }
}

std::string thisProgramPath() {
    char path[MAX_PATH] = {};
    GetModuleFileNameA(nullptr, path, MAX_PATH);
    return path;
}

std::string thisProgramFolder() {
    std::string path = thisProgramPath();
    path.resize(path.find_last_of('\\') + 1);
    return path;
}

DWORD runTestCaseInCopy(const std::string& folder, const char* testCase) {
    const std::string copy = folder + "child_tests.exe";
    if (!CopyFileA(thisProgramPath().c_str(), copy.c_str(), FALSE)) {
        return ~0u;
    }
    std::string commandLine =
        "\"" + copy + "\" --no-skip=true --no-version=true \"--test-case=" + testCase + "\"";
    STARTUPINFOA si = {};
    si.cb = sizeof si;
    PROCESS_INFORMATION pi = {};
    if (!CreateProcessA(copy.c_str(), &commandLine[0], nullptr, nullptr, FALSE, 0, nullptr,
                        folder.c_str(), &si, &pi)) {
        return ~0u;
    }
    DWORD code = ~0u;
    if (WaitForSingleObject(pi.hProcess, 60000) == WAIT_OBJECT_0) {
        GetExitCodeProcess(pi.hProcess, &code);
    } else {
        TerminateProcess(pi.hProcess, 1);
        WaitForSingleObject(pi.hProcess, 5000);
    }
    CloseHandle(pi.hThread);
    CloseHandle(pi.hProcess);
    return code;
}

std::vector<DWORD> threadsOfThisProcess() {
    std::vector<DWORD> ids;
    HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPTHREAD, 0);
    if (snapshot == INVALID_HANDLE_VALUE) {
        return ids;
    }
    THREADENTRY32 entry = {};
    entry.dwSize = sizeof entry;
    const DWORD self = GetCurrentProcessId();
    for (BOOL more = Thread32First(snapshot, &entry); more; more = Thread32Next(snapshot, &entry)) {
        if (entry.th32OwnerProcessID == self) {
            ids.push_back(entry.th32ThreadID);
        }
    }
    CloseHandle(snapshot);
    return ids;
}

bool waitForThreadsSince(const std::vector<DWORD>& before, DWORD timeoutMs) {
    const DWORD start = GetTickCount();
    for (DWORD id : threadsOfThisProcess()) {
        if (std::find(before.begin(), before.end(), id) != before.end()) {
            continue;
        }
        HANDLE thread = OpenThread(SYNCHRONIZE, FALSE, id);
        if (thread == nullptr) {
            continue; // already gone
        }
        const DWORD spent = GetTickCount() - start;
        const DWORD left = spent < timeoutMs ? timeoutMs - spent : 0;
        const bool ended = WaitForSingleObject(thread, left) == WAIT_OBJECT_0;
        CloseHandle(thread);
        if (!ended) {
            return false;
        }
    }
    return true;
}

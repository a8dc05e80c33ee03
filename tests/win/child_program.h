// Runs a copy of this test program from a folder of its own, for tests that need a fresh
// process or a different set of files beside the program.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

// A temporary folder, removed with its files when the object goes.
class TempFolder {
  public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::string& path() const { return path_; } // ends with a backslash
    bool ok() const { return !path_.empty(); }

  private:
    std::string path_;
};

// Path of this program and its folder (with a trailing backslash).
std::string thisProgramPath();
std::string thisProgramFolder();

// Copies this program into folder and runs the one skipped test case named testCase there
// (the child's environment is this process's). The child's exit code, or ~0u when it could
// not be started or did not end within a minute.
DWORD runTestCaseInCopy(const std::string& folder, const char* testCase);

// Identifiers of this process's threads.
std::vector<DWORD> threadsOfThisProcess();

// Waits until every thread of this process that is not in before has ended.
bool waitForThreadsSince(const std::vector<DWORD>& before, DWORD timeoutMs = 20000);

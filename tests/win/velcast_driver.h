// Runs velcast.exe from a Windows test and plays the running program with the list-window
// stand-in (listwindow_standin.exe), both from this test program's folder. Reusable for
// tests against the real reminder.exe.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "child_program.h"

struct ProgramRun {
    bool started = false;
    bool ended = false;   // false: killed after the time limit
    DWORD exitCode = ~0u; // as GetExitCodeProcess reports it
    std::string output;   // standard output, byte for byte
    DWORD elapsedMs = 0;

    int code() const { return static_cast<int>(exitCode); }
};

// Quotes one argument for the runtime's command-line parser.
std::string quoteArgument(const std::string& argument);

// Runs program (a path) with args, standard output into a file, and waits up to timeoutMs.
ProgramRun runProgram(const std::string& program, const std::vector<std::string>& args,
                      DWORD timeoutMs = 30000);

// velcast.exe beside this test program.
ProgramRun runVelcast(const std::vector<std::string>& args, DWORD timeoutMs = 30000);

// listwindow_standin.exe beside this test program, in one of its print modes ("log",
// "answer", "wrongsize", "quitafter"; count -1: its default). Ends it on destruction.
class ListWindowStandIn {
  public:
    explicit ListWindowStandIn(const std::string& mode = "log", int count = -1);
    ~ListWindowStandIn();
    ListWindowStandIn(const ListWindowStandIn&) = delete;
    ListWindowStandIn& operator=(const ListWindowStandIn&) = delete;

    // True once its window exists.
    bool ready() const { return ready_; }
    // The records it received, one "code size hexdata" line each.
    std::vector<std::string> records() const;
    // Waits until the stand-in process has ended.
    bool waitForEnd(DWORD timeoutMs);

  private:
    TempFolder folder_;
    PROCESS_INFORMATION process_ = {};
    bool ready_ = false;
};

// Entry point of reminder.exe: the single-instance rule, then the first instance's run.
#include <windows.h>

#include <string>

#include "app/command_protocol.h"
#include "app/second_instance_win.h"
#include "engine/platform_texts_win.h"

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR commandLine, int) {
    const std::string listClass = loadResourceString(instance, protocol::kListWindowClassStringId)
                                      .substr(0, protocol::kClassNameCapacity - 1);
    const std::string ownerClass = loadResourceString(instance, protocol::kOwnerWindowClassStringId)
                                       .substr(0, protocol::kClassNameCapacity - 1);
    const std::string line = commandLine ? commandLine : "";

    // Kept unreleased until the process ends: its existence marks the running instance.
    CreateMutexA(nullptr, FALSE, protocol::kInstanceMutex);
    if (GetLastError() == ERROR_ALREADY_EXISTS) {
        return runSecondInstance(listClass, line);
    }
    (void)ownerClass;
    return 0;
}

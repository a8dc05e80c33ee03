// The entry points of the list window's dialogs, one per dialog, each in the file named after
// its dialog. runCommand (command_runner_win.cpp) is the one caller that opens them.
#pragma once

#include <windows.h>

#include <string>

#include "ui/ui_context_win.h"

// The import's open-file dialog (import_command_win.cpp), owned by owner: the path chosen,
// or empty on Cancel.
std::string chooseImportFile(const UiContext& context, HWND owner);

// Entry point of reminder.exe: the single-instance rule, then the first instance's run.
#include <windows.h>
#include <commctrl.h>

#include <string>

#include "app/program_win.h"
#include "app/second_instance_win.h"
#include "mail/mapi.h"
#include "protocol/command_protocol.h"
#include "protocol/command_words.h"
#include "settings/settings.h"
#include "storage/import_driver_win.h"
#include "ui/dialogs/dialogs_win.h"
#include "ui/list/command_runner_win.h"
#include "ui/list/list_geometry.h"
#include "ui/toolkit/dialog_toolkit_win.h"
#include "ui/ui_context_win.h"

namespace {

// What the command word asks of a first instance. Returns the program result for the one-shot
// words, or -1 to go on with the windows.
int actOnCommandWord(Program& p, const UiContext& context, const std::string& line,
                     bool& showListAtStart) {
    switch (matchCommandWord(line)) {
    case CommandWord::Import: {
        const std::string path = importPathOf(line);
        if (!path.empty()) {
            // No window yet: the import's dialogs and messages have no owner.
            ImportTarget target = importTargetFor(
                context, [&p] { saveDatabaseNow(p); }, nullptr);
            importFile(target, nullptr, path);
        }
        return -1;
    }
    case CommandWord::EditList:
        // The list editor runs on its own, without the list window; the start ends after it.
        runRoute(p.window, kEditListRoute, kNoEntry);
        return 1;
    case CommandWord::HideMainWindow:
        showListAtStart = false;
        return -1;
    case CommandWord::Quit:
        return 1;
    case CommandWord::ShowMainWindow:
    case CommandWord::None:
        return -1;
    }
    return -1;
}

int runMessageLoop(ListWindow& w) {
    MSG msg;
    while (GetMessageA(&msg, nullptr, 0, 0) > 0) {
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
        // The tooltip sees a move after the list window has moved the tool's band to the line
        // under the pointer: a single move onto a line (X merges quick ones) shows its tip.
        if (w.tooltip != nullptr) {
            SendMessageA(w.tooltip, TTM_RELAYEVENT, 0, reinterpret_cast<LPARAM>(&msg));
        }
        // This loop runs only when no modal loop does: a pending quit can end the window.
        quitWhenUnwound(w);
    }
    return static_cast<int>(msg.wParam);
}

int runFirstInstance(HINSTANCE instance, const std::string& listClass,
                     const std::string& ownerClass, const std::string& line, int showCommand) {
    Program& p = program();
    p.instance = instance;
    p.texts = loadDisplayTexts(instance);
    registerListWindowClasses(instance, listClass, ownerClass);
    loadDatabaseAtStart(p);

    // What the list window and its dialogs work on, for the whole run.
    UiContext context{instance,
                      p.list,
                      settings(),
                      p.texts,
                      p.locale,
                      [&p] { return p.storage(); },
                      [&p] { return saveDatabaseNow(p); }};
    context.convertedOldDatabase = &p.convertedOldDatabase;
    ListWindow& w = p.window;
    w.context = &context;
    w.anchorMode = initialAnchorMode(context.settings.autohide);
    resetDrawingResources(w);

    bool showListAtStart = true;
    const int oneShot = actOnCommandWord(p, context, line, showListAtStart);
    if (oneShot >= 0) {
        return oneShot;
    }
    if (!createListWindows(w, instance, showCommand, showListAtStart)) {
        return 0;
    }
    const int result = runMessageLoop(w);
    w.contextMenu = nullptr;
    w.menuResource.reset(); // with its popups, the context menu among them
    saveDatabaseAtExit(p);
    mapiLogoff();
    return result;
}

} // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR commandLine, int showCommand) {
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
    setDialogHelp(openDialogHelp); // F1 in every dialog opens its page of the help
    return runFirstInstance(instance, listClass, ownerClass, line, showCommand);
}

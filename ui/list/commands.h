// The commands of the list window and the routes that start them: the context menu's items,
// the Alt-key shortcuts, the F1 key and the "left double click" actions. Plain data and
// lookups; runCommand (command_runner_win.h) runs what they name.
#pragma once

#include <cstdint>
#include <optional>

enum class Command {
    NewEntry,
    EditEntry,
    ReleaseEntry,
    ReleaseAll,
    DeleteEntry,
    ListEditor,
    Import,
    Export,
    Options,
    Help,
    About,
    Inquiry,
    Quit,
};

// A command as a route starts it: busy asks for the list window's busy flag to be set while
// the command's dialog is open.
struct CommandRoute {
    Command command;
    bool busy;
};

// The platform's virtual-key code of F1; letters are the codes of the capital letters.
constexpr uint32_t kKeyF1 = 0x70;

// The command of a context-menu item (IDR_CONTEXT_MENU); nothing for any other id. The menu itself
// holds the busy flag while it is open and while its command runs.
std::optional<Command> commandForMenuId(uint32_t id);

// The command of Alt with a key (the platform's system-key message), with its busy flag;
// nothing for a key without a shortcut, which goes to the platform's default handling.
std::optional<CommandRoute> shortcutFor(uint32_t key);

// The command of an ordinary key-down: F1 opens the help, without the busy flag; every other
// key gives nothing.
std::optional<CommandRoute> keyDownCommand(uint32_t key);

// The command of a left double click by the "left double click" setting, for a click on a
// line (onLine) or beside every line: 1 edits the line's entry (nothing beside the lines),
// 2 opens the list editor, 3 makes a new entry, each with the busy flag; 0 and every value
// outside 0..3 give nothing.
std::optional<CommandRoute> doubleClickCommand(int32_t setting, bool onLine);

// The list editor opened by the EditList command record, without the busy flag, and by the
// first instance's "editlist" word.
constexpr CommandRoute kEditListRoute{Command::ListEditor, false};

// The tables of the list window's command routes: menu items, Alt keys, double clicks.
#include "ui/list/commands.h"

#include "ui/resources/resource.h"

namespace {

struct MenuCommand {
    uint32_t id;
    Command command;
};

const MenuCommand kMenuCommands[] = {
    {IDM_NEW_ITEM, Command::NewEntry},
    {IDM_EDIT_ITEM, Command::EditEntry},
    {IDM_RELEASE_ITEM, Command::ReleaseEntry},
    {IDM_DELETE_ITEM, Command::DeleteEntry},
    {IDM_LIST_EDITOR, Command::ListEditor},
    {IDM_EXPORT, Command::Export},
    {IDM_IMPORT, Command::Import},
    {IDM_OPTIONS, Command::Options},
    {IDM_HELP, Command::Help},
    {IDM_ABOUT, Command::About},
    {IDM_INQUIRY, Command::Inquiry},
    {IDM_EXIT, Command::Quit},
};

struct Shortcut {
    uint32_t key;
    CommandRoute route;
};

const Shortcut kShortcuts[] = {
    {'A', {Command::NewEntry, true}},   {'C', {Command::NewEntry, true}},
    {'N', {Command::NewEntry, true}},   {'E', {Command::ListEditor, true}},
    {'L', {Command::ListEditor, true}}, {'H', {Command::Help, false}},
    {kKeyF1, {Command::Help, false}},   {'I', {Command::Import, true}},
    {'O', {Command::Options, true}},    {'P', {Command::Options, true}},
    {'S', {Command::Options, true}},    {'Q', {Command::Quit, false}},
    {'X', {Command::Quit, false}},      {'R', {Command::ReleaseAll, false}},
    {'T', {Command::Export, true}},     {'U', {Command::Export, true}},
    {'V', {Command::About, true}},      {'Y', {Command::Inquiry, true}},
};

// The "left double click" actions by setting; needsLine: nothing happens beside the lines.
struct DoubleClickAction {
    Command command;
    bool needsLine;
};

const DoubleClickAction kDoubleClickActions[] = {
    {Command::EditEntry, true},   // 1
    {Command::ListEditor, false}, // 2
    {Command::NewEntry, false},   // 3
};

} // namespace

std::optional<Command> commandForMenuId(uint32_t id) {
    for (const MenuCommand& item : kMenuCommands) {
        if (item.id == id) {
            return item.command;
        }
    }
    return std::nullopt;
}

std::optional<CommandRoute> shortcutFor(uint32_t key) {
    for (const Shortcut& s : kShortcuts) {
        if (s.key == key) {
            return s.route;
        }
    }
    return std::nullopt;
}

std::optional<CommandRoute> keyDownCommand(uint32_t key) {
    if (key == kKeyF1) {
        return CommandRoute{Command::Help, false};
    }
    return std::nullopt;
}

std::optional<CommandRoute> doubleClickCommand(int32_t setting, bool onLine) {
    constexpr int32_t kActions = sizeof kDoubleClickActions / sizeof kDoubleClickActions[0];
    if (setting < 1 || setting > kActions) {
        return std::nullopt;
    }
    const DoubleClickAction& action = kDoubleClickActions[setting - 1];
    if (action.needsLine && !onLine) {
        return std::nullopt;
    }
    return CommandRoute{action.command, true};
}

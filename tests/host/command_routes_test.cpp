// The list window's command routes: every menu item, Alt key and double-click action names
// the right command with the right busy flag, and nothing else names one.
#include "doctest.h"

#include <cstdint>
#include <optional>
#include <string>

#include "ui/list/commands.h"
#include "ui/resources/resource.h"

namespace {

std::string routeText(const std::optional<CommandRoute>& route) {
    if (!route) {
        return "none";
    }
    return std::to_string(static_cast<int>(route->command)) + (route->busy ? " busy" : " free");
}

std::optional<CommandRoute> busyRoute(Command c) {
    return CommandRoute{c, true};
}

std::optional<CommandRoute> freeRoute(Command c) {
    return CommandRoute{c, false};
}

} // namespace

TEST_CASE("context-menu items name their commands") {
    struct Case {
        uint32_t id;
        std::optional<Command> command;
    };
    const Case cases[] = {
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
        {0, std::nullopt}, // the menu closed without a choice
        {IDR_CONTEXT_MENU, std::nullopt},
        {32771, std::nullopt},
    };
    for (const Case& c : cases) {
        CAPTURE(c.id);
        CHECK(commandForMenuId(c.id) == c.command);
    }
}

TEST_CASE("Alt keys name their commands and busy flags") {
    struct Case {
        uint32_t key;
        std::optional<CommandRoute> route;
    };
    const Case cases[] = {
        {'A', busyRoute(Command::NewEntry)},   {'C', busyRoute(Command::NewEntry)},
        {'N', busyRoute(Command::NewEntry)},   {'E', busyRoute(Command::ListEditor)},
        {'L', busyRoute(Command::ListEditor)}, {'H', freeRoute(Command::Help)},
        {0x70, freeRoute(Command::Help)},      {'I', busyRoute(Command::Import)},
        {'O', busyRoute(Command::Options)},    {'P', busyRoute(Command::Options)},
        {'S', busyRoute(Command::Options)},    {'Q', freeRoute(Command::Quit)},
        {'X', freeRoute(Command::Quit)},       {'R', freeRoute(Command::ReleaseAll)},
        {'T', busyRoute(Command::Export)},     {'U', busyRoute(Command::Export)},
        {'V', busyRoute(Command::About)},      {'Y', busyRoute(Command::Inquiry)},
    };
    for (const Case& c : cases) {
        CAPTURE(c.key);
        CHECK(routeText(shortcutFor(c.key)) == routeText(c.route));
    }
    // Keys without a shortcut: the rest of the alphabet, a lower-case letter, F2, Alt itself,
    // and F4, which closes a window by default.
    const uint32_t others[] = {'B', 'D', 'F', 'G', 'J', 'K', 'M', 'W', 'Z', 'q', 0x71, 18, 0x73};
    for (uint32_t key : others) {
        CAPTURE(key);
        CHECK(routeText(shortcutFor(key)) == "none");
    }
}

TEST_CASE("an ordinary key opens the help only for F1") {
    CHECK(routeText(keyDownCommand(0x70)) == routeText(freeRoute(Command::Help)));
    for (uint32_t key : {uint32_t{'H'}, uint32_t{'Q'}, uint32_t{0x71}, uint32_t{13}}) {
        CAPTURE(key);
        CHECK(routeText(keyDownCommand(key)) == "none");
    }
}

TEST_CASE("left double click by setting, on a line and beside the lines") {
    struct Case {
        int32_t setting;
        bool onLine;
        std::optional<CommandRoute> route;
    };
    const Case cases[] = {
        {0, true, std::nullopt},
        {0, false, std::nullopt},
        {1, true, busyRoute(Command::EditEntry)},
        {1, false, std::nullopt},
        {2, true, busyRoute(Command::ListEditor)},
        {2, false, busyRoute(Command::ListEditor)},
        {3, true, busyRoute(Command::NewEntry)},
        {3, false, busyRoute(Command::NewEntry)},
        {4, true, std::nullopt},
        {-1, true, std::nullopt},
        {INT32_MIN, false, std::nullopt},
        {INT32_MAX, true, std::nullopt},
    };
    for (const Case& c : cases) {
        CAPTURE(c.setting);
        CAPTURE(c.onLine);
        CHECK(routeText(doubleClickCommand(c.setting, c.onLine)) == routeText(c.route));
    }
}

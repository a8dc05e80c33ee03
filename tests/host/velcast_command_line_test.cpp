// velcast's command line: command words, print options, missing and ignored arguments.
#include "doctest.h"

#include <string>
#include <vector>

#include "bridge/command_line.h"

using namespace bridge;

namespace {

std::vector<std::string> split(const std::string& line) {
    std::vector<std::string> words;
    std::string word;
    bool inWord = false;
    for (char c : line) {
        if (c == ' ') {
            if (inWord) {
                words.push_back(word);
            }
            word.clear();
            inWord = false;
        } else if (c == '_') {
            inWord = true; // "_" stands for an empty argument
        } else {
            word += c;
            inWord = true;
        }
    }
    if (inWord) {
        words.push_back(word);
    }
    return words;
}

} // namespace

TEST_CASE("velcast command words are whole arguments compared without regard to case") {
    struct Row {
        const char* line;
        BridgeAction action;
    };
    const Row rows[] = {
        {"", BridgeAction::Usage},
        {"print", BridgeAction::Print},
        {"PRINT", BridgeAction::Print},
        {"Print group", BridgeAction::Print},
        {"printer", BridgeAction::Unrecognised},
        {"prin", BridgeAction::Unrecognised},
        {"_", BridgeAction::Unrecognised},
        {"editlist", BridgeAction::EditList},
        {"EditList extra words", BridgeAction::EditList},
        {"quit", BridgeAction::Quit},
        {"quitnow", BridgeAction::Unrecognised},
        {"showmainwindow", BridgeAction::ShowMainWindow},
        {"HIDEMAINWINDOW", BridgeAction::HideMainWindow},
        {"import C:\\a.xml", BridgeAction::Import},
        {"hello print", BridgeAction::Unrecognised},
    };
    for (const Row& r : rows) {
        CAPTURE(std::string(r.line));
        CHECK(parseCommandLine(split(r.line)).action == r.action);
    }
}

TEST_CASE("velcast import takes the next argument as it is, and needs one") {
    ParsedCommandLine p = parseCommandLine({"IMPORT", "\"C:\\my files\\a.xml\"", "more"});
    CHECK(p.action == BridgeAction::Import);
    CHECK(p.importPath == "\"C:\\my files\\a.xml\"");

    p = parseCommandLine({"import"});
    CHECK(p.action == BridgeAction::MissingArgument);
    CHECK(p.missingFor == "import");
    CHECK(missingArgumentText(p.missingFor) == "missing argument for 'import'");
}

TEST_CASE("velcast print options: values, defaults, ignored words, missing arguments") {
    struct Row {
        const char* line;
        BridgeAction action;
        const char* missingFor;
        bool group;
        int firstItem;
        int maxLines;
        int maxItems;
        const char* itemTemplate;
    };
    const Row rows[] = {
        {"print", BridgeAction::Print, "", false, 1, -1, -1, ""},
        {"print GROUP", BridgeAction::Print, "", true, 1, -1, -1, ""},
        {"print firstitem 3", BridgeAction::Print, "", false, 3, -1, -1, ""},
        {"print MaxLines 5 maxitems 2", BridgeAction::Print, "", false, 1, 5, 2, ""},
        {"print maxitems 0", BridgeAction::Print, "", false, 1, -1, 0, ""},
        {"print itemdef %n;%d", BridgeAction::Print, "", false, 1, -1, -1, "%n;%d"},
        // An unknown word is skipped and does not take the argument after it.
        {"print hello maxitems 2", BridgeAction::Print, "", false, 1, -1, 2, ""},
        {"print groups maxitems 2", BridgeAction::Print, "", false, 1, -1, 2, ""},
        // An option takes the next argument whatever it is.
        {"print itemdef group", BridgeAction::Print, "", false, 1, -1, -1, "group"},
        {"print maxitems maxlines 4", BridgeAction::Print, "", false, 1, -1, -1, ""},
        {"print itemdef _ group", BridgeAction::Print, "", true, 1, -1, -1, ""},
        // Stream extraction: leading digits count; unreadable numbers keep the default.
        {"print maxitems 7x", BridgeAction::Print, "", false, 1, -1, 7, ""},
        {"print maxitems -3", BridgeAction::Print, "", false, 1, -1, -3, ""},
        {"print maxitems abc maxlines 2", BridgeAction::Print, "", false, 1, 2, -1, ""},
        {"print firstitem 99999999999", BridgeAction::Print, "", false, 1, -1, -1, ""},
        {"print firstitem", BridgeAction::MissingArgument, "firstitem", false, 1, -1, -1, ""},
        {"print group maxlines", BridgeAction::MissingArgument, "maxlines", true, 1, -1, -1, ""},
        {"print maxitems", BridgeAction::MissingArgument, "maxitems", false, 1, -1, -1, ""},
        {"print maxitems 2 ITEMDEF", BridgeAction::MissingArgument, "itemdef", false, 1, -1, 2, ""},
    };
    for (const Row& r : rows) {
        CAPTURE(std::string(r.line));
        const ParsedCommandLine p = parseCommandLine(split(r.line));
        CHECK(p.action == r.action);
        CHECK(p.missingFor == r.missingFor);
        if (r.action == BridgeAction::Print) {
            CHECK(p.print.group == r.group);
            CHECK(p.print.firstItem == r.firstItem);
            CHECK(p.print.maxLines == r.maxLines);
            CHECK(p.print.maxItems == r.maxItems);
            CHECK(p.print.itemTemplate == r.itemTemplate);
        }
    }
}

TEST_CASE("velcast fixed texts") {
    CHECK(usageText() == "Tallymoon Samurize Console Interface 1.0\r\n"
                         "\r\n"
                         "use: velcast [command] [options]\r\n"
                         "commands can be: import, editlist, showmainwindow, hidemainwindow, "
                         "quit, print\r\n"
                         "for a complete list of allowed options see the help file");
    CHECK(missingArgumentText("maxitems") == "missing argument for 'maxitems'");
}

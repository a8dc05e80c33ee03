// Parsing of velcast's command line and its fixed texts.
#include "bridge/command_line.h"

#include <cstddef>
#include <sstream>

namespace bridge {
namespace {

char lowerAscii(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

struct WordAction {
    const char* word;
    BridgeAction action;
};

// Tested in this order; the first match wins.
constexpr WordAction kCommandWords[] = {
    {"import", BridgeAction::Import},
    {"editlist", BridgeAction::EditList},
    {"quit", BridgeAction::Quit},
    {"showmainwindow", BridgeAction::ShowMainWindow},
    {"hidemainwindow", BridgeAction::HideMainWindow},
    {"print", BridgeAction::Print},
};

// Reads a decimal integer as stream extraction does; false when nothing could be read or
// the value does not fit.
bool readInteger(const std::string& text, int32_t& value) {
    std::istringstream stream(text);
    int32_t read = 0;
    if (!(stream >> read)) {
        return false;
    }
    value = read;
    return true;
}

// Reads the print options from args[first..]; false with missingFor set when an option that
// needs an argument is the last argument.
bool readPrintOptions(const std::vector<std::string>& args, size_t first, PrintOptions& options,
                      std::string& missingFor) {
    for (size_t i = first; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (sameWord(arg, "group")) {
            options.group = true;
            continue;
        }
        if (sameWord(arg, "json")) {
            options.json = true;
            continue;
        }
        int32_t* number = nullptr;
        const char* word = nullptr;
        if (sameWord(arg, "firstitem")) {
            number = &options.firstItem;
            word = "firstitem";
        } else if (sameWord(arg, "maxlines")) {
            number = &options.maxLines;
            word = "maxlines";
        } else if (sameWord(arg, "maxitems")) {
            number = &options.maxItems;
            word = "maxitems";
        } else if (sameWord(arg, "itemdef")) {
            word = "itemdef";
        } else {
            continue; // not an option: ignored
        }
        if (i + 1 >= args.size()) {
            missingFor = word;
            return false;
        }
        ++i;
        if (number != nullptr) {
            readInteger(args[i], *number);
        } else {
            options.itemTemplate = args[i];
        }
    }
    return true;
}

} // namespace

bool sameWord(const std::string& argument, const char* word) {
    size_t i = 0;
    for (; word[i] != '\0'; ++i) {
        if (i >= argument.size() || lowerAscii(argument[i]) != word[i]) {
            return false;
        }
    }
    return i == argument.size();
}

ParsedCommandLine parseCommandLine(const std::vector<std::string>& args) {
    ParsedCommandLine parsed;
    if (args.empty()) {
        parsed.action = BridgeAction::Usage;
        return parsed;
    }
    parsed.action = BridgeAction::Unrecognised;
    for (const WordAction& w : kCommandWords) {
        if (sameWord(args[0], w.word)) {
            parsed.action = w.action;
            break;
        }
    }
    if (parsed.action == BridgeAction::Import) {
        if (args.size() < 2) {
            parsed.action = BridgeAction::MissingArgument;
            parsed.missingFor = "import";
        } else {
            parsed.importPath = args[1];
        }
    } else if (parsed.action == BridgeAction::Print) {
        if (!readPrintOptions(args, 1, parsed.print, parsed.missingFor)) {
            parsed.action = BridgeAction::MissingArgument;
        }
    }
    return parsed;
}

std::string usageText() {
    std::string text;
    text += "Tallymoon Samurize Console Interface 1.0";
    text += kLineBreak;
    text += kLineBreak;
    text += "use: velcast [command] [options]";
    text += kLineBreak;
    text += "commands can be: import, editlist, showmainwindow, hidemainwindow, quit, print";
    text += kLineBreak;
    text += "for a complete list of allowed options see the help file";
    return text;
}

std::string missingArgumentText(const std::string& word) {
    return "missing argument for '" + word + "'";
}

} // namespace bridge

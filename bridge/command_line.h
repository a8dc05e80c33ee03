// velcast's command line: the command words, the options of print, and the texts and exit
// codes the program ends with.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace bridge {
// Options of the print command, with their defaults.
struct PrintOptions {
    bool group = false;       // "group": a header line per relative day
    int32_t firstItem = 1;    // "firstitem": index of the first item asked for
    int32_t maxLines = -1;    // "maxlines": most lines written, headers included; < 0 no limit
    int32_t maxItems = -1;    // "maxitems": most items written; < 0 no limit
    std::string itemTemplate; // "itemdef": empty means the default template
    bool json = false;        // "json": the items as one JSON array instead of lines
    // What %a writes for the age text "unknown" (a birthday without a year) in the user's
    // language; the JSON form keeps the record's "unknown". Set from the platform, not read
    // from the command line.
    std::string unknownAgeText = "unknown";
};

enum class BridgeAction {
    Usage,  // no arguments
    Import, // importPath holds the path
    EditList,
    Quit,
    ShowMainWindow,
    HideMainWindow,
    Print,           // print holds the options
    Unrecognised,    // a command word that matches nothing: silent end with 0
    MissingArgument, // missingFor names the word whose argument is missing
};

struct ParsedCommandLine {
    BridgeAction action = BridgeAction::Usage;
    std::string importPath;
    PrintOptions print;
    std::string missingFor;
};

// args are the arguments after the program name. Words and options are compared with the
// whole argument, without regard to (ASCII) case. Print options are read in order; any other
// argument is ignored and does not consume the one after it; an option with an argument
// takes the next argument whatever it is. A number that stream extraction cannot read as a
// 32-bit integer leaves the option at its default. "import" as the last argument, or an
// option needing an argument as the last argument, gives MissingArgument.
ParsedCommandLine parseCommandLine(const std::vector<std::string>& args);

// Case-insensitive (ASCII) comparison of a whole argument with a word.
bool sameWord(const std::string& argument, const char* word);

// Exit codes of velcast.
constexpr int kExitOk = 0;
constexpr int kExitUsage = -1;
constexpr int kExitNoListWindow = -2;
constexpr int kExitMissingArgument = -3;
constexpr int kExitNoMessageWindow = -4;
constexpr int kExitNoAnswer = -5;

// Line break of every line velcast writes: the platform's CR LF, written as bytes (the
// standard output is switched to binary, so the runtime adds nothing).
constexpr const char kLineBreak[] = "\r\n";

// The usage text; its last line has no line break.
std::string usageText();
// Texts of the failure exits, each written without a line break.
constexpr const char kNoListWindowText[] = "Tallymoon Mainwindow not found";
constexpr const char kNoMessageWindowText[] = "could not create message window";
constexpr const char kNoAnswerText[] = "no answer from Tallymoon Mainwindow";
// "missing argument for 'WORD'".
std::string missingArgumentText(const std::string& word);

} // namespace bridge

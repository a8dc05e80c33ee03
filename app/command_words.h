// Command words of reminder's command line and the record a second instance sends.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "app/command_protocol.h"

enum class CommandWord { Import, EditList, Quit, ShowMainWindow, HideMainWindow, None };

// The first word of the table that begins the command line, compared without regard to
// case over exactly the word's length (anything may follow it); None when nothing matches.
CommandWord matchCommandWord(const std::string& commandLine);

// The record a second instance sends: code, and for Import the data bytes (lpData points at
// the command line from its eighth character, cbData counts the rest of the line after the
// word, separator included). An Import without a path yields no record.
struct OutgoingCommand {
    protocol::CommandCode code;
    uint32_t dataOffset = 0; // offset of lpData in the command line
    uint32_t dataSize = 0;   // cbData; 0 means lpData null
};
std::optional<OutgoingCommand> buildCommandRecord(CommandWord word, const std::string& commandLine);

// The import path from a command line that begins with "import": everything after the word
// and exactly one separator character, unchanged (quotes included).
std::string importPathOf(const std::string& commandLine);

// The import path as the running program must get it: the program reads a relative path in
// its own folder, so the second instance resolves it first with fullPath (against its own
// current folder; empty when it cannot). A path in one pair of double quotes, which the
// receiver removes (unquotedPath), is resolved inside them and keeps them. Unchanged: a fully
// qualified path ("C:\...", "C:/...", "\\server\..."; leading blanks are skipped for this
// test, so the path after two blanks still begins with the second), an empty one, one that
// holds another double quote (no file name does), and one that fullPath cannot resolve.
// velcast follows the same rule (bridge/command_line.h).
std::string absoluteImportPath(const std::string& path,
                               const std::function<std::string(const std::string&)>& fullPath);

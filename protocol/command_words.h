// Command words of reminder's command line and the record a second instance sends.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "protocol/command_protocol.h"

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

// Decoding of received command records: every check happens before any data byte is read.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "protocol/command_protocol.h"

// A record the list window acts on (Import to PrintRequest).
struct IncomingCommand {
    protocol::CommandCode code = protocol::CommandCode::ShowMainWindow;
    std::string importPath;   // Import: the path up to its terminating zero
    uint32_t printIndex = 0;  // PrintRequest: 1-based item index
    uint32_t replyWindow = 0; // PrintRequest: 32-bit handle of the answer's window
};

// nullopt for a record to drop: an unknown code (PrintReply included: only velcast takes replies),
// an Import whose data is missing, holds no terminating zero inside cbData or an empty path,
// a PrintRequest whose data block is not exactly 8 bytes. EditList, Quit, ShowMainWindow and
// HideMainWindow carry no data; whatever data they come with is not read.
std::optional<IncomingCommand> decodeCommandRecord(uint32_t code, uint32_t size, const void* data);

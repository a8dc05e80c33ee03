// Decoding of a received print reply record into its texts and days (velcast's side of the
// record print_reply.h builds).
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "protocol/command_protocol.h"

namespace protocol {
// One upcoming item as the running program answered it. Each text holds the bytes of its
// field up to the first zero byte, or the whole field when it holds none, with every control
// character (0x01 to 0x1f, 0x7f) replaced by a blank so that it stays on its output line,
// unless the decoding keeps them (for the JSON output, which escapes them).
struct PrintReply {
    std::string name;
    std::string dateText;
    int32_t days = kNoItemDays; // kNoItemDays: no item at the requested index
    std::string relativeDay;
    std::string weekday;
    std::string typeText;
    std::string ageText;
};

// nullopt unless data is non-null and size is exactly kPrintReplySize.
std::optional<PrintReply> decodePrintReply(const void* data, size_t size,
                                           bool keepControls = false);

} // namespace protocol

// The print reply record the list window sends velcast for one upcoming line.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "engine/display_texts.h"
#include "protocol/command_protocol.h"

using PrintReplyRecord = std::array<unsigned char, protocol::kPrintReplySize>;

// The record for the entry of one upcoming line. A text shorter than its field is terminated
// inside it; one exactly as long fills it without a terminating zero; a longer one is cut to
// the field's size less one and terminated. The reserved byte stays 0.
PrintReplyRecord buildPrintReply(const Entry& entry, const TextContext& context);

// The record that says "no item at this index": all zeros but days -1001.
PrintReplyRecord noItemReply();

// The line for a request's 1-based index, read as the signed 32-bit number it is: 1 or less
// (0 and every negative index) means the first line; nullptr past the end.
const Entry* upcomingLineFor(const std::vector<Entry*>& upcoming, uint32_t index);

// The print reply record the list window sends velcast for one upcoming line.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "app/command_protocol.h"
#include "engine/display_texts.h"

using PrintReplyRecord = std::array<unsigned char, protocol::kPrintReplySize>;

// The record for the entry of one upcoming line. Every text is cut to fit and terminated
// inside its field; the reserved byte stays 0.
PrintReplyRecord buildPrintReply(const Entry& entry, const TextContext& context);

// The record that says "no item at this index": all zeros but days -1001.
PrintReplyRecord noItemReply();

// The line for a 1-based request index (0 and 1 both mean the first); nullptr past the end.
const Entry* upcomingLineFor(const std::vector<Entry*>& upcoming, uint32_t index);

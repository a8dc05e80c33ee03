// Subject and body of the automatic reminder mail.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/display_texts.h"

constexpr const char kReminderMailSubject[] = "Tallymoon Automated Mail";

// The body for the selected entries (in selection order, with the results of the evaluation
// just made); daysBefore is "automail send days before". Line breaks are single line feeds.
std::string composeReminderMailBody(const std::vector<Entry*>& selection, int32_t daysBefore,
                                    const std::string& versionText, const TextContext& context);

// Command-word matching and the second instance's command record.
#include "protocol/command_words.h"

#include <cctype>
#include <cstring>

namespace {

struct WordRow {
    const char* text;
    CommandWord word;
    protocol::CommandCode code;
};

const WordRow kWords[] = {
    {"import", CommandWord::Import, protocol::CommandCode::Import},
    {"editlist", CommandWord::EditList, protocol::CommandCode::EditList},
    {"quit", CommandWord::Quit, protocol::CommandCode::Quit},
    {"showmainwindow", CommandWord::ShowMainWindow, protocol::CommandCode::ShowMainWindow},
    {"hidemainwindow", CommandWord::HideMainWindow, protocol::CommandCode::HideMainWindow},
};

bool beginsWithIgnoringCase(const std::string& text, const char* word) {
    const size_t n = std::strlen(word);
    if (text.size() < n) {
        return false;
    }
    for (size_t i = 0; i < n; ++i) {
        if (std::tolower(static_cast<unsigned char>(text[i])) != word[i]) {
            return false;
        }
    }
    return true;
}

constexpr size_t kImportWordLength = 6;

} // namespace

CommandWord matchCommandWord(const std::string& commandLine) {
    for (const WordRow& row : kWords) {
        if (beginsWithIgnoringCase(commandLine, row.text)) {
            return row.word;
        }
    }
    return CommandWord::None;
}

std::optional<OutgoingCommand> buildCommandRecord(CommandWord word,
                                                  const std::string& commandLine) {
    for (const WordRow& row : kWords) {
        if (row.word != word) {
            continue;
        }
        OutgoingCommand out{row.code};
        if (word == CommandWord::Import) {
            // The data block would start beyond the line when nothing follows the separator.
            if (commandLine.size() <= kImportWordLength + 1) {
                return std::nullopt;
            }
            out.dataOffset = kImportWordLength + 1;
            out.dataSize = static_cast<uint32_t>(commandLine.size() - kImportWordLength);
        }
        return out;
    }
    return std::nullopt;
}

std::string importPathOf(const std::string& commandLine) {
    if (commandLine.size() <= kImportWordLength + 1) {
        return std::string();
    }
    return commandLine.substr(kImportWordLength + 1);
}

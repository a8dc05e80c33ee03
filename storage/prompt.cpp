// Composition of the file-error and import-result texts from the string table.
#include "storage/prompt.h"

#include "ui/resource.h"

std::string fileErrorText(const UserPrompt& prompt, uint32_t errorCode,
                          const std::string& platformText) {
    std::string text = prompt.loadString(IDS_SAVE_ERROR);
    text += "\n\nError ";
    text += std::to_string(errorCode);
    text += ":\n";
    text += platformText;
    text += "\n";
    text += prompt.loadString(IDS_SAVE_RETRY_HINT);
    return text;
}

std::string importResultText(const UserPrompt& prompt, int64_t read, int64_t ignored) {
    std::string text = std::to_string(read) + " " + prompt.loadString(IDS_ENTRIES_READ);
    if (ignored != 0) {
        text += "\n" + std::to_string(ignored) + " " + prompt.loadString(IDS_ENTRIES_IGNORED);
    }
    return text;
}

void showImportResult(UserPrompt& prompt, WindowRef window, int64_t read, int64_t ignored) {
    prompt.showMessage(window, importResultText(prompt, read, ignored), kImportCaption,
                       UserPrompt::Icon::None);
}

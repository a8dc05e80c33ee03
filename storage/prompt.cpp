// Composition of the file-error and import-result texts from the string table.
#include "storage/prompt.h"

#include "storage/storage_text_ids.h"

uint32_t fixedTextStringId(const std::string& text) {
    struct Fixed {
        const char* english;
        uint32_t id;
    };
    static const Fixed kFixed[] = {
        {kFileErrorCaption, IDS_FILE_ERROR_CAPTION},
        {kImportCaption, IDS_IMPORT_CAPTION},
        {"File Error, can't import File", IDS_IMPORT_FAILED_CAPTION},
        {"error", IDS_ERROR_CAPTION},
        {"wrong magic", IDS_WRONG_MAGIC},
        {"don't know that version", IDS_UNKNOWN_VERSION},
    };
    for (const Fixed& f : kFixed) {
        if (text == f.english) {
            return f.id;
        }
    }
    return 0;
}

std::string localizedText(const UserPrompt& prompt, const std::string& text) {
    const uint32_t id = fixedTextStringId(text);
    if (id == 0) {
        return text;
    }
    const std::string loaded = prompt.loadString(id);
    return loaded.empty() ? text : loaded;
}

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

std::string importResultText(const UserPrompt& prompt, int64_t read, int64_t ignored,
                             int64_t undated) {
    std::string text = std::to_string(read) + " " + prompt.loadString(IDS_ENTRIES_READ);
    if (ignored != 0) {
        text += "\n" + std::to_string(ignored) + " " + prompt.loadString(IDS_ENTRIES_IGNORED);
    }
    if (undated != 0) {
        text += "\n" + std::to_string(undated) + " " + prompt.loadString(IDS_ENTRIES_UNDATED);
    }
    return text;
}

void showImportResult(UserPrompt& prompt, WindowRef window, int64_t read, int64_t ignored,
                      int64_t undated) {
    prompt.showMessage(window, importResultText(prompt, read, ignored, undated), kImportCaption,
                       UserPrompt::Icon::None);
}

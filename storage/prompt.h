// The user prompts of the storage code: message boxes, the Retry/Cancel file-error prompt
// and the string-table texts they are composed from, behind one interface.
#pragma once

#include <cstdint>
#include <string>

// An opaque owner window (the platform's window handle); nullptr means no owner.
using WindowRef = void*;

// Implemented with LoadStringA and MessageBoxA on Windows (prompt_win.h) and by a recording
// fake in the tests. Texts are single-byte ANSI.
class UserPrompt {
  public:
    virtual ~UserPrompt() = default;
    // A string-table text of the program; empty when there is none with that id.
    virtual std::string loadString(uint32_t id) const = 0;
    // A message box without owner, error icon, Retry and Cancel; true when Retry was chosen.
    virtual bool askRetry(const std::string& text, const std::string& caption) = 0;
    // A message box with only an OK button; owner may be nullptr.
    enum class Icon { None, Error, Warning };
    virtual void showMessage(WindowRef owner, const std::string& text, const std::string& caption,
                             Icon icon) = 0;
};

constexpr const char* kFileErrorCaption = "File Error";
constexpr const char* kImportCaption = "Import";

// The string-table id of a fixed English text of the storage messages (their captions and the
// backup reader's messages); 0 for any other text.
uint32_t fixedTextStringId(const std::string& text);

// A message text or caption in the user's language: the string-table text of a fixed English
// text, or the text itself (composed texts, or a table without that string).
std::string localizedText(const UserPrompt& prompt, const std::string& text);

// "There was an error while saving the database.\n\nError CODE:\nTEXT\nYou can retry ...":
// IDS_SAVE_ERROR and IDS_SAVE_RETRY_HINT around the platform's error code and its text.
std::string fileErrorText(const UserPrompt& prompt, uint32_t errorCode,
                          const std::string& platformText);

// "N entries have been read." and, when ignored is not 0, a line feed and
// "M of them were ignored because exact copies existed."; when undated is not 0, a line feed
// and "K of them had no date that could be read." (IDS_ENTRIES_READ, IDS_ENTRIES_IGNORED and
// IDS_ENTRIES_UNDATED).
std::string importResultText(const UserPrompt& prompt, int64_t read, int64_t ignored,
                             int64_t undated = 0);

// Shows the import result message owned by window (caption "Import", OK only).
void showImportResult(UserPrompt& prompt, WindowRef window, int64_t read, int64_t ignored,
                      int64_t undated = 0);

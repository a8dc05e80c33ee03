// The storage prompts as the platform shows them: LoadStringA and MessageBoxA.
#pragma once

#include <windows.h>

#include "storage/prompt.h"

// Strings come from the given module's string table (the program's own by default).
class WinUserPrompt : public UserPrompt {
  public:
    explicit WinUserPrompt(HINSTANCE instance = GetModuleHandleA(nullptr)) : instance_(instance) {}
    std::string loadString(uint32_t id) const override;
    bool askRetry(const std::string& text, const std::string& caption) override;
    void showMessage(WindowRef owner, const std::string& text, const std::string& caption,
                     Icon icon) override;

  private:
    HINSTANCE instance_;
};

// Message boxes and string-table texts of the storage code; fixed English texts are shown
// in the user's language.
#include "storage/prompt_win.h"

#include "base/modal_chain_win.h"

std::string WinUserPrompt::loadString(uint32_t id) const {
    char buffer[1024] = {};
    const int length = LoadStringA(instance_, id, buffer, sizeof buffer);
    return std::string(buffer, length > 0 ? static_cast<size_t>(length) : 0);
}

// Without an owner, unless a dialog is open: the box is then owned by the innermost one, which
// it keeps disabled while it is open.
bool WinUserPrompt::askRetry(const std::string& text, const std::string& caption) {
    return MessageBoxA(modalOwnerFor(nullptr), localizedText(*this, text).c_str(),
                       localizedText(*this, caption).c_str(),
                       MB_RETRYCANCEL | MB_ICONERROR) == IDRETRY;
}

void WinUserPrompt::showMessage(WindowRef owner, const std::string& text,
                                const std::string& caption, Icon icon) {
    UINT style = MB_OK;
    if (icon == Icon::Error) {
        style |= MB_ICONERROR;
    } else if (icon == Icon::Warning) {
        style |= MB_ICONWARNING;
    }
    MessageBoxA(modalOwnerFor(static_cast<HWND>(owner)), localizedText(*this, text).c_str(),
                localizedText(*this, caption).c_str(), style);
}

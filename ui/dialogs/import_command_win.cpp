// The import's open-file dialog: title "Load Tallymoon Data....", the seven file types with all
// supported types preselected.
#include "ui/dialogs/dialogs_win.h"

#include <commdlg.h>

#include "base/modal_chain_win.h"
#include "storage/import_driver.h"

std::string chooseImportFile(const UiContext& context, HWND owner) {
    const std::string filter = importFileFilter(context.storage().prompt);
    const std::string& title = context.texts[DisplayTexts::kLoadDataTitle];
    char file[260] = {};
    OPENFILENAMEA ofn = {};
    ofn.lStructSize = sizeof ofn;
    ofn.hwndOwner = modalOwnerFor(owner);
    ofn.lpstrFilter = filter.c_str();
    ofn.nFilterIndex = kImportFilterAllTypes;
    ofn.lpstrFile = file;
    ofn.nMaxFile = sizeof file;
    ofn.lpstrTitle = title.c_str();
    return GetOpenFileNameA(&ofn) ? std::string(file) : std::string();
}

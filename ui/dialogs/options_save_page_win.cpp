// The options sheet's Save page: the folder of the database file. OK decides what happens when
// the folder changed (asking with the Database Path dialog, creating a missing folder); the
// sheet carries the decision out once it has closed.
#include "ui/dialogs/options_sheet_win.h"

#include <commdlg.h>

#include "settings/settings.h"
#include "storage/database.h"
#include "storage/database_keeper.h"
#include "ui/dialogs/dialogs_win.h"
#include "ui/resources/resource.h"
#include "ui/toolkit/dialog_controls_win.h"

namespace {

constexpr size_t kFolderChars = kDatabaseBufferSize - 1;

// The file system and the questions, asked over the page.
class PageMoveServices : public DatabaseMoveServices {
  public:
    PageMoveServices(HWND page, const UiContext& context) : page_(page), context_(context) {}

    bool folderExists(const std::string& folder) override {
        const DWORD attributes = GetFileAttributesA(folder.c_str());
        return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
    }
    bool holdsDatabase(const std::string& folder) override {
        const DWORD attributes = GetFileAttributesA(databaseFilePath(folder).c_str());
        return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
    }
    bool createFolder(const std::string& folder) override {
        return CreateDirectoryA(folder.c_str(), nullptr) != 0;
    }
    DatabasePathAnswer askDatabasePath() override {
        const int answer = runDatabasePath(context_, page_);
        return answer >= 11 && answer <= 13 ? static_cast<DatabasePathAnswer>(answer)
                                            : DatabasePathAnswer::Cancel;
    }
    bool readsWhole(const std::string& folder) override {
        StorageContext current = context_.storage();
        StorageContext there{folder, current.prompt, current.files, current.ini};
        ReminderList scratch(context_.list.environment());
        return loadDatabaseFile(scratch, there) == DatabaseFileState::Whole;
    }
    void tellNotReadable(const std::string& folder) override {
        const std::string text =
            fillPlaceholders(loadString(context_.instance, IDS_DATABASE_NOT_READABLE),
                             {pathForMessage(databaseFilePath(folder))});
        MessageBoxA(page_, text.c_str(),
                    loadString(context_.instance, IDS_DATABASE_CAPTION).c_str(),
                    MB_OK | MB_ICONEXCLAMATION);
    }
    bool askRetry() override {
        // No caption: the platform's default one.
        return MessageBoxA(page_, loadString(context_.instance, IDS_PATH_NOT_CREATED).c_str(),
                           nullptr, MB_RETRYCANCEL | MB_ICONEXCLAMATION) == IDRETRY;
    }
    std::string currentFolder() override {
        char folder[MAX_PATH] = {};
        const DWORD length = GetCurrentDirectoryA(sizeof folder, folder);
        return length > 0 && length < sizeof folder ? std::string(folder, length) : std::string();
    }
    bool saveIn(const std::string& folder) override {
        StorageContext current = context_.storage();
        StorageContext there{folder, current.prompt, current.files, current.ini};
        return saveDatabase(context_.list, there);
    }
    // A file made and removed in the folder, and an existing database file that is not
    // read-only, within the platform's path length.
    bool canSaveIn(const std::string& folder) override {
        const std::string file = databaseFilePath(folder);
        if (file.size() >= MAX_PATH) {
            return false;
        }
        char probe[MAX_PATH] = {};
        if (GetTempFileNameA(folder.c_str(), "tmr", 0, probe) == 0) {
            return false;
        }
        DeleteFileA(probe);
        const DWORD attributes = GetFileAttributesA(file.c_str());
        return attributes == INVALID_FILE_ATTRIBUTES || !(attributes & FILE_ATTRIBUTE_READONLY);
    }
    void tellNotWritable(const std::string& folder) override {
        const std::string text =
            fillPlaceholders(loadString(context_.instance, IDS_DATABASE_NOT_WRITABLE),
                             {pathForMessage(folder),
                              pathForMessage(shownDatabaseFolder(context_.settings.database))});
        MessageBoxA(page_, text.c_str(),
                    loadString(context_.instance, IDS_DATABASE_CAPTION).c_str(),
                    MB_OK | MB_ICONEXCLAMATION);
    }

  private:
    HWND page_;
    const UiContext& context_;
};

// The save-file dialog serves to pick a folder: on the typed folder's "tallymoon database",
// and the folder of the path chosen goes into the field.
void browse(HWND page) {
    std::string start = editText(page, IDC_OPTIONS_SAVE_FOLDER, kFolderChars);
    if (start.empty() || start.back() != '\\') {
        start += '\\';
    }
    start += "tallymoon database";
    char path[MAX_PATH] = {};
    start.copy(path, sizeof path - 1);
    OPENFILENAMEA dialog = {};
    dialog.lStructSize = sizeof dialog;
    dialog.hwndOwner = page;
    dialog.lpstrFile = path;
    dialog.nMaxFile = sizeof path;
    if (!GetSaveFileNameA(&dialog)) {
        return;
    }
    const std::string chosen = folderOfPath(path);
    SetDlgItemTextA(page, IDC_OPTIONS_SAVE_FOLDER, chosen.c_str());
}

bool onInit(HWND page, OptionsSheetState& state) {
    limitEditText(page, IDC_OPTIONS_SAVE_FOLDER, kFolderChars);
    SetDlgItemTextA(page, IDC_OPTIONS_SAVE_FOLDER,
                    shownDatabaseFolder(state.context.settings.database).c_str());
    return true;
}

bool onCommand(HWND page, OptionsSheetState&, int id, int code) {
    if (id == IDC_OPTIONS_SAVE_BROWSE && code == BN_CLICKED) {
        browse(page);
        return true;
    }
    return false;
}

bool onApply(HWND page, OptionsSheetState& state) {
    PageMoveServices services(page, state.context);
    state.move =
        decideDatabaseMove(state.context.settings.database,
                           editText(page, IDC_OPTIONS_SAVE_FOLDER, kFolderChars), services);
    state.savePageApplied = state.move.accepted;
    return state.move.accepted;
}

} // namespace

const DialogHandlers<OptionsSheetState> kOptionsSavePage = [] {
    DialogHandlers<OptionsSheetState> h;
    h.onInit = onInit;
    h.onCommand = onCommand;
    h.onApply = onApply;
    return h;
}();

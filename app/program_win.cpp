// The program's single objects and the database load and save of the running program.
#include "app/program_win.h"

#include "base/error_text_win.h"
#include "base/handles_win.h"
#include "settings/settings.h"
#include "ui/resources/resource.h"

namespace {

void tellAboutDatabase(Program& p, UINT textId, std::initializer_list<std::string> arguments) {
    p.prompt.showMessage(nullptr, fillPlaceholders(p.prompt.loadString(textId), arguments),
                         p.prompt.loadString(IDS_DATABASE_CAPTION), UserPrompt::Icon::Warning);
}

// Copies the damaged file beside itself under the first free dated name. Returns the copy's
// path, or empty with the reason in error.
std::string keepDamagedCopy(const std::string& file, std::string& error) {
    const Date today = localClockNow();
    for (int n = 1; n < 100; ++n) {
        const std::string copy = keptCopyPath(file, "damaged", today, n);
        if (CopyFileA(file.c_str(), copy.c_str(), TRUE)) {
            return copy;
        }
        const DWORD code = GetLastError();
        if (code != ERROR_FILE_EXISTS && code != ERROR_ALREADY_EXISTS) {
            error = lastErrorText(code);
            return std::string();
        }
    }
    error = lastErrorText(ERROR_FILE_EXISTS);
    return std::string();
}

// Why a database file that is there could not be read: the platform's reason when it cannot
// be opened, else it is too large for the reader.
void tellUnreadable(Program& p, const std::string& file) {
    const KernelHandle handle(CreateFileA(file.c_str(), GENERIC_READ,
                                          FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                          OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!handle) {
        tellAboutDatabase(p, IDS_DATABASE_UNREADABLE, {file, lastErrorText(GetLastError())});
        return;
    }
    tellAboutDatabase(p, IDS_DATABASE_TOO_LARGE, {file});
}

} // namespace

Date ProgramEnvironment::localNow() const {
    return localClockNow();
}

EvaluationSettings ProgramEnvironment::evaluationSettings() const {
    const Settings& s = settings();
    EvaluationSettings e;
    e.generalWarning = s.generalWarning;
    e.hotWarning = s.hotWarning;
    e.globalAnchor = s.globalAnchor;
    e.automailDaysBefore = s.automailSendDaysBefore;
    // No entry is stamped for a mail that could go to nobody.
    e.mailActive = hasSendableRecipient(s.automail);
    return e;
}

Program& program() {
    static Program instance;
    return instance;
}

StorageContext Program::storage() {
    return StorageContext{settings().database, prompt, files, ini};
}

void loadDatabaseAtStart(Program& p) {
    StorageContext context = p.storage();
    const std::string file = databaseFilePath(context.databaseSetting);
    switch (loadDatabaseFile(p.list, context)) {
    case DatabaseFileState::Missing:
    case DatabaseFileState::Whole:
        break;
    case DatabaseFileState::Damaged: {
        std::string error;
        const std::string copy = keepDamagedCopy(file, error);
        if (copy.empty()) {
            p.keeper.protect(file);
            tellAboutDatabase(p, IDS_DATABASE_DAMAGED_NOT_KEPT, {file, error});
        } else {
            tellAboutDatabase(p, IDS_DATABASE_DAMAGED, {file, copy});
        }
        break;
    }
    case DatabaseFileState::Unreadable:
        p.keeper.protect(file);
        tellUnreadable(p, file);
        break;
    }
    if (convertOldDatabase(p.list, context, nullptr, std::string())) {
        // The old file goes only once its entries are in the database file.
        p.convertedOldDatabase = oldDatabasePath(context.databaseSetting);
        p.keeper.removeAfterSave(p.convertedOldDatabase, file);
        saveDatabaseNow(p);
    }
}

bool saveDatabaseNow(Program& p) {
    StorageContext context = p.storage();
    return p.keeper.save(p.list, context);
}

void saveDatabaseAtExit(Program& p) {
    StorageContext context = p.storage();
    const bool wasProtected = p.keeper.isProtected(context);
    const std::string written = p.keeper.saveAtExit(p.list, context, localClockNow());
    if (wasProtected && !written.empty()) {
        tellAboutDatabase(p, IDS_DATABASE_SAVED_BESIDE, {written});
    }
}

// The running program's single objects: the entry list, its environment, the display texts,
// the locale, the list window state. Created once at start and kept for the run.
#pragma once

#include <windows.h>

#include <string>

#include "engine/display_texts.h"
#include "engine/platform_texts_win.h"
#include "engine/reminder_list.h"
#include "storage/database.h"
#include "storage/database_keeper.h"
#include "storage/file_output_win.h"
#include "storage/old_database_win.h"
#include "storage/prompt_win.h"
#include "ui/list/list_window_win.h"

// The engine's view of the platform: the local clock and the settings record.
class ProgramEnvironment : public EngineEnvironment {
  public:
    Date localNow() const override;
    EvaluationSettings evaluationSettings() const override;
};

struct Program {
    HINSTANCE instance = nullptr;
    ProgramEnvironment environment;
    Win32LocaleServices locale;
    DisplayTexts texts;
    ReminderList list{environment};
    WinUserPrompt prompt;
    WinFileOutputFactory files;
    WinIniAccess ini;
    DatabaseKeeper keeper;
    ListWindow window;
    // The old-format database file converted at start, empty when there was none.
    std::string convertedOldDatabase;

    // Loading and saving with the current "database" setting.
    StorageContext storage();

    TextContext textContext() const { return TextContext{texts, locale, environment.localNow()}; }
};

// The one instance.
Program& program();

// Reads the database file of the database folder into the list, then converts an old-format
// database found there and saves at once if one was read. A file that was not read whole is
// first kept beside itself under a dated name; one that could not be read at all is not
// replaced in this run. Either way the user is told in a message box without owner.
void loadDatabaseAtStart(Program& p);
// Writes the whole list to the database file (with the Retry/Cancel prompt on failure), by
// the keeper's rules: no nested saves, a protected file left alone.
bool saveDatabaseNow(Program& p);
// At the end of the run: saves once more when the file is behind the list.
void saveDatabaseAtExit(Program& p);

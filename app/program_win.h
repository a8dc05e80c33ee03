// The running program's single objects: the entry list, its environment, the display texts,
// the locale, the list window state. Created once at start and kept for the run.
#pragma once

#include <windows.h>

#include <string>

#include "engine/display_texts.h"
#include "engine/platform_texts_win.h"
#include "engine/reminder_list.h"
#include "storage/database.h"
#include "storage/file_output_win.h"
#include "storage/old_database_win.h"
#include "storage/prompt_win.h"
#include "ui/list_window_win.h"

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
    ListWindow window;

    // Loading and saving with the current "database" setting.
    StorageContext storage();

    TextContext textContext() const { return TextContext{texts, locale, environment.localNow()}; }
};

// The one instance.
Program& program();

// Reads the database file of the database folder into the list (no messages), then converts
// an old-format database found there and saves at once if one was read.
void loadDatabaseAtStart(Program& p);
// Writes the whole list to the database file (with the Retry/Cancel prompt on failure).
void saveDatabaseNow(Program& p);

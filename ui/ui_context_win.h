// What the list window, runCommand and every dialog work on: the program's one entry list,
// settings record and display texts, the locale, and the storage of the running program.
//
// Start-up creates the one context and keeps it for the run; the list window holds a pointer
// to it and hands it to runCommand, which hands it to the dialogs. The context owns none of
// what it refers to.
#pragma once

#include <windows.h>

#include <functional>
#include <string>

#include "engine/display_texts.h"
#include "engine/locale_services.h"
#include "engine/reminder_list.h"
#include "storage/database.h"

class Settings;

struct UiContext {
    HINSTANCE instance;
    ReminderList& list;
    Settings& settings;
    const DisplayTexts& texts;
    const LocaleServices& locale;
    // Loading and saving with the current "database" setting.
    std::function<StorageContext()> storage;
    // Writes the whole list to the database file, by the rules of the running program's
    // database keeper (no nested saves, a protected file left alone). True when the file now
    // holds the list.
    std::function<bool()> saveDatabase;
    // The old-format database file converted into the list at start, empty when none was; the
    // options sheet deletes that file only while its entries are in the list. Owned by
    // start-up; null where there is none.
    std::string* convertedOldDatabase = nullptr;

    // The display texts and locale at the clock's present time.
    TextContext textContext() const {
        return TextContext{texts, locale, list.environment().localNow()};
    }
};

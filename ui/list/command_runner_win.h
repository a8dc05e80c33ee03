// runCommand: the one place that runs the list window's commands and opens their dialogs.
// Every route reaches it: the context menu, the Alt keys and F1, the double click, the
// EditList and Quit command records and the first instance's "editlist" word.
#pragma once

#include <functional>

#include "engine/entry.h"
#include "storage/import_driver_win.h"
#include "ui/list/commands.h"
#include "ui/list/list_window_win.h"

// Runs a command with the list window w and the context it holds (w.context), which every
// dialog is given. A command on one entry gets it by identity, finds it again after every
// modal loop and does nothing when it is gone. Dialogs are owned by w.window, which is null
// before the list window exists (the first instance's list editor runs alone); a refresh
// then only evaluates and saves.
void runCommand(ListWindow& w, Command command, EntryId entry);

// Runs the command of a route, with the busy flag set for the time of its dialog when the
// route asks for it.
void runRoute(ListWindow& w, CommandRoute route, EntryId entry);

// An import into the context's list with its storage and every dialog an import shows: the
// open-file dialog, and for a CSV file the field-mapping dialog and the locale's date order.
// save and refresh as ImportTarget has them. Every route builds its target here.
ImportTarget importTargetFor(const UiContext& context, std::function<void()> save,
                             std::function<void()> refresh);

// An import that updates the list window: importTargetFor the window's context with the
// window's refresh, one failed-import message at a time.
ImportTarget importTargetFor(ListWindow& w);

// The entry editor on a new entry, owned by owner (the list window or the list editor); on OK
// the entry is added and the list refreshed. An entry with the same name and date as one in
// the list is not added, and the user is told so. True when an entry was added.
bool createEntry(ListWindow& w, HWND owner);

// The entry editor on a copy of the entry, owned by owner; on OK the entry is found again by
// identity and takes the edited fields over, and the list is refreshed; an entry that left the
// list while the editor was open is added again as it was confirmed. True when it changed.
bool editEntry(ListWindow& w, HWND owner, EntryId id);

// Adds an entry the user confirmed in the entry editor and refreshes the list; an identical
// entry in the list is told in a box owned by owner (or the dialog open above it), and the
// entry is not added. True when it was added.
bool addEditedEntry(ListWindow& w, HWND owner, const Entry& entry);

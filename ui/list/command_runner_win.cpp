// The list window's commands: what each does, and the dialogs they open.
#include "ui/list/command_runner_win.h"

#include <windows.h>

#include <utility>
#include <vector>

#include "base/modal_chain_win.h"
#include "engine/evaluation.h"
#include "settings/settings.h"
#include "ui/dialogs/dialogs_win.h"
#include "ui/dialogs/entry_editing.h"
#include "ui/resources/resource.h"
#include "ui/toolkit/dialog_controls_win.h"
#include "ui/ui_context_win.h"

namespace {

void releaseOne(ListWindow& w, EntryId id) {
    ReminderList& list = w.context->list;
    if (Entry* entry = list.findMutableById(id)) {
        releaseEntry(*entry, list.environment().localNow());
        refreshList(w);
    }
}

void releaseAllExpired(ListWindow& w) {
    ReminderList& list = w.context->list;
    const Date now = list.environment().localNow();
    std::vector<EntryId> expired;
    for (const Entry* e : list.upcoming) {
        if (e->isExpired) {
            expired.push_back(e->id);
        }
    }
    for (EntryId id : expired) {
        if (Entry* entry = list.findMutableById(id)) {
            releaseEntry(*entry, now);
        }
    }
    refreshList(w);
}

void deleteOne(ListWindow& w, EntryId id) {
    ReminderList& list = w.context->list;
    const DisplayTexts& texts = w.context->texts;
    if (list.findById(id) == nullptr) {
        return;
    }
    const int answer =
        MessageBoxA(modalOwnerFor(w.window), texts[DisplayTexts::kConfirmDeleteOne].c_str(),
                    texts[DisplayTexts::kPleaseVerify].c_str(), MB_YESNO | MB_ICONQUESTION);
    // The question's message loop may have changed the list: find the entry again.
    Entry* entry = answer == IDYES ? list.findMutableById(id) : nullptr;
    if (entry != nullptr) {
        markForDeletion(*entry);
        removeMarked(list);
        refreshList(w);
    }
}

// The options sheet; on OK the title summary follows its new style and the list is refreshed
// with the new settings (and the database the Save page may have moved to).
void openOptions(ListWindow& w) {
    if (!runOptionsSheet(*w.context, w.window)) {
        return;
    }
    if (w.titleState >= 0) {
        KillTimer(w.window, kTitleTimer);
    }
    w.titleState = -w.context->settings.inactiveTitleStyle;
    refreshList(w);
}

// Whether a command opens a dialog of its own (or a question), of which one at a time is open.
bool opensDialog(Command command) {
    switch (command) {
    case Command::ReleaseEntry:
    case Command::ReleaseAll:
    case Command::Quit:
    case Command::Help:
        return false;
    default:
        return true;
    }
}

} // namespace

ImportTarget importTargetFor(const UiContext& context, std::function<void()> save,
                             std::function<void()> refresh) {
    ImportTarget target{context.list, context.storage(), context.instance, std::move(save),
                        std::move(refresh)};
    target.chooseFile = [&context](HWND owner) { return chooseImportFile(context, owner); };
    target.chooseColumns = [&context](ImportTable& table, HWND owner) {
        return runImportMapping(context, owner, table);
    };
    target.locale = &context.locale;
    return target;
}

ImportTarget importTargetFor(ListWindow& w) {
    ImportTarget target =
        importTargetFor(*w.context, w.context->saveDatabase, [&w] { refreshList(w); });
    target.failureShowing = &w.importFailureShowing;
    return target;
}

bool createEntry(ListWindow& w, HWND owner) {
    const UiContext& context = *w.context;
    Entry entry = newEntry(context.list.environment().localNow());
    if (!runEntryEditor(context, owner, entry)) {
        return false;
    }
    return addEditedEntry(w, owner, entry);
}

bool addEditedEntry(ListWindow& w, HWND owner, const Entry& entry) {
    const UiContext& context = *w.context;
    if (!addEntry(context.list, entry)) {
        MessageBoxA(modalOwnerFor(owner), loadString(context.instance, IDS_IDENTICAL_ENTRY).c_str(),
                    loadString(context.instance, IDS_EDIT_ENTRY_CAPTION).c_str(),
                    MB_OK | MB_ICONINFORMATION);
        return false;
    }
    refreshList(w);
    return true;
}

// The sheet's message loop may have changed the list: the entry is found again. One that left
// the list meanwhile (a once entry removed at midnight, a delete from a second route) comes
// back as a new entry with what was confirmed: an edit confirmed with OK is never lost.
bool editEntry(ListWindow& w, HWND owner, EntryId id) {
    const UiContext& context = *w.context;
    const Entry* found = context.list.findById(id);
    if (found == nullptr) {
        return false;
    }
    Entry edited = *found;
    if (!runEntryEditor(context, owner, edited)) {
        return false;
    }
    Entry* entry = context.list.findMutableById(id);
    if (entry == nullptr) {
        return addEditedEntry(w, owner, edited);
    }
    copyEditedFields(edited, *entry);
    evaluateAgainstToday(*entry, context.list.environment());
    refreshList(w);
    return true;
}

void runCommand(ListWindow& w, Command command, EntryId entry) {
    if (w.quitPending) {
        return;
    }
    // One dialog at a time: while one is open (its owner chain broken by another program, a
    // command record, a key that reached the list window), the open one comes forward.
    if (opensDialog(command)) {
        if (HWND open = innermostDialog()) {
            SetForegroundWindow(open);
            return;
        }
    }
    switch (command) {
    case Command::ReleaseEntry:
        releaseOne(w, entry);
        break;
    case Command::ReleaseAll:
        releaseAllExpired(w);
        break;
    case Command::DeleteEntry:
        deleteOne(w, entry);
        break;
    case Command::Import: {
        ImportTarget target = importTargetFor(w);
        importCommand(target, w.window);
        break;
    }
    case Command::Export:
        runExport(*w.context, w.window, nullptr);
        break;
    case Command::NewEntry:
        createEntry(w, w.window);
        break;
    case Command::EditEntry:
        editEntry(w, w.window, entry);
        break;
    case Command::ListEditor:
        runListEditor(w, w.window, entry);
        break;
    case Command::Quit:
        requestQuit(w);
        break;
    case Command::Help:
        openHelp(*w.context, w.window);
        break;
    case Command::About:
        // The inquiry button leads on to the inquiry form, unless the list window went
        // meanwhile (a quit record during the box's message loop).
        if (runAboutBox(*w.context, w.window) == kAboutBoxInquiry && IsWindow(w.window)) {
            runInquiryForm(*w.context, w.window);
        }
        break;
    case Command::Inquiry:
        runInquiryForm(*w.context, w.window);
        break;
    case Command::Options:
        openOptions(w);
        break;
    }
}

void runRoute(ListWindow& w, CommandRoute route, EntryId entry) {
    if (route.busy) {
        w.busy = true;
    }
    runCommand(w, route.command, entry);
    if (route.busy && IsWindow(w.window)) {
        w.busy = false;
    }
}

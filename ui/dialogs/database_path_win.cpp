// Dialog 166: what to do with the database found in the folder the Save page moves to.
#include "ui/dialogs/dialogs_win.h"
#include "ui/resources/resource.h"
#include "ui/toolkit/dialog_toolkit_win.h"

namespace {

struct DatabasePathState {};

bool onInit(HWND dialog, DatabasePathState&) {
    CheckRadioButton(dialog, IDC_DATABASE_PATH_OVERWRITE, IDC_DATABASE_PATH_MERGE,
                     IDC_DATABASE_PATH_MERGE);
    return true;
}

bool onCommand(HWND dialog, DatabasePathState&, int id, int) {
    if (id == IDOK) {
        int answer = kDatabasePathMerge;
        if (IsDlgButtonChecked(dialog, IDC_DATABASE_PATH_OVERWRITE) == BST_CHECKED) {
            answer = kDatabasePathOverwrite;
        } else if (IsDlgButtonChecked(dialog, IDC_DATABASE_PATH_USE) == BST_CHECKED) {
            answer = kDatabasePathUse;
        }
        EndDialog(dialog, answer);
        return true;
    }
    if (id == IDCANCEL) {
        EndDialog(dialog, kDatabasePathCancel);
        return true;
    }
    return false;
}

} // namespace

int runDatabasePath(const UiContext& context, HWND owner) {
    static const DialogHandlers<DatabasePathState> handlers = [] {
        DialogHandlers<DatabasePathState> h;
        h.onInit = onInit;
        h.onCommand = onCommand;
        return h;
    }();
    DatabasePathState state;
    const INT_PTR answer =
        runModalDialog(context.instance, owner, IDD_DATABASE_PATH, state, handlers);
    return answer == -1 ? kDatabasePathCancel : static_cast<int>(answer);
}

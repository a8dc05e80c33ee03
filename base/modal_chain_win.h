// The chain of modal windows of the user-interface thread: which window a new message box or
// dialog is owned by, and how open dialogs are ended from outside (a quit).
//
// Closing a box re-enables its owner. A box owned by a window below the innermost open dialog
// would re-enable that window while the dialog is still open, so every box and dialog is owned
// by the innermost dialog of the chain that starts at the program's main window (the root).
#pragma once

#include <windows.h>

// The window the chain starts at (the list window, while it exists; null before and after).
void setModalChainRoot(HWND root);

// The innermost open dialog of the chain: the visible dialog-class window (message boxes,
// property sheets and common dialogs among them) that the root owns, then the one that one
// owns, and so on, an enabled one first where a window owns several; null when none is open.
HWND innermostDialog();

// The owner for a new box or dialog that asks for `requested`: the innermost open dialog of
// the chain when there is one, else `requested` itself (which may be null: no owner).
HWND modalOwnerFor(HWND requested);

// A dialog of this thread for a quit to end first: an enabled open dialog that owns no other
// open one (a box above a sheet before the sheet), whether in the chain or not; else any open
// dialog that owns no other; null when none is open.
HWND dialogToEnd();

// Ends a dialog as if cancelled: a property sheet through its Cancel button (posted, so that
// it runs in the sheet's own loop), any other dialog with IDCANCEL.
void cancelDialog(HWND dialog);

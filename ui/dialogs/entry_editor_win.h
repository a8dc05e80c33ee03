// What the entry editor's sheet and its two pages share: one state for the whole sheet and
// the handlers of each page (entry_general_page_win.cpp, entry_anchor_page_win.cpp).
#pragma once

#include <windows.h>

#include <cstdint>

#include "engine/entry.h"
#include "ui/toolkit/dialog_toolkit_win.h"
#include "ui/toolkit/field_balloon_win.h"
#include "ui/ui_context_win.h"

struct EntryEditorState {
    const UiContext& context;
    Entry edited;  // the sheet's copy of the entry; the caller takes it over on OK
    Entry working; // typed dates and calendar picks, taken into edited on OK
    bool dateModified = false;
    bool fillingDate = false;   // the program itself is writing the date field
    int32_t globalAnchor = 0;   // the "global anchor" setting, stored on OK
    FieldBalloon dateWarning{}; // under the date field after a refused OK
    FieldBalloon daysWarning{}; // under an Anchor page's days after a refused OK
};

extern const DialogHandlers<EntryEditorState> kEntryGeneralPage;
extern const DialogHandlers<EntryEditorState> kEntryAnchorPage;

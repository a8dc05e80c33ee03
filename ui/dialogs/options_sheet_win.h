// What the options sheet and its six pages share: one state for the whole sheet and the
// handlers of each page (options_*_page_win.cpp).
#pragma once

#include <windows.h>

#include "base/gdi_win.h"
#include "ui/dialogs/options_rules.h"
#include "ui/toolkit/dialog_toolkit_win.h"
#include "ui/toolkit/field_balloon_win.h"
#include "ui/ui_context_win.h"

struct OptionsSheetState {
    const UiContext& context;
    // The pages' values, taken into the settings after OK (the Mail page's working recipients
    // among them).
    OptionsValues values;
    // The Save page's OK: what happens with the database once the sheet has closed.
    bool savePageApplied = false;
    DatabaseMoveDecision move{};
    // The List page's swatches, each a brush of its working colour.
    OwnedBrush warningBrush{};
    OwnedBrush todayBrush{};
    // Under a page's number field after a refused OK.
    FieldBalloon numberWarning{};
};

extern const DialogHandlers<OptionsSheetState> kOptionsListPage;
extern const DialogHandlers<OptionsSheetState> kOptionsLookPage;
extern const DialogHandlers<OptionsSheetState> kOptionsSavePage;
extern const DialogHandlers<OptionsSheetState> kOptionsAnchorPage;
extern const DialogHandlers<OptionsSheetState> kOptionsMousePage;
extern const DialogHandlers<OptionsSheetState> kOptionsMailPage;

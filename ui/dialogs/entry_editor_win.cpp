// The entry editor: the property sheet "Edit entry" with the pages General and Anchor.
#include "ui/dialogs/entry_editor_win.h"

#include "settings/settings.h"
#include "ui/dialogs/dialogs_win.h"
#include "ui/resources/resource.h"
#include "ui/toolkit/dialog_controls_win.h"

bool runEntryEditor(const UiContext& context, HWND owner, Entry& entry) {
    EntryEditorState state{context, entry, entry};
    state.globalAnchor = context.settings.globalAnchor;
    const SheetPage pages[] = {
        sheetPage(IDD_ENTRY_GENERAL, state, kEntryGeneralPage),
        sheetPage(IDD_ENTRY_ANCHOR, state, kEntryAnchorPage),
    };
    if (!runPropertySheet(context.instance, owner,
                          loadString(context.instance, IDS_EDIT_ENTRY_CAPTION), pages)) {
        return false;
    }
    entry = state.edited;
    // The Anchor page may have changed the global setting; every setting is written.
    context.settings.globalAnchor = state.globalAnchor;
    context.settings.saveAll();
    return true;
}

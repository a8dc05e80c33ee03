// Runners for modal dialogs and property sheets. A dialog keeps its state in one struct and
// writes a handler per kind of message; the runner's procedure keeps the state in the dialog's
// GWLP_USERDATA and hands every message to the matching handler.
//
// The runners own nothing of the dialog: the caller's state and handlers must outlive the run
// (the runners return only when the dialog or sheet is gone).
#pragma once

#include <windows.h>

#include <cstddef>
#include <string>

// Where a dialog's layout comes from: a DIALOGEX resource of the instance, by number, or a
// template in memory (DLGTEMPLATE or DLGTEMPLATEEX, DWORD-aligned, alive for the whole run).
struct DialogTemplate {
    DialogTemplate(int id) : resourceId(id) {}
    DialogTemplate(const DLGTEMPLATE* inMemory) : memory(inMemory) {}
    int resourceId = 0;
    const DLGTEMPLATE* memory = nullptr; // used instead of resourceId when set
};

// The handlers of one dialog or property page; each may be left null.
template <typename State> struct DialogHandlers {
    // WM_INITDIALOG, with the state already reachable. Returns true to let the platform focus
    // the first control, false when it set the focus itself. Left null: true.
    bool (*onInit)(HWND dialog, State& state) = nullptr;
    // WM_COMMAND; true when handled. In a modal dialog an unhandled IDOK or IDCANCEL ends the
    // dialog with that id (so a dialog that must ignore Esc handles IDCANCEL); a property page
    // leaves them to its sheet.
    bool (*onCommand)(HWND dialog, State& state, int id, int code) = nullptr;
    // WM_NOTIFY; true when handled, with `result` as the notification's result. A page's
    // PSN_APPLY comes to onApply instead.
    bool (*onNotify)(HWND dialog, State& state, NMHDR& header, LRESULT& result) = nullptr;
    // A property page on OK, called only when the page was shown: takes the controls over into
    // the state. False refuses OK: the sheet stays open on this page.
    bool (*onApply)(HWND page, State& state) = nullptr;
    // Any other message; true when handled, with `result` as the dialog procedure's return
    // value (WM_CTLCOLORSTATIC returns its brush there, for instance).
    bool (*onMessage)(HWND dialog, State& state, UINT message, WPARAM wParam, LPARAM lParam,
                      INT_PTR& result) = nullptr;
};

namespace dialog_detail {

// A dialog or page bound to its state and handlers, with the types taken away so that one
// procedure serves every dialog.
struct Binding {
    void* state = nullptr; // first: dialogState reads it from either runner's user data
    const void* handlers = nullptr;
    bool (*init)(const Binding& binding, HWND dialog) = nullptr;
    bool (*command)(const Binding& binding, HWND dialog, int id, int code) = nullptr;
    bool (*notify)(const Binding& binding, HWND dialog, NMHDR& header, LRESULT& result) = nullptr;
    bool (*apply)(const Binding& binding, HWND page) = nullptr;
    bool (*message)(const Binding& binding, HWND dialog, UINT message, WPARAM wParam, LPARAM lParam,
                    INT_PTR& result) = nullptr;
    int layoutId = 0; // the resource number of the layout (0: a template in memory)
};

template <typename State> const DialogHandlers<State>& handlersOf(const Binding& binding) {
    return *static_cast<const DialogHandlers<State>*>(binding.handlers);
}

template <typename State> State& stateOf(const Binding& binding) {
    return *static_cast<State*>(binding.state);
}

template <typename State> Binding bind(State& state, const DialogHandlers<State>& handlers) {
    Binding b;
    b.state = &state;
    b.handlers = &handlers;
    b.init = [](const Binding& self, HWND dialog) {
        const auto& h = handlersOf<State>(self);
        return h.onInit == nullptr || h.onInit(dialog, stateOf<State>(self));
    };
    b.command = [](const Binding& self, HWND dialog, int id, int code) {
        const auto& h = handlersOf<State>(self);
        return h.onCommand != nullptr && h.onCommand(dialog, stateOf<State>(self), id, code);
    };
    b.notify = [](const Binding& self, HWND dialog, NMHDR& header, LRESULT& result) {
        const auto& h = handlersOf<State>(self);
        return h.onNotify != nullptr && h.onNotify(dialog, stateOf<State>(self), header, result);
    };
    b.apply = [](const Binding& self, HWND page) {
        const auto& h = handlersOf<State>(self);
        return h.onApply == nullptr || h.onApply(page, stateOf<State>(self));
    };
    b.message = [](const Binding& self, HWND dialog, UINT message, WPARAM wParam, LPARAM lParam,
                   INT_PTR& result) {
        const auto& h = handlersOf<State>(self);
        return h.onMessage != nullptr &&
               h.onMessage(dialog, stateOf<State>(self), message, wParam, lParam, result);
    };
    return b;
}

INT_PTR runModal(HINSTANCE instance, HWND owner, const DialogTemplate& layout,
                 const Binding& binding);

// Clears the context-help styles of a DLGTEMPLATE or DLGTEMPLATEEX in place.
void removeContextHelp(void* dialogTemplate);

// The state a runner keeps for `dialog` (a modal dialog or a page), or null.
void* boundState(HWND dialog);

} // namespace dialog_detail

// Shows the help of the dialog or page whose layout is the resource `layoutId`. Every dialog
// and page of these runners calls it on WM_HELP (F1), one not handled by its onMessage, with
// its own window; a property sheet's own controls (its tabs and buttons) ask for its current
// page. Layouts in memory ask for nothing. Null (the default): F1 does nothing.
using DialogHelp = void (*)(HWND dialog, int layoutId);
void setDialogHelp(DialogHelp show);

// Runs a modal dialog on `state`. Returns the dialog's end code: the id of an unhandled IDOK
// or IDCANCEL, or what a handler gave EndDialog; -1 when the dialog cannot be created.
template <typename State>
INT_PTR runModalDialog(HINSTANCE instance, HWND owner, const DialogTemplate& layout, State& state,
                       const DialogHandlers<State>& handlers) {
    return dialog_detail::runModal(instance, owner, layout, dialog_detail::bind(state, handlers));
}

// The state of a dialog or page run by the runners here, as the type it was run with; null
// before its WM_INITDIALOG. For code that holds only the window, such as a subclassed
// control's procedure asking for its parent's state. Only for windows of these runners.
template <typename State> State* dialogState(HWND dialog) {
    return static_cast<State*>(dialog_detail::boundState(dialog));
}

// One page of a property sheet: its layout, and the state and handlers it works on.
struct SheetPage {
    DialogTemplate layout;
    dialog_detail::Binding binding;
};

template <typename State>
SheetPage sheetPage(const DialogTemplate& layout, State& state,
                    const DialogHandlers<State>& handlers) {
    SheetPage page{layout, dialog_detail::bind(state, handlers)};
    page.binding.layoutId = layout.memory != nullptr ? 0 : layout.resourceId;
    return page;
}

// A page keeps a pointer to its handlers until the sheet has run: a temporary would be gone.
template <typename State>
SheetPage sheetPage(const DialogTemplate& layout, State& state,
                    const DialogHandlers<State>&& handlers) = delete;

// Runs a modal property sheet of `pageCount` pages in table order, `startPage` shown first,
// with `caption` as its title, without an Apply button and without a context-help button.
// Each page's title is its template's caption. A page is created when it is first shown.
// OK applies the pages that were shown, in table order (applyShownPages); the first page that
// refuses is made current, no page after it is applied, and the sheet stays open. Returns true
// when the sheet closed with OK; false on Cancel or when the sheet cannot be created.
bool runPropertySheet(HINSTANCE instance, HWND owner, const std::string& caption,
                      const SheetPage* pages, size_t pageCount, size_t startPage = 0);

template <size_t N>
bool runPropertySheet(HINSTANCE instance, HWND owner, const std::string& caption,
                      const SheetPage (&pages)[N], size_t startPage = 0) {
    return runPropertySheet(instance, owner, caption, pages, N, startPage);
}

// The one dialog procedure and the one page procedure behind every dialog and property sheet.
#include "ui/toolkit/dialog_toolkit_win.h"

#include <commctrl.h>

#include <vector>

#include "base/modal_chain_win.h"
#include "ui/toolkit/sheet_apply.h"
#include "ui/toolkit/window_fit.h"

namespace {

using dialog_detail::Binding;

DialogHelp gDialogHelp = nullptr;

// The property sheet's subclass that hands F1 on its own controls to the current page.
constexpr UINT_PTR kSheetHelpSubclass = 1;

// Posted to a page when it is created: its sheet is moved into the work area once the sheet
// has taken its size (it grows to fit its pages after they are created).
constexpr UINT kFitSheet = WM_APP + 0x3F0;

// Moves a top-level dialog or sheet wholly into the work area of its owner's monitor (the list
// window's, through the chain of owners), or of its own when it has no owner.
void fitIntoWorkArea(HWND window) {
    const HWND owner = GetWindow(window, GW_OWNER);
    MONITORINFO monitor = {};
    monitor.cbSize = sizeof monitor;
    RECT box = {};
    if (!GetWindowRect(window, &box) ||
        !GetMonitorInfoA(
            MonitorFromWindow(owner != nullptr ? owner : window, MONITOR_DEFAULTTONEAREST),
            &monitor)) {
        return;
    }
    const RECT& work = monitor.rcWork;
    const ScreenBox fitted = fitInside(ScreenBox{box.left, box.top, box.right, box.bottom},
                                       ScreenBox{work.left, work.top, work.right, work.bottom});
    if (fitted.left != box.left || fitted.top != box.top) {
        SetWindowPos(window, nullptr, fitted.left, fitted.top, 0, 0,
                     SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
}

// What a page procedure knows of its sheet while the sheet runs.
struct SheetRun {
    const SheetPage* pages = nullptr;
    size_t pageCount = 0;
    std::vector<HWND> pageWindows; // null until the page is created, that is first shown
    bool accepted = false;         // OK was pressed and every shown page applied
};

// What a page's user data points to. Like a Binding, it starts with the state (boundState).
struct PageContext {
    void* state = nullptr;
    SheetRun* run = nullptr;
    size_t index = 0;
};

// The messages every dialog and page shares. `modal`: an unhandled IDOK or IDCANCEL ends the
// dialog.
INT_PTR dispatch(const Binding& binding, HWND dialog, UINT message, WPARAM wParam, LPARAM lParam,
                 bool modal) {
    switch (message) {
    case WM_INITDIALOG:
        return binding.init(binding, dialog) ? TRUE : FALSE;
    case WM_COMMAND: {
        const int id = LOWORD(wParam);
        if (binding.command(binding, dialog, id, HIWORD(wParam))) {
            return TRUE;
        }
        if (modal && (id == IDOK || id == IDCANCEL)) {
            EndDialog(dialog, id);
            return TRUE;
        }
        return FALSE;
    }
    case WM_NOTIFY: {
        LRESULT result = 0;
        if (binding.notify(binding, dialog, *reinterpret_cast<NMHDR*>(lParam), result)) {
            SetWindowLongPtrA(dialog, DWLP_MSGRESULT, result);
            return TRUE;
        }
        return FALSE;
    }
    default: {
        INT_PTR result = FALSE;
        if (binding.message(binding, dialog, message, wParam, lParam, result)) {
            return result;
        }
        if (message == WM_HELP) {
            // Taken here in any case: passed on, it would reach the sheet, which hands it back.
            if (gDialogHelp != nullptr && binding.layoutId != 0) {
                gDialogHelp(dialog, binding.layoutId);
            }
            return TRUE;
        }
        return FALSE;
    }
    }
}

INT_PTR CALLBACK modalProcedure(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_INITDIALOG) {
        SetWindowLongPtrA(dialog, GWLP_USERDATA, lParam);
    }
    const Binding* binding =
        reinterpret_cast<const Binding*>(GetWindowLongPtrA(dialog, GWLP_USERDATA));
    if (binding == nullptr) {
        return FALSE; // the messages before WM_INITDIALOG
    }
    const INT_PTR result = dispatch(*binding, dialog, message, wParam, lParam, true);
    if (message == WM_INITDIALOG) {
        // After the dialog's own placing, which may be anywhere near its owner.
        fitIntoWorkArea(dialog);
    }
    return result;
}

size_t firstShownPage(const SheetRun& run) {
    size_t page = 0;
    while (page < run.pageCount && run.pageWindows[page] == nullptr) {
        ++page;
    }
    return page;
}

// PSN_APPLY of one page. The platform notifies the shown pages in page order, so the first
// shown page runs the whole round by the portable rule and the later ones only agree. A
// refusal makes the refusing page current itself and tells the platform to stop here, so the
// order and the stop do not depend on how the platform treats a refusal.
LRESULT applyPage(const PageContext& context, HWND page) {
    SheetRun& run = *context.run;
    if (context.index != firstShownPage(run)) {
        return PSNRET_NOERROR;
    }
    const SheetApplyResult result = applyShownPages(
        run.pageCount, [&run](size_t i) { return run.pageWindows[i] != nullptr; },
        [&run](size_t i) {
            const Binding& binding = run.pages[i].binding;
            return binding.apply(binding, run.pageWindows[i]);
        });
    if (result.accepted) {
        run.accepted = true;
        return PSNRET_NOERROR;
    }
    // Choosing the page that is already current would still tell it that it is left, and it
    // would take down what it shows about the refusal.
    const HWND sheet = GetParent(page);
    if (PropSheet_GetCurrentPageHwnd(sheet) != run.pageWindows[result.refusingPage]) {
        PropSheet_SetCurSel(sheet, nullptr, result.refusingPage);
    }
    return PSNRET_INVALID_NOCHANGEPAGE;
}

INT_PTR CALLBACK pageProcedure(HWND page, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_INITDIALOG) {
        const auto* sheetPage = reinterpret_cast<const PROPSHEETPAGEA*>(lParam);
        auto* context = reinterpret_cast<PageContext*>(sheetPage->lParam);
        context->run->pageWindows[context->index] = page;
        SetWindowLongPtrA(page, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(context));
    }
    const auto* context =
        reinterpret_cast<const PageContext*>(GetWindowLongPtrA(page, GWLP_USERDATA));
    if (context == nullptr) {
        return FALSE;
    }
    if (message == WM_NOTIFY && reinterpret_cast<const NMHDR*>(lParam)->code == PSN_APPLY) {
        SetWindowLongPtrA(page, DWLP_MSGRESULT, applyPage(*context, page));
        return TRUE;
    }
    if (message == kFitSheet) {
        fitIntoWorkArea(GetParent(page));
        return TRUE;
    }
    if (message == WM_INITDIALOG) {
        PostMessageA(page, kFitSheet, 0, 0);
    }
    return dispatch(context->run->pages[context->index].binding, page, message, wParam, lParam,
                    false);
}

LRESULT CALLBACK sheetHelpProcedure(HWND sheet, UINT message, WPARAM wParam, LPARAM lParam,
                                    UINT_PTR, DWORD_PTR) {
    if (message == WM_HELP) {
        if (HWND page = PropSheet_GetCurrentPageHwnd(sheet)) {
            SendMessageA(page, WM_HELP, wParam, lParam);
        }
        return TRUE;
    }
    if (message == WM_NCDESTROY) {
        RemoveWindowSubclass(sheet, sheetHelpProcedure, kSheetHelpSubclass);
    }
    return DefSubclassProc(sheet, message, wParam, lParam);
}

// Takes the context-help button out of the sheet's own template before the sheet is created
// (PSH_NOCONTEXTHELP alone is not honoured by every comctl32), and lets F1 on the sheet's own
// controls ask for the current page's help.
int CALLBACK sheetCallback(HWND sheet, UINT message, LPARAM lParam) {
    if (message == PSCB_PRECREATE && lParam != 0) {
        dialog_detail::removeContextHelp(reinterpret_cast<void*>(lParam));
    } else if (message == PSCB_INITIALIZED) {
        SetWindowSubclass(sheet, sheetHelpProcedure, kSheetHelpSubclass, 0);
    }
    return 0;
}

void describeLayout(const DialogTemplate& layout, PROPSHEETPAGEA& page) {
    if (layout.memory != nullptr) {
        page.dwFlags |= PSP_DLGINDIRECT;
        page.pResource = layout.memory;
    } else {
        page.pszTemplate = MAKEINTRESOURCEA(layout.resourceId);
    }
}

} // namespace

namespace dialog_detail {

INT_PTR runModal(HINSTANCE instance, HWND owner, const DialogTemplate& layout,
                 const Binding& binding) {
    Binding bound = binding;
    bound.layoutId = layout.memory != nullptr ? 0 : layout.resourceId;
    const LPARAM parameter = reinterpret_cast<LPARAM>(&bound);
    owner = modalOwnerFor(owner);
    if (layout.memory != nullptr) {
        return DialogBoxIndirectParamA(instance, layout.memory, owner, modalProcedure, parameter);
    }
    return DialogBoxParamA(instance, MAKEINTRESOURCEA(layout.resourceId), owner, modalProcedure,
                           parameter);
}

void removeContextHelp(void* dialogTemplate) {
    auto* words = static_cast<WORD*>(dialogTemplate);
    const bool extended = words[0] == 1 && words[1] == 0xFFFF; // DLGTEMPLATEEX's signature
    auto* exStyle = reinterpret_cast<DWORD*>(extended ? words + 4 : words + 2);
    auto* style = reinterpret_cast<DWORD*>(extended ? words + 6 : words);
    *style &= ~static_cast<DWORD>(DS_CONTEXTHELP);
    *exStyle &= ~static_cast<DWORD>(WS_EX_CONTEXTHELP);
}

void* boundState(HWND dialog) {
    // Both a Binding and a PageContext start with the state.
    const auto* data = reinterpret_cast<void* const*>(GetWindowLongPtrA(dialog, GWLP_USERDATA));
    return data != nullptr ? *data : nullptr;
}

} // namespace dialog_detail

void setDialogHelp(DialogHelp show) {
    gDialogHelp = show;
}

bool runPropertySheet(HINSTANCE instance, HWND owner, const std::string& caption,
                      const SheetPage* pages, size_t pageCount, size_t startPage) {
    if (pageCount == 0) {
        return false;
    }
    SheetRun run;
    run.pages = pages;
    run.pageCount = pageCount;
    run.pageWindows.assign(pageCount, nullptr);
    std::vector<PageContext> contexts(pageCount);
    std::vector<PROPSHEETPAGEA> sheetPages(pageCount);
    for (size_t i = 0; i < pageCount; ++i) {
        contexts[i] = PageContext{pages[i].binding.state, &run, i};
        PROPSHEETPAGEA& page = sheetPages[i];
        page.dwSize = sizeof page;
        page.dwFlags = PSP_DEFAULT;
        page.hInstance = instance;
        describeLayout(pages[i].layout, page);
        page.pfnDlgProc = pageProcedure;
        page.lParam = reinterpret_cast<LPARAM>(&contexts[i]);
    }
    PROPSHEETHEADERA header = {};
    header.dwSize = sizeof header;
    header.dwFlags = PSH_PROPSHEETPAGE | PSH_NOAPPLYNOW | PSH_NOCONTEXTHELP | PSH_USECALLBACK;
    header.hwndParent = modalOwnerFor(owner);
    header.hInstance = instance;
    header.pszCaption = caption.c_str();
    header.nPages = static_cast<UINT>(pageCount);
    header.nStartPage = static_cast<UINT>(startPage < pageCount ? startPage : 0);
    header.ppsp = sheetPages.data();
    header.pfnCallback = sheetCallback;
    const INT_PTR result = PropertySheetA(&header);
    return result >= 0 && run.accepted;
}

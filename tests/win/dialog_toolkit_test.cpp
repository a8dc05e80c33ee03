// Tests of the dialog toolkit under the real platform: the modal runner and the property-sheet
// runner driven by control id from inside their modal loops, and the control helpers on a
// dialog from the test resources.
#include <windows.h>

#include <commctrl.h>

#include <functional>
#include <string>
#include <vector>

#include "doctest.h"
#include "test_dialogs.h"
#include "ui/resources/resource.h"
#include "ui/toolkit/dialog_controls_win.h"
#include "ui/toolkit/dialog_toolkit_win.h"

namespace {

HINSTANCE module() {
    return GetModuleHandleA(nullptr);
}

const UINT kAskNotify = WM_APP + 1;
const UINT kTestNotification = 0x7000;
const int kCustomCommand = 7;

// A DLGTEMPLATE in memory: a dialog (or a page) with an OK and a Cancel button.
class MemoryTemplate {
  public:
    explicit MemoryTemplate(DWORD style) {
        add(style);
        add(0);              // extended style
        words_.push_back(2); // controls
        add4(0, 0, 160, 80); // x, y, cx, cy
        words_.push_back(0); // menu
        words_.push_back(0); // class
        text(L"Memory");     // caption
        button(IDOK, BS_DEFPUSHBUTTON, L"OK", 50);
        button(IDCANCEL, BS_PUSHBUTTON, L"Cancel", 105);
    }
    const DLGTEMPLATE* get() const { return reinterpret_cast<const DLGTEMPLATE*>(words_.data()); }

  private:
    void add(DWORD value) {
        words_.push_back(LOWORD(value));
        words_.push_back(HIWORD(value));
    }
    void add4(WORD a, WORD b, WORD c, WORD d) { words_.insert(words_.end(), {a, b, c, d}); }
    void text(const wchar_t* t) {
        do {
            words_.push_back(static_cast<WORD>(*t));
        } while (*t++ != 0);
    }
    void button(WORD id, DWORD style, const wchar_t* caption, WORD x) {
        if (words_.size() % 2 != 0) {
            words_.push_back(0); // items start on a DWORD
        }
        add(WS_CHILD | WS_VISIBLE | WS_TABSTOP | style);
        add(0); // extended style
        add4(x, 60, 50, 14);
        words_.push_back(id);
        words_.push_back(0xFFFF); // the button class
        words_.push_back(0x0080);
        text(caption);
        words_.push_back(0); // no creation data
    }
    std::vector<WORD> words_; // a vector of WORDs is aligned for the DWORDs of the template
};

struct ModalState {
    int postCommand = IDOK; // what the dialog gets posted once it is open
    HWND dialog = nullptr;
    bool foundByWindow = false; // dialogState gave this state back
    LRESULT notifyAnswer = 0;   // what a sent WM_NOTIFY returned
    std::vector<int> clicks;    // commands with the code of a button click
};

const DialogHandlers<ModalState> kModalHandlers = {
    [](HWND dialog, ModalState& state) {
        state.dialog = dialog;
        state.foundByWindow = dialogState<ModalState>(dialog) == &state;
        PostMessageA(dialog, kAskNotify, 0, 0);
        PostMessageA(dialog, WM_COMMAND, MAKEWPARAM(state.postCommand, BN_CLICKED), 0);
        return true;
    },
    [](HWND dialog, ModalState& state, int id, int code) {
        if (code == BN_CLICKED) {
            state.clicks.push_back(id);
        }
        if (id == kCustomCommand) {
            EndDialog(dialog, 42);
            return true;
        }
        return false;
    },
    [](HWND, ModalState&, NMHDR& header, LRESULT& result) {
        if (header.code != kTestNotification) {
            return false;
        }
        result = 1234;
        return true;
    },
    nullptr,
    [](HWND dialog, ModalState& state, UINT message, WPARAM, LPARAM, INT_PTR& result) {
        if (message != kAskNotify) {
            return false;
        }
        NMHDR header = {dialog, 0, kTestNotification};
        state.notifyAnswer = SendMessageA(dialog, WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&header));
        result = TRUE;
        return true;
    },
};

// Steps a test takes inside a modal loop, one per tick of a thread timer. A timer message
// comes only when no posted message waits, so each step sees what the one before caused.
struct Script {
    std::vector<std::function<void()>> steps;
    size_t next = 0;
    int idleTicks = 0;
    std::function<void()> giveUp; // when the dialog outlives its steps
};
Script* gScript = nullptr;

void CALLBACK scriptTick(HWND, UINT, UINT_PTR, DWORD) {
    if (gScript->next < gScript->steps.size()) {
        gScript->steps[gScript->next++]();
    } else if (++gScript->idleTicks == 50) {
        gScript->giveUp();
    }
}

// Runs `run` (which opens a modal dialog) while the script's steps are taken.
template <typename Run> auto withScript(Script& script, Run run) {
    gScript = &script;
    const UINT_PTR timer = SetTimer(nullptr, 0, 20, scriptTick);
    const auto result = run();
    KillTimer(nullptr, timer);
    gScript = nullptr;
    return result;
}

// One page of the test sheet; every page writes into the same log.
struct PageState {
    size_t index = 0;
    std::vector<size_t>* applied = nullptr;
    int refusals = 0; // how many applies this page refuses before it accepts
    HWND window = nullptr;
    bool foundByWindow = false; // dialogState gave this state back
};

const DialogHandlers<PageState> kPageHandlers = {
    [](HWND page, PageState& state) {
        state.window = page;
        state.foundByWindow = dialogState<PageState>(page) == &state;
        return true;
    },
    nullptr,
    nullptr,
    [](HWND, PageState& state) {
        state.applied->push_back(state.index);
        if (state.refusals > 0) {
            --state.refusals;
            return false;
        }
        return true;
    },
    nullptr,
};

// The test sheet: the test page from the resources, one from memory, the resource page again.
struct TestSheet {
    std::vector<size_t> applied;
    PageState states[3];
    MemoryTemplate memoryPage{WS_CHILD | WS_CAPTION | DS_CONTROL};

    TestSheet() {
        for (size_t i = 0; i < 3; ++i) {
            states[i].index = i;
            states[i].applied = &applied;
        }
    }
    HWND sheet() const { return states[0].window ? GetParent(states[0].window) : nullptr; }
    bool run(Script& script) {
        const SheetPage pages[] = {
            sheetPage(IDD_TEST_PAGE, states[0], kPageHandlers),
            sheetPage(memoryPage.get(), states[1], kPageHandlers),
            sheetPage(IDD_TEST_PAGE, states[2], kPageHandlers),
        };
        script.giveUp = [this] { PostMessageA(sheet(), PSM_PRESSBUTTON, PSBTN_CANCEL, 0); };
        return withScript(script,
                          [&] { return runPropertySheet(module(), nullptr, "Test sheet", pages); });
    }
    void show(size_t page) { SendMessageA(sheet(), PSM_SETCURSEL, page, 0); }
    void press(int button) { PostMessageA(sheet(), PSM_PRESSBUTTON, button, 0); }
};

std::string windowText(HWND window) {
    char text[256] = {};
    GetWindowTextA(window, text, sizeof text);
    return text;
}

} // namespace

TEST_CASE("modal dialog runner: the handlers get the typed state, the end code comes back") {
    INITCOMMONCONTROLSEX controls = {sizeof controls, ICC_WIN95_CLASSES};
    InitCommonControlsEx(&controls);
    const MemoryTemplate memory(WS_POPUP | WS_CAPTION | DS_MODALFRAME);
    struct Case {
        const char* name;
        DialogTemplate layout;
        int postCommand;
        INT_PTR endCode;
    };
    const Case cases[] = {
        {"resource, OK left to the runner", IDD_TEST_CONTROLS, IDOK, IDOK},
        {"resource, Cancel left to the runner", IDD_TEST_CONTROLS, IDCANCEL, IDCANCEL},
        {"resource, a handler ends the dialog", IDD_TEST_CONTROLS, kCustomCommand, 42},
        {"memory, OK left to the runner", memory.get(), IDOK, IDOK},
        {"memory, a handler ends the dialog", memory.get(), kCustomCommand, 42},
    };
    for (const Case& c : cases) {
        const std::string name = c.name;
        CAPTURE(name);
        ModalState state;
        state.postCommand = c.postCommand;
        CHECK(runModalDialog(module(), nullptr, c.layout, state, kModalHandlers) == c.endCode);
        CHECK(state.dialog != nullptr);
        CHECK(state.foundByWindow);
        CHECK(state.notifyAnswer == 1234);
        CHECK(state.clicks == std::vector<int>{c.postCommand});
        CHECK_FALSE(IsWindow(state.dialog));
    }
    ModalState state;
    CHECK(runModalDialog(module(), nullptr, IDD_TEST_FIRST - 1, state, kModalHandlers) == -1);
    CHECK(state.dialog == nullptr);
}

TEST_CASE("property sheet runner: caption, no Apply or context-help button, OK applies shown "
          "pages") {
    TestSheet t;
    bool noApplyButton = false;
    bool noContextHelp = false;
    std::string caption;
    Script script;
    script.steps = {
        [&] {
            const HWND apply = GetDlgItem(t.sheet(), 0x3021); // the sheet's Apply button
            noApplyButton = apply == nullptr || !IsWindowVisible(apply);
            noContextHelp = (GetWindowLongA(t.sheet(), GWL_EXSTYLE) & WS_EX_CONTEXTHELP) == 0;
            caption = windowText(t.sheet());
            t.show(2);
        },
        [&] { t.press(PSBTN_OK); },
    };
    CHECK(t.run(script));
    CHECK(noApplyButton);
    CHECK(noContextHelp);
    CHECK(caption == "Test sheet");
    CHECK(t.states[1].window == nullptr); // never shown, so never created
    CHECK(t.applied == std::vector<size_t>{0, 2});
}

TEST_CASE("property sheet runner: the context-help styles leave the sheet's template") {
    // The words of a DLGTEMPLATE and a DLGTEMPLATEEX up to their styles, with other bits set.
    const DWORD style = DS_CONTEXTHELP | DS_MODALFRAME | WS_POPUP;
    const DWORD exStyle = WS_EX_CONTEXTHELP | WS_EX_CONTROLPARENT;
    struct Case {
        const char* name;
        std::vector<WORD> words;
        size_t styleAt;
        size_t exStyleAt;
    };
    const Case cases[] = {
        {"DLGTEMPLATE", {LOWORD(style), HIWORD(style), LOWORD(exStyle), HIWORD(exStyle), 0}, 0, 2},
        {"DLGTEMPLATEEX",
         {1, 0xFFFF, 0, 0, LOWORD(exStyle), HIWORD(exStyle), LOWORD(style), HIWORD(style), 0},
         6,
         4},
    };
    for (const Case& c : cases) {
        CAPTURE(std::string(c.name));
        std::vector<WORD> words = c.words;
        dialog_detail::removeContextHelp(words.data());
        CHECK(MAKELONG(words[c.styleAt], words[c.styleAt + 1]) == (DS_MODALFRAME | WS_POPUP));
        CHECK(MAKELONG(words[c.exStyleAt], words[c.exStyleAt + 1]) == WS_EX_CONTROLPARENT);
    }
}

TEST_CASE("property sheet runner: a refusal keeps the sheet open on that page and stops the "
          "later pages") {
    // Every page shown, the last one current when OK is pressed; the refusing page refuses once.
    struct Case {
        size_t refusing;
        std::vector<size_t> appliedAtRefusal;
        std::vector<size_t> appliedInTheEnd;
    };
    const Case cases[] = {
        {0, {0}, {0, 0, 1, 2}},
        {1, {0, 1}, {0, 1, 0, 1, 2}},
        {2, {0, 1, 2}, {0, 1, 2, 0, 1, 2}},
    };
    for (const Case& c : cases) {
        CAPTURE(c.refusing);
        TestSheet t;
        t.states[c.refusing].refusals = 1;
        bool openAfterRefusal = false;
        bool refusingPageCurrent = false;
        std::vector<size_t> appliedAtRefusal;
        Script script;
        script.steps = {
            [&] { t.show(1); },
            [&] { t.show(2); },
            [&] { t.press(PSBTN_OK); },
            [&] {
                openAfterRefusal = IsWindow(t.sheet()) != FALSE;
                const LRESULT current = SendMessageA(t.sheet(), PSM_GETCURRENTPAGEHWND, 0, 0);
                refusingPageCurrent =
                    reinterpret_cast<HWND>(current) == t.states[c.refusing].window;
                appliedAtRefusal = t.applied;
                t.press(PSBTN_OK);
            },
        };
        CHECK(t.run(script));
        CHECK(openAfterRefusal);
        CHECK(refusingPageCurrent);
        CHECK(appliedAtRefusal == c.appliedAtRefusal);
        CHECK(t.applied == c.appliedInTheEnd);
        for (const PageState& page : t.states) {
            CHECK(page.foundByWindow);
        }
    }
}

TEST_CASE("property sheet runner: Cancel applies nothing") {
    TestSheet t;
    Script script;
    script.steps = {[&] { t.show(1); }, [&] { t.press(PSBTN_CANCEL); }};
    CHECK_FALSE(t.run(script));
    CHECK(t.states[1].window != nullptr);
    CHECK(t.applied.empty());
}

namespace {

// What the control helpers did to the test dialog, read back by the platform's own messages.
struct ControlsSeen {
    int comboRows = 0;
    int comboSelected = -2;
    std::string secondRow;
    int outOfRangeSelection = -2;
    std::string typedName; // after eight characters typed into an edit limited to five
    std::string cutTexts[3];
    int columnCount = 0;
    std::string columnCaption[2];
    int columnWidth[2] = {};
    int columnFormat[2] = {};
    int positions[4] = {};
    std::string buddyText;
};

bool inspectControls(HWND dialog, ControlsSeen& seen) {
    const UINT styles[] = {IDS_TITLE_STYLE_TOTAL, IDS_TITLE_STYLE_TODAY,
                           IDS_TITLE_STYLE_TODAY_OTHER, IDS_TITLE_STYLE_ALTERNATING};
    fillComboFromStrings(dialog, IDC_TEST_CHOICE, module(), styles, 9);
    fillComboFromStrings(dialog, IDC_TEST_CHOICE, module(), styles, 2);
    seen.comboRows =
        static_cast<int>(SendDlgItemMessageA(dialog, IDC_TEST_CHOICE, CB_GETCOUNT, 0, 0));
    seen.comboSelected = comboSelection(dialog, IDC_TEST_CHOICE);
    char row[256] = {};
    SendDlgItemMessageA(dialog, IDC_TEST_CHOICE, CB_GETLBTEXT, 1, reinterpret_cast<LPARAM>(row));
    seen.secondRow = row;
    fillComboFromStrings(dialog, IDC_TEST_CHOICE, module(), styles, 4);
    seen.outOfRangeSelection = comboSelection(dialog, IDC_TEST_CHOICE);

    limitEditText(dialog, IDC_TEST_NAME, 5);
    for (char c : std::string("Tallymoo")) {
        SendDlgItemMessageA(dialog, IDC_TEST_NAME, WM_CHAR, static_cast<WPARAM>(c), 0);
    }
    seen.typedName = editText(dialog, IDC_TEST_NAME, 100);
    SetDlgItemTextA(dialog, IDC_TEST_NAME, "Tallymoon");
    const size_t bounds[] = {4, 100, 0};
    for (size_t i = 0; i < 3; ++i) {
        seen.cutTexts[i] = editText(dialog, IDC_TEST_NAME, bounds[i]);
    }

    const HWND table = GetDlgItem(dialog, IDC_TEST_TABLE);
    const ListColumn three[] = {{IDS_COLUMN_NAME, 100, LVCFMT_LEFT},
                                {IDS_COLUMN_DATE, 50, LVCFMT_RIGHT},
                                {IDS_COLUMN_TYPE, 60, LVCFMT_LEFT}};
    const ListColumn two[] = {{IDS_COLUMN_FIELD, 70, LVCFMT_LEFT},
                              {IDS_COLUMN_CONTENT, 90, LVCFMT_RIGHT}};
    setListColumns(table, module(), three);
    setListColumns(table, module(), two);
    const HWND header = reinterpret_cast<HWND>(SendMessageA(table, LVM_GETHEADER, 0, 0));
    seen.columnCount = static_cast<int>(SendMessageA(header, HDM_GETITEMCOUNT, 0, 0));
    for (int i = 0; i < 2; ++i) {
        char caption[256] = {};
        LVCOLUMNA column = {};
        column.mask = LVCF_FMT | LVCF_WIDTH | LVCF_TEXT;
        column.pszText = caption;
        column.cchTextMax = sizeof caption;
        SendMessageA(table, LVM_GETCOLUMNA, i, reinterpret_cast<LPARAM>(&column));
        seen.columnCaption[i] = caption;
        seen.columnWidth[i] = column.cx;
        seen.columnFormat[i] = column.fmt & LVCFMT_JUSTIFYMASK;
    }

    setUpDownRange(dialog, IDC_TEST_DAYS_SPIN, 0, 350);
    setUpDownPosition(dialog, IDC_TEST_DAYS_SPIN, 7);
    seen.buddyText = editText(dialog, IDC_TEST_DAYS, 10);
    seen.positions[0] = upDownPosition(dialog, IDC_TEST_DAYS_SPIN);
    SetDlgItemTextA(dialog, IDC_TEST_DAYS, "12");
    seen.positions[1] = upDownPosition(dialog, IDC_TEST_DAYS_SPIN);
    SetDlgItemTextA(dialog, IDC_TEST_DAYS, "999");
    seen.positions[2] = upDownPosition(dialog, IDC_TEST_DAYS_SPIN);
    setUpDownPosition(dialog, IDC_TEST_DAYS_SPIN, 999);
    seen.positions[3] = upDownPosition(dialog, IDC_TEST_DAYS_SPIN);
    EndDialog(dialog, IDOK);
    return true;
}

} // namespace

TEST_CASE("control helpers fill and read a dialog's controls") {
    ControlsSeen seen;
    const DialogHandlers<ControlsSeen> handlers = {inspectControls};
    REQUIRE(runModalDialog(module(), nullptr, IDD_TEST_CONTROLS, seen, handlers) == IDOK);

    CHECK(seen.comboRows == 4); // a refill replaces the rows
    CHECK(seen.comboSelected == 2);
    CHECK(seen.secondRow == loadString(module(), IDS_TITLE_STYLE_TODAY));
    CHECK(seen.outOfRangeSelection == -1);

    CHECK(seen.typedName == "Tally");
    CHECK(seen.cutTexts[0] == "Tall");
    CHECK(seen.cutTexts[1] == "Tallymoon");
    CHECK(seen.cutTexts[2] == "");

    CHECK(seen.columnCount == 2);
    CHECK(seen.columnCaption[0] == loadString(module(), IDS_COLUMN_FIELD));
    CHECK(seen.columnCaption[1] == loadString(module(), IDS_COLUMN_CONTENT));
    CHECK(seen.columnWidth[0] == 70);
    CHECK(seen.columnWidth[1] == 90);
    CHECK(seen.columnFormat[0] == LVCFMT_LEFT);
    CHECK(seen.columnFormat[1] == LVCFMT_RIGHT);

    CHECK(seen.buddyText == "7");
    CHECK(seen.positions[0] == 7);
    CHECK(seen.positions[1] == 12);
    CHECK(seen.positions[2] == 12); // 999 lies outside 0 to 350
    CHECK(seen.positions[3] == 350);
}

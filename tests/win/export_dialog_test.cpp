// The export command with a list editor's table on the real platform: the export dialog and
// the save-file dialog answered through their own controls from inside their modal loops, and
// the CSV file the export leaves. With TALLYMOON_SCREENSHOTS set, the export dialog is also
// written there as a BMP file (export_dialog_en.bmp or export_dialog_de.bmp).
#include <windows.h>

#include <commctrl.h>

#include <cstdlib>
#include <functional>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "doctest.h"
#include "engine/platform_texts_win.h"
#include "engine/reminder_list.h"
#include "fakes.h"
#include "settings/settings.h"
#include "storage/database.h"
#include "storage/file_output_win.h"
#include "storage/old_database_win.h"
#include "storage_prompt_win.h"
#include "ui/dialogs/dialogs_win.h"
#include "ui/resources/resource.h"

namespace {

HINSTANCE module() {
    return GetModuleHandleA(nullptr);
}

// The save dialog's file type list and file name field, and the type that writes CSV.
const int kSaveTypeList = 1136;
const int kSaveNameEdit = 1152;
const int kSaveNameCombo = 1148;
const int kCsvType = 1;

std::string windowText(HWND window) {
    char text[512] = {};
    GetWindowTextA(window, text, sizeof text);
    return text;
}

struct DialogSearch {
    std::string caption;
    HWND found = nullptr;
};

BOOL CALLBACK matchDialog(HWND window, LPARAM lParam) {
    DialogSearch& search = *reinterpret_cast<DialogSearch*>(lParam);
    char className[64] = {};
    GetClassNameA(window, className, sizeof className);
    if (IsWindowVisible(window) && std::string(className) == "#32770" &&
        (search.caption.empty() || windowText(window) == search.caption)) {
        search.found = window;
        return FALSE;
    }
    return TRUE;
}

// A visible dialog window of this thread with this caption (any caption when empty), or null.
HWND findDialog(const std::string& caption) {
    DialogSearch search{caption};
    EnumThreadWindows(GetCurrentThreadId(), matchDialog, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

void pressButton(HWND dialog, int id) {
    PostMessageA(GetDlgItem(dialog, id), BM_CLICK, 0, 0);
}

// What a user does inside the modal loops, one step at a time on the ticks of a thread timer
// (a timer message comes only when nothing else waits, so a dialog is painted and answers
// before the next tick). A step returns false until what it needs is there and is tried again
// on the next tick. A dialog with a caption in `unwanted` is recorded and cancelled; when a
// step waits too long, every dialog is cancelled so the command returns.
struct Driver {
    std::vector<std::function<bool()>> steps;
    std::vector<std::string> unwanted;
    std::vector<std::string> unwantedSeen;
    size_t next = 0;
    int waited = 0;
    bool gaveUp = false;
};
Driver* gDriver = nullptr;

void CALLBACK driverTick(HWND, UINT, UINT_PTR, DWORD) {
    Driver& d = *gDriver;
    for (const std::string& caption : d.unwanted) {
        if (HWND window = findDialog(caption)) {
            d.unwantedSeen.push_back(caption);
            PostMessageA(window, WM_COMMAND, IDCANCEL, 0);
            return;
        }
    }
    if (d.gaveUp || d.next == d.steps.size()) {
        // Whatever is still open after the last step was not expected to be there.
        if (HWND window = findDialog("")) {
            d.gaveUp = true;
            PostMessageA(window, WM_COMMAND, IDCANCEL, 0);
        }
        return;
    }
    if (d.steps[d.next]()) {
        ++d.next;
        d.waited = 0;
    } else if (++d.waited == 500) { // 10 s
        d.gaveUp = true;
    }
}

template <typename Run> auto driven(Driver& driver, Run run) {
    gDriver = &driver;
    const UINT_PTR timer = SetTimer(nullptr, 0, 20, driverTick);
    const auto result = run();
    KillTimer(nullptr, timer);
    gDriver = nullptr;
    return result;
}

// Writes the screen around `window` to a BMP file named `name` in TALLYMOON_SCREENSHOTS.
void screenshot(HWND window, const std::string& name) {
    const char* folder = std::getenv("TALLYMOON_SCREENSHOTS");
    if (folder == nullptr || *folder == '\0') {
        return;
    }
    RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    GdiFlush();
    Sleep(150);
    RECT r;
    GetWindowRect(window, &r);
    InflateRect(&r, 8, 8);
    const int width = r.right - r.left;
    const int height = r.bottom - r.top;
    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 24;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    HDC screen = GetDC(nullptr);
    HDC memory = CreateCompatibleDC(screen);
    HBITMAP bitmap = CreateDIBSection(screen, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    HGDIOBJ old = SelectObject(memory, bitmap);
    BitBlt(memory, 0, 0, width, height, screen, r.left, r.top, SRCCOPY);
    GdiFlush();
    SelectObject(memory, old);
    const DWORD stride = ((static_cast<DWORD>(width) * 3 + 3) / 4) * 4;
    BITMAPFILEHEADER file = {};
    file.bfType = 0x4D42;
    file.bfOffBits = sizeof file + sizeof info.bmiHeader;
    file.bfSize = file.bfOffBits + stride * static_cast<DWORD>(height);
    const std::string path = std::string(folder) + "\\" + name + ".bmp";
    HANDLE out = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    if (out != INVALID_HANDLE_VALUE) {
        DWORD written = 0;
        WriteFile(out, &file, sizeof file, &written, nullptr);
        WriteFile(out, &info.bmiHeader, sizeof info.bmiHeader, &written, nullptr);
        WriteFile(out, bits, stride * static_cast<DWORD>(height), &written, nullptr);
        CloseHandle(out);
    }
    DeleteObject(bitmap);
    DeleteDC(memory);
    ReleaseDC(nullptr, screen);
}

bool germanRun() {
    return germanStorageRun();
}

const char* exportDialogCaption() {
    return germanRun() ? "Datenexport" : "Data export";
}

// Five entries in database order; the list editor shows them in the opposite order and has
// the first, third and fifth row selected (Emma, Cleo, Anna).
const char* const kNames[] = {"Anna", "Bert", "Cleo", "Dirk", "Emma"};

struct ExportFixture {
    ScratchFolder folder;
    FakeEnvironment env;
    ReminderList list{env};
    Settings settings;
    DisplayTexts texts = loadDisplayTexts(module());
    Win32LocaleServices locale;
    WinRecordingPrompt prompt;
    WinFileOutputFactory files;
    WinIniAccess ini;
    std::function<StorageContext()> storage = [this] {
        return StorageContext{folder.folder(), prompt, files, ini};
    };
    UiContext context{module(), list, settings, texts, locale, storage, nullptr};
    std::vector<ExportRow> table;

    explicit ExportFixture(std::vector<bool> selected) {
        for (size_t i = 0; i < std::size(kNames); ++i) {
            Entry e = newEntry(env.now);
            e.name = kNames[i];
            e.day = static_cast<uint16_t>(i + 1);
            list.addEntry(e);
        }
        for (size_t row = 0; row < std::size(kNames); ++row) {
            table.push_back({list.at(std::size(kNames) - 1 - row).id, selected[row]});
        }
    }

    EntryId idOf(const std::string& name) const {
        for (const Entry& e : list.entries()) {
            if (e.name == name) {
                return e.id;
            }
        }
        return kNoEntry;
    }

    // The names of the entries in the written CSV file, in the file's order, each followed by
    // a comma; "no CSV head line" and the bytes when the file does not begin with one.
    std::string exportedNames(const std::string& file) const {
        std::istringstream lines(folder.read(file));
        std::string line;
        if (!std::getline(lines, line) || line != "Name; Birthday") {
            return "no CSV head line: " + folder.read(file);
        }
        std::string names;
        while (std::getline(lines, line)) {
            names += line.substr(0, line.find(';')) + ",";
        }
        return names;
    }

    // Chooses the CSV type in the save dialog, gives the file's path as its name and presses
    // OK, once the save dialog and its controls are there.
    std::function<bool()> saveAsCsv(const std::string& file) {
        return [this, file] {
            const HWND save = findDialog(texts[DisplayTexts::kSaveDataTitle]);
            const HWND types = save ? GetDlgItem(save, kSaveTypeList) : nullptr;
            HWND name = save ? GetDlgItem(save, kSaveNameEdit) : nullptr;
            if (name == nullptr && save != nullptr) {
                name = GetDlgItem(save, kSaveNameCombo);
            }
            if (types == nullptr || name == nullptr) {
                return false;
            }
            // What a drop-down sends its dialog when a row is picked (Wine's dialog acts on
            // CBN_SELENDOK).
            SendMessageA(types, CB_SETCURSEL, kCsvType, 0);
            for (WORD code : {CBN_SELCHANGE, CBN_SELENDOK}) {
                SendMessageA(save, WM_COMMAND, MAKEWPARAM(kSaveTypeList, code),
                             reinterpret_cast<LPARAM>(types));
            }
            SetWindowTextA(name, folder.path(file).c_str());
            pressButton(save, IDOK);
            return true;
        };
    }
};

// What the export dialog showed when it opened.
struct DialogSeen {
    bool opened = false;
    std::string count;
    bool allChecked = false;
    bool selectedChecked = false;
};

} // namespace

TEST_CASE("export dialog: three selected rows of five, answered through the dialog's controls") {
    INITCOMMONCONTROLSEX controls = {sizeof controls, ICC_WIN95_CLASSES};
    InitCommonControlsEx(&controls);
    enum class Answer { OnlySelected, CompleteList, Cancel };
    struct Case {
        const char* name;
        Answer answer;
        bool removeCleoMeanwhile; // as a command record arriving while the dialog is open
        // The names in the file; empty: no file written and no save dialog shown.
        const char* written;
    };
    const Case cases[] = {
        {"only the selected items", Answer::OnlySelected, false, "Emma,Cleo,Anna,"},
        {"the complete list", Answer::CompleteList, false, "Anna,Bert,Cleo,Dirk,Emma,"},
        {"Cancel", Answer::Cancel, false, ""},
        {"a selected entry removed meanwhile", Answer::OnlySelected, true, "Emma,Anna,"},
    };
    const std::string expectedCount =
        germanRun() ? "3 Eintr\xE4ge sind ausgew\xE4hlt." : "3 items are selected.";
    for (const Case& c : cases) {
        CAPTURE(std::string(c.name));
        ExportFixture f({true, false, true, false, true});
        DialogSeen seen;
        Driver driver;
        driver.steps.push_back([&] {
            const HWND dialog = findDialog(exportDialogCaption());
            if (dialog == nullptr) {
                return false;
            }
            seen.opened = true;
            seen.count = windowText(GetDlgItem(dialog, IDC_EXPORT_DIALOG_COUNT));
            seen.allChecked = IsDlgButtonChecked(dialog, IDC_EXPORT_DIALOG_ALL) == BST_CHECKED;
            seen.selectedChecked =
                IsDlgButtonChecked(dialog, IDC_EXPORT_DIALOG_SELECTED) == BST_CHECKED;
            if (c.answer == Answer::OnlySelected && !c.removeCleoMeanwhile) {
                screenshot(dialog, germanRun() ? "export_dialog_de" : "export_dialog_en");
            }
            if (c.removeCleoMeanwhile) {
                f.list.removeAt(f.list.positionOf(f.list.findById(f.idOf("Cleo"))));
            }
            if (c.answer == Answer::OnlySelected) {
                SendMessageA(GetDlgItem(dialog, IDC_EXPORT_DIALOG_SELECTED), BM_CLICK, 0, 0);
            }
            pressButton(dialog, c.answer == Answer::Cancel ? IDCANCEL : IDOK);
            return true;
        });
        if (*c.written == '\0') {
            driver.unwanted.push_back(f.texts[DisplayTexts::kSaveDataTitle]);
        } else {
            driver.steps.push_back(f.saveAsCsv("export.csv"));
        }
        const bool written =
            driven(driver, [&] { return runExport(f.context, nullptr, &f.table); });
        CHECK_FALSE(driver.gaveUp);
        CHECK(seen.opened);
        CHECK(seen.count == expectedCount);
        CHECK(seen.allChecked);
        CHECK_FALSE(seen.selectedChecked);
        CHECK(driver.unwantedSeen.empty());
        CHECK(written == (*c.written != '\0'));
        if (*c.written == '\0') {
            CHECK(f.folder.names().empty());
        } else {
            CHECK(f.folder.names() == std::vector<std::string>{"export.csv"});
            CHECK(f.exportedNames("export.csv") == std::string(c.written));
        }
        CHECK(f.prompt.shown.empty());
    }
}

TEST_CASE("export dialog: a table without selected rows exports everything without asking") {
    ExportFixture f({false, false, false, false, false});
    Driver driver;
    driver.unwanted.push_back(exportDialogCaption());
    driver.steps.push_back(f.saveAsCsv("all.csv"));
    CHECK(driven(driver, [&] { return runExport(f.context, nullptr, &f.table); }));
    CHECK_FALSE(driver.gaveUp);
    CHECK(driver.unwantedSeen.empty());
    CHECK(f.exportedNames("all.csv") == "Anna,Bert,Cleo,Dirk,Emma,");
}

TEST_CASE("export dialog: the user's choice comes back only with OK") {
    // The dialog on its own: the keyboard's way to the second choice, and Cancel after it.
    struct Case {
        int button;
        bool result;
        bool allEntries;
    };
    const Case cases[] = {{IDOK, true, false}, {IDCANCEL, false, true}};
    ExportFixture f({true, true, false, false, false});
    for (const Case& c : cases) {
        CAPTURE(c.button);
        ExportChoice choice;
        choice.selectedCount = 2;
        std::string count;
        Driver driver;
        driver.steps.push_back([&] {
            const HWND dialog = findDialog(exportDialogCaption());
            if (dialog == nullptr) {
                return false;
            }
            count = windowText(GetDlgItem(dialog, IDC_EXPORT_DIALOG_COUNT));
            // Down moves from the checked first choice to the second and checks it.
            PostMessageA(GetFocus(), WM_KEYDOWN, VK_DOWN, 0);
            return true;
        });
        driver.steps.push_back([&] {
            pressButton(findDialog(exportDialogCaption()), c.button);
            return true;
        });
        CHECK(driven(driver, [&] { return runExportDialog(f.context, nullptr, choice); }) ==
              c.result);
        CHECK_FALSE(driver.gaveUp);
        CHECK(count ==
              (germanRun() ? "2 Eintr\xE4ge sind ausgew\xE4hlt." : "2 items are selected."));
        CHECK(choice.allEntries == c.allEntries);
        CHECK(choice.selectedCount == 2);
    }
}

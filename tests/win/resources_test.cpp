// Tests of the resources linked from ui/resources/reminder.rc: string tables in both
// languages, the context menu's layout and mnemonics, the icon sizes, the version resource,
// the common-controls manifest, and the controls of each dialog in both languages.
#include <windows.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <string>
#include <vector>

#include "dialog_layout.h"
#include "doctest.h"
#include "engine/display_texts.h"
#include "engine/platform_texts_win.h"
#include "test_dialogs.h"
#include "ui/resources/resource.h"

namespace {

const WORD kEnglish = MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US);
const WORD kGerman = MAKELANGID(LANG_GERMAN, SUBLANG_GERMAN);

HINSTANCE module() {
    return GetModuleHandleA(nullptr);
}

// The language the test run expects the platform to choose ("en" or "de").
bool germanRun() {
    const char* lang = std::getenv("TALLYMOON_LANG");
    if (lang != nullptr) {
        return std::strcmp(lang, "de") == 0;
    }
    return PRIMARYLANGID(GetUserDefaultUILanguage()) == LANG_GERMAN;
}

// What LoadStringA gives for the platform's choice of language, as bytes.
std::string loadA(UINT id) {
    char buffer[512] = {};
    const int length = LoadStringA(module(), id, buffer, sizeof buffer);
    return std::string(buffer, length > 0 ? static_cast<size_t>(length) : 0);
}

// One string of one language's table, read from its block directly so the platform's
// language fallback cannot hide a missing translation. Empty when absent.
std::wstring tableString(UINT id, WORD language) {
    const HRSRC found =
        FindResourceExA(module(), RT_STRING, MAKEINTRESOURCEA(id / 16 + 1), language);
    if (found == nullptr) {
        return std::wstring();
    }
    const HGLOBAL loaded = LoadResource(module(), found);
    const WCHAR* p = static_cast<const WCHAR*>(LockResource(loaded));
    const WCHAR* end = p + SizeofResource(module(), found) / sizeof(WCHAR);
    for (UINT i = 0; i < id % 16 && p < end; ++i) {
        p += 1 + *p;
    }
    if (p >= end || p + 1 + *p > end) {
        return std::wstring();
    }
    return std::wstring(p + 1, *p);
}

std::string toAnsi(const std::wstring& text) {
    if (text.empty()) {
        return std::string();
    }
    char buffer[1024] = {};
    const int length = WideCharToMultiByte(1252, 0, text.c_str(), static_cast<int>(text.size()),
                                           buffer, sizeof buffer, nullptr, nullptr);
    return std::string(buffer, length > 0 ? static_cast<size_t>(length) : 0);
}

// Every string id of resource.h.
const UINT kAllStringIds[] = {IDS_BIRTHDAYS_TITLE,
                              IDS_ENTRIES_READ,
                              IDS_ENTRIES_IGNORED,
                              IDS_ENTRIES_UNDATED,
                              IDS_ICS_NOTHING_TO_EXPORT,
                              IDS_EXPIRED,
                              IDS_DAYS_AGO,
                              IDS_YESTERDAY,
                              IDS_LIST_WINDOW_CLASS,
                              IDS_NONE,
                              IDS_COLUMN_DATE,
                              IDS_COLUMN_NAME,
                              IDS_COLUMN_TYPE,
                              IDS_TYPE_ONCE,
                              IDS_TYPE_BIRTHDAY,
                              IDS_TODAY,
                              IDS_TOMORROW,
                              IDS_IN_DAYS,
                              IDS_OPTIONS_CAPTION,
                              IDS_PATH_NOT_CREATED,
                              IDS_DATABASE_NOT_READABLE,
                              IDS_DATABASE_NOT_WRITABLE,
                              IDS_EDIT_ENTRY_CAPTION,
                              IDS_DOUBLE_CLICK_NOTHING,
                              IDS_DOUBLE_CLICK_EDIT,
                              IDS_DOUBLE_CLICK_OPEN_LIST,
                              IDS_DOUBLE_CLICK_CREATE,
                              IDS_CONFIRM_DELETE_MANY,
                              IDS_LOAD_DATA_TITLE,
                              IDS_SAVE_DATA_TITLE,
                              IDS_ONE_YEAR,
                              IDS_YEARS,
                              IDS_ITEMS_SELECTED,
                              IDS_TODAY_SUMMARY,
                              IDS_TITLE_STYLE_TOTAL,
                              IDS_TITLE_STYLE_TODAY,
                              IDS_TITLE_STYLE_TODAY_OTHER,
                              IDS_TITLE_STYLE_ALTERNATING,
                              IDS_OWNER_WINDOW_CLASS,
                              IDS_COLUMN_FIELD,
                              IDS_COLUMN_CONTENT,
                              IDS_CONFIRM_DELETE_ONE,
                              IDS_PLEASE_VERIFY,
                              IDS_CURRENT_AGE,
                              IDS_SAVE_ERROR,
                              IDS_SAVE_RETRY_HINT,
                              IDS_TYPE_MONTHLY,
                              IDS_TYPE_EVERY_2ND_MONTH,
                              IDS_TYPE_EVERY_3RD_MONTH,
                              IDS_TYPE_EVERY_4TH_MONTH,
                              IDS_TYPE_EVERY_6TH_MONTH,
                              IDS_TYPE_DONT_REMIND,
                              IDS_IMPORT_FAILED,
                              IDS_TYPE_YEARLY};

// The fixed texts of the storage messages and the open-file dialog types.
const UINT kStorageTextIds[] = {
    IDS_FILE_ERROR_CAPTION,
    IDS_IMPORT_CAPTION,
    IDS_IMPORT_FAILED_CAPTION,
    IDS_ERROR_CAPTION,
    IDS_WRONG_MAGIC,
    IDS_UNKNOWN_VERSION,
    IDS_FILTER_LINE_BACKUP,
    IDS_FILTER_COMPRESSED_BACKUP,
    IDS_FILTER_CSV,
    IDS_FILTER_OLD_DATABASE,
    IDS_FILTER_DATABASE,
    IDS_FILTER_ALL_TYPES,
};

// The menu resource of one language, loaded from its own template (no language fallback).
HMENU loadMenuIn(UINT id, WORD language) {
    const HRSRC found = FindResourceExA(module(), RT_MENU, MAKEINTRESOURCEA(id), language);
    if (found == nullptr) {
        return nullptr;
    }
    return LoadMenuIndirectA(LockResource(LoadResource(module(), found)));
}

// The mnemonic of a menu text, upper case in code page 1252 (so "ö" and "Ö" are one); 0 when
// the text has none.
unsigned char mnemonicOf(const std::string& text) {
    for (size_t i = 0; i + 1 < text.size(); ++i) {
        if (text[i] == '&') {
            unsigned char c = static_cast<unsigned char>(text[i + 1]);
            if (c == '&') {
                ++i;
                continue;
            }
            if ((c >= 'a' && c <= 'z') || (c >= 0xE0 && c <= 0xFE && c != 0xF7)) {
                c = static_cast<unsigned char>(c - 0x20);
            }
            return c;
        }
    }
    return 0;
}

struct MenuItem {
    UINT id; // the command, or the submenu's position for a popup
    std::string text;
    std::vector<MenuItem> items; // of a popup
};

std::vector<MenuItem> menuItems(HMENU menu) {
    std::vector<MenuItem> items;
    const int count = GetMenuItemCount(menu);
    for (int i = 0; i < count; ++i) {
        char text[256] = {};
        GetMenuStringA(menu, static_cast<UINT>(i), text, sizeof text, MF_BYPOSITION);
        MenuItem item{GetMenuItemID(menu, i), text, {}};
        if (HMENU popup = GetSubMenu(menu, i)) {
            item.id = static_cast<UINT>(i);
            item.items = menuItems(popup);
        }
        items.push_back(item);
    }
    return items;
}

// Every item of every level has a mnemonic of its own within its level.
void checkMnemonics(const std::vector<MenuItem>& items, const std::string& level) {
    std::vector<unsigned char> seen;
    for (const MenuItem& item : items) {
        if (item.text.empty() && item.items.empty()) {
            continue; // a separator
        }
        CAPTURE(level);
        CAPTURE(item.text);
        const unsigned char mnemonic = mnemonicOf(item.text);
        CHECK(mnemonic != 0);
        CHECK(std::find(seen.begin(), seen.end(), mnemonic) == seen.end());
        seen.push_back(mnemonic);
        if (!item.items.empty()) {
            checkMnemonics(item.items, level + " > " + item.text);
        }
    }
}

// Both menus have the same commands and popups at the same places.
void checkSameLayout(const std::vector<MenuItem>& english, const std::vector<MenuItem>& german) {
    REQUIRE(english.size() == german.size());
    for (size_t i = 0; i < english.size(); ++i) {
        CAPTURE(english[i].text);
        CHECK(english[i].id == german[i].id);
        CHECK(english[i].text.empty() == german[i].text.empty());
        checkSameLayout(english[i].items, german[i].items);
    }
}

// Widths of the images in icon group 107, in directory order.
std::vector<int> iconGroupWidths() {
    std::vector<int> widths;
    const HRSRC found = FindResourceA(module(), MAKEINTRESOURCEA(IDI_REMINDER), RT_GROUP_ICON);
    if (found == nullptr) {
        return widths;
    }
    const BYTE* dir = static_cast<const BYTE*>(LockResource(LoadResource(module(), found)));
    const DWORD size = SizeofResource(module(), found);
    // GRPICONDIR: reserved, type, count (WORDs); then 14-byte entries starting with the width.
    if (size < 6) {
        return widths;
    }
    const WORD count = static_cast<WORD>(dir[4] | (dir[5] << 8));
    for (WORD i = 0; i < count && 6u + 14u * (i + 1u) <= size; ++i) {
        const BYTE width = dir[6 + 14 * i];
        widths.push_back(width == 0 ? 256 : width);
    }
    return widths;
}

int loadedIconWidth(int size) {
    const HICON icon = static_cast<HICON>(
        LoadImageA(module(), MAKEINTRESOURCEA(IDI_REMINDER), IMAGE_ICON, size, size, 0));
    if (icon == nullptr) {
        return 0;
    }
    int width = 0;
    ICONINFO info = {};
    if (GetIconInfo(icon, &info)) {
        BITMAP bitmap = {};
        if (info.hbmColor != nullptr && GetObjectA(info.hbmColor, sizeof bitmap, &bitmap)) {
            width = bitmap.bmWidth;
        }
        DeleteObject(info.hbmColor);
        DeleteObject(info.hbmMask);
    }
    DestroyIcon(icon);
    return width;
}

// The program's dialogs, one line per dialog: each has the same controls in English and German.
struct DialogName {
    UINT id;
    const char* name;
};
const std::vector<DialogName> kProgramDialogs = {
    {IDD_ENTRY_GENERAL, "entry editor, General"},
    {IDD_ENTRY_ANCHOR, "entry editor, Anchor"},
    {IDD_CALENDAR, "calendar"},
    {IDD_EXPORT_DIALOG, "export dialog"},
    {IDD_LIST_EDITOR, "list editor"},
    {IDD_IMPORT_MAPPING, "import mapping"},
    {IDD_ABOUT_BOX, "about box"},
    {IDD_INQUIRY_FORM, "inquiry form"},
    {IDD_OPTIONS_LIST, "options, List"},
    {IDD_OPTIONS_LOOK, "options, Look"},
    {IDD_OPTIONS_SAVE, "options, Save"},
    {IDD_OPTIONS_ANCHOR, "options, Anchor"},
    {IDD_OPTIONS_MOUSE, "options, Mouse"},
    {IDD_OPTIONS_MAIL, "options, Mail"},
    {IDD_DATABASE_PATH, "database path"},
};

BOOL CALLBACK collectDialogId(HMODULE, LPCSTR, LPSTR name, LONG_PTR ids) {
    if (IS_INTRESOURCE(name)) {
        reinterpret_cast<std::vector<UINT>*>(ids)->push_back(
            static_cast<UINT>(reinterpret_cast<ULONG_PTR>(name)));
    }
    return TRUE;
}

// The numbers of every dialog template in the module, in either language.
std::vector<UINT> dialogIdsInModule() {
    std::vector<UINT> ids;
    EnumResourceNamesA(module(), RT_DIALOG, collectDialogId, reinterpret_cast<LONG_PTR>(&ids));
    return ids;
}

std::string languageDifference(UINT dialogId) {
    return layoutDifference(readDialogLayout(module(), dialogId, kEnglish),
                            readDialogLayout(module(), dialogId, kGerman));
}

std::string versionValue(const std::vector<char>& block, const char* path) {
    char* value = nullptr;
    UINT length = 0;
    if (!VerQueryValueA(block.data(), path, reinterpret_cast<void**>(&value), &length) ||
        value == nullptr || length == 0) {
        return std::string();
    }
    return std::string(value);
}

} // namespace

TEST_CASE("class names are identical in both string tables") {
    CHECK(loadA(IDS_LIST_WINDOW_CLASS) == "TALLYMOON_MAINWINDOW");
    CHECK(loadA(IDS_OWNER_WINDOW_CLASS) == "TALLYMOON_HIDDENWINDOW");
    CHECK(tableString(IDS_LIST_WINDOW_CLASS, kGerman) == L"TALLYMOON_MAINWINDOW");
    CHECK(tableString(IDS_OWNER_WINDOW_CLASS, kGerman) == L"TALLYMOON_HIDDENWINDOW");
}

TEST_CASE("every string exists in English and in German") {
    for (const auto& ids :
         {std::vector<UINT>(std::begin(kAllStringIds), std::end(kAllStringIds)),
          std::vector<UINT>(std::begin(kStorageTextIds), std::end(kStorageTextIds))}) {
        for (UINT id : ids) {
            CAPTURE(id);
            CHECK_FALSE(tableString(id, kEnglish).empty());
            CHECK_FALSE(tableString(id, kGerman).empty());
        }
    }
    // 150 is a menu command, not a string.
    CHECK(tableString(150, kEnglish).empty());
    CHECK(tableString(150, kGerman).empty());
}

TEST_CASE("the English table holds the engine's English display texts") {
    const DisplayTexts english = englishDisplayTexts();
    for (size_t i = 0; i < DisplayTexts::kCount; ++i) {
        CAPTURE(i);
        CHECK(toAnsi(tableString(DisplayTexts::kStringIds[i], kEnglish)) == english.text[i]);
    }
}

TEST_CASE("the platform picks the string table of the user-interface language") {
    struct Sample {
        UINT id;
        const char* english;
        const char* german;
    };
    const Sample samples[] = {
        {IDS_BIRTHDAYS_TITLE, "Birthdays:", "Geburtstage:"},
        {IDS_DAYS_AGO, "%1!d! days ago", "vor %1!d! Tagen"},
        {IDS_COLUMN_TYPE, "Type", "Typ"},
        {IDS_TYPE_DONT_REMIND, "don't remind", "nicht erinnern"},
        {IDS_TODAY_SUMMARY, "today!", "heute!"},
        {IDS_FILE_ERROR_CAPTION, "File Error", "Dateifehler"},
        {IDS_IMPORT_CAPTION, "Import", "Datenimport"},
        {IDS_IMPORT_FAILED_CAPTION, "File Error, can't import File",
         "Dateifehler, die Datei kann nicht importiert werden"},
        {IDS_FILTER_CSV, "Comma Seperated Value (*.csv)", "Kommagetrennte Werte (*.csv)"},
        {IDS_FILTER_VCARD, "vCard (*.vcf)", "vCard (*.vcf)"},
        {IDS_FILTER_ALL_TYPES, "All supported file types (*.crb,*.crd,*.csv,*.xml,*.vcf)",
         "Alle unterst\xFCtzten Dateitypen (*.crb,*.crd,*.csv,*.xml,*.vcf)"},
        {IDS_VCARD_ANNIVERSARY, "anniversary", "Jahrestag"},
        {IDS_ENTRIES_UNDATED, "of them had no date that could be read.",
         "davon hatten kein lesbares Datum."},
        {IDS_SAVE_RETRY_HINT,
         "You can retry or cancel the save process.\nIf you choose cancel, some of your data "
         "might be lost.",
         "Sie k\xF6nnen das Speichern wiederholen oder abbrechen.\nWenn Sie abbrechen, gehen "
         "m\xF6glicherweise Daten verloren."},
    };
    const bool german = germanRun();
    for (const Sample& s : samples) {
        CAPTURE(s.id);
        CHECK(loadA(s.id) == (german ? s.german : s.english));
    }
    const DisplayTexts loaded = loadDisplayTexts(module());
    CHECK(loaded[DisplayTexts::kBirthdays] == (german ? "Geburtstage:" : "Birthdays:"));
}

TEST_CASE("German texts come out of LoadStringA in code page 1252") {
    if (!germanRun()) {
        return;
    }
    const std::string yearly = loadA(IDS_TYPE_YEARLY);
    const unsigned char expected[] = {0x6A, 0xE4, 0x68, 0x72, 0x6C, 0x69, 0x63, 0x68};
    REQUIRE(yearly.size() == sizeof expected);
    CHECK(std::memcmp(yearly.data(), expected, sizeof expected) == 0);
    CHECK(loadA(IDS_CONFIRM_DELETE_MANY) == "Wollen sie die Eintr\xE4ge wirklich l\xF6schen?");
    CHECK(loadA(IDS_PLEASE_VERIFY) == "Bitte best\xE4tigen sie");
}

TEST_CASE("every text the German program shows is German") {
    // Each German text of the storage messages and the open-file dialog types differs from its
    // English one: none was left untranslated.
    for (UINT id : kStorageTextIds) {
        CAPTURE(id);
        CHECK(tableString(id, kGerman) != tableString(id, kEnglish));
    }
    CHECK(toAnsi(tableString(IDS_WRONG_MAGIC, kEnglish)) == "wrong magic");
    CHECK(toAnsi(tableString(IDS_UNKNOWN_VERSION, kEnglish)) == "don't know that version");
    CHECK(toAnsi(tableString(IDS_ERROR_CAPTION, kEnglish)) == "error");
}

TEST_CASE("both context menus: one layout, a mnemonic of its own per item in either language") {
    const HMENU english = loadMenuIn(IDR_CONTEXT_MENU, kEnglish);
    const HMENU german = loadMenuIn(IDR_CONTEXT_MENU, kGerman);
    REQUIRE(english != nullptr);
    REQUIRE(german != nullptr);
    const std::vector<MenuItem> en = menuItems(english);
    const std::vector<MenuItem> de = menuItems(german);
    REQUIRE(de.size() == 1); // the one popup the list window shows
    checkSameLayout(en, de);
    REQUIRE(en.size() == 1);
    checkMnemonics(en[0].items, en[0].text);
    checkMnemonics(de[0].items, de[0].text);
    DestroyMenu(english);
    DestroyMenu(german);
}

TEST_CASE("icon 107 holds a 16 and a 32 pixel image") {
    const std::vector<int> widths = iconGroupWidths();
    CHECK(widths == std::vector<int>{16, 32});
    CHECK(loadedIconWidth(16) == 16);
    CHECK(loadedIconWidth(32) == 32);
    CHECK(LoadIconA(module(), MAKEINTRESOURCEA(IDI_REMINDER)) != nullptr);
}

TEST_CASE("the sort markers are 14 pixel triangles in the 3-D shadow colour on the face colour") {
    struct Marker {
        UINT id;
        int tipRow;  // the row of the triangle's point
        int baseRow; // the row of its widest line
    };
    const Marker markers[] = {{IDB_SORT_ASCENDING, 9, 5}, {IDB_SORT_DESCENDING, 4, 8}};
    for (const Marker& marker : markers) {
        CAPTURE(marker.id);
        const auto bitmap = static_cast<HBITMAP>(LoadImageA(
            module(), MAKEINTRESOURCEA(marker.id), IMAGE_BITMAP, 0, 0, LR_LOADMAP3DCOLORS));
        REQUIRE(bitmap != nullptr);
        BITMAP info = {};
        GetObjectA(bitmap, sizeof info, &info);
        CHECK(info.bmWidth == 14);
        CHECK(info.bmHeight == 14);
        HDC dc = CreateCompatibleDC(nullptr);
        const HGDIOBJ old = SelectObject(dc, bitmap);
        CHECK(GetPixel(dc, 0, 0) == GetSysColor(COLOR_3DFACE));
        CHECK(GetPixel(dc, 6, marker.tipRow) == GetSysColor(COLOR_3DSHADOW));
        CHECK(GetPixel(dc, 3, marker.baseRow) == GetSysColor(COLOR_3DSHADOW));
        CHECK(GetPixel(dc, 3, marker.tipRow) == GetSysColor(COLOR_3DFACE));
        SelectObject(dc, old);
        DeleteDC(dc);
        DeleteObject(bitmap);
    }
}

TEST_CASE("version resource names the product with an English first translation") {
    char path[MAX_PATH + 1] = {};
    REQUIRE(GetModuleFileNameA(nullptr, path, MAX_PATH) > 0);
    DWORD handle = 0;
    const DWORD size = GetFileVersionInfoSizeA(path, &handle);
    REQUIRE(size > 0);
    std::vector<char> block(size);
    REQUIRE(GetFileVersionInfoA(path, 0, size, block.data()));

    WORD* translation = nullptr;
    UINT length = 0;
    REQUIRE(VerQueryValueA(block.data(), "\\VarFileInfo\\Translation",
                           reinterpret_cast<void**>(&translation), &length));
    REQUIRE(length >= 2 * sizeof(WORD));
    CHECK(translation[0] == 0x0409);
    CHECK(translation[1] == 1252);

    CHECK(versionValue(block, "\\StringFileInfo\\040904e4\\ProductName") == "Quillon Tallymoon");
    CHECK(versionValue(block, "\\StringFileInfo\\040904e4\\ProductVersion") == "2, 4, 3, 0");
    CHECK(versionValue(block, "\\StringFileInfo\\040904e4\\FileVersion") == "2, 4, 3, 0");
    CHECK(versionValue(block, "\\StringFileInfo\\040904e4\\CompanyName") == "Quillon");

    VS_FIXEDFILEINFO* fixed = nullptr;
    REQUIRE(VerQueryValueA(block.data(), "\\", reinterpret_cast<void**>(&fixed), &length));
    REQUIRE(fixed != nullptr);
    CHECK(fixed->dwFileVersionMS == MAKELONG(4, 2));
    CHECK(fixed->dwFileVersionLS == MAKELONG(0, 3));
    CHECK(fixed->dwProductVersionMS == MAKELONG(4, 2));
    CHECK(fixed->dwProductVersionLS == MAKELONG(0, 3));

    CHECK(versionText() == "Quillon Tallymoon Version 2.4.3.0");
}

TEST_CASE("the manifest activates common controls version 6") {
    const HRSRC found = FindResourceA(module(), MAKEINTRESOURCEA(1), MAKEINTRESOURCEA(24));
    REQUIRE(found != nullptr);
    const char* text = static_cast<const char*>(LockResource(LoadResource(module(), found)));
    const std::string manifest(text, SizeofResource(module(), found));
    CHECK(manifest.find("Microsoft.Windows.Common-Controls") != std::string::npos);
    // System-wide DPI awareness: the platform does not stretch the windows' bitmaps.
    CHECK(manifest.find("<dpiAware xmlns=\"http://schemas.microsoft.com/SMI/2005/WindowsSettings\">"
                        "true</dpiAware>") != std::string::npos);
    // The program's own version, as in the version resource.
    CHECK(manifest.find("name=\"Quillon.Tallymoon.Reminder\" version=\"2.4.3.0\"") !=
          std::string::npos);

    // Loaded by name, the activation context of the program's manifest picks the version 6
    // assembly from the side-by-side store instead of the system folder's version 5. (Wine's
    // DllGetVersion reports 5.81 for both, so the file's place is what tells them apart.)
    const HMODULE comctl = LoadLibraryA("comctl32.dll");
    REQUIRE(comctl != nullptr);
    char path[MAX_PATH + 1] = {};
    REQUIRE(GetModuleFileNameA(comctl, path, MAX_PATH) > 0);
    std::string lower(path);
    for (char& c : lower) {
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    CAPTURE(path);
    CHECK(lower.find("microsoft.windows.common-controls_6595b64144ccf1df_6.") != std::string::npos);
    FreeLibrary(comctl);
}

TEST_CASE("every dialog has the same controls in English and German") {
    for (const DialogName& dialog : kProgramDialogs) {
        CAPTURE(dialog.name);
        CHECK(languageDifference(dialog.id) == "");
    }
    // A dialog of the program that the table above does not name escapes the check.
    for (UINT id : dialogIdsInModule()) {
        if (id >= IDD_TEST_FIRST) {
            continue; // the tests' own dialogs
        }
        CAPTURE(id);
        CHECK(std::any_of(kProgramDialogs.begin(), kProgramDialogs.end(),
                          [id](const DialogName& dialog) { return dialog.id == id; }));
    }
}

// A screen reader announces an edit or combo box by the static text (or group box title) just
// before it in the template's order (the tab order); a field with none is read without a name.
std::string unlabelledFields(const DialogLayout& layout) {
    std::string unlabelled;
    for (size_t i = 0; i < layout.controls.size(); ++i) {
        const std::string& kind = layout.controls[i].kind;
        const bool field = kind == "edit" || kind.rfind("combobox", 0) == 0;
        const auto labels = [](const std::string& before) {
            return before.rfind("static", 0) == 0 || before == "button:7"; // BS_GROUPBOX
        };
        if (field && (i == 0 || !labels(layout.controls[i - 1].kind))) {
            unlabelled += std::to_string(layout.controls[i].id) + " after " +
                          (i == 0 ? std::string("nothing") : layout.controls[i - 1].kind) + "; ";
        }
    }
    return unlabelled;
}

TEST_CASE("every edit and combo box of every dialog follows its label") {
    for (const DialogName& dialog : kProgramDialogs) {
        for (WORD language : {kEnglish, kGerman}) {
            const std::string name = dialog.name;
            CAPTURE(name);
            CAPTURE(language);
            const DialogLayout layout = readDialogLayout(module(), dialog.id, language);
            REQUIRE(layout.found);
            CHECK(unlabelledFields(layout) == "");
        }
    }
}

TEST_CASE("the language check of dialogs reads the controls and reports each difference") {
    const DialogLayout layout = readDialogLayout(module(), IDD_TEST_CONTROLS, kGerman);
    REQUIRE(layout.found);
    const DialogControl expected[] = {
        {-1, "static:0"},
        {IDC_TEST_NAME, "edit"},
        {IDC_TEST_CHOICE, "combobox:3"},
        {IDC_TEST_DAYS, "edit"},
        {IDC_TEST_DAYS_SPIN, "msctls_updown32"},
        {IDC_TEST_TABLE, "syslistview32"},
        {IDC_TEST_FOREVER, "button:3"},
        {IDOK, "button:1"},
        {IDCANCEL, "button:0"},
    };
    REQUIRE(layout.controls.size() == std::size(expected));
    for (size_t i = 0; i < std::size(expected); ++i) {
        CAPTURE(i);
        CHECK(layout.controls[i].id == expected[i].id);
        CHECK(layout.controls[i].kind == expected[i].kind);
    }

    struct Case {
        UINT id;
        const char* difference;
    };
    const Case cases[] = {
        {IDD_TEST_CONTROLS, ""},
        {IDD_TEST_PAGE, ""},
        {IDD_TEST_CONTROL_MISSING, "2 controls in English, 1 in German"},
        {IDD_TEST_OTHER_ID, "control 1: id 301 in English, 302 in German"},
        {IDD_TEST_OTHER_CLASS, "control 1: edit in English, static:0 in German"},
        {IDD_TEST_OTHER_BUTTON_KIND, "control 1: button:3 in English, button:9 in German"},
        {IDD_TEST_FIRST - 1, "no English template"},
    };
    for (const Case& c : cases) {
        CAPTURE(c.id);
        CHECK(languageDifference(c.id) == c.difference);
    }
    // A German template that is missing while the English one exists.
    CHECK(layoutDifference(readDialogLayout(module(), IDD_TEST_CONTROLS, kEnglish),
                           readDialogLayout(module(), IDD_TEST_FIRST - 1, kGerman)) ==
          "no German template");
}

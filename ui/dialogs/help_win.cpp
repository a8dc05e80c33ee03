// The help: HTML Help, loaded at run time, shows reminder.chm beside the program with its table
// of contents, at the start page or the page of a dialog, in the resources' language; its
// window is fitted to the work area.
#include "ui/dialogs/dialogs_win.h"

#include <string>

#include "base/handles_win.h"
#include "base/modal_chain_win.h"
#include "ui/dialogs/help_topics.h"
#include "ui/resources/resource.h"
#include "ui/toolkit/dialog_animation.h"
#include "ui/toolkit/dialog_controls_win.h"

namespace {

using HtmlHelpFunction = HWND(WINAPI*)(HWND caller, LPCSTR file, UINT command, DWORD_PTR data);
// HH_DISPLAY_TOC: the contents with the topic named after the file's "::".
constexpr UINT kDisplayTableOfContents = 0x0001;
constexpr const char* kHelpFileName = "reminder.chm";
// Where the HTML Help control is registered.
constexpr const char* kHelpControlKey =
    "CLSID\\{ADB880A6-D8FF-11CF-9377-00AA003B7A11}\\InprocServer32";

// The registered control's file, else "hhctrl.ocx" by the usual search.
HMODULE loadHelpControl() {
    RegistryKey key;
    if (key.open(HKEY_CLASSES_ROOT, kHelpControlKey)) {
        char path[MAX_PATH] = {};
        DWORD size = sizeof path - 1;
        DWORD type = 0;
        if (RegQueryValueExA(key.get(), nullptr, nullptr, &type, reinterpret_cast<BYTE*>(path),
                             &size) == ERROR_SUCCESS &&
            (type == REG_SZ || type == REG_EXPAND_SZ)) {
            char expanded[MAX_PATH] = {};
            const DWORD length = ExpandEnvironmentStringsA(path, expanded, MAX_PATH);
            if (length > 0 && length <= MAX_PATH) {
                if (HMODULE module = LoadLibraryA(expanded)) {
                    return module;
                }
            }
        }
    }
    return LoadLibraryA("hhctrl.ocx");
}

// HtmlHelpA, looked up once; null when the control or the function is missing (tried again
// at the next request, the control may have been installed meanwhile).
HtmlHelpFunction htmlHelp() {
    static HtmlHelpFunction function = nullptr;
    if (function == nullptr) {
        if (HMODULE module = loadHelpControl()) {
            function = reinterpret_cast<HtmlHelpFunction>(
                reinterpret_cast<void (*)()>(GetProcAddress(module, "HtmlHelpA")));
        }
    }
    return function;
}

std::string helpFilePath() {
    char path[MAX_PATH + 1] = {};
    const DWORD length = GetModuleFileNameA(nullptr, path, MAX_PATH);
    std::string folder(path, length < MAX_PATH ? length : MAX_PATH);
    const size_t slash = folder.find_last_of("\\/");
    folder.resize(slash == std::string::npos ? 0 : slash + 1);
    return folder + kHelpFileName;
}

void tellUser(HINSTANCE instance, HWND owner, UINT textId, const std::string& file) {
    std::string text = loadString(instance, textId);
    const size_t at = text.find("%1");
    if (at != std::string::npos) {
        text.replace(at, 2, file);
    }
    MessageBoxA(modalOwnerFor(owner), text.c_str(), loadString(instance, IDS_HELP_CAPTION).c_str(),
                MB_OK | MB_ICONINFORMATION);
}

// Keeps the help window's left and top, makes it as tall as the work area less 40 pixels
// and cuts it at the work area's right edge.
void fitToWorkArea(HWND help) {
    RECT area{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
    SystemParametersInfoA(SPI_GETWORKAREA, 0, &area, 0);
    RECT r{};
    GetWindowRect(help, &r);
    const DialogPlace fitted = fitHelpWindow({r.left, r.top, r.right - r.left, r.bottom - r.top},
                                             area.top, area.bottom, area.right);
    SetWindowPos(help, nullptr, fitted.left, fitted.top, fitted.width, fitted.height,
                 SWP_NOZORDER | SWP_NOACTIVATE);
}

// Shows `topic` of the pages in the language of the instance's resources.
void showTopic(HINSTANCE instance, HWND owner, const std::string& topic) {
    HtmlHelpFunction show = htmlHelp();
    if (show == nullptr) {
        tellUser(instance, owner, IDS_HELP_NO_VIEWER, kHelpFileName);
        return;
    }
    const std::string file = helpFilePath();
    if (GetFileAttributesA(file.c_str()) == INVALID_FILE_ATTRIBUTES) {
        tellUser(instance, owner, IDS_HELP_NO_FILE, file);
        return;
    }
    const std::string page =
        file + "::" + helpTopicPath(loadString(instance, IDS_HELP_LANGUAGE), topic);
    if (HWND help = show(nullptr, page.c_str(), kDisplayTableOfContents, 0)) {
        fitToWorkArea(help);
    }
}

} // namespace

void openHelp(const UiContext& context, HWND owner) {
    showTopic(context.instance, owner, kHelpStartTopic);
}

void openDialogHelp(HWND dialog, int layoutId) {
    const auto instance = reinterpret_cast<HINSTANCE>(GetWindowLongPtrA(dialog, GWLP_HINSTANCE));
    showTopic(instance, dialog, helpTopicOf(layoutId));
}

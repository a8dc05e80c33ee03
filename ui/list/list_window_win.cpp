// The list window: creation, its window procedure, the routes to its commands, the command
// records other processes send and the timers.
#include "ui/list/list_window_win.h"

#include <windows.h>
#include <commctrl.h>
#include <shellapi.h>

#include <deque>
#include <vector>

#include "base/modal_chain_win.h"
#include "engine/evaluation.h"
#include "engine/platform_texts_win.h"
#include "mail/mapi.h"
#include "protocol/command_decoder.h"
#include "protocol/command_send_win.h"
#include "protocol/print_reply.h"
#include "settings/settings.h"
#include "storage/import_driver_win.h"
#include "ui/list/command_runner_win.h"
#include "ui/list/commands.h"
#include "ui/resources/resource.h"
#include "ui/ui_context_win.h"

namespace {

constexpr UINT kBlinkPeriodMs = 100;
// How long the answer to a print request may wait for the requester to take it.
constexpr UINT kPrintReplyTimeoutMs = 5000;
constexpr int kMaxNestedAnswers = 8;

ListWindow* stateOf(HWND window) {
    return reinterpret_cast<ListWindow*>(GetWindowLongPtrA(window, GWLP_USERDATA));
}

// A little after the next local midnight, so the day change always sees the new day.
UINT msUntilMidnight() {
    SYSTEMTIME now;
    GetLocalTime(&now);
    return msUntilDayChange(now.wHour, now.wMinute, now.wSecond, now.wMilliseconds);
}

int captionHeight(const ListWindow& w) {
    return GetSystemMetrics(w.context->settings.toolWindow ? SM_CYSMCAPTION : SM_CYCAPTION);
}

// --- Lines under the pointer ---

// The upcoming line at a client height; -1 when there is none.
int lineAtClientY(const ListWindow& w, int y) {
    if (y < 0 || w.lineHeight <= 0) {
        return -1;
    }
    const size_t row = static_cast<size_t>(y / w.lineHeight);
    return row < w.context->list.upcoming.size() ? static_cast<int>(row) : -1;
}

int lineAtScreenPoint(const ListWindow& w, POINT screen) {
    ScreenToClient(w.window, &screen);
    return lineAtClientY(w, screen.y);
}

// The identity of an upcoming line's entry: what a command keeps across a modal loop, in
// which the lines can change (midnight, a dropped file, a command record).
EntryId entryOfLine(const ListWindow& w, int line) {
    const std::vector<Entry*>& upcoming = w.context->list.upcoming;
    if (line < 0 || static_cast<size_t>(line) >= upcoming.size()) {
        return kNoEntry;
    }
    return upcoming[static_cast<size_t>(line)]->id;
}

// --- Routes to the commands ---

void showContextMenu(ListWindow& w, LPARAM lParam) {
    w.busy = true;
    POINT screen = {static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
    // From the keyboard (Shift+F10, the menu key): at the focus line, else at the pointer.
    if (lParam == -1 && !focusMenuPoint(w, screen)) {
        GetCursorPos(&screen);
    }
    const int line = lineAtScreenPoint(w, screen);
    const bool onLine = line >= 0;
    const bool expired = onLine && w.context->list.upcoming[static_cast<size_t>(line)]->isExpired;
    // Held by identity: the lines can change while the menu is open.
    const EntryId entry = entryOfLine(w, line);
    const UINT onLineFlag = onLine ? MF_ENABLED : MF_GRAYED;
    EnableMenuItem(w.contextMenu, IDM_EDIT_ITEM, MF_BYCOMMAND | onLineFlag);
    EnableMenuItem(w.contextMenu, IDM_DELETE_ITEM, MF_BYCOMMAND | onLineFlag);
    EnableMenuItem(w.contextMenu, IDM_RELEASE_ITEM,
                   MF_BYCOMMAND | (expired ? MF_ENABLED : MF_GRAYED));
    const UINT chosen = static_cast<UINT>(
        TrackPopupMenu(w.contextMenu, TPM_LEFTALIGN | TPM_TOPALIGN | TPM_RETURNCMD | TPM_NONOTIFY,
                       screen.x, screen.y, 0, w.window, nullptr));
    if (const std::optional<Command> command = commandForMenuId(chosen)) {
        runCommand(w, *command, entry);
    }
    if (IsWindow(w.window)) {
        w.busy = false;
    }
}

// The line under the double click, from the message's own coordinates.
void onLeftDoubleClick(ListWindow& w, LPARAM lParam) {
    const int line = lineAtClientY(w, static_cast<short>(HIWORD(lParam)));
    const std::optional<CommandRoute> route =
        doubleClickCommand(w.context->settings.leftDoubleClick, line >= 0);
    if (route) {
        const EntryId entry = route->command == Command::NewEntry ? kNoEntry : entryOfLine(w, line);
        runRoute(w, *route, entry);
    }
}

// Each dropped file is imported in turn, with its report and the refresh (and so the save)
// of its import.
void onDropFiles(ListWindow& w, HDROP drop) {
    const UINT count = DragQueryFileA(drop, 0xFFFFFFFF, nullptr, 0);
    std::vector<std::string> paths;
    for (UINT i = 0; i < count; ++i) {
        const UINT length = DragQueryFileA(drop, i, nullptr, 0);
        std::string path(length + 1, '\0');
        if (length > 0 && DragQueryFileA(drop, i, &path[0], length + 1) == length) {
            path.resize(length);
            paths.push_back(path);
        }
    }
    DragFinish(drop);
    ImportTarget target = importTargetFor(w);
    for (const std::string& path : paths) {
        if (!IsWindow(w.window)) {
            break;
        }
        importFile(target, w.window, path);
    }
}

// Answers the waiting requests in turn, nesting at most kMaxNestedAnswers answers deep.
void servePrintQueue(ListWindow& w) {
    ++w.nestedPrintAnswers;
    while (!w.waitingPrintRequests.empty()) {
        const IncomingCommand next = w.waitingPrintRequests.front();
        w.waitingPrintRequests.pop_front();
        const Entry* entry = upcomingLineFor(w.context->list.upcoming, next.printIndex);
        const PrintReplyRecord record =
            entry != nullptr ? buildPrintReply(*entry, w.context->textContext()) : noItemReply();
        HWND target = reinterpret_cast<HWND>(static_cast<UINT_PTR>(next.replyWindow));
        protocol::sendCommandRecord(target, protocol::CommandCode::PrintReply, record.data(),
                                    static_cast<DWORD>(record.size()), kPrintReplyTimeoutMs);
    }
    --w.nestedPrintAnswers;
}

void answerPrintRequest(ListWindow& w, const IncomingCommand& request) {
    // The send of an answer delivers the requests of other requesters. Answering one there
    // nests its send inside the first, which keeps several requesters busy at once; but
    // unbounded, the nesting grew with the number of requesters up to the platform's limit on
    // nested window procedures, beyond which requests came back unanswered. So answers nest
    // at most kMaxNestedAnswers deep; a request taken deeper waits in the queue, and is looked
    // up in the list when its turn comes.
    // Release the requester first: it pumps messages for its reply window while it waits.
    ReplyMessage(1);
    w.waitingPrintRequests.push_back(request);
    if (w.nestedPrintAnswers >= kMaxNestedAnswers) {
        // The innermost answer serves the queue when its send returns; but that send may be
        // suspended under a box (an import's report) that opened inside it. A posted message
        // reaches whatever message loop runs, the box's own too, which serves the queue then.
        if (!w.printQueuePosted) {
            w.printQueuePosted = PostMessageA(w.window, kServePrintQueue, 0, 0) != FALSE;
        }
        return;
    }
    servePrintQueue(w);
}

// kServePrintQueue, from a message loop: the answers below it are suspended until that loop
// ends, so the answers served from here nest afresh.
void onServePrintQueue(ListWindow& w) {
    w.printQueuePosted = false;
    const int below = w.nestedPrintAnswers;
    w.nestedPrintAnswers = 0;
    servePrintQueue(w);
    w.nestedPrintAnswers = below;
}

void onCommandRecord(ListWindow& w, const COPYDATASTRUCT* record) {
    if (record == nullptr) {
        return;
    }
    const auto command =
        decodeCommandRecord(static_cast<uint32_t>(record->dwData), record->cbData, record->lpData);
    if (!command) {
        return;
    }
    switch (command->code) {
    case protocol::CommandCode::Import: {
        // The path is copied: the sender need not wait for the import and its messages.
        const std::string path = command->importPath;
        ReplyMessage(1);
        ImportTarget target = importTargetFor(w);
        importFile(target, w.window, path);
        break;
    }
    case protocol::CommandCode::EditList:
        runRoute(w, kEditListRoute, kNoEntry);
        break;
    case protocol::CommandCode::Quit:
        runCommand(w, Command::Quit, kNoEntry);
        break;
    case protocol::CommandCode::ShowMainWindow:
        ShowWindow(w.window, SW_SHOW);
        break;
    case protocol::CommandCode::HideMainWindow:
        ShowWindow(w.window, SW_HIDE);
        break;
    case protocol::CommandCode::PrintRequest:
        answerPrintRequest(w, *command);
        break;
    case protocol::CommandCode::PrintReply:
        break;
    }
}

// One step of a pending quit: the innermost dialog is cancelled once it is the enabled one
// (a box above it ends first); with none open, the program's loop is woken to end the window.
void quitStep(ListWindow& w) {
    if (HWND open = dialogToEnd()) {
        if (IsWindowEnabled(open)) {
            cancelDialog(open);
        }
        return;
    }
    PostMessageA(w.window, WM_NULL, 0, 0);
}

void onDayChange(ListWindow& w) {
    refreshList(w);
    SetTimer(w.window, kMidnightTimer, msUntilMidnight(), nullptr);
}

LRESULT onNcHitTest(ListWindow& w, HWND window, WPARAM wParam, LPARAM lParam) {
    if (w.context->settings.allowWidthResize) {
        RECT r;
        GetWindowRect(window, &r);
        const int x = static_cast<short>(LOWORD(lParam));
        const int y = static_cast<short>(HIWORD(lParam));
        const int frame = GetSystemMetrics(SM_CXDLGFRAME);
        if (y >= r.top && y < r.bottom) {
            if (x >= r.left && x <= r.left + frame) {
                return HTLEFT;
            }
            if (x < r.right && x >= r.right - 1 - frame) {
                return HTRIGHT;
            }
        }
    }
    return DefWindowProcA(window, WM_NCHITTEST, wParam, lParam);
}

LRESULT onSysKeyDown(ListWindow& w, HWND window, WPARAM key, LPARAM lParam) {
    // Bit 30: the key was already down, so this is the keyboard's auto-repeat of a held key,
    // which must not run the command again.
    const bool repeat = (lParam & (LPARAM{1} << 30)) != 0;
    if (key == VK_F10 && GetKeyState(VK_SHIFT) < 0) {
        if (!repeat) {
            showContextMenu(w, -1);
        }
        return 0;
    }
    const std::optional<CommandRoute> route = shortcutFor(static_cast<uint32_t>(key));
    if (!route) {
        return DefWindowProcA(window, WM_SYSKEYDOWN, key, lParam);
    }
    if (!repeat) {
        runRoute(w, *route, kNoEntry);
    }
    return 0;
}

void onCreate(ListWindow& w, HWND window) {
    w.window = window;
    setModalChainRoot(window);
    chooseAnchorMode(w);
    SetWindowTextA(window, w.context->texts[DisplayTexts::kBirthdays].c_str());
    buildLineTools(w);
    w.titleState = -w.context->settings.inactiveTitleStyle;
    SetActiveWindow(nullptr);
}

LRESULT CALLBACK listWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_NCCREATE) {
        const auto* create = reinterpret_cast<const CREATESTRUCTA*>(lParam);
        SetWindowLongPtrA(window, GWLP_USERDATA,
                          reinterpret_cast<LONG_PTR>(create->lpCreateParams));
        return DefWindowProcA(window, message, wParam, lParam);
    }
    ListWindow* state = stateOf(window);
    if (state == nullptr) {
        return DefWindowProcA(window, message, wParam, lParam);
    }
    ListWindow& w = *state;
    switch (message) {
    case WM_CREATE:
        onCreate(w, window);
        return 0;
    case WM_DESTROY:
        KillTimer(window, kBlinkTimer);
        KillTimer(window, kMidnightTimer);
        KillTimer(window, kTitleTimer);
        KillTimer(window, kQuitTimer);
        releaseDrawingResources(w);
        PostQuitMessage(0);
        return 0;
    case WM_NCDESTROY:
        w.window = nullptr;
        setModalChainRoot(nullptr);
        return DefWindowProcA(window, message, wParam, lParam);
    case WM_PAINT:
        paintList(w);
        return 0;
    case WM_SETTINGCHANGE:
        // High contrast turned on or off among them: the lines take their colours at once.
        resetDrawingResources(w);
        refitAfterSettingsChange(w);
        InvalidateRect(window, nullptr, TRUE);
        return 0;
    case WM_FONTCHANGE:
        resetDrawingResources(w);
        return 0;
    case WM_ACTIVATEAPP:
        onActivateApp(w, wParam != FALSE);
        return 0;
    case WM_TIMECHANGE:
        onDayChange(w);
        return 0;
    case WM_TIMER:
        if (wParam == kBlinkTimer) {
            blinkStep(w);
        } else if (wParam == kTitleTimer) {
            alternatingTitleStep(w);
        } else if (wParam == kQuitTimer) {
            quitStep(w);
        } else {
            onDayChange(w);
        }
        return 0;
    case WM_GETMINMAXINFO:
        reinterpret_cast<MINMAXINFO*>(lParam)->ptMinTrackSize.x = w.lengths.minimumWidth;
        return 0;
    case WM_WINDOWPOSCHANGING:
        keepWindowOnScreen(w, *reinterpret_cast<WINDOWPOS*>(lParam));
        return 0;
    case WM_NCHITTEST:
        return onNcHitTest(w, window, wParam, lParam);
    case WM_EXITSIZEMOVE:
        onExitSizeMove(w);
        buildLineTools(w); // the tool follows the line under the pointer in the moved window
        return DefWindowProcA(window, message, wParam, lParam);
    case WM_NCLBUTTONDOWN:
    case WM_NCRBUTTONDOWN:
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
        onMouseButton(w);
        return DefWindowProcA(window, message, wParam, lParam);
    case WM_MOUSEMOVE: {
        RECT client;
        GetClientRect(window, &client);
        const POINT p = {static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
        trackHotRow(w, p.y, PtInRect(&client, p) != FALSE);
        followLineTool(w, p, PtInRect(&client, p) != FALSE);
        return 0;
    }
    case WM_CAPTURECHANGED:
        onCaptureChanged(w, reinterpret_cast<HWND>(lParam));
        return 0;
    case WM_MOUSELEAVE:
        onMouseLeave(w);
        return 0;
    case WM_LBUTTONDBLCLK:
        onLeftDoubleClick(w, lParam);
        return 0;
    case WM_CONTEXTMENU:
        showContextMenu(w, lParam);
        return 0;
    case WM_SYSKEYDOWN:
        return onSysKeyDown(w, window, wParam, lParam);
    case WM_KEYDOWN:
        if (onFocusKey(w, static_cast<uint32_t>(wParam))) {
            return 0;
        }
        if (const std::optional<CommandRoute> route =
                keyDownCommand(static_cast<uint32_t>(wParam))) {
            runRoute(w, *route, kNoEntry);
        }
        return 0;
    case WM_GETOBJECT:
        return answerAccessibility(w, wParam, lParam);
    case WM_ERASEBKGND:
        eraseListBackground(w, reinterpret_cast<HDC>(wParam));
        return 1;
    case WM_SYSCOLORCHANGE:
        resetDrawingResources(w);
        InvalidateRect(window, nullptr, TRUE);
        return 0;
    case WM_DROPFILES:
        onDropFiles(w, reinterpret_cast<HDROP>(wParam));
        return 0;
    case kServePrintQueue:
        onServePrintQueue(w);
        return 0;
    case WM_COPYDATA:
        onCommandRecord(w, reinterpret_cast<const COPYDATASTRUCT*>(lParam));
        return 1;
    case WM_ENDSESSION:
        // The process may end as soon as this returns: the list is saved now, whatever dialog
        // is open (its changes count as cancelled).
        if (wParam != FALSE) {
            requestQuit(w);
            w.context->saveDatabase();
        }
        return 0;
    default:
        return DefWindowProcA(window, message, wParam, lParam);
    }
}

LRESULT CALLBACK ownerWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_CREATE) {
        SetWindowTextA(window, versionText().c_str());
        return 0;
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

std::string gListClass;
std::string gOwnerClass;

// Initialises the common controls and creates the line tooltip with its tool. Until then
// w.tooltip is null and the window shows no line tips.
void createLineTooltip(ListWindow& w, HINSTANCE instance) {
    INITCOMMONCONTROLSEX icc = {sizeof icc, ICC_UPDOWN_CLASS | ICC_DATE_CLASSES};
    InitCommonControlsEx(&icc);

    w.tooltip =
        CreateWindowExA(WS_EX_TOPMOST, TOOLTIPS_CLASSA, nullptr,
                        WS_POPUP | TTS_ALWAYSTIP | TTS_NOPREFIX, CW_USEDEFAULT, CW_USEDEFAULT,
                        CW_USEDEFAULT, CW_USEDEFAULT, w.window, nullptr, instance, nullptr);
    SetWindowPos(w.tooltip, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    SendMessageA(w.tooltip, TTM_SETMAXTIPWIDTH, 0, 32767);
    buildLineTools(w);
}

} // namespace

bool registerListWindowClasses(HINSTANCE instance, const std::string& listClass,
                               const std::string& ownerClass) {
    gListClass = listClass;
    gOwnerClass = ownerClass;
    WNDCLASSEXA owner = {};
    owner.cbSize = sizeof owner;
    owner.lpfnWndProc = ownerWindowProc;
    owner.hInstance = instance;
    owner.hIcon = LoadIconA(instance, MAKEINTRESOURCEA(IDI_REMINDER));
    // The icon's own small image, so that the platform need not scale one from the large.
    owner.hIconSm = static_cast<HICON>(LoadImageA(
        instance, MAKEINTRESOURCEA(IDI_REMINDER), IMAGE_ICON, GetSystemMetrics(SM_CXSMICON),
        GetSystemMetrics(SM_CYSMICON), LR_DEFAULTCOLOR | LR_SHARED));
    owner.hCursor = LoadCursorA(nullptr, IDC_ARROW);
    owner.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    owner.lpszClassName = gOwnerClass.c_str();
    WNDCLASSEXA list = owner;
    list.style = CS_DBLCLKS | CS_HREDRAW; // a new width redraws every name and its ellipsis
    list.lpfnWndProc = listWindowProc;
    list.lpszClassName = gListClass.c_str();
    return RegisterClassExA(&owner) != 0 && RegisterClassExA(&list) != 0;
}

bool createListWindows(ListWindow& w, HINSTANCE instance, int showCommand, bool showListAtStart) {
    Settings& s = w.context->settings;
    w.owner = CreateWindowExA(WS_EX_APPWINDOW, gOwnerClass.c_str(), "loading...",
                              WS_POPUPWINDOW | WS_DLGFRAME, 0, 0, 0, 0, nullptr, nullptr, instance,
                              nullptr);
    if (w.owner == nullptr) {
        return false;
    }
    if (s.showInTaskbar) {
        ShowWindow(w.owner, SW_SHOW);
    }
    DWORD exStyle = 0;
    if (s.toolWindow) {
        exStyle |= WS_EX_TOOLWINDOW;
    }
    if (s.alwaysOnTop) {
        exStyle |= WS_EX_TOPMOST;
    }
    const int height = captionHeight(w) + 2 * GetSystemMetrics(SM_CYDLGFRAME) + 1;
    HWND window = CreateWindowExA(exStyle, gListClass.c_str(), "loading...", WS_POPUP | WS_CAPTION,
                                  s.positionX, s.positionY, s.windowWidth, height, w.owner, nullptr,
                                  instance, &w);
    if (window == nullptr) {
        return false;
    }
    // The logon (with its dialog) comes first: a mail thread started by the first evaluation
    // would otherwise log on without a parent and hold the mail lock while this thread waits.
    if (!s.automail.empty()) {
        mapiLogon(reinterpret_cast<uintptr_t>(window));
    }
    w.holdSave = true;
    refreshList(w);
    w.holdSave = false;
    w.menuResource.reset(LoadMenuA(instance, MAKEINTRESOURCEA(IDR_CONTEXT_MENU)));
    w.contextMenu = w.menuResource ? GetSubMenu(w.menuResource.get(), 0) : nullptr;

    if (showListAtStart) {
        ShowWindow(window, showCommand);
        UpdateWindow(window);
        SetActiveWindow(window);
    }
    DragAcceptFiles(window, TRUE);
    SetTimer(window, kMidnightTimer, msUntilMidnight(), nullptr);
    SetTimer(window, kBlinkTimer, kBlinkPeriodMs, nullptr);
    expandWindow(w);
    // The first save, the common controls and the line tooltip come once the window stands
    // expanded: each would hold back its first lines (comctl32 is loaded only now), and none
    // of them shows anything before then.
    saveHeldDatabase(w);
    createLineTooltip(w, instance);
    return true;
}

void requestQuit(ListWindow& w) {
    if (w.window == nullptr || w.quitPending) {
        return;
    }
    w.quitPending = true;
    EndMenu();
    constexpr UINT kQuitStepMs = 50;
    SetTimer(w.window, kQuitTimer, kQuitStepMs, nullptr);
    quitStep(w);
}

bool quitWhenUnwound(ListWindow& w) {
    if (!w.quitPending || w.window == nullptr || dialogToEnd() != nullptr) {
        return false;
    }
    DestroyWindow(w.window);
    return true;
}

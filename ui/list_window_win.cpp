// The list window: creation, its window procedure, the commands it runs, the command
// records other processes send, the timers and the line tooltips.
#include "ui/list_window_win.h"

#include <windows.h>
#include <commctrl.h>
#include <shellapi.h>

#include <deque>
#include <sstream>
#include <vector>

#include "app/command_decoder.h"
#include "app/program_win.h"
#include "engine/evaluation.h"
#include "mail/automail.h"
#include "mail/automail_text.h"
#include "mail/mapi.h"
#include "storage/import_driver_win.h"
#include "ui/print_reply.h"
#include "ui/resource.h"
#include "ui/settings.h"

namespace {

constexpr UINT kBlinkPeriodMs = 100;
// How long the answer to a print request may wait for the requester to take it.
constexpr UINT kPrintReplyTimeoutMs = 5000;

ListWindow* stateOf(HWND window) {
    return reinterpret_cast<ListWindow*>(GetWindowLongPtrA(window, GWLP_USERDATA));
}

UINT msUntilMidnight() {
    SYSTEMTIME now;
    GetLocalTime(&now);
    return static_cast<UINT>((((24 - now.wHour) * 60 - now.wMinute) * 60 - now.wSecond) * 1000);
}

int captionHeight(const ListWindow& w) {
    return GetSystemMetrics(w.settings->toolWindow ? SM_CYSMCAPTION : SM_CYCAPTION);
}

// --- Line tooltips ---

void deleteLineTools(ListWindow& w) {
    const int count = static_cast<int>(SendMessageA(w.tooltip, TTM_GETTOOLCOUNT, 0, 0));
    for (int id = count; id >= 1; --id) {
        TOOLINFOA ti = {};
        ti.cbSize = sizeof ti;
        ti.hwnd = w.window;
        ti.uId = static_cast<UINT_PTR>(id);
        SendMessageA(w.tooltip, TTM_DELTOOL, 0, reinterpret_cast<LPARAM>(&ti));
    }
}

void buildLineTools(ListWindow& w) {
    if (w.tooltip == nullptr) {
        return;
    }
    deleteLineTools(w);
    RECT client;
    GetClientRect(w.window, &client);
    const TextContext context = program().textContext();
    for (size_t i = 0; i < w.list->upcoming.size(); ++i) {
        const Entry& entry = *w.list->upcoming[i];
        std::ostringstream text;
        text << entry.name << "\n";
        describeEntry(text, entry, "\n", context);
        const std::string tip = text.str();
        TOOLINFOA ti = {};
        ti.cbSize = sizeof ti;
        ti.hwnd = w.window;
        ti.uId = i + 1;
        ti.rect.left = client.left;
        ti.rect.right = client.right;
        ti.rect.top = client.top + static_cast<LONG>(i) * w.lineHeight;
        ti.rect.bottom = ti.rect.top + w.lineHeight;
        ti.lpszText = const_cast<char*>(tip.c_str());
        SendMessageA(w.tooltip, TTM_ADDTOOLA, 0, reinterpret_cast<LPARAM>(&ti));
    }
}

// After a move or resize every tool reaches the window's right edge (screen coordinates,
// which always covers the client width).
void widenLineTools(ListWindow& w) {
    RECT windowRect;
    GetWindowRect(w.window, &windowRect);
    const int count = static_cast<int>(SendMessageA(w.tooltip, TTM_GETTOOLCOUNT, 0, 0));
    for (int id = 1; id <= count; ++id) {
        TOOLINFOA ti = {};
        ti.cbSize = sizeof ti;
        ti.hwnd = w.window;
        ti.uId = static_cast<UINT_PTR>(id);
        if (SendMessageA(w.tooltip, TTM_GETTOOLINFOA, 0, reinterpret_cast<LPARAM>(&ti))) {
            ti.rect.right = windowRect.right;
            SendMessageA(w.tooltip, TTM_NEWTOOLRECTA, 0, reinterpret_cast<LPARAM>(&ti));
        }
    }
}

// --- Refresh ---

class WindowRebuildSteps : public RebuildSteps {
public:
    explicit WindowRebuildSteps(ListWindow& w) : w_(w) {}

    void saveDatabase(ReminderList&) override { saveDatabaseNow(program()); }

    void sendMail(const ReminderList&, const std::vector<Entry*>& selection, const Date& now,
                  const EvaluationSettings& s) override {
        const Program& p = program();
        const TextContext context{p.texts, p.locale, now};
        const std::string body =
            composeReminderMailBody(selection, s.automailDaysBefore, versionText(), context);
        sendReminderMail(kReminderMailSubject, body, w_.settings->automail);
    }

    void updateWindow(ReminderList&) override {
        if (w_.window == nullptr) {
            return;
        }
        if (w_.collapsed) {
            SetWindowTextA(w_.window, summaryText(w_).c_str());
        } else {
            RECT r;
            GetWindowRect(w_.window, &r);
            SetWindowPos(w_.window, nullptr, r.left, r.top, r.right - r.left, fullWindowHeight(w_),
                         SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOOWNERZORDER);
            SetWindowTextA(w_.window, w_.texts->text[DisplayTexts::kBirthdays].c_str());
        }
        InvalidateRect(w_.window, nullptr, TRUE);
        buildLineTools(w_);
    }

private:
    ListWindow& w_;
};

// --- Lines under the pointer ---

// The upcoming line at a client height; -1 when there is none.
int lineAtClientY(const ListWindow& w, int y) {
    if (y < 0 || w.lineHeight <= 0) {
        return -1;
    }
    const size_t row = static_cast<size_t>(y / w.lineHeight);
    return row < w.list->upcoming.size() ? static_cast<int>(row) : -1;
}

int lineAtScreenPoint(const ListWindow& w, POINT screen) {
    ScreenToClient(w.window, &screen);
    return lineAtClientY(w, screen.y);
}

int lineAtCursor(const ListWindow& w) {
    POINT p;
    GetCursorPos(&p);
    return lineAtScreenPoint(w, p);
}

// The entry of an upcoming line, as a position in the entry list (which stays valid while
// pointers would not).
size_t positionOfLine(const ListWindow& w, int line) {
    if (line < 0 || static_cast<size_t>(line) >= w.list->upcoming.size()) {
        return w.list->size();
    }
    return w.list->positionOf(w.list->upcoming[static_cast<size_t>(line)]);
}

// --- Commands ---

enum class Command {
    NewEntry,
    EditEntry,
    ReleaseEntry,
    ReleaseAll,
    DeleteEntry,
    ListEditor,
    Import,
    Export,
    Options,
    Help,
    About,
    Inquiry,
    Quit,
};

void releaseLine(ListWindow& w, int line) {
    const size_t position = positionOfLine(w, line);
    if (position < w.list->size()) {
        releaseEntry(w.list->mutableAt(position), w.list->environment().localNow());
        refreshList(w);
    }
}

void releaseAllExpired(ListWindow& w) {
    const Date now = w.list->environment().localNow();
    std::vector<size_t> expired;
    for (const Entry* e : w.list->upcoming) {
        if (e->isExpired) {
            expired.push_back(w.list->positionOf(e));
        }
    }
    for (size_t position : expired) {
        releaseEntry(w.list->mutableAt(position), now);
    }
    refreshList(w);
}

void deleteLine(ListWindow& w, int line) {
    const size_t position = positionOfLine(w, line);
    if (position >= w.list->size()) {
        return;
    }
    const int answer = MessageBoxA(w.window, w.texts->text[DisplayTexts::kConfirmDeleteOne].c_str(),
                                   w.texts->text[DisplayTexts::kPleaseVerify].c_str(),
                                   MB_YESNO | MB_ICONQUESTION);
    if (answer == IDYES) {
        markForDeletion(w.list->mutableAt(position));
        removeMarked(*w.list);
        refreshList(w);
    }
}

ImportTarget importTargetFor(ListWindow& w) {
    Program& p = program();
    ImportTarget target{p.list, p.storage(), p.instance, nullptr, nullptr};
    target.save = [&p] { saveDatabaseNow(p); };
    target.refresh = [&w] { refreshList(w); };
    return target;
}

// The entry editor, list editor, export, options, help, about box and inquiry form are
// dialogs of their own; until they exist their commands do nothing.
void runCommand(ListWindow& w, Command command, int line) {
    switch (command) {
    case Command::ReleaseEntry:
        releaseLine(w, line);
        break;
    case Command::ReleaseAll:
        releaseAllExpired(w);
        break;
    case Command::DeleteEntry:
        deleteLine(w, line);
        break;
    case Command::Import: {
        ImportTarget target = importTargetFor(w);
        importCommand(target, w.window, w.texts->text[DisplayTexts::kLoadDataTitle]);
        break;
    }
    case Command::Quit:
        DestroyWindow(w.window);
        break;
    case Command::NewEntry:
    case Command::EditEntry:
    case Command::ListEditor:
    case Command::Export:
    case Command::Options:
    case Command::Help:
    case Command::About:
    case Command::Inquiry:
        break;
    }
}

// Runs a command with the busy flag set for the time of its dialog when asked to.
void runBusyCommand(ListWindow& w, Command command, int line, bool busy) {
    if (busy) {
        w.busy = true;
    }
    runCommand(w, command, line);
    if (busy && IsWindow(w.window)) {
        w.busy = false;
    }
}

struct MenuCommand {
    UINT id;
    Command command;
};

const MenuCommand kMenuCommands[] = {
    {IDM_NEW_ITEM, Command::NewEntry},     {IDM_EDIT_ITEM, Command::EditEntry},
    {IDM_RELEASE_ITEM, Command::ReleaseEntry}, {IDM_DELETE_ITEM, Command::DeleteEntry},
    {IDM_LIST_EDITOR, Command::ListEditor}, {IDM_EXPORT, Command::Export},
    {IDM_IMPORT, Command::Import},         {IDM_OPTIONS, Command::Options},
    {IDM_HELP, Command::Help},             {IDM_ABOUT, Command::About},
    {IDM_INQUIRY, Command::Inquiry},       {IDM_EXIT, Command::Quit},
};

struct Shortcut {
    WPARAM key;
    Command command;
    bool busy;
};

const Shortcut kShortcuts[] = {
    {'A', Command::NewEntry, true},   {'C', Command::NewEntry, true},  {'N', Command::NewEntry, true},
    {'E', Command::ListEditor, true}, {'L', Command::ListEditor, true}, {'H', Command::Help, false},
    {VK_F1, Command::Help, false},    {'I', Command::Import, true},    {'O', Command::Options, true},
    {'P', Command::Options, true},    {'S', Command::Options, true},   {'Q', Command::Quit, false},
    {'X', Command::Quit, false},      {'R', Command::ReleaseAll, false}, {'T', Command::Export, true},
    {'U', Command::Export, true},     {'V', Command::About, true},     {'Y', Command::Inquiry, true},
};

void showContextMenu(ListWindow& w, LPARAM lParam) {
    w.busy = true;
    POINT screen = {static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
    if (lParam == -1) {
        GetCursorPos(&screen);
    }
    const int line = lineAtScreenPoint(w, screen);
    const bool onLine = line >= 0;
    const bool expired = onLine && w.list->upcoming[static_cast<size_t>(line)]->isExpired;
    const UINT onLineFlag = onLine ? MF_ENABLED : MF_GRAYED;
    EnableMenuItem(w.contextMenu, IDM_EDIT_ITEM, MF_BYCOMMAND | onLineFlag);
    EnableMenuItem(w.contextMenu, IDM_DELETE_ITEM, MF_BYCOMMAND | onLineFlag);
    EnableMenuItem(w.contextMenu, IDM_RELEASE_ITEM, MF_BYCOMMAND | (expired ? MF_ENABLED : MF_GRAYED));
    const UINT chosen = static_cast<UINT>(
        TrackPopupMenu(w.contextMenu, TPM_LEFTALIGN | TPM_TOPALIGN | TPM_RETURNCMD | TPM_NONOTIFY,
                       screen.x, screen.y, 0, w.window, nullptr));
    for (const MenuCommand& item : kMenuCommands) {
        if (item.id == chosen) {
            runCommand(w, item.command, line);
            break;
        }
    }
    if (IsWindow(w.window)) {
        w.busy = false;
    }
}

void onLeftDoubleClick(ListWindow& w) {
    switch (w.settings->leftDoubleClick) {
    case 1: {
        const int line = lineAtCursor(w);
        if (line >= 0) {
            runBusyCommand(w, Command::EditEntry, line, true);
        }
        break;
    }
    case 2:
        runBusyCommand(w, Command::ListEditor, lineAtCursor(w), true);
        break;
    case 3:
        runBusyCommand(w, Command::NewEntry, -1, true);
        break;
    default:
        break;
    }
}

void onDropFiles(ListWindow& w, HDROP drop) {
    ImportTarget target = importTargetFor(w);
    const UINT count = DragQueryFileA(drop, 0xFFFFFFFF, nullptr, 0);
    for (UINT i = 0; i < count; ++i) {
        char path[256] = {};
        if (DragQueryFileA(drop, i, path, sizeof path) > 0) {
            importFile(target, w.window, path);
        }
    }
    saveDatabaseNow(program());
    DragFinish(drop);
}

void answerPrintRequest(ListWindow& w, const IncomingCommand& request) {
    // The send of an answer delivers the requests of other requesters. Answering one there
    // nests its send inside the first, which keeps several requesters busy at once; but
    // unbounded, the nesting grew with the number of requesters up to the platform's limit on
    // nested window procedures, beyond which requests came back unanswered. So answers nest
    // at most kMaxNestedAnswers deep; a request taken deeper waits in the queue for the
    // innermost answering loop, and is looked up in the list when its turn comes.
    constexpr int kMaxNestedAnswers = 8;
    static std::deque<IncomingCommand> waitingRequests;
    static int nestedAnswers = 0;
    // Release the requester first: it pumps messages for its reply window while it waits.
    ReplyMessage(1);
    waitingRequests.push_back(request);
    if (nestedAnswers >= kMaxNestedAnswers) {
        return;
    }
    ++nestedAnswers;
    while (!waitingRequests.empty()) {
        const IncomingCommand next = waitingRequests.front();
        waitingRequests.pop_front();
        const Entry* entry = upcomingLineFor(w.list->upcoming, next.printIndex);
        const PrintReplyRecord record =
            entry != nullptr ? buildPrintReply(*entry, program().textContext()) : noItemReply();
        COPYDATASTRUCT reply;
        reply.dwData = static_cast<ULONG_PTR>(protocol::CommandCode::PrintReply);
        reply.cbData = static_cast<DWORD>(record.size());
        reply.lpData = const_cast<unsigned char*>(record.data());
        HWND target = reinterpret_cast<HWND>(static_cast<UINT_PTR>(next.replyWindow));
        DWORD_PTR result = 0;
        SendMessageTimeoutA(target, WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&reply),
                            SMTO_NORMAL | SMTO_ABORTIFHUNG, kPrintReplyTimeoutMs, &result);
    }
    --nestedAnswers;
}

void onCommandRecord(ListWindow& w, const COPYDATASTRUCT* record) {
    if (record == nullptr) {
        return;
    }
    const auto command = decodeCommandRecord(static_cast<uint32_t>(record->dwData), record->cbData,
                                             record->lpData);
    if (!command) {
        return;
    }
    switch (command->code) {
    case protocol::CommandCode::Import: {
        ImportTarget target = importTargetFor(w);
        importFile(target, w.window, command->importPath);
        saveDatabaseNow(program());
        break;
    }
    case protocol::CommandCode::EditList:
        runCommand(w, Command::ListEditor, -1);
        break;
    case protocol::CommandCode::Quit:
        DestroyWindow(w.window);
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

void onDayChange(ListWindow& w) {
    refreshList(w);
    SetTimer(w.window, kMidnightTimer, msUntilMidnight(), nullptr);
}

LRESULT onNcHitTest(ListWindow& w, HWND window, WPARAM wParam, LPARAM lParam) {
    if (w.settings->allowWidthResize) {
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
    for (const Shortcut& s : kShortcuts) {
        if (s.key == key) {
            runBusyCommand(w, s.command, -1, s.busy);
            return 0;
        }
    }
    return DefWindowProcA(window, WM_SYSKEYDOWN, key, lParam);
}

void onCreate(ListWindow& w, HWND window) {
    w.window = window;
    chooseAnchorMode(w);
    SetWindowTextA(window, w.texts->text[DisplayTexts::kBirthdays].c_str());
    buildLineTools(w);
    w.titleState = -w.settings->inactiveTitleStyle;
    SetActiveWindow(nullptr);
}

LRESULT CALLBACK listWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_NCCREATE) {
        const auto* create = reinterpret_cast<const CREATESTRUCTA*>(lParam);
        SetWindowLongPtrA(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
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
        releaseDrawingResources(w);
        PostQuitMessage(0);
        return 0;
    case WM_NCDESTROY:
        w.window = nullptr;
        return DefWindowProcA(window, message, wParam, lParam);
    case WM_PAINT:
        paintList(w);
        return 0;
    case WM_SETTINGCHANGE:
        resetDrawingResources(w);
        refitAfterSettingsChange(w);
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
        } else {
            onDayChange(w);
        }
        return 0;
    case WM_GETMINMAXINFO:
        reinterpret_cast<MINMAXINFO*>(lParam)->ptMinTrackSize.x = 50;
        return 0;
    case WM_WINDOWPOSCHANGING:
        keepWindowOnScreen(w, *reinterpret_cast<WINDOWPOS*>(lParam));
        return 0;
    case WM_NCHITTEST:
        return onNcHitTest(w, window, wParam, lParam);
    case WM_EXITSIZEMOVE:
        onExitSizeMove(w);
        widenLineTools(w);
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
        return 0;
    }
    case WM_CAPTURECHANGED:
        onCaptureChanged(w, reinterpret_cast<HWND>(lParam));
        return 0;
    case WM_LBUTTONDBLCLK:
        onLeftDoubleClick(w);
        return 0;
    case WM_CONTEXTMENU:
        showContextMenu(w, lParam);
        return 0;
    case WM_SYSKEYDOWN:
        return onSysKeyDown(w, window, wParam, lParam);
    case WM_KEYDOWN:
        if (wParam == VK_F1) {
            runCommand(w, Command::Help, -1);
        }
        return 0;
    case WM_DROPFILES:
        onDropFiles(w, reinterpret_cast<HDROP>(wParam));
        return 0;
    case WM_COPYDATA:
        onCommandRecord(w, reinterpret_cast<const COPYDATASTRUCT*>(lParam));
        return 1;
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

} // namespace

bool registerListWindowClasses(HINSTANCE instance, const std::string& listClass,
                               const std::string& ownerClass) {
    gListClass = listClass;
    gOwnerClass = ownerClass;
    HICON icon = LoadIconA(instance, MAKEINTRESOURCEA(IDI_REMINDER));
    WNDCLASSA owner = {};
    owner.lpfnWndProc = ownerWindowProc;
    owner.hInstance = instance;
    owner.hIcon = icon;
    owner.hCursor = LoadCursorA(nullptr, IDC_ARROW);
    owner.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    owner.lpszClassName = gOwnerClass.c_str();
    WNDCLASSA list = owner;
    list.style = CS_DBLCLKS;
    list.lpfnWndProc = listWindowProc;
    list.lpszClassName = gListClass.c_str();
    return RegisterClassA(&owner) != 0 && RegisterClassA(&list) != 0;
}

bool createListWindows(ListWindow& w, HINSTANCE instance, int showCommand, bool showListAtStart) {
    Settings& s = *w.settings;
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
    refreshList(w);
    if (!s.automail.empty()) {
        mapiLogon(reinterpret_cast<uintptr_t>(window));
    }
    HMENU menu = LoadMenuA(instance, MAKEINTRESOURCEA(IDR_CONTEXT_MENU));
    w.contextMenu = GetSubMenu(menu, 0);

    INITCOMMONCONTROLSEX icc = {sizeof icc, ICC_UPDOWN_CLASS | ICC_DATE_CLASSES};
    InitCommonControlsEx(&icc);

    w.tooltip = CreateWindowExA(WS_EX_TOPMOST, TOOLTIPS_CLASSA, nullptr,
                                WS_POPUP | TTS_ALWAYSTIP | TTS_NOPREFIX, CW_USEDEFAULT, CW_USEDEFAULT,
                                CW_USEDEFAULT, CW_USEDEFAULT, window, nullptr, instance, nullptr);
    SetWindowPos(w.tooltip, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    SendMessageA(w.tooltip, TTM_SETMAXTIPWIDTH, 0, 32767);
    buildLineTools(w);

    if (showListAtStart) {
        ShowWindow(window, showCommand);
        UpdateWindow(window);
        SetActiveWindow(window);
    }
    DragAcceptFiles(window, TRUE);
    SetTimer(window, kMidnightTimer, msUntilMidnight(), nullptr);
    SetTimer(window, kBlinkTimer, kBlinkPeriodMs, nullptr);
    expandWindow(w);
    return true;
}

void refreshList(ListWindow& w) {
    WindowRebuildSteps steps(w);
    rebuildUpcoming(*w.list, steps);
}

// The full evaluation with the list window (refreshList) and the line tooltip's one tool, which
// follows the line under the pointer: the list window's procedure and runCommand call it.
#include "ui/list/list_window_win.h"

#include <windows.h>
#include <commctrl.h>

#include <algorithm>
#include <climits>
#include <sstream>
#include <string>
#include <vector>

#include "engine/evaluation.h"
#include "engine/platform_texts_win.h"
#include "mail/automail.h"
#include "mail/automail_text.h"
#include "settings/settings.h"
#include "ui/list/list_geometry.h"
#include "ui/ui_context_win.h"

namespace {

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

class WindowRebuildSteps : public RebuildSteps {
  public:
    explicit WindowRebuildSteps(ListWindow& w) : w_(w) {}

    void saveDatabase(ReminderList&) override {
        if (w_.holdSave) {
            w_.saveHeld = true;
            return;
        }
        w_.saveHeld = false;
        w_.context->saveDatabase();
    }

    void sendMail(const ReminderList&, const std::vector<Entry*>& selection, const Date& now,
                  const EvaluationSettings& s) override {
        saveHeldDatabase(w_); // the mail's stamps are in the file before the mail goes
        const TextContext context{w_.context->texts, w_.context->locale, now};
        const std::string body =
            composeReminderMailBody(selection, s.automailDaysBefore, versionText(), context);
        sendReminderMail(kReminderMailSubject, body, w_.context->settings.automail);
    }

    void updateWindow(ReminderList&) override {
        if (w_.listEditor != nullptr) {
            PostMessageA(w_.listEditor, kListEditorRefill, 0, 0);
        }
        if (w_.window == nullptr) {
            return;
        }
        keepFocusAfterChange(w_);
        if (w_.collapsed) {
            SetWindowTextA(w_.window, summaryText(w_).c_str());
        } else {
            fitExpandedWindow(w_);
            SetWindowTextA(w_.window, w_.context->texts[DisplayTexts::kBirthdays].c_str());
        }
        InvalidateRect(w_.window, nullptr, TRUE);
        buildLineTools(w_);
        announceLinesChanged(w_);
    }

  private:
    ListWindow& w_;
};

} // namespace

void buildLineTools(ListWindow& w) {
    if (w.tooltip == nullptr) {
        return;
    }
    if (SendMessageA(w.tooltip, TTM_GETTOOLCOUNT, 0, 0) != 1) {
        deleteLineTools(w);
        TOOLINFOA ti = {};
        ti.cbSize = sizeof ti;
        ti.hwnd = w.window;
        ti.uId = 1;
        ti.lpszText = const_cast<char*>("");
        SendMessageA(w.tooltip, TTM_ADDTOOLA, 0, reinterpret_cast<LPARAM>(&ti));
    }
    w.tipLine = -2; // whatever line is under the pointer now, the tool takes it
    POINT pointer;
    RECT client;
    GetCursorPos(&pointer);
    ScreenToClient(w.window, &pointer);
    GetClientRect(w.window, &client);
    followLineTool(w, pointer, PtInRect(&client, pointer) != FALSE);
}

void followLineTool(ListWindow& w, POINT point, bool inside) {
    if (w.tooltip == nullptr) {
        return;
    }
    const std::vector<Entry*>& upcoming = w.context->list.upcoming;
    const int count = static_cast<int>(std::min<size_t>(upcoming.size(), INT_MAX));
    const int line = inside ? lineAtY(point.y, w.lineHeight, count) : -1;
    if (line == w.tipLine) {
        return;
    }
    w.tipLine = line;
    RECT client;
    GetClientRect(w.window, &client);
    TOOLINFOA ti = {};
    ti.cbSize = sizeof ti;
    ti.hwnd = w.window;
    ti.uId = 1;
    std::string tip;
    if (line >= 0) {
        const Entry& entry = *upcoming[static_cast<size_t>(line)];
        std::ostringstream text;
        text << entry.name << "\n";
        describeEntry(text, entry, "\n", w.context->textContext());
        tip = text.str();
        ti.rect.left = client.left;
        ti.rect.right = client.right;
        ti.rect.top = client.top + line * w.lineHeight;
        ti.rect.bottom = ti.rect.top + w.lineHeight;
    }
    // The band first: the old text never shows over the new line.
    SendMessageA(w.tooltip, TTM_NEWTOOLRECTA, 0, reinterpret_cast<LPARAM>(&ti));
    ti.lpszText = const_cast<char*>(tip.c_str());
    SendMessageA(w.tooltip, TTM_UPDATETIPTEXTA, 0, reinterpret_cast<LPARAM>(&ti));
}

void saveHeldDatabase(ListWindow& w) {
    if (w.saveHeld) {
        w.saveHeld = false;
        w.context->saveDatabase();
    }
}

void refreshList(ListWindow& w) {
    WindowRebuildSteps steps(w);
    rebuildUpcoming(w.context->list, steps);
}

// The full evaluation with the list window (refreshList) and the line tooltips it rebuilds:
// the list window's procedure and the commands of runCommand both call it.
#include "ui/list/list_window_win.h"

#include <windows.h>
#include <commctrl.h>

#include <sstream>
#include <string>
#include <vector>

#include "engine/evaluation.h"
#include "engine/platform_texts_win.h"
#include "mail/automail.h"
#include "mail/automail_text.h"
#include "settings/settings.h"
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

    void saveDatabase(ReminderList&) override { w_.context->saveDatabase(); }

    void sendMail(const ReminderList&, const std::vector<Entry*>& selection, const Date& now,
                  const EvaluationSettings& s) override {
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
    deleteLineTools(w);
    RECT client;
    GetClientRect(w.window, &client);
    const TextContext context = w.context->textContext();
    const std::vector<Entry*>& upcoming = w.context->list.upcoming;
    for (size_t i = 0; i < upcoming.size(); ++i) {
        const Entry& entry = *upcoming[i];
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

void refreshList(ListWindow& w) {
    WindowRebuildSteps steps(w);
    rebuildUpcoming(w.context->list, steps);
}

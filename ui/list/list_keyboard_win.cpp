// The list window by keyboard: the focus line the arrows, Home, End, Page Up and Page Down
// move, Enter edits and Delete deletes; it is held by its entry's identity.
#include "ui/list/list_window_win.h"

#include <windows.h>

#include <climits>
#include <vector>

#include "ui/list/command_runner_win.h"
#include "ui/list/list_focus.h"
#include "ui/list/list_geometry.h"

namespace {

int lineCount(const ListWindow& w) {
    return static_cast<int>(std::min<size_t>(w.context->list.upcoming.size(), INT_MAX));
}

int pageLines(const ListWindow& w) {
    RECT client;
    GetClientRect(w.window, &client);
    return w.lineHeight > 0 ? (client.bottom - client.top - 2) / w.lineHeight : 1;
}

void setFocusRow(ListWindow& w, int row) {
    const std::vector<Entry*>& lines = w.context->list.upcoming;
    w.focusLastRow = row;
    w.focusEntry = row >= 0 && static_cast<size_t>(row) < lines.size() && lines[row] != nullptr
                       ? lines[row]->id
                       : kNoEntry;
}

// Runs the command of the focus line, as a double click runs it on a line.
void runOnFocus(ListWindow& w, Command command) {
    if (focusRow(w) >= 0) {
        runRoute(w, CommandRoute{command, true}, w.focusEntry);
    }
}

} // namespace

int focusRow(const ListWindow& w) {
    if (w.context == nullptr || w.focusEntry == kNoEntry) {
        return -1;
    }
    const std::vector<Entry*>& lines = w.context->list.upcoming;
    const int last = w.focusLastRow;
    if (last >= 0 && static_cast<size_t>(last) < lines.size() && lines[last] != nullptr &&
        lines[last]->id == w.focusEntry) {
        return last;
    }
    return focusRowAfterChange(lines, w.focusEntry, last);
}

void keepFocusAfterChange(ListWindow& w) {
    if (w.focusEntry != kNoEntry) {
        setFocusRow(w, focusRow(w));
    }
}

bool onFocusKey(ListWindow& w, uint32_t key) {
    constexpr uint32_t kReturn = VK_RETURN;
    constexpr uint32_t kDelete = VK_DELETE;
    if (key == kReturn) {
        runOnFocus(w, Command::EditEntry);
        return true;
    }
    if (key == kDelete) {
        runOnFocus(w, Command::DeleteEntry);
        return true;
    }
    const std::optional<FocusKey> move = focusKeyFor(key);
    if (!move) {
        return false;
    }
    const int old = w.focusShown ? focusRow(w) : -1;
    const int row = movedFocusRow(old, *move, lineCount(w), pageLines(w));
    w.focusShown = true;
    setFocusRow(w, row);
    redrawRow(w, old);
    redrawRow(w, row);
    if (row != old) {
        announceFocus(w);
    }
    return true;
}

bool focusMenuPoint(const ListWindow& w, POINT& screen) {
    const int row = w.focusShown ? focusRow(w) : -1;
    if (row < 0) {
        return false;
    }
    RECT client;
    GetClientRect(w.window, &client);
    screen = {client.left + w.lengths.textInset * 4, lineTop(row, w.lineHeight) + w.lineHeight / 2};
    ClientToScreen(w.window, &screen);
    return true;
}

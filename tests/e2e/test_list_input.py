"""The list window driven by real mouse and keyboard input: the context menu greys its items
by the line under the pointer; Delete asks and removes the entry from the saved database;
Release takes an expired line out; Escape on the menu leaves the window collapsing, while a
command's message box keeps it open; files dragged from X onto the window are imported; Alt+Q
ends the program.

Menu item states are read from the menu's pixels: Wine keeps menus inside the process that
owns them, so another process's GetMenuState on the menu of MN_GETHMENU fails there."""

import sys
from pathlib import Path

sys.dont_write_bytecode = True  # no __pycache__ in the source tree
sys.path.insert(0, str(Path(__file__).resolve().parent))
import harness  # noqa: E402
import list_window as lw  # noqa: E402
import reminder_data as rd  # noqa: E402
import x11  # noqa: E402

TOOLS = ("reminder.exe", "velcast.exe", "window_info.exe", "dialog_info.exe")
NAMES = [e.name for e in lw.LOOKS]
# Items of the menu, top to bottom; Edit, Release and Delete depend on the line.
MENU = ["Create new Item", "Edit Item", "Release Item", "Delete Item", "List...", "Data Exchange",
        "Options...", "Help", "about Tallymoon", "Inquiry", "Exit"]
EDIT, RELEASE, DELETE = 1, 2, 3
# Away from the right screen edge, so that the menu opens at the pointer, not moved under it.
WINDOW_AT = {"position x": harness.binary32(300)}


def open_menu(s, w, row):
    """Right click on line row of the five lines; returns the menu's rectangle and its items
    (top, bottom, enabled)."""
    rect, items = lw.open_context_menu(s, w, row, len(NAMES))
    harness.check(len(items), len(MENU), "menu items found in the menu's pixels")
    return rect, items


choose = lw.choose_item


def test_the_context_menu_greys_items_by_the_line_and_alt_q_quits():
    harness.require(*TOOLS)
    with lw.session() as s:
        w = lw.ListWindow(s, settings=WINDOW_AT)
        harness.check(w.names(), NAMES, "lines")
        for row, where, greyed in ((0, "the expired line", ()),
                                   (4, "a line that is not expired", (RELEASE,)),
                                   (len(NAMES), "below the last line", (EDIT, RELEASE, DELETE))):
            _, items = open_menu(s, w, row)
            want = [i not in greyed for i in range(len(MENU))]
            harness.check([enabled for _, _, enabled in items], want, f"enabled items on {where}")
            lw.press(s, "Escape")
            lw.wait_menu_closed(s)
        w.quit()
        harness.check(s.window_info(harness.LIST_WINDOW_CLASS), None, "list window after Alt+Q")


def test_delete_asks_first_and_release_takes_the_expired_line_out():
    harness.require(*TOOLS)
    with lw.session() as s:
        w = lw.ListWindow(s, settings=WINDOW_AT)
        list_hwnd = w.info()["hwnd"]
        for answer, kept in (("alt+n", True), ("alt+y", False)):
            saved = harness.file_state(w.database)
            choose(s, open_menu(s, w, 4), DELETE)
            box = s.wait_window(pid=w.app.pid, name="^Please verify$")
            info = rd.dialog_info(s, "Please verify")
            texts = [text for kind, _, text in info["children"] if kind == "Static" and text]
            harness.check((texts, info["owner"]), (["Do you really want to delete the selected entry?"], list_hwnd),
                          "question and its owner")
            lw.press(s, answer)
            box.wait_closed()
            if kept:
                harness.check(w.names(), NAMES, f"lines after {answer}")
                harness.check(harness.file_state(w.database), saved, f"database file after {answer}")
            else:
                w.wait_saved(saved)
                harness.check(w.names(), NAMES[:4], f"lines after {answer}")
                harness.check(sorted(w.stored()), sorted(NAMES[:4]), "entries saved after the deletion")

        saved = harness.file_state(w.database)
        choose(s, open_menu(s, w, 0), RELEASE)
        w.wait_saved(saved)
        harness.check(w.names(), NAMES[1:4], "lines after releasing the expired line")
        stored = w.stored()
        harness.check(stored[lw.EXPIRED.name][-1], (lw.TODAY.day, lw.TODAY.month, lw.TODAY.year),
                      "anchor of the released entry")
        harness.check(len(stored), 4, "entries after the release")
        w.quit()


def test_escape_on_the_menu_leaves_the_window_collapsing_a_message_box_does_not():
    harness.require(*TOOLS)
    with lw.session() as s, x11.OtherWindow(s.display.name) as other:
        w = lw.ListWindow(s, settings=WINDOW_AT)
        harness.wait_until(lambda: s.windows(name="^other program$"), what="the other program's window")
        expanded = w.rect()

        # While the Delete command's question is open the window ignores the lost activation.
        choose(s, open_menu(s, w, 4), DELETE)
        box = s.wait_window(pid=w.app.pid, name="^Please verify$")
        other.take_focus()
        harness.wait_until(lambda: s.xdotool("getwindowfocus").strip() == other.id, what="the focus to move")
        try:
            w.window.wait_name("^Birthdays: ", timeout=1.5)
            raise AssertionError("the window collapsed while the question was open")
        except TimeoutError:
            pass
        question = s.window_info("#32770")["rect"]
        lw.click(s, question[0] + 30, question[1] + 10)  # on its caption: the program is active again
        # With no window manager on this display, the X focus goes back to the clicked window as
        # a window manager would give it (Wine, still counting the question active when its loss
        # came in late, does not take it itself); a key pressed before the focus is there is lost.
        s.xdotool("windowfocus", box.id)
        harness.wait_until(lambda: s.xdotool("getwindowfocus").strip() == box.id, what="the question's focus")
        lw.press(s, "alt+n")
        box.wait_closed()
        harness.check(w.wait_expanded(), expanded, "window after the question")

        open_menu(s, w, 4)
        lw.press(s, "Escape")
        lw.wait_menu_closed(s)
        other.take_focus()
        w.wait_collapsed("^Birthdays: 5$")
        harness.check(w.names(), NAMES, "lines after Escape")


def test_files_dropped_from_x_are_all_imported():
    harness.require(*TOOLS)
    with lw.session() as s:
        w = lw.ListWindow(s, entries=[lw.NORMAL], settings=WINDOW_AT)
        folder = s.work / "dropped files"
        folder.mkdir()
        dropped = [rd.Entry(f"Dropped {i}", rd.BIRTHDAY, lw.day(2 + i, 1970 + i)) for i in range(3)]
        paths = []
        for i, entry in enumerate(dropped):
            paths.append(folder / f"list {i}.xml")
            paths[-1].write_bytes(rd.database_text([entry]))
        left, top, right, bottom = w.info()["client"]
        accepted = x11.drop_files(s.display.name, w.window.id, ((left + right) // 2, (top + bottom) // 2), paths)
        harness.check(accepted, True, "the list window accepts the drop")
        # One report per file, in order, each owned by the list window. Until the list is
        # evaluated again after it, the window goes on showing (and answering) its lines.
        for i, path in enumerate(paths):
            box = s.wait_window(pid=w.app.pid, name="^Import$")
            texts = [text for kind, _, text in rd.dialog_info(s, "Import")["children"] if kind == "Static" and text]
            harness.check(texts, ["1 entries have been read."], f"report of {path.name}")
            harness.check(sorted(w.names()), sorted([lw.NORMAL.name] + [e.name for e in dropped[:i]]),
                          f"lines while the report of {path.name} is open")
            lw.press(s, "Return")
            box.wait_closed()
        names = [lw.NORMAL.name] + [e.name for e in dropped]
        harness.check(sorted(w.names()), sorted(names), "lines after the drop")
        harness.check(sorted(w.stored()), sorted(names), "saved entries after the drop")
        w.quit()


if __name__ == "__main__":
    harness.run_tests(globals())

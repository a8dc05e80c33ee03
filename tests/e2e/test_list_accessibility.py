"""The list window by keyboard alone and through a screen reader's client: Up, Down, Home,
End, Page Up and Page Down move a focus line drawn with the platform's focus rectangle (only
once a key was used); Enter edits it, Delete deletes it after the question, Shift+F10 and the
menu key open the context menu at it; the focus line keeps its entry across a midnight refresh.
A small client of the accessibility interface reads every line's name, role, states and
description, and receives the focus and reorder events. (Wine can switch neither high contrast
nor another process's system colours: the colour rule is a host test.) Screenshots:
build/win/screenshots/e2e_keyboard_*.png."""

import datetime
import sys
from pathlib import Path

sys.dont_write_bytecode = True  # no __pycache__ in the source tree
sys.path.insert(0, str(Path(__file__).resolve().parent))
import harness  # noqa: E402
import list_window as lw  # noqa: E402
import reminder_data as rd  # noqa: E402
import test_entry_editor as ee  # noqa: E402

TOOLS = ("reminder.exe", "velcast.exe", "window_info.exe", "dialog_info.exe", "accessible_info.exe")
D = datetime.date
PLACE = {"position x": harness.binary32(300)}
ROLE_LIST, ROLE_LIST_ITEM = 33, 34
STATE_SELECTED, STATE_FOCUSED = 0x2, 0x4
QUESTION = {"en": "Please verify", "de": "Bitte bestätigen sie"}
EVE = D(2031, 2, 28)
ADA = rd.Entry("Ada Once", rd.ONCE, EVE, anchor=D(2031, 1, 1))  # leaves the list at midnight
BEN = rd.Entry("Ben Tomorrow", rd.BIRTHDAY, D(1980, 3, 1), anchor=D(2031, 1, 1))
CY = rd.Entry("Cy Later", rd.BIRTHDAY, D(1985, 3, 3), anchor=D(2031, 1, 1))
DAN = rd.Entry("Dan Last", rd.BIRTHDAY, D(1990, 3, 6), anchor=D(2031, 1, 1))
EVE_SETTINGS = {**PLACE, "general warning": harness.binary32(7), "global anchor": harness.binary32(0)}


def reader_view(s):
    """What accessible_info reads of the list window: {name, role, count, children: [(role,
    state, name, description)], focus, hit}."""
    out = s.wine("accessible_info.exe", harness.LIST_WINDOW_CLASS)
    harness.check(out.code, 0, "accessible_info exit code")
    view = {"children": []}
    for line in out.stdout.decode("utf-8").splitlines():
        key, _, value = line.partition(" ")
        if key == "child":
            number, role, state, rest = value.split(" ", 3)
            name, _, description = rest.partition("\t")
            view["children"].append((int(role), int(state), name, description))
        elif key in ("role", "count", "focus", "hit"):
            view[key] = int(value)
        else:
            view[key] = value
    return view


def focus_line(view):
    """The 0-based line a reader sees focused and selected, or None."""
    marked = [i for i, (_, state, _, _) in enumerate(view["children"])
              if state & (STATE_FOCUSED | STATE_SELECTED) == STATE_FOCUSED | STATE_SELECTED]
    harness.check(len(marked) <= 1, True, f"at most one focused line: {marked}")
    return marked[0] if marked else None


def focus_frame_rows(s, w, lines):
    """The lines whose left edge shows the dotted focus rectangle: pixels in the column just
    inside the line's left inset that differ from the background."""
    left, top, right, bottom = w.info()["client"]
    height = (bottom - top - 2) // lines
    shot = lw.grab(s, left, top, right - left, bottom - top)
    background = shot.at(1, 1)
    rows = []
    for row in range(lines):
        column = [shot.at(2, y) for y in range(1 + row * height + 2, 1 + (row + 1) * height - 2)]
        if sum(1 for c in column if c != background) >= 2:
            rows.append(row)
    return rows


def test_the_keyboard_moves_a_focus_line_that_edits_deletes_and_opens_the_menu():
    harness.require(*TOOLS)
    for lang in ("en", "de"):
        with lw.session(lang=lang) as s:
            entries = [BEN, CY, DAN]
            for e in entries:
                e.anchor = lw.TODAY  # all three upcoming on the session's day
            ben, cy, dan = (rd.Entry(e.name, rd.BIRTHDAY, lw.day(k + 1, 1980 + k)) for k, e in enumerate(entries))
            w = lw.ListWindow(s, entries=[ben, cy, dan], settings=PLACE)
            harness.check(focus_frame_rows(s, w, 3), [], "no focus rectangle before a key")
            harness.check(focus_line(reader_view(s)), None, "no focus line before a key")

            lw.press(s, "Down")
            harness.wait_until(lambda: focus_frame_rows(s, w, 3) == [0], what="the focus rectangle on line 1")
            lw.press(s, "End")
            harness.wait_until(lambda: focus_frame_rows(s, w, 3) == [2], what="the focus rectangle on line 3")
            lw.press(s, "Page_Up")
            harness.wait_until(lambda: focus_frame_rows(s, w, 3) == [0], what="Page Up to the first line")
            lw.press(s, "Up", "Down")
            harness.wait_until(lambda: focus_frame_rows(s, w, 3) == [1], what="the focus rectangle on line 2")
            s.screenshot(f"e2e_keyboard_focus_{lang}")
            harness.check(focus_line(reader_view(s)), 1, "the reader's focus line")

            # Enter edits the focus line.
            lw.press(s, "Return")
            sheet, info = ee.wait_sheet(s, w)
            harness.check(rd.text_of(info, ee.NAME_FIELD_ID), cy.name, "name in the editor")
            lw.press(s, "Escape")
            sheet.wait_closed()

            # Shift+F10 and the menu key open the context menu at the focus line.
            line_y = w.line_point(1, 3)[1]
            for key in ("shift+F10", "Menu"):
                lw.press(s, key)
                top = lw.wait_menu(s)[1]
                harness.check(abs(top - line_y) <= 12, True, f"menu of {key} at the line: top {top}, line {line_y}")
                lw.press(s, "Escape")
                lw.wait_menu_closed(s)

            # Delete asks, then deletes the focus line's entry; the focus stays at its place.
            saved = harness.file_state(w.database)
            lw.press(s, "Delete")
            question = s.wait_window(pid=w.app.pid, name=f"^{QUESTION[lang]}$")
            lw.press(s, {"en": "alt+y", "de": "alt+j"}[lang])
            question.wait_closed()
            w.wait_saved(saved)
            harness.check(sorted(w.stored()), sorted([ben.name, dan.name]), "entries after Delete")
            harness.wait_until(lambda: focus_line(reader_view(s)) == 1, what="the focus on the line that took its place")
            w.quit()


def test_the_focus_line_keeps_its_entry_across_midnight():
    harness.require(*TOOLS)
    with lw.session() as s:
        s.set_clock_offset(harness.clock_offset_for(EVE.isoformat(), "23:59:45", lw.TZ))
        w = lw.ListWindow(s, entries=[ADA, BEN, CY], settings=EVE_SETTINGS)
        lw.press(s, "Down", "Down")  # on Ben, under Ada
        harness.wait_until(lambda: focus_line(reader_view(s)) == 1, what="the focus on Ben")
        harness.wait_until(lambda: w.names() == [BEN.name, CY.name], timeout=60, what="the midnight evaluation")
        harness.wait_until(lambda: focus_line(reader_view(s)) == 0, what="the focus still on Ben, now first")
        lw.press(s, "Return")
        sheet, info = ee.wait_sheet(s, w)
        harness.check(rd.text_of(info, ee.NAME_FIELD_ID), BEN.name, "the editor opens on Ben")
        lw.press(s, "Escape")
        sheet.wait_closed()
        w.quit()


def test_a_screen_reader_reads_every_line_and_hears_the_focus_and_reorder_events():
    harness.require(*TOOLS)
    with lw.session() as s:
        w = lw.ListWindow(s, entries=lw.LOOKS, settings=PLACE)
        view = reader_view(s)
        harness.check((view["name"], view["role"], view["count"]), ("Birthdays:", ROLE_LIST, len(lw.LOOKS)),
                      "the list itself")
        names = w.names()
        harness.check([c[2] for c in view["children"]], names, "the lines' names")
        harness.check({c[0] for c in view["children"]}, {ROLE_LIST_ITEM}, "the lines' roles")
        for name, (_, _, _, description) in zip(names, view["children"]):
            tip = s.velcast("print", "maxitems", "20", "itemdef", "%n|%d|%r|%a").text.splitlines()
            fields = next(line.split("|") for line in tip if line.startswith(name + "|"))
            harness.check(description.startswith(fields[1]) and fields[2] in description, True,
                          f"{name}: {description!r} holds its date and relative day {fields[1:3]}")
        harness.check(view["hit"], 1, "the point in the first line hits child 1")

        watcher = s.start("accessible_info.exe", harness.LIST_WINDOW_CLASS, "--events", "12")
        harness.wait_until(lambda: b"ready" in watcher.output(), what="the event watcher")
        lw.press(s, "Down", "Down")
        harness.wait_until(lambda: b"event focus 2" in watcher.output(), what="the focus event of line 2")
        lw.press(s, "alt+r")  # releases the passed line: the lines change
        harness.wait_until(lambda: b"event reorder 0" in watcher.output(), what="the reorder event")
        harness.check(watcher.wait(timeout=30), 0, "watcher exit code")
        w.quit()


if __name__ == "__main__":
    harness.run_tests(globals())

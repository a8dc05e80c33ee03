"""Dialogs and boxes as one chain, driven with real keys while other programs send records: an
import arriving while the entry editor, the list editor or the options sheet is open shows its
report owned by that dialog, and closing the report leaves the list window disabled; a second
Alt+O or `velcast editlist` brings the open dialog forward instead of opening another;
`velcast quit` inside every nested box of the Save page (and inside the entry editor), and the
session's end, end the program with 0 and the database intact; the Save page keeps the old
folder when the database file cannot be written in the new one, and says so in a box that fits
the screen; a typed relative folder is stored as the absolute folder it names, and the folder in
use retyped another way asks nothing; an edit confirmed after its once entry left the list at
midnight comes back as an entry. Screenshots of the unwritable folder's message:
build/win/screenshots/e2e_modal_chain_*.png."""

import datetime
import sys
import time
from pathlib import Path

sys.dont_write_bytecode = True  # no __pycache__ in the source tree
sys.path.insert(0, str(Path(__file__).resolve().parent))
import harness  # noqa: E402
import list_window as lw  # noqa: E402
import reminder_data as rd  # noqa: E402
import test_entry_editor as ee  # noqa: E402
import test_options_sheet as op  # noqa: E402

TOOLS = ("reminder.exe", "velcast.exe", "window_info.exe", "dialog_info.exe")
D = datetime.date
PLACE = {"position x": harness.binary32(300)}
WS_DISABLED = 0x08000000
IMPORT = {"en": "Import", "de": "Datenimport"}
# The dialogs a key on the list window opens: (key, caption by language).
DIALOGS = {
    "entry editor": ("alt+n", ee.SHEET),
    "list editor": ("alt+l", {"en": "Edit Tallymoon entries...", "de": "Tallymoon-Einträge bearbeiten..."}),
    "options sheet": ("alt+o", op.SHEET),
}
VERA = rd.Entry("Vera Card", rd.BIRTHDAY, lw.day(5, 1975))
VCARD = (f"BEGIN:VCARD\r\nVERSION:3.0\r\nFN:{VERA.name}\r\n"
         f"BDAY:{VERA.year:04}-{VERA.month:02}-{VERA.day:02}\r\nEND:VCARD\r\n").encode()


def list_window_disabled(s):
    return s.window_info(harness.LIST_WINDOW_CLASS)["style"] & WS_DISABLED != 0


def open_dialog(s, w, which):
    key, caption = DIALOGS[which]
    lw.press(s, key)
    window = s.wait_window(pid=w.app.pid, name=f"^{caption[s.lang]}$")
    info = harness.wait_until(lambda: rd.dialog_info(s, caption[s.lang]), what=f"the {which}")
    return window, info


def test_an_import_inside_each_dialog_is_owned_by_it_and_the_list_window_stays_disabled():
    harness.require(*TOOLS)
    for lang in ("en", "de"):
        with lw.session(lang=lang) as s:
            card = s.work / "vera.vcf"
            card.write_bytes(VCARD)
            w = lw.ListWindow(s, entries=[lw.NORMAL], settings=PLACE)
            for which in DIALOGS:
                window, info = open_dialog(s, w, which)
                harness.check(list_window_disabled(s), True, f"list window disabled under the {which}")
                harness.check(s.velcast("import", harness.windows_path(card)).code, 0, "velcast import exit code")
                report = s.wait_window(pid=w.app.pid, name=f"^{IMPORT[lang]}$")
                owner = rd.dialog_info(s, IMPORT[lang])["owner"]
                harness.check(owner, info["hwnd"], f"owner of the import report over the {which}")
                lw.press(s, "Return")
                report.wait_closed()
                harness.check(list_window_disabled(s), True, f"list window still disabled under the {which}")
                # Alt+O sent to the list window itself: the open dialog stays the only one.
                s.xdotool("key", "--window", w.window.id, "alt+o")
                time.sleep(1.0)
                harness.check(len(s.windows(pid=w.app.pid, name=f"^{DIALOGS[which][1][lang]}$")), 1,
                              f"one {which}")
                if which != "options sheet":
                    harness.check(s.windows(pid=w.app.pid, name=f"^{op.SHEET[lang]}$"), [],
                                  f"no options sheet over the {which}")
                if which != "list editor":
                    # The EditList record of velcast: answered at once, no list editor opens.
                    harness.check(s.velcast("editlist", timeout=10).code, 0, "velcast editlist exit code")
                    harness.check(s.windows(pid=w.app.pid, name=f"^{DIALOGS['list editor'][1][lang]}$"), [],
                                  f"no list editor over the {which}")
                if which == "list editor":
                    lw.click_control(s, info, 1)  # its one button to close it: OK
                else:
                    s.xdotool("windowactivate", window.id, check=False)
                    lw.press(s, "Escape")
                window.wait_closed()
                harness.check(list_window_disabled(s), False, f"list window enabled after the {which}")
            harness.check(sorted(w.stored()), sorted([lw.NORMAL.name, VERA.name]), "entries after the imports")
            w.quit()


def quit_and_check(s, w, expected):
    """velcast quit while a box is open: the program ends with 0 and the database holds expected."""
    harness.check(s.velcast("quit").code, 0, "velcast quit exit code")
    harness.check(w.app.wait(), 0, "exit code after velcast quit")
    harness.check(sorted(w.stored()), sorted(expected), "entries after the quit")


def test_velcast_quit_inside_every_nested_box_ends_the_program_with_the_database_intact():
    harness.require(*TOOLS)
    ann = rd.Entry("Ann Here", rd.BIRTHDAY, lw.day(3, 1970))
    ben = rd.Entry("Ben There", rd.BIRTHDAY, lw.day(4, 1971))
    with lw.session() as s:
        w = lw.ListWindow(s, entries=[ann], settings=PLACE)
        other = s.work / "other"
        other.mkdir()
        (other / rd.DATABASE_NAME).write_bytes(rd.database_text([ben]))
        damaged = s.work / "damaged"
        damaged.mkdir()
        (damaged / rd.DATABASE_NAME).write_bytes(rd.database_text([ben])[:-40])

        # The Database Path question raised by the Save page's OK.
        op.move_to(s, w, other)
        s.wait_window(pid=w.app.pid, name=f"^{op.DATABASE_PATH[s.lang]}$")
        quit_and_check(s, w, [ann.name])

        # The folder Retry box.
        w.start()
        op.move_to(s, w, s.work / "no-such-parent" / "child")
        s.wait_window(pid=w.app.pid, name="^Error$")
        quit_and_check(s, w, [ann.name])

        # The "cannot be read completely" message after Use.
        w.start()
        op.move_to(s, w, damaged)
        op.answer_database_path(s, w, "alt+u")
        s.wait_window(pid=w.app.pid, name="^Database$")
        quit_and_check(s, w, [ann.name])

        # The entry editor with a name typed: its changes count as cancelled.
        w.start()
        open_dialog(s, w, "entry editor")
        s.xdotool("type", "--delay", "20", "Not Kept")
        quit_and_check(s, w, [ann.name])

        # The session ends while the Database Path question is open.
        w.start()
        op.move_to(s, w, other)
        s.wait_window(pid=w.app.pid, name=f"^{op.DATABASE_PATH[s.lang]}$")
        harness.check(s.wine("wineboot.exe", "--end-session", timeout=60).code, 0, "wineboot exit code")
        harness.check(w.app.wait(), 0, "exit code after the session's end")
        harness.check(sorted(w.stored()), [ann.name], "entries after the session's end")
        harness.check(harness.windows_path(other) in s.settings()["database"], False, '"database" unchanged')


def long_folder(s):
    """An existing folder whose path fits the field, but not with the database file's name."""
    folder = s.work / "long"
    while len(harness.windows_path(folder)) < 250:
        folder = folder / ("x" * min(40, 250 - len(harness.windows_path(folder))))
    folder.mkdir(parents=True)
    return folder


def test_a_folder_where_the_database_cannot_be_written_keeps_the_old_one_and_the_sheet_open():
    harness.require(*TOOLS)
    for lang in ("en", "de"):
        with lw.session(lang=lang) as s:
            w = lw.ListWindow(s, entries=[lw.NORMAL], settings=PLACE)
            before = op.settings_now(s)["database"]
            sheet = op.move_to(s, w, long_folder(s))
            error = s.wait_window(pid=w.app.pid, name="^(File Error|Dateifehler)$")
            lw.press(s, "Escape")  # Cancel: nothing more is tried
            error.wait_closed()
            caption = {"en": "Database", "de": "Datenbank"}[lang]
            box = s.wait_window(pid=w.app.pid, name=f"^{caption}$")
            text = " ".join(t for kind, _, t in rd.dialog_info(s, caption)["children"] if kind == "Static" and t)
            stays = {"en": "The database stays in", "de": "Die Datenbank bleibt in"}[lang]
            kept = harness.windows_path(w.data) + "\\"
            shown = kept if len(kept) <= 80 else kept[:20] + "..." + kept[-57:]  # a long path cut
            harness.check(stays in text and shown in text, True, f"message {text!r}")
            left, _, width, _ = box.geometry()
            harness.check(left >= 0 and left + width <= 1024, True, f"the message on the screen: {box.geometry()}")
            s.screenshot(f"e2e_modal_chain_not_writable_{lang}")
            lw.press(s, "Return")
            box.wait_closed()
            harness.check(sheet.visible(), True, "sheet still open")
            harness.check(op.page_shown(op.sheet_info(s), "save"), True, "on the Save page")
            lw.press(s, "Escape")
            sheet.wait_closed()
            harness.check(op.settings_now(s)["database"], before, '"database" unchanged')
            w.quit()
            w.start()
            harness.check(w.names(), [lw.NORMAL.name], "lines at the next start")
            w.quit()


def test_a_relative_folder_is_stored_absolute_and_the_folder_in_use_retyped_asks_nothing():
    harness.require(*TOOLS)
    with lw.session() as s:
        w = lw.ListWindow(s, entries=[lw.NORMAL], settings=PLACE)
        sheet, info = op.open_sheet(s, w)
        op.show_page(s, info, "save")
        op.type_into(s, "alt+f", "mydata")
        lw.press(s, "Return")
        sheet.wait_closed()
        expected = harness.windows_path(s.work / "mydata") + "\\"
        harness.wait_until(lambda: op.settings_now(s)["database"] == expected, what=f'"database" {expected}')
        harness.check(sorted(rd.read_database(s.work / "mydata" / rd.DATABASE_NAME))[0][0], lw.NORMAL.name,
                      "the database in the new folder")

        # The same folder in other letters, with slashes and doubled separators: no question.
        retyped = expected.lower().replace("\\", "/").replace("/mydata/", "//mydata//")
        sheet, info = op.open_sheet(s, w)
        op.show_page(s, info, "save")
        op.type_into(s, "alt+f", retyped)
        lw.press(s, "Return")
        sheet.wait_closed()
        harness.check(s.windows(pid=w.app.pid, name=f"^{op.DATABASE_PATH[s.lang]}$"), [], "no Database Path question")
        harness.check(op.settings_now(s)["database"], expected, '"database" unchanged')
        w.quit()


def test_an_edit_confirmed_after_its_once_entry_left_the_list_comes_back():
    harness.require(*TOOLS)
    eve = D(2031, 2, 28)
    ada = rd.Entry("Ada Once", rd.ONCE, eve, anchor=D(2031, 1, 1))  # leaves the list at midnight
    ben = rd.Entry("Ben Tomorrow", rd.BIRTHDAY, D(1980, 3, 1), anchor=D(2031, 1, 1))
    moved = D(2031, 3, 4)
    with lw.session() as s:
        s.set_clock_offset(harness.clock_offset_for(eve.isoformat(), "23:59:40", lw.TZ))
        w = lw.ListWindow(s, entries=[ada, ben], settings={**PLACE, "general warning": harness.binary32(7),
                                                          "global anchor": harness.binary32(0)})
        lw.choose_item(s, lw.open_context_menu(s, w, 0, 2), ee.EDIT_ITEM)  # on Ada
        sheet, info = ee.wait_sheet(s, w)
        harness.wait_until(lambda: w.names() == [ben.name], timeout=60, what="the midnight evaluation")
        ee.type_date(s, ee.field_text(s.lang, moved))
        saved = harness.file_state(w.database)
        lw.press(s, "Return")
        sheet.wait_closed()
        w.wait_saved(saved)
        stored = w.stored()
        harness.check(sorted(stored), sorted([ada.name, ben.name]), "Ada back beside Ben")
        harness.check(w.names(), [ben.name, ada.name], "lines after OK")
        w.quit()


if __name__ == "__main__":
    harness.run_tests(globals())

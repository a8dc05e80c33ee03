"""Commands and saves that span a modal loop, driven with real right clicks and keys while
the list changes underneath: midnight passes while the context menu or the Delete question is
open, and a read-only database keeps its File Error box open while the user deletes and
another program imports. Each command acts on the entry it was started for, or on none when
that entry is gone; evaluations do not nest; Retry writes the list as it is then."""

import datetime
import os
import sys
import time
from pathlib import Path

sys.dont_write_bytecode = True  # no __pycache__ in the source tree
sys.path.insert(0, str(Path(__file__).resolve().parent))
import harness  # noqa: E402
import list_window as lw  # noqa: E402
import reminder_data as rd  # noqa: E402

TOOLS = ("reminder.exe", "velcast.exe", "window_info.exe", "dialog_info.exe", "clock_probe.exe")
TZ = lw.TZ
D = datetime.date
EVE = D(2031, 2, 28)
# Ada is due today and, being a one-time entry with no anchor, leaves the database at midnight:
# every line below her moves up one place then.
ADA = rd.Entry("Ada Once", rd.ONCE, EVE, anchor=D(2031, 1, 1))
BEN = rd.Entry("Ben Tomorrow", rd.BIRTHDAY, D(1980, 3, 1), anchor=D(2031, 1, 1))
CY = rd.Entry("Cy Later", rd.BIRTHDAY, D(1985, 3, 3), anchor=D(2031, 1, 1))
EVE_SETTINGS = {"general warning": harness.binary32(7), "global anchor": harness.binary32(0),
                "position x": harness.binary32(300)}
DELETE = 3  # the item's place in the context menu


def start_before_midnight(s, clock="23:59:38"):
    s.set_clock_offset(harness.clock_offset_for(EVE.isoformat(), clock, TZ))
    w = lw.ListWindow(s, entries=[ADA, BEN, CY], settings=EVE_SETTINGS)
    harness.check(w.names(), [ADA.name, BEN.name, CY.name], "lines before midnight")
    return w


def wait_for_midnight(w):
    """Waits until the midnight evaluation has taken Ada out (velcast is answered inside every
    modal loop)."""
    harness.wait_until(lambda: w.names() == [BEN.name, CY.name], timeout=60, what="the midnight evaluation")


def no_window(s, pid, name, seconds=2.0):
    """True when no window captioned name (a regular expression) shows up within seconds."""
    end = time.monotonic() + seconds
    while time.monotonic() < end:
        if s.windows(name=name, pid=pid):
            return False
        time.sleep(0.1)
    return True


def test_a_menu_open_over_midnight_deletes_nothing_when_its_entry_is_gone():
    harness.require(*TOOLS)
    with lw.session() as s:
        w = start_before_midnight(s)
        menu = lw.open_context_menu(s, w, 0, 3)  # on Ada
        wait_for_midnight(w)
        saved = harness.file_state(w.database)
        lw.choose_item(s, menu, DELETE)
        # Ada is gone: no question, and neither Ben (now on the line Ada had) nor Cy is deleted.
        harness.check(no_window(s, w.app.pid, "^Please verify$"), True, "no question for a gone entry")
        harness.check(sorted(w.stored()), sorted([BEN.name, CY.name]), "entries kept")
        harness.check(w.names(), [BEN.name, CY.name], "lines after the menu")
        w.quit()


def test_a_delete_question_open_over_midnight_deletes_its_own_entry():
    harness.require(*TOOLS)
    with lw.session() as s:
        w = start_before_midnight(s)
        menu = lw.open_context_menu(s, w, 1, 3)  # on Ben
        lw.choose_item(s, menu, DELETE)
        box = s.wait_window(pid=w.app.pid, name="^Please verify$")
        wait_for_midnight(w)
        saved = harness.file_state(w.database)
        lw.press(s, "alt+y")
        box.wait_closed()
        w.wait_saved(saved)
        harness.check(sorted(w.stored()), [CY.name], "entries after Yes: Ben deleted, Cy kept")
        harness.check(w.names(), [CY.name], "lines after the deletion")
        w.quit()


def test_a_read_only_database_keeps_one_file_error_box_and_retry_writes_the_current_list():
    harness.require(*TOOLS)
    with lw.session() as s:
        ada, ben, cy = (rd.Entry(e.name, rd.BIRTHDAY, lw.day(k, 1970 + k)) for k, e in ((1, ADA), (2, BEN), (3, CY)))
        w = lw.ListWindow(s, entries=[ada, ben, cy], settings={"position x": harness.binary32(300)})
        harness.check(w.names(), [ada.name, ben.name, cy.name], "lines at start")
        dora = rd.Entry("Dora Imported", rd.BIRTHDAY, lw.day(4, 1990))
        imported = s.work / "dora.xml"
        imported.write_bytes(rd.database_text([dora]))
        original = w.database.read_bytes()
        os.chmod(w.database, 0o444)

        # Alt+R runs an evaluation whose save fails: the File Error box stays open from here on.
        lw.press(s, "alt+r")
        error = s.wait_window(pid=w.app.pid, name="^File Error$")
        # Meanwhile: the user deletes Ben and answers Yes ...
        lw.choose_item(s, lw.open_context_menu(s, w, 1, 3), DELETE)
        question = s.wait_window(pid=w.app.pid, name="^Please verify$")
        lw.press(s, "alt+y")
        question.wait_closed()
        # ... and another program imports a file (its report is answered).
        velcast = s.start("velcast.exe", "import", harness.windows_path(imported))
        report = s.wait_window(pid=w.app.pid, name="^Import$")
        lw.press(s, "Return")
        report.wait_closed()
        harness.check(velcast.wait(), 0, "velcast import exit code")

        harness.check(len(s.windows(name="^File Error$", pid=w.app.pid)), 1, "File Error boxes open")
        names = w.names()
        harness.check(len(names), len(set(names)), f"each line once: {names}")
        harness.check(w.database.read_bytes(), original, "the read-only file is unchanged")

        # The file becomes writable; Retry writes the list as it is now.
        os.chmod(w.database, 0o644)
        box = s.window_info("#32770")["rect"]
        lw.click(s, box[0] + 30, box[1] + 10)  # on its caption: the box has the focus again
        lw.press(s, "alt+r")
        error.wait_closed()
        harness.wait_until(lambda: sorted(w.stored()) == sorted([ada.name, cy.name, dora.name]), what="the saved list")
        harness.check(no_window(s, w.app.pid, "^File Error$", 1.0), True, "no further File Error box")
        harness.check(w.names(), [ada.name, cy.name, dora.name], "lines after Retry")
        w.quit()


if __name__ == "__main__":
    harness.run_tests(globals())

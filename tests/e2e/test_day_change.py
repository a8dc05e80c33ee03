"""The day change of a running reminder: started shortly before midnight of 28 February 2031
(a Friday) with entries due that day and the next, the list follows the new day at midnight
without any input: velcast print, the collapsed caption's counts and the anchors in the
database file (entries that left the list or stay out of it get the new day)."""

import datetime
import sys
from pathlib import Path

sys.dont_write_bytecode = True  # no __pycache__ in the source tree
sys.path.insert(0, str(Path(__file__).resolve().parent))
import harness  # noqa: E402
import reminder_data as rd  # noqa: E402

TZ = "Europe/Berlin"
D = datetime.date
BEFORE, AFTER = D(2031, 2, 28), D(2031, 3, 1)
# Long enough before midnight to check the old day's state on a busy machine.
START_CLOCK = "23:59:40"
OLD_ANCHOR = D(2031, 1, 1)


def test_the_list_follows_midnight():
    harness.require("reminder.exe", "velcast.exe")
    with harness.Session(tz=TZ) as s:
        entries = [
            # Due today; the global anchor 0 lets it leave the list at midnight.
            rd.Entry("Tina", rd.BIRTHDAY, D(1990, 2, 28), anchor=OLD_ANCHOR),
            # Due today; its own anchor of 1 day keeps it as expired tomorrow.
            rd.Entry("Kai", rd.BIRTHDAY, D(1985, 2, 28), anchor_enable=True, anchor_days=1, anchor=OLD_ANCHOR),
            rd.Entry("Tom", rd.BIRTHDAY, D(1980, 3, 1), anchor=OLD_ANCHOR),
            # 8 days ahead: joins the 7-day window at midnight.
            rd.Entry("Ole", rd.YEARLY, D(1999, 3, 8), anchor=OLD_ANCHOR),
            rd.Entry("Pia", rd.BIRTHDAY, D(1975, 6, 1), anchor=OLD_ANCHOR),
        ]
        data = s.work / "data"
        data.mkdir()
        database = data / rd.DATABASE_NAME
        database.write_bytes(rd.database_text(entries))
        s.set_settings({"database": harness.windows_path(data) + "\\", "general warning": harness.binary32(7),
                        "global anchor": harness.binary32(0), "inactive title style": harness.binary32(3)})
        # The clock shift takes the time of starting the wineserver into account only when it
        # is set right before the start.
        s.set_clock_offset(harness.clock_offset_for(BEFORE.isoformat(), START_CLOCK, TZ))
        app = s.start_reminder()
        window = s.wait_window(pid=app.pid, name="^Birthdays:$")
        window.wait_settled()
        # Another program's window takes the activation: the list collapses to its summary.
        s.start("notepad")
        window.wait_name(r"^Birthdays: \d")
        itemdef = ("print", "itemdef", "%n %R %r")

        harness.check(window.name(), "Birthdays: 2+1", "collapsed caption before midnight")
        harness.check(s.velcast(*itemdef).text, "Tina 0 today\nKai 0 today\nTom 1 tomorrow, Saturday\n",
                      "list before midnight")
        before = harness.file_state(database)
        anchors = {e[0]: e[9] for e in rd.read_database(database)}
        harness.check(anchors, {"Tina": (1, 1, 2031), "Kai": (1, 1, 2031), "Tom": (1, 1, 2031),
                                "Ole": (28, 2, 2031), "Pia": (28, 2, 2031)}, "anchors before midnight")
        # Nothing above may have run into the new day.
        clock = s.wine("clock_probe.exe").text
        assert clock.startswith(f"local {BEFORE.isoformat()} 23:59:"), clock

        window.wait_name(r"^Birthdays: 1\+2$", timeout=60)
        harness.check(s.velcast(*itemdef).text, "Kai -1 yesterday, Friday\nTom 0 today\nOle 7 Saturday in 7 days\n",
                      "list after midnight")
        harness.wait_file_change(database, before)
        anchors = {e[0]: e[9] for e in rd.read_database(database)}
        harness.check(anchors, {"Tina": (1, 3, 2031), "Kai": (1, 1, 2031), "Tom": (1, 1, 2031),
                                "Ole": (28, 2, 2031), "Pia": (1, 3, 2031)}, "anchors after midnight")
        harness.check(app.running(), True, "reminder runs")


if __name__ == "__main__":
    harness.run_tests(globals())

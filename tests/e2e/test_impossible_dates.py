"""Dates that cannot be, read from the database file or imported from a version 2 backup: a
year beyond 9999, day 0, a day beyond 31. They are brought into the calendar (the year to 1970,
day 0 to the 1st, a day beyond 31 to the month's last), so no negative age and no "day 0" is
shown, and that is what the next save writes."""

import datetime
import gzip
import sys
from pathlib import Path

sys.dont_write_bytecode = True  # no __pycache__ in the source tree
sys.path.insert(0, str(Path(__file__).resolve().parent))
import harness  # noqa: E402
import list_window as lw  # noqa: E402
import reminder_data as rd  # noqa: E402

TOOLS = ("reminder.exe", "velcast.exe", "dialog_info.exe")
D = datetime.date


def database_with_impossible_dates():
    """Three entries written with placeholder years, then given their impossible dates."""
    text = rd.database_text([rd.Entry("Year Far", rd.BIRTHDAY, D(1901, 3, 3)),
                             rd.Entry("Day Zero", rd.BIRTHDAY, D(1902, 3, 5)),
                             rd.Entry("Day Forty", rd.BIRTHDAY, D(1903, 3, 7))]).decode()
    text = text.replace("<Year>1901</Year>", "<Year>20000</Year>")
    text = text.replace("<Day>5</Day>\n\t\t\t<Month>3</Month>\n\t\t\t<Year>1902", "<Day>0</Day>\n\t\t\t<Month>3</Month>\n\t\t\t<Year>1902")
    text = text.replace("<Day>7</Day>\n\t\t\t<Month>3</Month>\n\t\t\t<Year>1903", "<Day>40</Day>\n\t\t\t<Month>3</Month>\n\t\t\t<Year>1903")
    return text.encode()


def test_impossible_dates_are_brought_into_the_calendar():
    harness.require(*TOOLS)
    with lw.session() as s:
        data = s.work / "data"
        data.mkdir()
        database = data / rd.DATABASE_NAME
        database.write_bytes(database_with_impossible_dates())
        s.set_settings({"database": harness.windows_path(data) + "\\", "general warning": harness.binary32(40),
                        "position x": harness.binary32(300)})
        app = s.start_reminder()
        window = s.wait_window(pid=app.pid, name="^Birthdays:")
        window.wait_settled()
        # A version 2 backup with the same faults.
        backup = s.work / "old.crb"
        backup.write_bytes(gzip.compress(b"qdlist\n2\n2\nCrb Far\n9 3 65000\n0 0\n0\nCrb Forty\n45 3 1990\n0 0\n0\n"))
        importer = s.start("velcast.exe", "import", harness.windows_path(backup))
        box = s.wait_window(pid=app.pid, name="^Import$")
        lw.press(s, "Return")
        box.wait_closed()
        harness.check(importer.wait(), 0, "velcast import exit code")
        printed = s.velcast("print", "itemdef", "%n=%a").text.splitlines()
        ages = {line.split("=")[0]: line.split("=")[1] for line in printed}
        for name, age in ages.items():
            harness.check(age.lstrip("-").isdigit() and not age.startswith("-"), True, f"age of {name}: {age!r}")
        window.key("alt+q")
        harness.check(app.wait(), 0, "exit code")
        stored = {e[0]: (e[2], e[3], e[4]) for e in rd.read_database(database)}
        harness.check(stored, {"Year Far": (3, 3, 1970), "Day Zero": (1, 3, 1902), "Day Forty": (31, 3, 1903),
                               "Crb Far": (9, 3, 1970), "Crb Forty": (31, 3, 1990)}, "dates in the saved database")


if __name__ == "__main__":
    harness.run_tests(globals())

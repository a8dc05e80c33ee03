"""What the readers take from files and the registry that say more than they hold: imports of
.xml, .crd, .crb and old-format files whose entry count is larger than their entries (the
report counts the entries there, no nameless entry is added, type code 12 is kept as yearly);
a sparse 700 MB .crd, .crb and old-format file refused at start-up and through the running
program without a crash; a registry whose day counts and title period lie outside their
ranges.

The clock reads 1 March 2031, noon, so that the entries' March dates are upcoming."""

import datetime
import gzip
import struct
import sys
import zlib
from pathlib import Path

sys.dont_write_bytecode = True  # no __pycache__ in the source tree
sys.path.insert(0, str(Path(__file__).resolve().parent))
import harness  # noqa: E402
import reminder_data as rd  # noqa: E402

TZ = "Europe/Berlin"
TODAY = datetime.date(2031, 3, 1)
D = datetime.date
HUGE = 700 << 20


def session(**kwargs):
    return harness.Session(clock_offset=harness.clock_offset_for(TODAY.isoformat(), "12:00:00", TZ), tz=TZ,
                           **kwargs)


def prepare_database(s, entries=(), settings=None):
    """The database folder with a database of entries (none: no file); returns the folder."""
    data = s.work / "data"
    data.mkdir()
    if entries:
        (data / rd.DATABASE_NAME).write_bytes(rd.database_text(list(entries)))
    values = {"database": harness.windows_path(data) + "\\", "general warning": harness.binary32(30)}
    values.update(settings or {})
    s.set_settings(values)
    return data


def start_list_window(s):
    app = s.start_reminder()
    window = s.wait_window(pid=app.pid, name="^Birthdays:")
    window.wait_settled()
    return app, window


def counted_database(entries, count):
    """The database text of entries with its "Entries" saying count."""
    text = rd.database_text(entries)
    return text.replace(f"<Entries>{len(entries)}</Entries>".encode(), f"<Entries>{count}</Entries>".encode(), 1)


def backup_v3(text):
    data = zlib.compress(text)
    return b"cRD" + struct.pack("<II", len(text), len(data)) + data


def import_report(s, app, list_hwnd, path):
    """Imports path through velcast; returns the text of the "Import" report owned by the list
    window, after closing it."""
    program = s.start("velcast.exe", "import", harness.windows_path(path))
    box = s.wait_window(pid=app.pid, name="^Import$")
    info = rd.dialog_info(s, "Import")
    harness.check(info["owner"], list_hwnd, "report owner")
    texts = [text for kind, _, text in info["children"] if kind == "Static" and text]
    box.key("Return")
    harness.check(program.wait(), 0, "velcast exit code")
    box.wait_closed()
    return texts


def test_counts_larger_than_the_entries_add_only_the_entries_there():
    harness.require("reminder.exe", "velcast.exe", "window_info.exe", "dialog_info.exe")
    with session() as s:
        data = prepare_database(s)
        folder = s.work / "import"
        folder.mkdir()
        xml = [rd.Entry("Anna", rd.BIRTHDAY, D(1970, 3, 3), anchor=D(2031, 2, 1)),
               rd.Entry("Ben", rd.YEARLY, D(1985, 3, 5), anchor=D(2031, 2, 2))]
        crd = [rd.Entry("Cleo", rd.BIRTHDAY, D(1990, 3, 7), anchor=D(2031, 2, 3)),
               rd.Entry("Dora", rd.ONCE, D(2031, 3, 9), anchor=D(2031, 2, 4))]
        files = {
            "list.xml": counted_database(xml, 5),
            "backup.crd": backup_v3(counted_database(crd, 2000000000)),
            # Version 2 lines: name, date, flags and type, own anchor days; blank lines at the end.
            "lines.crb": gzip.compress(b"qdlist\n2\n5\nEmil\n11 3 1980\n0 12\n0\nFrieda\n13 3 1981\n0\n0\n\n\n"),
            "old people": rd.old_database_text([
                {"name": "Gustav", "date": (15, 3, 1960), "type": 12},
                {"name": "Hanna", "date": (17, 3, 1961)},
            ]).replace(b"Entries=2", b"Entries=7"),
        }
        for name, content in files.items():
            (folder / name).write_bytes(content)
        app, window = start_list_window(s)
        list_hwnd = s.window_info(harness.LIST_WINDOW_CLASS)["hwnd"]
        for name in files:
            harness.check(import_report(s, app, list_hwnd, folder / name), ["2 entries have been read."],
                          f"report of {name}")

        out = s.velcast("print", "itemdef", "%n %R")
        harness.check((out.code, out.text),
                      (0, "Anna 2\nBen 4\nCleo 6\nDora 8\nEmil 10\nFrieda 12\nGustav 14\nHanna 16\n"),
                      "velcast print after the imports")
        expected = xml + crd + [
            # Type 12 is kept as yearly; line backups and old files without a timebase carry no
            # anchor: the entries were made today.
            rd.Entry("Emil", rd.YEARLY, D(1980, 3, 11), anchor=TODAY),
            rd.Entry("Frieda", rd.BIRTHDAY, D(1981, 3, 13), anchor=TODAY),
            rd.Entry("Gustav", rd.YEARLY, D(1960, 3, 15), anchor=TODAY),
            rd.Entry("Hanna", rd.BIRTHDAY, D(1961, 3, 17), anchor=TODAY),
        ]
        harness.check(rd.read_database(data / rd.DATABASE_NAME), [e.fields() for e in expected],
                      "saved database: no nameless entry")
        # The old file gained the timebase of its two persons only.
        old = (folder / "old people").read_bytes().decode("cp1252")
        harness.check(old.count("Person2"), 0, "old file keys of a person it does not hold")
        harness.check(app.running(), True, "reminder runs")


def test_oversized_files_are_refused_without_a_crash():
    harness.require("reminder.exe", "velcast.exe", "dialog_info.exe")
    with session() as s:
        prepare_database(s, [rd.Entry("Anna", rd.BIRTHDAY, D(1970, 3, 3), anchor=D(2031, 2, 1))])
        big = {}
        for name, head in (("big.crd", b"cRD\x00\x00\x00\x10\x00\x00\x00\x10"),
                           ("big.crb", gzip.compress(b"qdlist\n1\n1\n")), ("big.dat", b"[People]\r\nEntries=1\r\n")):
            path = s.work / name
            path.write_bytes(head)
            with open(path, "r+b") as f:
                f.truncate(HUGE)  # a hole: no disk is used
            big[name] = path

        # A first instance has no list window yet: the failed import is reported, then it runs on.
        app = s.start_reminder("import", harness.windows_path(big["big.crd"]))
        box = s.wait_window(pid=app.pid, name="^File Error, can't import File$")
        info = rd.dialog_info(s, "File Error, can't import File")
        texts = [text for kind, _, text in info["children"] if kind == "Static" and text]
        harness.check(texts, ["The file you are trying to import can't be opened or is corrupt."],
                      "failed-import message")
        box.key("Return")
        window = s.wait_window(pid=app.pid, name="^Birthdays:")
        window.wait_settled()
        harness.check(s.velcast("print", "itemdef", "%n %R").text, "Anna 2\n", "velcast print")

        # Through the running program every one of them fails silently, and nothing changes.
        for name, path in big.items():
            harness.check(s.velcast("import", harness.windows_path(path)).code, 0, f"velcast import {name}")
            harness.check(app.running(), True, f"reminder runs after {name}")
            harness.check(rd.dialog_info(s, "Import"), None, f"report after {name}")
        harness.check(s.velcast("print", "itemdef", "%n %R").text, "Anna 2\n", "velcast print afterwards")


def test_settings_outside_their_ranges_are_brought_into_them():
    harness.require("reminder.exe", "velcast.exe")
    with session() as s:
        entries = [
            rd.Entry("Near", rd.BIRTHDAY, D(1970, 3, 11), anchor=D(2031, 2, 1)),
            rd.Entry("Far", rd.BIRTHDAY, D(1970, 12, 1), anchor=D(2031, 2, 1)),
            # Its next day lies 361 days ahead, beyond the longest warning of 350 days.
            rd.Entry("Beyond", rd.BIRTHDAY, D(1970, 2, 25), anchor=D(2031, 2, 28)),
        ]
        prepare_database(s, entries, {
            "general warning": harness.binary32(2147483647),
            "hot warning": harness.binary32(-5),
            "global anchor": harness.binary32(-7),
            "automail send days before": harness.binary32(100000),
            "titleinfo timebase": 0,
        })
        app, window = start_list_window(s)
        out = s.velcast("print", "itemdef", "%n %R")
        harness.check((out.code, out.text), (0, "Near 10\nFar 275\n"), "velcast print")
        harness.check(app.running(), True, "reminder runs")
        harness.check(s.velcast("quit").code, 0, "velcast quit")
        harness.check(app.wait(), 0, "reminder exit code")
        harness.check(s.settings()["titleinfo timebase"], 0, "the never-written value stays")


if __name__ == "__main__":
    harness.run_tests(globals())

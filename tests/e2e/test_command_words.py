"""Command words reaching reminder from a second instance and from velcast: show and hide
(visibility as Windows sees it), an unknown word, quit; imports of .xml, .crd and .crb files
(the "Import" report owned by the list window, every entry ignored the second time, the
entries in velcast print and in the saved database file), also by a name relative to the
sender's own folder; a first instance's quit that
converts an old-format database, and its editlist that ends without a window; velcast with no
program running.

The clock reads 1 March 2031, noon (a Saturday), so that the fixtures' dates are upcoming."""

import datetime
import shutil
import subprocess
import sys
from pathlib import Path

sys.dont_write_bytecode = True  # no __pycache__ in the source tree
sys.path.insert(0, str(Path(__file__).resolve().parent))
import harness  # noqa: E402
import reminder_data as rd  # noqa: E402

TZ = "Europe/Berlin"
TODAY = datetime.date(2031, 3, 1)
FIXTURES = harness.FIXTURES / "e2e"
READ = "{} entries have been read."
IGNORED = "\n{} of them were ignored because exact copies existed."


def session(**kwargs):
    return harness.Session(clock_offset=harness.clock_offset_for(TODAY.isoformat(), "12:00:00", TZ), tz=TZ,
                           **kwargs)


def prepare_database(s, entries=()):
    """The database folder with a database of entries (none: no file); returns the folder."""
    data = s.work / "data"
    data.mkdir()
    if entries:
        (data / rd.DATABASE_NAME).write_bytes(rd.database_text(list(entries)))
    s.set_settings({"database": harness.windows_path(data) + "\\", "general warning": harness.binary32(30)})
    return data


def start_list_window(s):
    """Starts reminder and waits until its list window has settled; returns (program, window)."""
    app = s.start_reminder()
    window = s.wait_window(pid=app.pid, name="^Birthdays:")
    window.wait_settled()
    return app, window


def visible(s):
    return s.window_info(harness.LIST_WINDOW_CLASS)["visible"]


def test_velcast_without_a_running_program():
    harness.require("velcast.exe")
    with harness.Session() as s:
        for args in (("print",), ("quit",), ("import", r"C:\list.xml"), ("no-such-word",)):
            out = s.velcast(*args)
            harness.check((out.code, out.stdout), (-2, b"Tallymoon Mainwindow not found"), f"velcast {args}")


def test_show_hide_unknown_word_and_quit():
    harness.require("reminder.exe", "velcast.exe", "window_info.exe")
    with session() as s:
        prepare_database(s)
        app, window = start_list_window(s)
        assert visible(s)
        steps = [
            (("reminder.exe", "hidemainwindow"), False),
            (("reminder.exe", "showmainwindow"), True),
            (("velcast.exe", "hidemainwindow"), False),
            # An unknown word of a second instance shows the window (and flashes it).
            (("reminder.exe", "hello"), True),
            (("velcast.exe", "HideMainWindow"), False),
            # velcast passes on no unknown word.
            (("velcast.exe", "hello"), False),
            (("velcast.exe", "showmainwindow"), True),
        ]
        for (exe, *args), shown in steps:
            out = s.wine(exe, *args)
            harness.check((out.code, out.stdout), (0, b""), f"{exe} {args}")
            harness.check(visible(s), shown, f"list window visible after {exe} {args}")
        harness.check(app.running(), True, "reminder runs")

        # Command words are matched at the start of the line, in any case.
        harness.check(s.wine("reminder.exe", "QUITTING").code, 0, "second instance exit code")
        harness.check(app.wait(), 0, "reminder exit code after a second instance's quit")

        app, window = start_list_window(s)
        harness.check(s.velcast("quit").code, 0, "velcast exit code")
        harness.check(app.wait(), 0, "reminder exit code after velcast quit")
        harness.check(s.window_info(harness.LIST_WINDOW_CLASS), None, "list window after quit")


def import_through(s, app, list_hwnd, sender, path, report):
    """Imports path through sender ("reminder.exe" as a second instance, or "velcast.exe"), which
    waits for the import; reads the "Import" report owned by the list window and closes it."""
    program = s.start(sender, "import", harness.windows_path(path))
    check_import_report(s, app, list_hwnd, program, f"{sender} import {path.name}", report)


def check_import_report(s, app, list_hwnd, program, what, report):
    """Reads the "Import" report of an import by program, checks it and closes it."""
    box = s.wait_window(pid=app.pid, name="^Import$")
    info = rd.dialog_info(s, "Import")
    harness.check((info["class"], info["owner_class"], info["owner"]),
                  ("#32770", harness.LIST_WINDOW_CLASS, list_hwnd), "report window and owner")
    texts = [text for kind, _, text in info["children"] if kind == "Static" and text]
    harness.check(texts, [report], f"report of {what}")
    box.key("Return")
    harness.check(program.wait(), 0, f"{what}: exit code")
    box.wait_closed()


def start_in(s, folder, exe, *args):
    """Starts a Windows program of the session with folder as its current folder (s.start
    starts every program in s.work, where the running reminder was started too)."""
    log = s.work / f"{Path(exe).stem}-in-folder-{len(s.programs)}.log"
    with open(log, "wb") as out:
        popen = subprocess.Popen(["wine", str(s.exe(exe)), *args], env=s.env(), stdin=subprocess.DEVNULL,
                                 stdout=out, stderr=subprocess.STDOUT, cwd=folder)
    program = harness.Program(popen, exe, log)
    s.programs.append(program)
    return program


def test_imports_of_xml_crd_and_crb_files():
    harness.require("reminder.exe", "velcast.exe", "window_info.exe", "dialog_info.exe")
    with session() as s:
        data = prepare_database(s)
        # A folder with a blank: the second instance gets the path quoted.
        folder = s.work / "import files"
        folder.mkdir()
        files = {}
        for name in ("import_list.xml", "import_backup.crd", "import_lines.crb"):
            files[name] = Path(shutil.copy(FIXTURES / name, folder / name))
        app, window = start_list_window(s)
        list_hwnd = s.window_info(harness.LIST_WINDOW_CLASS)["hwnd"]
        for name, first, second in (("import_list.xml", "reminder.exe", "velcast.exe"),
                                    ("import_backup.crd", "velcast.exe", "reminder.exe"),
                                    ("import_lines.crb", "reminder.exe", "velcast.exe")):
            import_through(s, app, list_hwnd, first, files[name], READ.format(2))
            import_through(s, app, list_hwnd, second, files[name], READ.format(2) + IGNORED.format(2))

        out = s.velcast("print", "itemdef", "%n %R")
        harness.check((out.code, out.text), (0, "Sven 4\nTilda 7\nXaver 9\nYara 11\nQuirin 14\nRosa 19\n"),
                      "velcast print after the imports")
        D = datetime.date
        expected = [
            rd.Entry("Xaver", rd.BIRTHDAY, D(1975, 3, 10), anchor=D(2031, 2, 1)),
            rd.Entry("Yara", rd.YEARLY, D(1988, 3, 12), anchor=D(2031, 2, 2)),
            rd.Entry("Quirin", rd.BIRTHDAY, D(1965, 3, 15), anchor_enable=True, anchor_days=3, anchor=D(2031, 2, 3)),
            rd.Entry("Rosa", rd.ONCE, D(2031, 3, 20), mail=2030, anchor=D(2031, 2, 4)),
            # A line backup carries no anchor: the entries were made today.
            rd.Entry("Sven", rd.BIRTHDAY, D(1992, 3, 5), anchor=TODAY),
            rd.Entry("Tilda", rd.BIRTHDAY, D(1999, 3, 8), year_unknown=True, anchor=TODAY),
        ]
        harness.check(rd.read_database(data / rd.DATABASE_NAME), [e.fields() for e in expected],
                      "saved database")
        harness.check(app.running(), True, "reminder runs")


def test_relative_import_paths_are_the_senders():
    """velcast and a second instance started in another folder than the running program import
    a file of their own folder by its bare name; a name with a blank reaches the second
    instance in quotes."""
    harness.require("reminder.exe", "velcast.exe", "window_info.exe", "dialog_info.exe")
    with session() as s:
        data = prepare_database(s)
        folder = s.work / "import files"
        folder.mkdir()
        shutil.copy(FIXTURES / "import_list.xml", folder / "my list.xml")
        app, _ = start_list_window(s)
        list_hwnd = s.window_info(harness.LIST_WINDOW_CLASS)["hwnd"]
        for sender, report in (("velcast.exe", READ.format(2)),
                               ("reminder.exe", READ.format(2) + IGNORED.format(2))):
            program = start_in(s, folder, sender, "import", "my list.xml")
            check_import_report(s, app, list_hwnd, program, f"{sender} import of a relative path", report)
        harness.check(len(rd.read_database(data / rd.DATABASE_NAME)), 2, "entries saved")


def test_first_instance_quit_converts_an_old_database():
    harness.require("reminder.exe")
    D = datetime.date
    with session() as s:
        dora = rd.Entry("Dora", rd.BIRTHDAY, D(2000, 8, 7), anchor=D(2030, 1, 2))
        data = prepare_database(s, [dora])
        old = data / rd.OLD_DATABASE_NAME
        old.write_bytes(rd.old_database_text([
            {"name": "Anna", "date": (3, 4, 1970), "late": 5, "type": 0, "own_anchor": True,
             "timebase": (20, 3, 2003), "mail": 2003},
            {"name": "Ben", "date": (1, 12, 1500), "type": 8, "year_unknown": True},
            {"name": "Cleo", "date": (29, 2, 2000), "type": "abc", "timebase": (1, 2, 2031)},
            {"name": "Dora", "date": (7, 8, 2000), "timebase": (5, 5, 2005)},
        ]))
        app = s.start_reminder("quit")
        windows = []
        while app.running():
            windows += s.windows(pid=app.pid, visible=False)
        harness.check(app.wait(), 1, "exit code")
        harness.check(windows, [], "windows of a first instance's quit")
        expected = [
            dora,
            rd.Entry("Anna", rd.BIRTHDAY, D(1970, 4, 3), anchor_enable=True, anchor_days=5, mail=2003,
                     anchor=D(2003, 3, 20)),
            # A year before 1601 becomes 1970; without a timebase the anchor is the conversion's day.
            rd.Entry("Ben", rd.YEARLY, (1, 12), 1970, year_unknown=True, anchor=TODAY),
            # A type that is not a number makes a one-time entry.
            rd.Entry("Cleo", rd.ONCE, D(2000, 2, 29), anchor=D(2031, 2, 1)),
        ]
        harness.check(rd.read_database(data / rd.DATABASE_NAME), [e.fields() for e in expected],
                      "converted and saved database")
        harness.check(old.exists(), False, "old database after the conversion")



def test_first_instance_editlist_shows_only_the_list_editor():
    # The list editor of a first instance runs alone, without the list window; the start ends
    # with result 1 when it closes, and the database stays as it was.
    harness.require("reminder.exe", "dialog_info.exe", "window_info.exe")
    with session() as s:
        data = prepare_database(s, [rd.Entry("Dora", rd.BIRTHDAY, datetime.date(2000, 8, 7))])
        before = (data / rd.DATABASE_NAME).read_bytes()
        app = s.start_reminder("editlist")
        editor = s.wait_window(pid=app.pid, name=r"^Edit Tallymoon entries\.\.\.$")
        info = harness.wait_until(lambda: rd.dialog_info(s, "Edit Tallymoon entries..."), what="its controls")
        harness.check(info["owner_class"], "", "owner of the list editor")
        harness.check(s.window_info(harness.LIST_WINDOW_CLASS), None, "the list window")
        ok = info["rects"][1]
        s.xdotool("mousemove", str((ok[0] + ok[2]) // 2), str((ok[1] + ok[3]) // 2), "click", "1")
        editor.wait_closed()
        harness.check(app.wait(), 1, "exit code")
        harness.check((data / rd.DATABASE_NAME).read_bytes(), before, "database file")


if __name__ == "__main__":
    harness.run_tests(globals())

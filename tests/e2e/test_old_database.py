"""The old-format database "Tallymoon Database": converted at start, it stays in its folder
until the database file holds its entries, so a first save that fails (a read-only database
file, Cancel in the "File Error" box) and a kill afterwards lose nothing, and the next start
converts it again. An import of a large old-format file whose persons lack their "Timebase"
value writes those values back in one write, so it answers at once."""

import os
import sys
from pathlib import Path

sys.dont_write_bytecode = True  # no __pycache__ in the source tree
sys.path.insert(0, str(Path(__file__).resolve().parent))
import harness  # noqa: E402
import list_window as lw  # noqa: E402
import reminder_data as rd  # noqa: E402

TOOLS = ("reminder.exe", "velcast.exe", "dialog_info.exe")
OLD_NAME = "Tallymoon Database"


def people(count, timebase=False):
    return [dict(name=f"Person {i:05d}", date=(1 + i % 28, 1 + i % 12, 1950 + i % 50),
                 **({"timebase": (1, 1, 2030)} if timebase else {})) for i in range(count)]


def prepare(s, database_text=None):
    data = s.work / "data"
    data.mkdir(exist_ok=True)
    if database_text is not None:
        (data / rd.DATABASE_NAME).write_bytes(database_text)
    s.set_settings({"database": harness.windows_path(data) + "\\", "general warning": harness.binary32(14),
                    "position x": harness.binary32(300)})
    return data


def test_the_old_database_survives_a_failed_first_save_and_is_converted_again():
    harness.require(*TOOLS)
    with lw.session() as s:
        data = prepare(s, rd.database_text([]))
        database = data / rd.DATABASE_NAME
        old = data / OLD_NAME
        old.write_bytes(rd.old_database_text(people(300, timebase=True)))
        os.chmod(database, 0o444)
        app = s.start_reminder()
        s.wait_window(pid=app.pid, name="^File Error$")
        # Cancel for the save after the conversion and for the first evaluation's: the entries
        # are only in memory now.
        def cancelled():
            if s.windows(name="^File Error$", pid=app.pid):
                lw.press(s, "Escape")
                return False
            return bool(s.windows(name="^Birthdays:", pid=app.pid))
        harness.wait_until(cancelled, what="the list window after Cancel", interval=0.5)
        s.wait_window(pid=app.pid, name="^Birthdays:").wait_settled()
        harness.check(old.exists(), True, "the old database while the database file lacks its entries")
        app.kill()
        s.end_processes()
        harness.check(old.exists(), True, "the old database after a kill")
        harness.check(rd.read_database(database), [], "the read-only database file")

        # Writable again: the next start converts the old file again, saves, and only then removes it.
        os.chmod(database, 0o644)
        app = s.start_reminder()
        window = s.wait_window(pid=app.pid, name="^Birthdays:")
        window.wait_settled()
        harness.wait_until(lambda: not old.exists(), what="the old database to be removed after the save")
        names = sorted(e[0] for e in rd.read_database(database))
        harness.check(names, [p["name"] for p in people(300)], "entries in the database file")
        harness.check(s.windows(name="^File Error$", pid=app.pid), [], "File Error boxes")
        window.key("alt+q")
        harness.check(app.wait(), 0, "exit code")


def test_an_old_format_import_writes_the_missing_timebases_in_one_write():
    harness.require(*TOOLS)
    count = 3000
    with lw.session() as s:
        prepare(s, rd.database_text([]))
        folder = s.work / "import"
        folder.mkdir()
        source = folder / "old.ini"
        persons = people(count)
        persons[0]["timebase"] = (5, 5, 2002)  # kept as it is
        source.write_bytes(rd.old_database_text(persons))
        app = s.start_reminder(env={"WINEDEBUG": "trace+profile"})  # logs each save of an INI file
        s.wait_window(pid=app.pid, name="^Birthdays:").wait_settled()
        velcast = s.start("velcast.exe", "import", harness.windows_path(source))
        # One write per person made this import take minutes.
        box = s.wait_window(pid=app.pid, name="^Import$", timeout=90)
        # Wine's trace of its profile functions names every file save.
        saves = [line for line in app.output().splitlines() if b"PROFILE_FlushFile" in line and b"old.ini" in line]
        harness.check(len(saves), 1, "saves of the imported file")
        text = "\n".join(t for kind, _, t in rd.dialog_info(s, "Import")["children"] if kind == "Static" and t)
        harness.check(text.startswith(f"{count} entries have been read."), True, f"import report: {text!r}")
        lw.press(s, "Return")
        box.wait_closed()
        harness.check(velcast.wait(), 0, "velcast import exit code")
        s.end_processes()
        written = source.read_bytes().decode("cp1252")
        section = written[written.index("[Timebase]"):]
        section = section[:section.find("\n[", 1) if "\n[" in section[1:] else len(section)]
        lines = [line for line in section.splitlines()[1:] if line.strip()]
        harness.check(len(lines), count, "Timebase values in the imported file")
        stamp = f"{lw.TODAY.day} {lw.TODAY.month} {lw.TODAY.year}"
        harness.check(lines[0].replace(" ", ""), "Person0=552002", "the value the file had")
        harness.check(sorted(set(line.split("=", 1)[1].strip() for line in lines[1:])), [stamp],
                      "the values written back")
        keys = [line for line in written.splitlines() if line.startswith("Person")]
        harness.check(len(keys), 2 * count, "the persons' keys (People and Timebase)")


if __name__ == "__main__":
    harness.run_tests(globals())

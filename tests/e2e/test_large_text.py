"""Large text files through the running program: a vCard of short lines and a CSV of millions of
rows fit under the file limit but expand past what a 32-bit process holds. Each import is refused
with the failed-import message, the program stays up and answers, and the database is unchanged.
A vCard whose one name line is folded over 200 MB and CSV files with one cell of 200 MB are read
in parts: each makes one entry whose name is cut, as a long name is cut, and the program answers.
The time to the message and the program's peak memory are printed (figures, not checks)."""
import datetime
import sys
import time
from pathlib import Path

sys.dont_write_bytecode = True  # no __pycache__ in the source tree
sys.path.insert(0, str(Path(__file__).resolve().parent))
import harness  # noqa: E402
import reminder_data as rd  # noqa: E402

TZ = "Europe/Berlin"
TODAY = datetime.date(2031, 3, 1)
D = datetime.date
FAILED_CAPTION = "File Error, can't import File"
FAILED_TEXT = "The file you are trying to import can't be opened or is corrupt."
RESULT_CAPTION = "Import"
MAPPING_CAPTION = "Import data"
PRINTED_NAME = 299  # the characters of a name velcast print shows (its reply field holds 300 with the end)


def write_repeated(path, head, unit, size, tail=b""):
    """Writes head, then unit again and again until the file holds at least size bytes, then tail."""
    block = unit * max(1, (1 << 20) // len(unit))
    with open(path, "wb") as f:
        f.write(head)
        written = len(head)
        while written < size:
            f.write(block)
            written += len(block)
        f.write(tail)
    return path


def memory_of(pid):
    """Peak and current resident memory (VmHWM, VmRSS) of a Linux process in MiB."""
    values = {}
    for line in Path(f"/proc/{pid}/status").read_text().splitlines():
        key, _, rest = line.partition(":")
        if key in ("VmHWM", "VmRSS"):
            values[key] = int(rest.split()[0]) / 1024
    return values


def reset_peak(pid):
    """Starts the peak resident memory anew (Linux 4.0 and later)."""
    try:
        Path(f"/proc/{pid}/clear_refs").write_text("5")
        return True
    except OSError:
        return False


def test_large_vcard_and_csv_are_refused_and_the_program_stays_up():
    harness.require("reminder.exe", "velcast.exe", "dialog_info.exe")
    offset = harness.clock_offset_for(TODAY.isoformat(), "12:00:00", TZ)
    with harness.Session(clock_offset=offset, tz=TZ) as s:
        data = s.work / "data"
        data.mkdir()
        database = data / rd.DATABASE_NAME
        database.write_bytes(rd.database_text([rd.Entry("Anna", rd.BIRTHDAY, D(1970, 3, 3), anchor=D(2031, 2, 1))]))
        s.set_settings({"database": harness.windows_path(data) + "\\", "general warning": harness.binary32(30)})
        files = {
            # 200 MB of short lines: four-line cards, some 5 million of them.
            "contacts.vcf": write_repeated(s.work / "contacts.vcf", b"",
                                           b"BEGIN:VCARD\r\nN:Abc;Def\r\nBDAY:19850612\r\nEND:VCARD\r\n", 200 << 20),
            # 8.7 million rows of quoted cells, about 200 MB.
            "dates.csv": write_repeated(s.work / "dates.csv", b'"Name";"Birthday"\n', b'"Anna Abc";"03.04.1970"\n',
                                        8_700_000 * 24),
            # The same without quotes, as address books write it.
            "plain.csv": write_repeated(s.work / "plain.csv", b"Name,Birthday\n", b"Anna Abcdef,03.04.1970\n",
                                        8_700_000 * 23),
        }
        app = s.start_reminder()
        s.wait_window(pid=app.pid, name="^Birthdays:").wait_settled()
        before = database.read_bytes()
        print(f"reminder.exe at start: {memory_of(app.pid)}", flush=True)
        for name, path in files.items():
            size = path.stat().st_size
            peak_reset = reset_peak(app.pid)
            started = time.monotonic()
            harness.check(s.velcast("import", harness.windows_path(path)).code, 0, f"velcast import {name}")
            # The CSV is refused while it is read, before the mapping dialog would show.
            harness.wait_until(lambda: not app.running() or s.windows(name=f"^{FAILED_CAPTION}$", pid=app.pid),
                               timeout=300, what=f"the failed-import message for {name} or the program's end")
            harness.check(app.running(), True, f"reminder runs while {name} is refused")
            box = s.wait_window(pid=app.pid, name=f"^{FAILED_CAPTION}$")
            seconds = time.monotonic() - started
            memory = memory_of(app.pid)
            print(f"{name}: {size / (1 << 20):.0f} MiB refused after {seconds:.1f} s; reminder.exe peak resident "
                  f"{memory['VmHWM']:.0f} MiB{'' if peak_reset else ' (since start)'}, now {memory['VmRSS']:.0f} MiB",
                  flush=True)
            info = rd.dialog_info(s, FAILED_CAPTION)
            texts = [text for kind, _, text in info["children"] if kind == "Static" and text]
            harness.check(texts, [FAILED_TEXT], f"failed-import message for {name}")
            harness.check(rd.dialog_info(s, "Import data"), None, f"no mapping dialog for {name}")
            box.key("Return")
            box.wait_closed()
            harness.check(app.running(), True, f"reminder runs after {name}")
            harness.check(s.velcast("print", "itemdef", "%n %R").text, "Anna 2\n", f"velcast print after {name}")
            harness.check(database.read_bytes() == before, True, f"database unchanged after {name}")
        s.screenshot("large_text-after-imports")


def test_a_name_line_and_cells_of_200_mb_are_cut_while_they_are_read():
    harness.require("reminder.exe", "velcast.exe", "dialog_info.exe")
    offset = harness.clock_offset_for(TODAY.isoformat(), "12:00:00", TZ)
    letters = b"Abcdefghij" * 7
    long_name = (letters.decode() * 30)
    with harness.Session(clock_offset=offset, tz=TZ) as s:
        data = s.work / "data"
        data.mkdir()
        database = data / rd.DATABASE_NAME
        database.write_bytes(rd.database_text([rd.Entry("Anna", rd.BIRTHDAY, D(1970, 3, 3), anchor=D(2031, 2, 1))]))
        s.set_settings({"database": harness.windows_path(data) + "\\", "general warning": harness.binary32(30)})
        # name: the file; then the name the entry gets (a vCard name and a standard CSV cell
        # hold 1999 characters, a quoted token 1997), its days to go and whether the mapping
        # dialog shows.
        cases = [
            # One FN line folded every 70 characters over 200 MB (version 3.0: the fold's space
            # is dropped).
            (write_repeated(s.work / "name.vcf", b"BEGIN:VCARD\r\nVERSION:3.0\r\nFN:", letters + b"\r\n ",
                            200 << 20, b"\r\nBDAY:19700305\r\nEND:VCARD\r\n"), long_name[:1999], 4, False),
            # One quoted cell of 200 MB under a quoted header.
            (write_repeated(s.work / "cell.csv", b'"Name","Birthday"\r\n"', letters, 200 << 20,
                            b'","1970-03-06"\r\n'), long_name[:1997], 5, True),
            # The same under a header without quotes, as address books write it.
            (write_repeated(s.work / "plain_cell.csv", b'Name,Birthday\r\n"', letters, 200 << 20,
                            b'",1970-03-07\r\n'), long_name[:1999], 6, True),
        ]
        app = s.start_reminder()
        s.wait_window(pid=app.pid, name="^Birthdays:").wait_settled()
        print(f"reminder.exe at start: {memory_of(app.pid)}", flush=True)
        printed = ["Anna 2"]
        for path, name, days, mapping in cases:
            size = path.stat().st_size
            before = harness.file_state(database)
            peak_reset = reset_peak(app.pid)
            started = time.monotonic()
            harness.check(s.velcast("import", harness.windows_path(path)).code, 0, f"velcast import {path.name}")
            first = MAPPING_CAPTION if mapping else RESULT_CAPTION
            harness.wait_until(lambda: not app.running() or s.windows(name=f"^({first}|{FAILED_CAPTION})$", pid=app.pid),
                               timeout=300, what=f"the {first} window for {path.name} or the program's end")
            harness.check(app.running(), True, f"reminder runs while it reads {path.name}")
            harness.check(s.windows(name=f"^{FAILED_CAPTION}$", pid=app.pid), [], f"no failed import of {path.name}")
            seconds = time.monotonic() - started
            if mapping:
                dialog = s.wait_window(pid=app.pid, name=f"^{MAPPING_CAPTION}$")
                info = harness.wait_until(lambda: (lambda i: i if i and i["items"] and i["cells"] else None)(
                    rd.dialog_info(s, MAPPING_CAPTION)), what="the mapping dialog's controls")
                dialog.key("Return")  # its guesses: Name and Birthday
                dialog.wait_closed()
            box = s.wait_window(pid=app.pid, name=f"^{RESULT_CAPTION}$")
            memory = memory_of(app.pid)
            print(f"{path.name}: {size / (1 << 20):.0f} MiB read in {seconds:.1f} s; reminder.exe peak resident "
                  f"{memory['VmHWM']:.0f} MiB{'' if peak_reset else ' (since start)'}, now {memory['VmRSS']:.0f} MiB",
                  flush=True)
            texts = [text for kind, _, text in rd.dialog_info(s, RESULT_CAPTION)["children"] if kind == "Static" and text]
            harness.check(texts, ["1 entries have been read."], f"import result of {path.name}")
            box.key("Return")
            box.wait_closed()
            harness.check(app.running(), True, f"reminder runs after {path.name}")
            harness.wait_file_change(database, before)
            harness.check([e[0] for e in rd.read_database(database)][-1], name, f"stored name from {path.name}")
            printed.append(f"{name[:PRINTED_NAME]} {days}")
            harness.check(sorted(s.velcast("print", "itemdef", "%n %R").text.splitlines()), sorted(printed),
                          f"velcast print after {path.name}")
        s.screenshot("large_text-after-long-names")


if __name__ == "__main__":
    harness.run_tests(globals())

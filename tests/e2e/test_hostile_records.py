"""Hostile command records: the list window gets WM_COPYDATA records of every size from 0 to
1,024 bytes of random content, with the command codes and with codes beyond them, and import
records without a terminating zero. It answers every record with 1, keeps running, leaves
its database as it was and still prints its list; only the Quit record sent last ends it.

What the records make the program do, and so what the test sends:
- 300 Import: a path up to the first zero byte is imported, after the sender has been
  released; a random path names no file, so nothing is added or saved, and the failure is
  reported in one message box (owned by the list window): failures while it is open add no
  other; without a zero byte the record is refused. Besides the fully random records, 300 also goes with no
  zero byte at all and with only the last byte zero (random paths of every length).
- 303 and 304 show and hide the window. The session lets Wine manage its windows, so hiding
  does not wait for a window manager, and "hide inactive list" is off, so the activation
  changes that come with them play no collapse and expand animations (0.4 s each).
- 305 answers a print request of 8 bytes: the tool names its own reply window in it and
  checks the answer; 306 and unknown codes do nothing.
- 301 opens the modal list editor and 302 ends the program whatever their data, so neither
  is in the random records: 302 comes last, with data, and must end the program.
The sender draws its bytes from a fixed seed, so every run sends the same records."""

import datetime
import re
import sys
from pathlib import Path

sys.dont_write_bytecode = True  # no __pycache__ in the source tree
sys.path.insert(0, str(Path(__file__).resolve().parent))
import harness  # noqa: E402
import reminder_data as rd  # noqa: E402

TZ = "Europe/Berlin"
TODAY = datetime.date(2031, 3, 1)
D = datetime.date
SEED = 20310301
COMMAND_CODES = [300, 303, 304, 305, 306]
# Beyond the commands, among them codes that equal Quit (302) in their low bits.
OTHER_CODES = [0, 1, 299, 307, 558, 0x1012E, 0x8000012E, 0xFFFFFFFF]
MAX_SIZE = 1024


def storm(s, seed, codes, *flags):
    """Sends the random records; returns {(code, size): (answer, reply days or None)}."""
    codes_text = ",".join(str(c) for c in codes)
    out = s.wine("send_copydata.exe", harness.LIST_WINDOW_CLASS, "random", seed, MAX_SIZE, codes_text, *flags,
                 timeout=600)
    lines = out.text.splitlines()
    harness.check((out.code, lines[-1] if lines else ""),
                  (0, f"sent {len(codes) * (MAX_SIZE + 1)}"), f"end of the random records {codes_text}")
    answers = {}
    for line in lines[:-1]:
        m = re.fullmatch(r"(\d+) (\d+) result (\d+)(?: reply (-?\d+))?", line)
        assert m, line
        reply = int(m.group(4)) if m.group(4) is not None else None
        answers[(int(m.group(1)), int(m.group(2)))] = (int(m.group(3)), reply)
    return answers


def test_random_records_leave_the_program_and_its_database_alone():
    harness.require("reminder.exe", "velcast.exe", "send_copydata.exe")
    offset = harness.clock_offset_for(TODAY.isoformat(), "12:00:00", TZ)
    with harness.Session(clock_offset=offset, tz=TZ, managed=False) as s:
        data = s.work / "data"
        data.mkdir()
        database = data / rd.DATABASE_NAME
        database.write_bytes(rd.database_text([
            rd.Entry("Anna", rd.BIRTHDAY, D(1970, 3, 1), anchor=D(2031, 2, 1)),
            rd.Entry("Ben", rd.YEARLY, D(1980, 3, 4), anchor=D(2031, 2, 1)),
            rd.Entry("Cleo", rd.BIRTHDAY, D(1990, 9, 9), anchor=D(2031, 2, 1)),
        ]))
        s.set_settings({"database": harness.windows_path(data) + "\\", "hide inactive list": harness.flag(False)})
        app = s.start_reminder()
        window = s.wait_window(pid=app.pid, name="^Birthdays:$")
        window.wait_settled()
        listed = s.velcast("print", "itemdef", "%n %R")
        harness.check(listed.text, "Anna 0\nBen 3\n", "list before")
        saved = harness.file_state(database)

        answers = storm(s, SEED, COMMAND_CODES + OTHER_CODES)
        # Imports without a terminating zero, and of long random paths with one.
        for flag in ("nozero", "terminated"):
            answers.update({(flag, size): v for (_, size), v in storm(s, SEED + 1, [300], flag).items()})
        wrong = {k: v for k, v in answers.items() if v[0] != 1}
        harness.check(wrong, {}, "records not answered with 1")
        replies = {k: v[1] for k, v in answers.items() if v[1] is not None}
        harness.check(list(replies), [(305, 8)], "print requests with this tool's reply window")
        assert replies[(305, 8)] in (-1001, 0, 3), replies

        # A real file's path, without its terminating zero, is not imported.
        fixture = harness.windows_path(harness.FIXTURES / "e2e" / "import_list.xml").encode("cp1252")
        harness.check(s.send_copydata(harness.LIST_WINDOW_CLASS, 300, fixture), 1, "import without a zero")
        harness.check(rd.dialog_info(s, "Import"), None, "import report")

        harness.check(app.running(), True, "reminder runs after the records")
        # The import records were tried and failed: one report of the failure, nothing saved.
        failures = s.windows(name="^File Error, can't import File$", pid=app.pid)
        harness.check(len(failures), 1, "failed-import messages open")
        harness.check(harness.file_state(database), saved, "database after the records")
        harness.check(s.velcast("print", "itemdef", "%n %R").text, listed.text, "list after the records")

        harness.check(s.send_copydata(harness.LIST_WINDOW_CLASS, 302, bytes(range(256)) * 4), 1, "answer to Quit")
        harness.check(app.wait(), 0, "exit code after Quit")


if __name__ == "__main__":
    harness.run_tests(globals())

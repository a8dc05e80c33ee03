#!/usr/bin/env python3
"""Time and peak memory of reminder.exe under Wine while velcast import brings it text files of
some 200 MB: the vCard of short lines and the CSV files of millions of rows that are refused,
and the vCard whose one name line is folded over 200 MB and the CSV files with one cell of
200 MB that make one entry each (the mapping dialog accepted with its guesses). Prints one line
per file: its size, how the import ended, the seconds to the first window it shows and the peak
resident memory (VmHWM of the 32-bit process, started anew for each file).

Runs the programs in TALLYMOON_BIN (default build/win/bin): point it at another build to
compare. Needs the Windows tree built and its Wine prefix template (build/win/wine-template)."""

import os
import sys
import time
from pathlib import Path

ROOT = Path(__file__).resolve().parents[2]
os.environ.setdefault("TALLYMOON_BIN", str(ROOT / "build/win/bin"))
os.environ.setdefault("TALLYMOON_WINE_TEMPLATE", str(ROOT / "build/win/wine-template"))
sys.dont_write_bytecode = True
sys.path.insert(0, str(ROOT / "tests/e2e"))
import harness  # noqa: E402
import test_large_text as large  # noqa: E402

LETTERS = b"Abcdefghij" * 7
# name: (head, unit repeated to 200 MB, tail)
FILES = {
    "cards.vcf": (b"", b"BEGIN:VCARD\r\nN:Abc;Def\r\nBDAY:19850612\r\nEND:VCARD\r\n", b""),
    "rows.csv": (b'"Name";"Birthday"\n', b'"Anna Abc";"03.04.1970"\n', b""),
    "plain_rows.csv": (b"Name,Birthday\n", b"Anna Abcdef,03.04.1970\n", b""),
    "name_line.vcf": (b"BEGIN:VCARD\r\nVERSION:3.0\r\nFN:", LETTERS + b"\r\n ",
                      b"\r\nBDAY:19700305\r\nEND:VCARD\r\n"),
    "cell.csv": (b'"Name","Birthday"\r\n"', LETTERS, b'","1970-03-06"\r\n'),
    "plain_cell.csv": (b'Name,Birthday\r\n"', LETTERS, b'",1970-03-07\r\n'),
}
WINDOWS = f"^({large.FAILED_CAPTION}|{large.MAPPING_CAPTION}|{large.RESULT_CAPTION})$"


def main():
    with harness.Session(name="large_text") as s:
        data = s.work / "data"
        data.mkdir()
        s.set_settings({"database": harness.windows_path(data) + "\\"})
        app = s.start_reminder()
        s.wait_window(pid=app.pid, name="^Birthdays").wait_settled()
        for name, (head, unit, tail) in FILES.items():
            path = large.write_repeated(s.work / name, head, unit, 200 << 20, tail)
            large.reset_peak(app.pid)
            peak = 0
            started = time.monotonic()
            s.velcast("import", harness.windows_path(path))
            outcome, seconds = "ended", None
            while app.running() and time.monotonic() < started + 600:
                peak = max(peak, large.memory_of(app.pid)["VmHWM"])
                shown = [w.name() for w in s.windows(pid=app.pid, name=WINDOWS)]
                if shown:
                    seconds = time.monotonic() - started
                    outcome = "refused" if large.FAILED_CAPTION in shown else "read"
                    break
                time.sleep(0.05)
            # The mapping dialog with its guesses, then the result message, or the failed-import
            # message: each closed with Return.
            while app.running():
                windows = s.windows(pid=app.pid, name=WINDOWS)
                if not windows:
                    break
                windows[0].key("Return")
                windows[0].wait_closed()
                time.sleep(0.5)
            if app.running():
                peak = max(peak, large.memory_of(app.pid)["VmHWM"])
            print(f"bench large_text file={name} size_mib={path.stat().st_size / 2**20:.0f} outcome={outcome} "
                  f"seconds={seconds if seconds is None else round(seconds, 1)} peak_mib={peak:.0f}", flush=True)
            path.unlink()
            if not app.running():
                break
        s.end_processes()


if __name__ == "__main__":
    main()

#!/usr/bin/env python3
"""Imports at the database limit under Wine, from reminder.exe's command line: version 2 line
backups (.crb) of short entries whose database text comes close to the 256 MiB a database file
may hold (taken), and one of a million entries past it (refused). Prints the file size, the
entries, the seconds until the list window is up (the import taken and saved) or the refusal's
box, the peak resident memory (VmHWM of the 32-bit process), and the size of the database file
written. Runs the programs in TALLYMOON_BIN (default
build/win/bin); needs the Windows tree built and its Wine prefix template."""

import gzip
import os
import sys
import time
from pathlib import Path

ROOT = Path(__file__).resolve().parents[2]
os.environ.setdefault("TALLYMOON_BIN", str(ROOT / "build/win/bin"))
os.environ.setdefault("TALLYMOON_WINE_TEMPLATE", str(ROOT / "build/win/wine-template"))
sys.dont_write_bytecode = True
sys.path.insert(0, str(ROOT / "tests/e2e"))
sys.path.insert(0, str(Path(__file__).resolve().parent))
import harness  # noqa: E402
import reminder_data as rd  # noqa: E402
from reader_memory_bench import peak_kib  # noqa: E402

COUNTS = (700000, 1000000)


def line_backup(path, count):
    body = "".join(f"P{i:07d}\n1 1 1980\n0 0\n0\n" for i in range(count))
    path.write_bytes(gzip.compress(f"qdlist\n2\n{count}\n{body}".encode(), compresslevel=6))


def main():
    with harness.Session(name="import-limit") as s:
        data = s.work / "data"
        data.mkdir()
        s.set_settings({"database": harness.windows_path(data) + "\\"})
        for count in COUNTS:
            (data / rd.DATABASE_NAME).unlink(missing_ok=True)
            path = s.work / "big.crb"
            line_backup(path, count)
            start = time.monotonic()
            app = s.start_reminder("import", harness.windows_path(path))
            peak, outcome = 0, "timeout"
            while time.monotonic() - start < 600:
                kib = peak_kib(app.pid)
                peak = max(peak, kib or 0)
                if s.windows(pid=app.pid, name="^Import$"):
                    outcome = "refused"
                    break
                if s.windows(pid=app.pid, name="^Birthdays:"):
                    outcome = "taken"
                    break
                time.sleep(0.05)
            seconds = time.monotonic() - start
            s.end_processes()
            database = data / rd.DATABASE_NAME
            saved = database.stat().st_size / 2**20 if database.exists() else 0
            print(f"bench import_limit entries={count} file_kib={path.stat().st_size / 1024:.0f} "
                  f"outcome={outcome} seconds={seconds:.1f} peak_mib={peak / 1024:.0f} "
                  f"database_mib={saved:.0f}", flush=True)
            path.unlink()


if __name__ == "__main__":
    main()

#!/usr/bin/env python3
"""Peak memory of reminder.exe under Wine while it imports hostile version 3 backups from its
command line: small .crd files whose text expands to SIZE_MIB (default 250) MiB of markup that
the fixed-layout reader does not take, so the general reader reads it. Prints one line per
shape: the file size, the text size, the peak resident memory (VmHWM of the 32-bit process)
and the same for a start with an empty database, and how the start ended.

Runs the programs in TALLYMOON_BIN (default build/win/bin): point it at another build to
compare. Needs the Windows tree built and its Wine prefix template (build/win/wine-template)."""

import os
import struct
import sys
import time
import zlib
from pathlib import Path

ROOT = Path(__file__).resolve().parents[2]
os.environ.setdefault("TALLYMOON_BIN", str(ROOT / "build/win/bin"))
os.environ.setdefault("TALLYMOON_WINE_TEMPLATE", str(ROOT / "build/win/wine-template"))
sys.dont_write_bytecode = True
sys.path.insert(0, str(ROOT / "tests/e2e"))
import harness  # noqa: E402

SIZE = int(os.environ.get("SIZE_MIB", "250")) << 20
HEAD = b"<Dates>\n\t<Entries>2000000000</Entries>\n"
TAIL = b"</Dates>\n"

# Each shape: a unit repeated until the text has SIZE bytes.
SHAPES = {
    "small containers": b"<x><y><z>1</z></y></x>",
    "tiny containers": b"<a><b/></a>",
    "deep nesting": b"<a>" * 30 + b"<b>1</b>" + b"</a>" * 30,
    "one entry number": b"<Entry7><Name>A</Name><Date><Day>1</Day></Date></Entry7>",
}


def hostile_backup(path, unit):
    """Writes a .crd whose text is HEAD, unit repeated, TAIL; returns the text length."""
    repeat = (SIZE - len(HEAD) - len(TAIL)) // len(unit)
    chunk = unit * max(1, (1 << 20) // len(unit))
    packer = zlib.compressobj(9)
    data = [packer.compress(HEAD)]
    left = repeat
    while left > 0:
        n = min(left, len(chunk) // len(unit))
        data.append(packer.compress(chunk[: n * len(unit)]))
        left -= n
    data.append(packer.compress(TAIL))
    data.append(packer.flush())
    body = b"".join(data)
    length = len(HEAD) + repeat * len(unit) + len(TAIL)
    path.write_bytes(b"cRD" + struct.pack("<II", length, len(body)) + body)
    return length


def peak_kib(pid):
    try:
        for line in Path(f"/proc/{pid}/status").read_text().splitlines():
            if line.startswith("VmHWM:"):
                return int(line.split()[1])
    except (FileNotFoundError, ProcessLookupError):
        pass
    return None


def run(s, *args):
    """Starts reminder with args; returns (peak MiB, seconds, how it ended) once its list window
    or a message box is up, or it has ended."""
    start = time.monotonic()
    app = s.start_reminder(*args)
    peak = 0
    end = time.monotonic() + 600
    outcome = "timeout"
    while time.monotonic() < end:
        kib = peak_kib(app.pid)
        if kib is not None:
            peak = max(peak, kib)
        if not app.running():
            outcome = f"ended with {harness.signed_exit(app.popen.returncode)}"
            break
        names = [w.name() for w in s.windows(pid=app.pid)]
        if any(n.startswith("Birthdays") for n in names):
            outcome = "list window up"
            break
        if any(n.startswith("File Error") for n in names):
            outcome = "refused (message box)"
            break
        time.sleep(0.05)
    seconds = time.monotonic() - start
    s.end_processes()
    return peak / 1024, seconds, outcome


def main():
    with harness.Session(name="reader_memory") as s:
        data = s.work / "data"
        data.mkdir()
        s.set_settings({"database": harness.windows_path(data) + "\\"})
        base, seconds, outcome = run(s)
        print(f"bench reader_memory shape=none peak_mib={base:.0f} seconds={seconds:.1f} ({outcome})",
              flush=True)
        for name, unit in SHAPES.items():
            path = s.work / "hostile.crd"
            text = hostile_backup(path, unit)
            (data / "Reminder Dates.xml").unlink(missing_ok=True)
            peak, seconds, outcome = run(s, "import", harness.windows_path(path))
            print(f"bench reader_memory shape=\"{name}\" file_kib={path.stat().st_size / 1024:.0f} "
                  f"text_mib={text / 2**20:.0f} peak_mib={peak:.0f} seconds={seconds:.1f} ({outcome})",
                  flush=True)
            path.unlink()


if __name__ == "__main__":
    main()

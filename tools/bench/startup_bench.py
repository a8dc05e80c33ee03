#!/usr/bin/env python3
"""Start-up time under Wine: from the start of `wine reminder.exe` with 1,000 entries in its
database to the first painted line of its list window, and the same for empty_window.exe, a
window program built the same way that paints one line at once. Medians of RUNS alternating runs
in one prefix whose wineserver stays up between them (as Windows itself does), on a private
Xvfb display. Builds the programs it needs in build/bench-win.

"Painted list window" is the first moment the window shows text in its client area. The list
window is created caption-high at its stored width and expands with its animation: four height
steps of 50 ms (its width steps move nothing at start-up and are left out). Its first lines show
after the first height step (window_ms), its full height after the last (window_full_ms)."""

import datetime
import os
import statistics
import subprocess
import sys
import time
from pathlib import Path

ROOT = Path(__file__).resolve().parents[2]
TREE = ROOT / "build/bench-win"
RUNS = int(os.environ.get("RUNS", "9"))
ENTRIES = 1000
TEXT = 0x000000  # the button-text colour both programs draw their lines in

os.environ.setdefault("TALLYMOON_BIN", str(TREE / "bin"))
os.environ.setdefault("TALLYMOON_WINE_TEMPLATE", str(ROOT / "build/win/wine-template"))
sys.dont_write_bytecode = True
sys.path.insert(0, str(ROOT / "tests/e2e"))
import harness  # noqa: E402
import reminder_data as rd  # noqa: E402
import x11  # noqa: E402


def build():
    subprocess.run(["cmake", "-S", ROOT, "-B", TREE, f"-DCMAKE_TOOLCHAIN_FILE={ROOT}/cmake/mingw-i686.cmake",
                    "-DCMAKE_BUILD_TYPE=Release"], check=True, stdout=subprocess.DEVNULL)
    subprocess.run(["cmake", "--build", TREE, "-j", str(os.cpu_count()), "--target", "reminder", "empty_window",
                    "window_info"], check=True, stdout=subprocess.DEVNULL)
    if not (harness.TEMPLATE / "system.reg").is_file():
        subprocess.run([ROOT / "tools/wine/make-template", harness.TEMPLATE], check=True)


def thousand_entries():
    """1,000 birthdays spread over the year, so that about 20 fall within the next 7 days."""
    start = datetime.date(2001, 1, 1)
    return [rd.Entry(f"Person {i:04d}", rd.BIRTHDAY, start + datetime.timedelta(days=i * 365 // ENTRIES),
                     year=1950 + i % 50) for i in range(ENTRIES)]


def painted_rows(screen, window, client):
    """The number of pixel rows of the window's client area that hold text, or None; client is
    (top, frame): the client area's distance from the window's top and sides."""
    pixels = screen.pixels(*window)
    if pixels is None:
        return None
    top, frame = client

    def text_on_face(row):
        # Text on the light background; a part of the window not painted yet is black.
        return TEXT in row and any(all((v >> shift) & 0xFF > 0xC0 for shift in (0, 8, 16)) for v in row)

    return sum(1 for row in pixels[top:len(pixels) - frame] if text_on_face(row[frame:-frame]))


def measure(s, screen, exe, client, full_rows=None):
    """Starts exe and returns (ms to the first painted text, ms until full_rows rows hold text)."""
    start = time.monotonic()
    program = s.start(exe)
    first = full = None
    deadline = start + 30
    while time.monotonic() < deadline and (first is None or (full_rows and full is None)):
        window = screen.viewable_window("Birthdays:")
        rows = painted_rows(screen, window, client) if window else None
        now = (time.monotonic() - start) * 1000
        if rows and first is None:
            first = now
        if rows and full_rows and rows >= full_rows and full is None:
            full = now
    program.kill()
    harness.wait_until(lambda: screen.viewable_window("Birthdays:") is None, what="the window to go")
    if first is None:
        raise RuntimeError(f"{exe} showed no painted window within 30 s")
    return first, full


def main():
    build()
    with harness.Session("startup-bench") as s:
        subprocess.run(["wineserver", "-p"], env=s.env(), check=True)
        data = s.work / "data"
        data.mkdir()
        (data / rd.DATABASE_NAME).write_bytes(rd.database_text(thousand_entries()))
        s.set_settings({"database": harness.windows_path(data) + "\\"})
        screen = x11.Screen(s.display.name)

        # A first run of each loads what Wine loads once; it also tells where the client area
        # begins and how many rows of text the full list has.
        app = s.start("reminder.exe")
        window = s.wait_window(pid=app.pid, name="^Birthdays:$")
        window.wait_settled()
        info = s.window_info(harness.LIST_WINDOW_CLASS)
        client_rect = [int(v) for v in info["client"].split()]
        client = (client_rect[1] - info["rect"][1], client_rect[0] - info["rect"][0])
        full_rows = painted_rows(screen, screen.viewable_window("Birthdays:"), client)
        app.kill()
        harness.wait_until(lambda: screen.viewable_window("Birthdays:") is None, what="the window to go")
        measure(s, screen, "empty_window.exe", client)

        window_ms, full_ms, empty_ms = [], [], []
        for _ in range(RUNS):
            first, full = measure(s, screen, "reminder.exe", client, full_rows)
            window_ms.append(first)
            full_ms.append(full)
            empty_ms.append(measure(s, screen, "empty_window.exe", client)[0])
        screen.close()
    med = lambda values: round(statistics.median(values))  # noqa: E731
    print(f"# reminder.exe with {ENTRIES} entries ({full_rows} rows of text when expanded) against "
          f"empty_window.exe; median of {RUNS} runs; window_full_ms: the expand animation ended")
    print(f"bench startup entries={ENTRIES} window_ms={med(window_ms)} empty_window_ms={med(empty_ms)} "
          f"window_full_ms={med(full_ms)}")


if __name__ == "__main__":
    main()

#!/usr/bin/env python3
"""Start and rebuild times under Wine by the number of upcoming lines: 1,000, 10,000 and
100,000 entries, every one due within the next days. start_ms: from the start of
`wine reminder.exe` to the first painted text of its list window; rebuild_ms: from Alt+R (a
full evaluation with its save and window update), pressed as the pointer moves to another
line, until that line shows the highlight, less the time the highlight takes when the program
is idle. Medians of RUNS runs (default
3) in one prefix, on a private Xvfb display; builds what it needs as startup_bench.py does."""

import datetime
import os
import statistics
import sys
import time
import time
from pathlib import Path

sys.dont_write_bytecode = True
sys.path.insert(0, str(Path(__file__).resolve().parent))
import startup_bench as sb  # noqa: E402  (sets the bin folder and the Wine template)

import harness  # noqa: E402
import reminder_data as rd  # noqa: E402
import x11  # noqa: E402

RUNS = int(os.environ.get("LINES_RUNS", "3"))
COUNTS = (1000, 10000, 100000)


def upcoming(count):
    """count birthdays 3 to 12 days ahead, past "hot warning" (a 29 February in a leap year)."""
    today = datetime.date.today()
    entries = []
    for i in range(count):
        day = today + datetime.timedelta(days=3 + i % 10)
        year = 1952 + 4 * (i % 12) if (day.month, day.day) == (2, 29) else 1950 + i % 50
        entries.append(rd.Entry(f"Line {i:06d}", rd.BIRTHDAY, day.replace(year=year)))
    return entries


def row_pixels(screen, window, y):
    pixels = screen.pixels(*window)
    return None if pixels is None or y >= len(pixels) else tuple(pixels[y])


def highlight_ms(s, screen, window, client_top, rebuild):
    """Moves the pointer from one line to another, with Alt+R just before when rebuild, and
    returns the ms until the line under it shows the highlight: the window paints it only once
    its thread is free again."""
    x, y_from, y_to = window[1] // 2, client_top + 25, client_top + 85
    origin = s.xdotool("getwindowgeometry", "--shell", str(window[0])).split()
    left = int(next(v for v in origin if v.startswith("X="))[2:])
    top = int(next(v for v in origin if v.startswith("Y="))[2:])
    s.xdotool("mousemove", str(left + x), str(top + y_from))
    time.sleep(0.5)
    before = row_pixels(screen, window, y_to)
    start = time.monotonic()
    if rebuild:
        s.xdotool("key", "alt+r")
    s.xdotool("mousemove", str(left + x), str(top + y_to))
    while row_pixels(screen, window, y_to) == before:
        if time.monotonic() - start > 900:
            raise RuntimeError("the highlight did not move within 900 s")
    return (time.monotonic() - start) * 1000


def main():
    sb.build()
    med = lambda values: round(statistics.median(values))  # noqa: E731
    figures = []
    with harness.Session("lines-bench") as s:
        data = s.work / "data"
        data.mkdir()
        s.set_settings({"database": harness.windows_path(data) + "\\", "general warning": harness.binary32(14)})
        screen = x11.Screen(s.display.name)
        for count in COUNTS:
            (data / rd.DATABASE_NAME).write_bytes(rd.database_text(upcoming(count)))
            # A first run loads what Wine loads once and tells where the client area begins.
            app = s.start("reminder.exe")
            window = s.wait_window(pid=app.pid, name="^Birthdays:$", timeout=900)
            window.wait_settled(timeout=900)
            info = s.window_info(harness.LIST_WINDOW_CLASS)
            client_rect = [int(v) for v in info["client"].split()]
            client = (client_rect[1] - info["rect"][1], client_rect[0] - info["rect"][0])
            listed = screen.viewable_window("Birthdays:")
            idle, rebuild = [], []
            for _ in range(RUNS):
                idle.append(highlight_ms(s, screen, listed, client[0], False))
                rebuild.append(highlight_ms(s, screen, listed, client[0], True))
            app.kill()
            harness.wait_until(lambda: screen.viewable_window("Birthdays:") is None, what="the window to go")
            start = [sb.measure(s, screen, "reminder.exe", client)[0] for _ in range(RUNS)]
            figures.append((count, med(start), max(0, med(rebuild) - med(idle))))
        screen.close()
    print(f"# reminder.exe with every entry upcoming; median of {RUNS} runs; rebuild_ms: Alt+R until "
          f"the line under the pointer is highlighted, less the same without Alt+R")
    base_start, base_rebuild = figures[0][1], figures[0][2]
    for count, start_ms, rebuild_ms in figures:
        print(f"bench lines lines={count} start_ms={start_ms} rebuild_ms={rebuild_ms} "
              f"start_ratio={start_ms / max(base_start, 1):.2f} rebuild_ratio={rebuild_ms / max(base_rebuild, 1):.2f}")


if __name__ == "__main__":
    main()

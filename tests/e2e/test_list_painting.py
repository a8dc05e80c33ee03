"""What the list window draws as the user changes it: dragging a border to a new width redraws
every name (an ellipsis where it is cut, no stray dots after widening); the highlight of the
line under the pointer ends when the pointer jumps onto another program's window; a name with
a line break keeps to its own line; and the pulse covers exactly the lines due today, also when
an expired line stands among them."""

import sys
from pathlib import Path

sys.dont_write_bytecode = True  # no __pycache__ in the source tree
sys.path.insert(0, str(Path(__file__).resolve().parent))
import harness  # noqa: E402
import list_window as lw  # noqa: E402
import reminder_data as rd  # noqa: E402
import x11  # noqa: E402

TOOLS = ("reminder.exe", "velcast.exe", "window_info.exe")
PLACE = {"position x": harness.binary32(300), "position y": harness.binary32(40)}
STILL = {**PLACE, "blink today": harness.flag(False)}
AWAY = (900, 700)  # a point of the desktop far from the list window
RED = (255, 0, 0)


def client_image(w):
    """The pixels of the list window's client area, with the pointer away from it."""
    w.s.xdotool("mousemove", *map(str, AWAY))
    left, top, right, bottom = w.info()["client"]
    return lw.grab(w.s, left, top, right - left, bottom - top)


def wait_width(w, width):
    harness.wait_until(lambda: w.rect()[2] - w.rect()[0] == width, what=f"the width {width}: {w.rect()}")


def test_a_new_width_redraws_every_name():
    harness.require(*TOOLS)
    with lw.session() as s:
        w = lw.ListWindow(s, settings={**STILL, "allow width resize": harness.flag(True)})
        for width in (70, 170):
            # The right border, as a user drags it; then the same width painted from scratch.
            left, top, right, bottom = w.rect()
            y = (top + bottom) // 2
            lw.drag(s, (right - 2, y), (left + width - 2, y))
            wait_width(w, width)
            w.wait_still()
            dragged = client_image(w)
            lw.save_region(s, f"e2e_width_{width}_dragged", w.rect())
            w.restart({})
            wait_width(w, width)
            fresh = client_image(w)
            harness.check((dragged.width, dragged.height), (fresh.width, fresh.height), "client size")
            assert dragged.data == fresh.data, f"the names after the drag to {width} differ from a fresh paint"
        w.quit()


def test_the_highlight_ends_when_the_pointer_jumps_onto_another_window():
    harness.require(*TOOLS)
    with lw.session() as s, x11.OtherWindow(s.display.name, x=700, y=300):
        harness.wait_until(lambda: s.windows(name="^other program$"), what="the other program's window")
        w = lw.ListWindow(s, settings=STILL)
        left, top, right, bottom = w.info()["client"]
        face = client_image(w).at(1, bottom - top - 1)
        row = 4  # the normal line
        x, y = w.line_point(row, len(lw.LOOKS))
        s.xdotool("mousemove", str(x), str(y))

        def colour():
            return lw.grab(s, left + 3, y, 1, 1).at(0, 0)

        highlight = harness.wait_until(lambda: (lambda c: c if c != face else None)(colour()),
                                       what="the highlight under the pointer")
        s.xdotool("mousemove", "800", "350")  # in one jump onto the other program's window
        harness.wait_until(lambda: colour() == face, what=f"the highlight {highlight} to end")
        lw.save_region(s, "e2e_highlight_ended", (w.rect()[0] - 10, w.rect()[1] - 10, 910, 410))
        # The line is hot again when the pointer comes back (to another point of it: Wine
        # takes a return to the last point it knows for no move at all).
        s.xdotool("mousemove", str(x + 6), str(y))
        harness.wait_until(lambda: colour() == highlight, what="the highlight again")
        w.quit()


def test_a_name_with_a_line_break_keeps_to_its_line():
    harness.require(*TOOLS)
    with lw.session() as s:
        images = []
        for name in ("Anna Berg", "Anna\nBerg"):
            entries = [rd.Entry(name, rd.BIRTHDAY, lw.day(3, 1970)), lw.NORMAL]
            w = lw.ListWindow(s, entries=entries, settings=STILL)
            images.append(client_image(w))
            s.screenshot("e2e_line_break_name" if "\n" in name else "e2e_line_break_reference", w.window)
            s.end_processes()
        assert images[0].data == images[1].data, "the name with a line break is drawn otherwise"


def test_the_pulse_covers_every_line_due_today():
    harness.require(*TOOLS)
    with lw.session() as s:
        # A monthly entry on its own day is due today like the birthdays around it (kept by its
        # own anchor, it would once have shown as expired there).
        monthly = rd.Entry("Mona Monthly", rd.MONTHLY, lw.day(0, 2020), anchor_enable=True, anchor_days=5)
        entries = [lw.EXPIRED, lw.TODAY_1, monthly, lw.TODAY_2, lw.NORMAL]
        w = lw.ListWindow(s, entries=entries, settings=PLACE)
        names = [e.name for e in entries]
        harness.check(w.names(), names, "lines: the monthly line between today's")
        left, top, right, bottom = w.info()["client"]
        height = (bottom - top - 2) // len(entries)
        s.xdotool("mousemove", *map(str, AWAY))
        face = client_image(w).at(1, bottom - top - 1)
        peak = tuple((f + t) // 2 for f, t in zip(face, RED))
        seen = []

        def sample():
            image = lw.grab(s, left, top, right - left, bottom - top)
            colours = [image.at(2, 1 + row * height + height // 2) for row in range(len(entries))]
            seen.append(colours)
            return colours

        harness.wait_until(lambda: sample()[1] == peak, timeout=15, what=f"the pulse colour {peak} on Tom's line")
        lw.save_region(s, "e2e_pulse_of_todays_lines", (w.rect()[0] - 10, w.rect()[1] - 10, w.rect()[2] + 10, w.rect()[3] + 10))
        harness.check(seen[-1], [face, peak, peak, peak, face], "rows at the pulse's peak")
        for colours in seen:
            harness.check(len({colours[1], colours[2], colours[3]}), 1, "the three lines due today pulse together")
            harness.check({colours[0], colours[4]}, {face}, "the other lines keep the background")
        w.quit()


if __name__ == "__main__":
    harness.run_tests(globals())

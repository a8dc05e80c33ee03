"""A list window with a hundred thousand upcoming lines starts, rebuilds and answers at once:
its line tooltip has one tool, whose band and text follow the line under the pointer."""

import sys
from pathlib import Path

sys.dont_write_bytecode = True  # no __pycache__ in the source tree
sys.path.insert(0, str(Path(__file__).resolve().parent))
import harness  # noqa: E402
import list_window as lw  # noqa: E402
import reminder_data as rd  # noqa: E402

TOOLS = ("reminder.exe", "velcast.exe", "window_info.exe")
TOOLTIP_CLASS = "tooltips_class32"
LINES = 100000
FIRST = [rd.Entry("Anna First", rd.BIRTHDAY, lw.day(1, 1970)), rd.Entry("Bert Second", rd.BIRTHDAY, lw.day(2, 1971)),
         rd.Entry("Cora Third", rd.BIRTHDAY, lw.day(3, 1972))]


def entries():
    rest = [rd.Entry(f"Line {i:06d}", rd.BIRTHDAY, lw.day(10, 1950 + i % 60)) for i in range(LINES - len(FIRST))]
    return FIRST + rest


def tooltip(s):
    return s.window_info(TOOLTIP_CLASS)


def hover(s, w, line, height):
    """Moves the pointer over the middle of a line of the given height in one move: the window
    sees a single mouse move, as when X merges a quick movement into one."""
    left, top, right, _ = w.info()["client"]
    y = top + line * height + height // 2
    s.xdotool("mousemove", str((left + right) // 2), str(y))


def tip_over(s, w, line, height):
    """Rests the pointer on a line and waits for the line's tip: shown below the pointer (Wine
    keeps no window text for it); returns its rectangle."""
    hover(s, w, line, height)
    def shown():
        info = tooltip(s)
        if info is None or not info["visible"]:
            return None
        _, top, _, _ = w.info()["client"]
        pointer = top + line * height + height // 2
        return info["rect"] if pointer < info["rect"][1] <= pointer + 3 * height else None
    return harness.wait_until(shown, what=f"the tip of line {line}")


def test_a_hundred_thousand_lines_have_one_tool_that_follows_the_pointer():
    harness.require(*TOOLS)
    with lw.session() as s:
        # The line height, from a window of three lines (its client area is 2 pixels taller).
        w = lw.ListWindow(s, entries=FIRST, settings={"position x": harness.binary32(300)})
        left, top, right, bottom = w.info()["client"]
        height = (bottom - top - 2) // len(FIRST)
        s.end_processes()
        w.database.write_bytes(rd.database_text(entries()))
        w.start()
        harness.check(tooltip(s)["tools"], "1", "tools of the line tooltip")
        rects = {}
        for line in (1, 0, 2):
            rects[line] = tip_over(s, w, line, height)
            if line == 1:
                s.screenshot("many-lines-tip")
            hover(s, w, line + 40, height)  # off to a line far below: the tip goes
            harness.wait_until(lambda: not tooltip(s)["visible"] or tooltip(s)["rect"] != rects[line],
                               what="the tip to leave the line")
        harness.check([rects[n][1] - rects[0][1] for n in (0, 1, 2)], [0, height, 2 * height],
                      "the tips' places, one line apart")
        # A rebuild (Alt+R) keeps one tool, and the tip still follows the pointer.
        w.window.key("alt+r")
        out = s.velcast("print", "maxitems", "2", "itemdef", "%n")
        harness.check(out.text.splitlines(), [FIRST[0].name, FIRST[1].name], "velcast after the rebuild")
        harness.check(tooltip(s)["tools"], "1", "tools after the rebuild")
        harness.check(tip_over(s, w, 1, height), rects[1], "the tip of line 1 after the rebuild")
        w.quit()


if __name__ == "__main__":
    harness.run_tests(globals())

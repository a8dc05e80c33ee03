"""What the list window does on the desktop: it collapses to its caption with the title summary
when another program takes the activation and expands again to its stored place and width when
clicked; the collapse keeps the edge that its place on the screen chose; expanded near the
bottom of the screen or with more lines than fit it opens upward and stays on the screen, and
collapsing takes it back to its place; caption drags stop at the screen edges (unless "allow
outside screen movement" is set) and the place they end at is saved in the registry."""

import sys
from pathlib import Path

sys.dont_write_bytecode = True  # no __pycache__ in the source tree
sys.path.insert(0, str(Path(__file__).resolve().parent))
import harness  # noqa: E402
import list_window as lw  # noqa: E402
import reminder_data as rd  # noqa: E402
import x11  # noqa: E402

TOOLS = ("reminder.exe", "velcast.exe", "window_info.exe")
SCREEN_WIDTH, SCREEN_HEIGHT = 1024, 768
WIDTH = 120  # the default "window width"


def other_window(s):
    """Another program's X window, away from the list window, ready to take the focus."""
    other = x11.OtherWindow(s.display.name)
    harness.wait_until(lambda: s.windows(name="^other program$"), what="the other program's window")
    return other


def saved_place(s):
    """("position x", "position y", "window width") as stored in the registry now."""
    values = s.reg_query(harness.SETTINGS_KEY)
    return tuple(int.from_bytes(values[name], "little", signed=True)
                 for name in ("position x", "position y", "window width"))


def wait_saved_place(s, place):
    harness.wait_until(lambda: saved_place(s) == place, what=f"the saved place {place} (now {saved_place(s)})")


def test_deactivation_collapses_to_the_summary_and_a_click_expands():
    harness.require(*TOOLS)
    with lw.session() as s, other_window(s) as other:
        # Five lines, two of them due today; near the left edge, so the left edge stays.
        w = lw.ListWindow(s, settings={"position x": harness.binary32(10), "inactive title style": harness.binary32(3)})
        expanded = w.rect()
        harness.check((expanded[0], expanded[2] - expanded[0]), (10, WIDTH), "expanded place and width")

        other.take_focus()
        collapsed = w.wait_collapsed(r"^Birthdays: 2\+3$")
        harness.check(collapsed[:2], expanded[:2], "left and top of the collapsed window")
        assert collapsed[2] - collapsed[0] < WIDTH, collapsed
        lw.click(s, *w.caption_point(10))
        harness.check(w.wait_expanded(), expanded, "expanded again")

        # The default style alternates the total and today's count while collapsed.
        w.restart({"inactive title style": None, "titleinfo timebase": harness.binary32(300)})
        other.take_focus()
        w.wait_collapsed("^Birthdays: 5$")
        w.window.wait_name("^2 today!$")
        w.window.wait_name("^Birthdays: 5$")
        lw.click(s, *w.caption_point(10))
        harness.check(w.wait_expanded(), expanded, "expanded after the alternation")


def test_drags_stop_at_the_screen_edges_are_saved_and_choose_the_kept_edge():
    harness.require(*TOOLS)
    with lw.session() as s, other_window(s) as other:
        w = lw.ListWindow(s, settings={"position x": harness.binary32(300)})
        top = w.rect()[1]
        caption = w.caption_height()
        grab = 30  # the drags hold the caption this far in from the left edge

        # Past the left edge: the window stops at 0; then down past the bottom: the caption stays.
        x, y = w.caption_point(grab)
        lw.drag(s, (x, y), (0, y + 40))
        harness.wait_until(lambda: w.rect()[:2] == (0, top + 40), what=f"the window at (0, {top + 40}): {w.rect()}")
        wait_saved_place(s, (0, top + 40, WIDTH))
        x, y = w.caption_point(grab)
        lw.drag(s, (x, y), (x, SCREEN_HEIGHT - 1))
        bottom = SCREEN_HEIGHT - caption
        harness.wait_until(lambda: w.rect()[:2] == (0, bottom), what=f"the window at (0, {bottom}): {w.rect()}")
        wait_saved_place(s, (0, bottom, WIDTH))

        # Past the right edge: the right edge stops at the screen's; that place keeps its right
        # edge when the window collapses.
        x, y = w.caption_point(grab)
        lw.drag(s, (x, y), (SCREEN_WIDTH - 1, 300))
        right_place = (SCREEN_WIDTH - WIDTH, bottom - (y - 300))
        harness.wait_until(lambda: w.rect()[:2] == right_place, what=f"the window at {right_place}: {w.rect()}")
        wait_saved_place(s, (*right_place, WIDTH))
        expanded = w.rect()
        other.take_focus()
        collapsed = w.wait_collapsed("^Birthdays: 5$")
        harness.check((collapsed[1], collapsed[2]), (expanded[1], SCREEN_WIDTH), "top and right edge when collapsed")
        lw.click(s, *w.caption_point(10))
        harness.check(w.wait_expanded(), expanded, "expanded again")

        # "allow outside screen movement" lets the window pass the edge.
        w.restart({"allow outside screen movement": harness.binary32(1)})
        x, y = w.caption_point(grab)
        lw.drag(s, (x, y), (0, y))
        harness.wait_until(lambda: w.rect()[0] == -grab, what=f"the window at x {-grab}: {w.rect()}")
        wait_saved_place(s, (-grab, right_place[1], WIDTH))
        w.quit()


def test_expanded_near_the_bottom_it_opens_upward_and_collapses_to_its_place():
    harness.require(*TOOLS)
    with lw.session() as s, other_window(s) as other:
        w = lw.ListWindow(s, settings={"position x": harness.binary32(300)})
        height = w.rect()[3] - w.rect()[1]
        # Dragged down as far as the caption may go, the list hangs below the screen.
        x, y = w.caption_point(30)
        lw.drag(s, (x, y), (x, SCREEN_HEIGHT - 1))
        place = SCREEN_HEIGHT - w.caption_height()
        harness.wait_until(lambda: w.rect()[1] == place, what=f"the window at y {place}: {w.rect()}")
        wait_saved_place(s, (300, place, WIDTH))
        other.take_focus()
        harness.check(w.wait_collapsed("^Birthdays: 5$")[1], place, "top of the collapsed window")
        # Expanding opens it upward onto the screen; collapsing takes it back to its place.
        lw.click(s, *w.caption_point(10))
        expanded = w.wait_expanded()
        harness.check(expanded, (300, SCREEN_HEIGHT - height, 300 + WIDTH, SCREEN_HEIGHT), "expanded upward")
        s.screenshot("e2e_near_bottom_expanded")
        other.take_focus()
        harness.check(w.wait_collapsed("^Birthdays: 5$")[1], place, "top after collapsing again")
        s.screenshot("e2e_near_bottom_collapsed")
        harness.check(saved_place(s), (300, place, WIDTH), "the saved place")
        lw.click(s, *w.caption_point(10))
        harness.check(w.wait_expanded(), expanded, "expanded again")
        w.quit()


def test_more_lines_than_fit_make_the_window_as_tall_as_the_screen():
    harness.require(*TOOLS)
    many = [rd.Entry(f"Person {i:03}", rd.BIRTHDAY, lw.day(1 + i % 13, 1970)) for i in range(714)]
    with lw.session() as s, other_window(s) as other:
        w = lw.ListWindow(s, entries=many, settings={"position x": harness.binary32(300),
                                                     "position y": harness.binary32(40)})
        expanded = w.rect()
        harness.check(expanded, (300, 0, 300 + WIDTH, SCREEN_HEIGHT), "the window on the whole screen height")
        s.screenshot("e2e_714_lines_expanded")
        other.take_focus()
        harness.check(w.wait_collapsed("^Birthdays: 714$")[1], 40, "top of the collapsed window")
        lw.click(s, *w.caption_point(10))
        harness.check(w.wait_expanded(), expanded, "expanded again")
        w.quit()


if __name__ == "__main__":
    harness.run_tests(globals())

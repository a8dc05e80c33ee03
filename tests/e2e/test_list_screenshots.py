"""Screenshots of the list window as the user sees it, with the pixels that make each look
checked: the expanded list in English and German with a line of every look (expired engraved,
due today, within "hot warning", any other), its context menu, the collapsed caption, and the
pulse of today's lines around a highlighted line under the pointer. The pictures are saved as
build/win/screenshots/e2e_*.png for a person to look at."""

import sys
from pathlib import Path

sys.dont_write_bytecode = True  # no __pycache__ in the source tree
sys.path.insert(0, str(Path(__file__).resolve().parent))
import harness  # noqa: E402
import list_window as lw  # noqa: E402
import x11  # noqa: E402

TOOLS = ("reminder.exe", "velcast.exe", "window_info.exe")
LINES = len(lw.LOOKS)
BLACK, RED = (0, 0, 0), (255, 0, 0)
GREEN = (0, 160, 0)  # a "today color" of its own, so that today's lines differ from warnings
PLACE = {"position x": harness.binary32(300), "position y": harness.binary32(40)}


def line_inks(w):
    """The background colour of the client area and, for each line, the set of other colours in
    its band."""
    left, top, right, bottom = w.info()["client"]
    image = lw.grab(w.s, left, top, right - left, bottom - top)
    height = (bottom - top - 2) // LINES
    background = image.at(1, image.height - 1)
    inks = []
    for row in range(LINES):
        band = image.colours(0, 1 + row * height, image.width, 1 + (row + 1) * height)
        inks.append(band - {background})
    return background, inks


def is_grey(colour):
    return colour[0] == colour[1] == colour[2]


def test_the_expanded_list_its_menu_and_the_collapsed_caption_in_english_and_german():
    harness.require(*TOOLS)
    for lang in ("en", "de"):
        with lw.session(lang) as s, x11.OtherWindow(s.display.name) as other:
            w = lw.ListWindow(s, settings={**PLACE, "blink today": harness.flag(False), "version": 2004,
                                           "today color": harness.binary32(GREEN[1] << 8)})
            background, inks = line_inks(w)
            # Engraved: a light copy and a grey copy moved up and left, no other colour.
            expired = inks[0]
            assert expired and all(is_grey(c) for c in expired), expired
            assert {c[0] > background[0] for c in expired} == {True, False}, (expired, background)
            harness.check(inks[1:], [{GREEN}, {GREEN}, {RED}, {BLACK}],
                          f"text colours of the today, today, warning and normal lines ({lang})")
            s.screenshot(f"e2e_list_{lang}", w.window)

            lw.click(s, *w.line_point(0, LINES), button=3)
            menu = lw.wait_menu(s)
            harness.check([enabled for _, _, enabled in lw.menu_items(s, menu)], [True] * 11,
                          f"menu items on the expired line ({lang})")
            window = w.rect()
            lw.save_region(s, f"e2e_menu_{lang}", (window[0] - 10, window[1] - 10, menu[2] + 10, menu[3] + 10))
            lw.press(s, "Escape")
            lw.wait_menu_closed(s)

            harness.wait_until(lambda: s.windows(name="^other program$"), what="the other program's window")
            other.take_focus()
            w.wait_collapsed("^" + lw.BIRTHDAYS[lang] + " 5$")
            s.screenshot(f"e2e_collapsed_{lang}", w.window)


def test_the_pulse_of_todays_lines_around_the_highlighted_line():
    harness.require(*TOOLS)
    with lw.session() as s:
        w = lw.ListWindow(s, settings=PLACE)
        left, top, right, bottom = w.info()["client"]
        height = (bottom - top - 2) // LINES
        hot, pulsing = 1, 2  # both due today; the pointer rests on the first
        s.xdotool("mousemove", str(left + 40), str(w.line_point(hot, LINES)[1]))
        face = line_inks(w)[0]
        seen, highlights = set(), set()

        def sample():
            image = lw.grab(s, left, top, right - left, bottom - top)
            # Left of the pointer, where its tooltip does not reach.
            highlights.add(image.at(8, 1 + hot * height + height // 2))
            colour = image.at(2, 1 + pulsing * height + height // 2)
            seen.add(colour)
            return colour

        # The deepest step of the pulse: halfway between the button face and red, per channel,
        # truncated.
        peak = tuple((f + t) // 2 for f, t in zip(face, RED))
        harness.wait_until(lambda: sample() == peak, timeout=15, what=f"the pulse colour {peak} (seen {seen})")
        window = w.rect()  # with room for the line's tooltip below the pointer
        lw.save_region(s, "e2e_pulse_en", (window[0] - 10, window[1] - 10, window[2] + 160, window[3] + 50))
        harness.wait_until(lambda: sample() == face, timeout=15, what=f"the pulse back at the face colour {face}")
        for colour in seen:
            assert all(min(f, t) <= c <= max(f, t) for c, f, t in zip(colour, face, RED)), (colour, face)
        assert len(seen) > 4, seen
        harness.check(len(highlights), 1, f"colours of the highlighted line while the band pulses ({highlights})")
        assert highlights.isdisjoint(seen), (highlights, seen)
        w.quit()


if __name__ == "__main__":
    harness.run_tests(globals())

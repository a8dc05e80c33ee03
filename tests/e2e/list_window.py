"""What the tests of the running list window share: a clock on Saturday 1 March 2031, noon, a
database with a line of every look, the list window started and settled, its rectangles as
Windows sees them, real mouse and keyboard input through XTEST, pixels of the screen, and the
items of a popup menu read from its pixels.

Sessions run with managed=False: there is no window manager under Xvfb, so Wine then activates,
moves (caption drags) and closes its windows itself, as on a Windows desktop."""

import datetime
import subprocess
import time

import harness
import reminder_data as rd

TZ = "Europe/Berlin"
TODAY = datetime.date(2031, 3, 1)
BIRTHDAYS = {"en": "Birthdays:", "de": "Geburtstage:"}


def day(offset, year=None):
    """The date offset days from today, in year (default: today's year)."""
    d = TODAY + datetime.timedelta(days=offset)
    return d.replace(year=year) if year else d


# One line of each look, in display order: expired (2 days ago, kept 5 days by its own anchor),
# two due today, one within "hot warning" (tomorrow), one further ahead.
EXPIRED = rd.Entry("Erna Expired", rd.BIRTHDAY, day(-2, 1970), anchor_enable=True, anchor_days=5)
TODAY_1 = rd.Entry("Tom Today", rd.BIRTHDAY, day(0, 1980))
TODAY_2 = rd.Entry("Tina Today", rd.YEARLY, day(0, 2001))
WARNING = rd.Entry("Wilma Warning", rd.BIRTHDAY, day(1, 1990))
NORMAL = rd.Entry("Norbert Normal", rd.BIRTHDAY, day(4, 1960))
LOOKS = [EXPIRED, TODAY_1, TODAY_2, WARNING, NORMAL]


def session(lang="en", **kwargs):
    return harness.Session(lang=lang, clock_offset=harness.clock_offset_for(TODAY.isoformat(), "12:00:00", TZ),
                           tz=TZ, managed=False, **kwargs)


def press(s, *keys):
    """Key strokes through XTEST to the window that has the keyboard focus, as a user types them."""
    s.xdotool("key", *keys)


def click(s, x, y, button=1):
    """A click at screen position (x, y) through XTEST."""
    s.xdotool("mousemove", str(x), str(y), "click", str(button))


def click_control(s, info, control):
    """A click in the middle of the control with the id control of a dialog_info."""
    click(s, *rd.centre(rd.place_of(info, control)[1]))


def drag(s, start, end, steps=6):
    """Presses the left button at start, moves to end in steps and releases it (screen positions)."""
    s.xdotool("mousemove", str(start[0]), str(start[1]), "mousedown", "1")
    for k in range(1, steps + 1):
        x = start[0] + (end[0] - start[0]) * k // steps
        y = start[1] + (end[1] - start[1]) * k // steps
        s.xdotool("mousemove", str(x), str(y))
    s.xdotool("mouseup", "1")


class ListWindow:
    """A running reminder.exe with its list window (settled after the expand animation)."""

    def __init__(self, s, entries=LOOKS, settings=None):
        """Writes the database of entries into s.work/data, sets that folder, "general warning"
        14 and settings, and starts the program."""
        self.s = s
        self.data = s.work / "data"
        self.data.mkdir(exist_ok=True)
        self.database = self.data / rd.DATABASE_NAME
        self.database.write_bytes(rd.database_text(list(entries)))
        s.set_settings({"database": harness.windows_path(self.data) + "\\",
                        "general warning": harness.binary32(14), **(settings or {})})
        self.start()

    def restart(self, settings):
        """Ends the program (and every process of the prefix), changes settings and starts again."""
        self.s.end_processes()
        self.s.set_settings(settings)
        self.start()

    def start(self):
        """Starts the program and waits until its list window has settled."""
        self.app = self.s.start_reminder()
        self.window = self.s.wait_window(pid=self.app.pid, name="^" + BIRTHDAYS[self.s.lang])
        self.window.wait_settled()

    def info(self):
        """window_info of the list window, with rect and client (screen coordinates) as tuples."""
        info = self.s.window_info(harness.LIST_WINDOW_CLASS)
        info["client"] = tuple(int(v) for v in info["client"].split())
        return info

    def rect(self):
        return self.info()["rect"]

    def caption_point(self, dx=30):
        """A point on the caption bar, dx pixels in from the left edge."""
        info = self.info()
        return info["rect"][0] + dx, (info["rect"][1] + info["client"][1]) // 2

    def caption_height(self):
        """The caption bar's height (the platform's caption metric): client top less the frame."""
        info = self.info()
        frame = info["client"][0] - info["rect"][0]
        return info["client"][1] - info["rect"][1] - frame

    def collapsed_height(self):
        """The height of a collapsed window: the caption and two dialog frames."""
        info = self.info()
        return self.caption_height() + 2 * (info["client"][0] - info["rect"][0])

    def wait_still(self, quiet=0.3):
        """Waits until the window's geometry has not changed for quiet seconds (an animation ended;
        the caption may go on alternating)."""
        last, since = None, 0.0

        def still():
            nonlocal last, since
            now = self.window.geometry()
            if now != last:
                last, since = now, time.monotonic()
            return time.monotonic() - since >= quiet

        harness.wait_until(still, what="the window to stand still", interval=0.025)

    def wait_collapsed(self, caption):
        """Waits for the caption (a regular expression) and the end of the collapse animation;
        returns the window rectangle, checked to be a collapsed window's height."""
        self.window.wait_name(caption)
        self.wait_still()
        rect = self.rect()
        harness.check(rect[3] - rect[1], self.collapsed_height(), "height of the collapsed window")
        return rect

    def wait_expanded(self):
        """Waits for the caption "Birthdays:" and the end of the expand animation; returns the rectangle."""
        self.window.wait_name("^" + BIRTHDAYS[self.s.lang] + "$")
        self.window.wait_settled()
        return self.rect()

    def line_point(self, row, lines):
        """The screen point in the middle of line row (0-based) of a list of lines lines; a row at or
        past lines gives the client area's last pixel row, below the last line (the client area
        is 2 pixels taller than its lines)."""
        left, top, right, bottom = self.info()["client"]
        if row >= lines:
            return left + 20, bottom - 1
        height = (bottom - top - 2) // max(lines, 1)
        return left + 20, top + 1 + row * height + height // 2

    def names(self):
        """The names of the upcoming lines, in display order, as velcast prints them."""
        out = self.s.velcast("print", "itemdef", "%n")
        harness.check(out.code, 0, "velcast print exit code")
        return out.text.splitlines()

    def stored(self):
        """The entries of the database file as reminder_data field tuples, keyed by name."""
        return {fields[0]: fields for fields in rd.read_database(self.database)}

    def wait_saved(self, before):
        """Waits until the database file differs from before (a harness.file_state)."""
        harness.wait_file_change(self.database, before)

    def quit(self):
        """Alt+Q on the list window ends the program at once with exit code 0."""
        harness.check(self.s.xdotool("getwindowfocus").strip(), self.window.id, "window with the focus")
        press(self.s, "alt+q")
        harness.check(self.app.wait(), 0, "exit code after Alt+Q")


# ---- pixels


class Pixels:
    """An RGB image of a screen region: at(x, y) gives (r, g, b) relative to the region."""

    def __init__(self, width, height, data):
        self.width, self.height, self.data = width, height, data

    def at(self, x, y):
        i = (y * self.width + x) * 3
        return tuple(self.data[i:i + 3])

    def colours(self, x0, y0, x1, y1):
        """The set of colours in the rectangle [x0, x1) x [y0, y1)."""
        return {self.at(x, y) for y in range(y0, y1) for x in range(x0, x1)}


def grab(s, x, y, width, height):
    """The pixels of the screen region at (x, y) of the given size."""
    done = subprocess.run(["import", "-display", s.display.name, "-window", "root",
                           "-crop", f"{width}x{height}+{x}+{y}", "+repage", "-depth", "8", "ppm:-"],
                          capture_output=True, check=True, timeout=harness.DEFAULT_TIMEOUT)
    parts = done.stdout.split(maxsplit=4)  # P6, width, height, maxval, data
    harness.check(parts[0], b"P6", "screen grab format")
    return Pixels(int(parts[1]), int(parts[2]), parts[4])


def save_region(s, name, rect):
    """Saves the screen region rect (left, top, right, bottom) as SCREENSHOTS/name.png; returns the path."""
    harness.SCREENSHOTS.mkdir(parents=True, exist_ok=True)
    path = harness.SCREENSHOTS / f"{name}.png"
    left, top, right, bottom = rect
    subprocess.run(["import", "-display", s.display.name, "-window", "root",
                    "-crop", f"{right - left}x{bottom - top}+{left}+{top}", "+repage", str(path)],
                   check=True, capture_output=True, timeout=harness.DEFAULT_TIMEOUT)
    return path


def is_dark(colour):
    """Text in the menu-text colour (black): every channel below 64."""
    return max(colour) < 64


MENU_CLASS = "#32768"


def wait_menu(s):
    """Waits for an open popup menu (the platform's menu window class) and returns its screen
    rectangle (left, top, right, bottom)."""
    info = harness.wait_until(lambda: (lambda i: i if i and i["visible"] else None)(s.window_info(MENU_CLASS)),
                              what="a popup menu")
    return info["rect"]


def wait_menu_closed(s):
    harness.wait_until(lambda: not (s.window_info(MENU_CLASS) or {}).get("visible"), what="the menu to close")


def open_context_menu(s, w, row, lines):
    """Right click on line row of a list of lines lines; returns the menu's rectangle and its
    items (top, bottom, enabled), as menu_items reads them."""
    click(s, *w.line_point(row, lines), button=3)
    rect = wait_menu(s)
    return rect, menu_items(s, rect)


def choose_item(s, menu, index):
    """Clicks the item at index of an open menu (as open_context_menu gives it)."""
    rect, items = menu
    top, bottom, _ = items[index]
    click(s, rect[0] + 30, (top + bottom) // 2)
    wait_menu_closed(s)


def menu_items(s, rect):
    """The items of the popup menu at rect from its pixels, top to bottom, as (top, bottom,
    enabled) in screen coordinates: every band of rows that holds ink at least 4 rows high is an
    item's text (separators are thinner); enabled items are drawn in the menu-text colour
    (black), greyed ones in the grey-text colour only."""
    left, top, right, bottom = rect
    width, height = right - left, bottom - top
    image = grab(s, left, top, width, height)
    background = image.at(width // 2, 3)  # inside the frame, above the first item
    items, band = [], None
    for row in range(3, height - 3):
        ink = [c for c in (image.at(col, row) for col in range(4, width - 4)) if c != background]
        if ink:
            if band is None:
                band = [row, False]
            band[1] = band[1] or any(is_dark(c) for c in ink)
        elif band is not None:
            if row - band[0] >= 4:
                items.append((top + band[0], top + row, band[1]))
            band = None
    return items

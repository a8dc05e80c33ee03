"""Every dialog and property sheet opens wholly inside the work area of the list window's
monitor (the 1024 x 768 Xvfb screen, no taskbar), after a sheet has grown to fit its pages:
with the list window in its default place at the right edge and moved to the bottom edge, at
96 and 144 DPI. Screenshots: build/win/screenshots/e2e_placement_<edge>_<dpi>_<what>.png."""

import sys
from pathlib import Path

sys.dont_write_bytecode = True  # no __pycache__ in the source tree
sys.path.insert(0, str(Path(__file__).resolve().parent))
import harness  # noqa: E402
import list_window as lw  # noqa: E402
import reminder_data as rd  # noqa: E402

TOOLS = ("reminder.exe", "velcast.exe", "window_info.exe", "dialog_info.exe")
DESKTOP = r"HKEY_CURRENT_USER\Control Panel\Desktop"
SCREEN = (0, 0, 1024, 768)
# The list window in its default place (the right edge), and moved to the bottom edge.
EDGES = {"right": {}, "bottom": {"position x": harness.binary32(420), "position y": harness.binary32(740)}}
# What opens each window from the list window, its caption, and the keys that close it (None:
# a click on its button 1, OK or Close).
WINDOWS = [
    ("entry_editor", ("alt+n",), "Edit entry", ("Escape",)),
    ("options", ("alt+o",), r"Options\.\.\.", ("Escape",)),
    ("about", ("alt+v",), r"about Tallymoon\.\.\.", None),  # Close is clicked
    ("inquiry", ("alt+y",), "Inquiry", ("Return",)),
    ("list_editor", ("alt+l",), r"Edit Tallymoon entries\.\.\.", None),
]


def inside(geometry, area=SCREEN):
    x, y, width, height = geometry
    return area[0] <= x and area[1] <= y and x + width <= area[2] and y + height <= area[3]


def test_every_dialog_and_sheet_lies_inside_the_work_area():
    harness.require(*TOOLS)
    for dpi in (96, 144):
        for edge, place in EDGES.items():
            with lw.session() as s:
                s.set_registry(DESKTOP, {"LogPixels": dpi})
                w = lw.ListWindow(s, entries=[lw.NORMAL], settings=place)
                list_rect = w.info()["rect"]
                if edge == "right":
                    harness.check(list_rect[2] >= 960, True, f"the list window {list_rect} at the right edge")
                else:
                    harness.check(list_rect[3] >= 640, True, f"the list window {list_rect} at the bottom edge")
                for what, keys, caption, close in WINDOWS:
                    w.window.key(*keys)
                    window = s.wait_window(pid=w.app.pid, name=f"^{caption}$")
                    geometry, _ = window.wait_settled()
                    s.screenshot(f"e2e_placement_{edge}_{dpi}_{what}")
                    harness.check(inside(geometry), True,
                                  f"{what} at {geometry} inside the screen ({edge} edge, {dpi} DPI)")
                    if close:
                        # Without a window manager the keyboard focus follows the pointer.
                        x, y, width, height = geometry
                        s.xdotool("mousemove", str(x + width // 2), str(y + 8))
                        lw.press(s, *close)
                    else:
                        info = harness.wait_until(lambda: rd.dialog_info(s, caption.replace("\\", "")),
                                                  what=f"the controls of {what}")
                        lw.click(s, *rd.centre(rd.place_of(info, 1)[1]))
                    window.wait_closed()
                w.quit()


if __name__ == "__main__":
    harness.run_tests(globals())

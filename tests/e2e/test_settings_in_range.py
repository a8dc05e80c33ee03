"""Registry values the program cannot use as they are: a "window width" of 0, -1 or INT_MAX
gives a list window between the frame's narrowest and the screen's width, on the screen; a
"database" value that is relative (resolved against the folder the program was started in) or
not a text leaves the database in the default folder, whatever the current folder."""

import sys
from pathlib import Path

sys.dont_write_bytecode = True  # no __pycache__ in the source tree
sys.path.insert(0, str(Path(__file__).resolve().parent))
import harness  # noqa: E402
import list_window as lw  # noqa: E402

TOOLS = ("reminder.exe", "window_info.exe")
SCREEN_WIDTH = 1024


def start(s):
    app = s.start_reminder()
    window = s.wait_window(pid=app.pid, name="^Birthdays:")
    window.wait_settled()
    return app, window


def test_window_widths_outside_the_frame_are_brought_into_it():
    harness.require(*TOOLS)
    for stored in (0, -1, 2147483647):
        with lw.session() as s:
            data = s.work / "data"
            data.mkdir()
            s.set_settings({"database": harness.windows_path(data) + "\\", "window width": harness.binary32(stored),
                            "position x": harness.binary32(300)})
            app, window = start(s)
            left, top, right, bottom = s.window_info(harness.LIST_WINDOW_CLASS)["rect"]
            harness.check(50 <= right - left <= SCREEN_WIDTH, True, f"width {right - left} for a stored {stored}")
            harness.check(0 <= left < SCREEN_WIDTH and right <= SCREEN_WIDTH + 50, True,
                          f"place {left}..{right} for a stored {stored}")
            if stored == 0:
                s.screenshot("window-width-0", window)
            window.key("alt+q")
            harness.check(app.wait(), 0, "exit code")


def test_a_relative_or_untyped_database_folder_is_the_default_folder():
    harness.require(*TOOLS)
    for what, value in (("a relative folder", "data"), ("a relative folder with a backslash", "data\\"),
                        ("a number", 7)):
        with lw.session() as s:
            (s.work / "data").mkdir()
            s.set_settings({"database": value})
            app, window = start(s)
            window.key("alt+r")  # an evaluation, with its save
            harness.wait_until(lambda: list(s.prefix.path.glob("drive_c/users/*/AppData/Reminder Dates.xml")),
                               what=f"the database file in the default folder for {what}")
            window.key("alt+q")
            harness.check(app.wait(), 0, "exit code")
            stray = [str(p.relative_to(s.work)) for p in (s.work / "Reminder Dates.xml", s.work / "data" / "Reminder Dates.xml")
                     if p.exists()]
            harness.check(stray, [], f"database files under the current folder for {what}")


if __name__ == "__main__":
    harness.run_tests(globals())

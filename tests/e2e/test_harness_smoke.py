"""The e2e harness on what the programs can do today: a first-instance quit, second instances
and velcast reaching a running list window, raw command records, registry set and read back,
input and screenshots, and the clock shift seen by a Windows program."""

import datetime
import re
import sys
from pathlib import Path

sys.dont_write_bytecode = True  # no __pycache__ in the source tree
sys.path.insert(0, str(Path(__file__).resolve().parent))
import harness  # noqa: E402


def start_standin(s):
    """The stand-in list window with its record log; returns (program, window, log path)."""
    log, ready = s.work / "records.log", s.work / "ready"
    standin = s.start("listwindow_standin.exe", harness.windows_path(log), harness.windows_path(ready))
    window = s.wait_window(pid=standin.pid, name="^stand-in$")
    return standin, window, log


def records(log):
    """The records the stand-in logged, as (code, size, hexdata) tuples."""
    if not log.exists():
        return []
    return [tuple(line.split(" ", 2)) for line in log.read_text().splitlines()]


def test_first_instance_quit_ends_with_code_1():
    with harness.Session() as s:
        s.set_settings({"database": harness.windows_path(s.work) + "\\"})
        app = s.start_reminder("quit")
        harness.check(app.wait(), 1, "exit code")


def test_second_instances_and_velcast_reach_the_running_window():
    harness.require("reminder.exe", "velcast.exe")
    with harness.Session() as s:
        standin, window, log = start_standin(s)
        harness.check(s.wine("reminder.exe", "quit").code, 0, "second instance quit")
        harness.check(s.wine("reminder.exe", "import", r"C:\data\list.csv").code, 0, "second instance import")
        shown = s.velcast("showmainwindow")
        harness.check((shown.code, shown.stdout), (0, b""), "velcast showmainwindow")
        path = b"C:\\data\\list.csv\0"
        harness.check(records(log), [("302", "0", ""), ("300", str(len(path)), path.hex()), ("303", "0", "")],
                      "records received")
        assert standin.running()

        # A record of no known code, and one without its data block, are delivered as sent.
        harness.check(s.send_copydata(harness.LIST_WINDOW_CLASS, 999, b"\xde\xad\xbe\xef"), 1, "answer")
        harness.check(s.send_copydata(harness.LIST_WINDOW_CLASS, 300), 1, "answer")
        harness.check(records(log)[-2:], [("999", "4", "deadbeef"), ("300", "0", "")], "raw records")
        harness.check(s.send_copydata("NO_SUCH_CLASS", 302), None, "answer without a window")

        info = s.window_info(harness.LIST_WINDOW_CLASS)
        x, y, width, height = window.geometry()
        harness.check((info["text"], window.name()), ("stand-in", "stand-in"), "caption")
        harness.check((info["rect"], (x, y, x + width, y + height)), ((10, 10, 210, 110),) * 2, "rectangle")
        assert info["visible"]


def test_keys_clicks_and_screenshots():
    harness.require("velcast.exe")
    with harness.Session() as s:
        standin, window, _ = start_standin(s)
        # A right click on the caption opens the system menu, a second window of the program.
        window.click(60, 8, button=3)
        s.wait_window(pid=standin.pid, name="^$")
        screen = s.screenshot("harness-smoke-system-menu")
        only_window = s.screenshot("harness-smoke-stand-in", window)
        assert screen.stat().st_size > only_window.stat().st_size > 0
        window.key("Escape")  # the menu takes keys through its owner's message loop
        harness.wait_until(lambda: len(s.windows(pid=standin.pid)) == 1, what="the menu to close")
        window.key("alt+F4")
        harness.check(standin.wait(), 0, "stand-in exit code")
        gone = s.velcast("quit")
        harness.check((gone.code, gone.stdout), (-2, b"Tallymoon Mainwindow not found"), "velcast without a window")


def test_registry_values_round_trip():
    values = {
        "general warning": harness.binary32(-14),
        "always on top": harness.flag(False),
        "warning color": 0x0000FF00,
        "database": "C:\\Daten f\u00fcr \"Tests\"\\\u00e4b\\",
    }
    with harness.Session() as s:
        s.set_settings({**values, "stale": harness.binary32(1)})
        s.set_settings({"stale": None})
        harness.check(s.reg_query(harness.SETTINGS_KEY), values, "values while running")
        harness.check(s.settings(), values, "values in user.reg")
        harness.check(s.registry(r"HKEY_CURRENT_USER\Software\No Such Key"), None, "missing key")


def test_clock_shift_and_locale_reach_windows_programs_and_timers_keep_pace():
    tz = "Europe/Berlin"
    offset = harness.clock_offset_for("2031-02-28", "23:59:54", tz)
    with harness.Session(clock_offset=offset, tz=tz, lang="de") as s:
        probe = s.wine("clock_probe.exe", "timers")
        assert probe.code == 0, probe
        seen = dict(line.split(" ", 1) for line in probe.text.splitlines())
        local = datetime.datetime.strptime(seen["local"], "%Y-%m-%d %H:%M:%S")
        system = datetime.datetime.strptime(seen["system"], "%Y-%m-%d %H:%M:%S")
        assert datetime.datetime(2031, 2, 28, 23, 59, 54) <= local < datetime.datetime(2031, 3, 1), local
        harness.check(local - system, datetime.timedelta(hours=1), "time zone bias (winter time in Berlin)")
        harness.check(seen["lcid"], "0x0407", "German user locale")
        # Timers run on the unshifted monotonic clock; an absolute waitable timer needs the
        # wineserver to share the shift.
        assert 400 <= int(seen["window-timer-5x100"]) < 2000, seen
        assert 400 <= int(seen["absolute-timer-500"]) < 2000, seen

        def after_midnight():
            line = s.wine("clock_probe.exe").text.splitlines()[0]
            return re.match(r"local 2031-03-01 00:00:", line)

        harness.wait_until(after_midnight, timeout=30, what="the shifted clock to pass midnight", interval=0.25)


if __name__ == "__main__":
    harness.run_tests(globals())

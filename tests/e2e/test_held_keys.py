"""A held Alt key runs its command once: the keyboard's auto-repeat of Alt+R (a key-down
message whose previous-state bit is set) releases nothing, the first press releases the
expired line."""

import sys
from pathlib import Path

sys.dont_write_bytecode = True  # no __pycache__ in the source tree
sys.path.insert(0, str(Path(__file__).resolve().parent))
import harness  # noqa: E402
import list_window as lw  # noqa: E402

WM_SYSKEYDOWN = 0x0104
ALT_DOWN = 1 << 29
PREVIOUS_STATE_DOWN = 1 << 30
SCAN_R = 0x13 << 16


def test_the_auto_repeat_of_alt_r_does_not_release_again():
    harness.require("reminder.exe", "velcast.exe", "post_message.exe")
    with lw.session() as s:
        w = lw.ListWindow(s, settings={"position x": harness.binary32(300)})
        names = [e.name for e in lw.LOOKS]
        harness.check(w.names(), names, "lines")

        def alt_r(flags):
            out = s.wine("post_message.exe", harness.LIST_WINDOW_CLASS, WM_SYSKEYDOWN, ord("R"),
                         hex(1 | SCAN_R | ALT_DOWN | flags))
            harness.check(out.code, 0, "post_message exit code")

        saved = harness.file_state(w.database)
        alt_r(PREVIOUS_STATE_DOWN)
        harness.check(w.names(), names, "lines after a repeated Alt+R")  # answered after the key
        harness.check(harness.file_state(w.database), saved, "database after a repeated Alt+R")
        alt_r(0)
        w.wait_saved(saved)
        harness.check(w.names(), names[1:], "lines after the first press of Alt+R")
        w.quit()


if __name__ == "__main__":
    harness.run_tests(globals())

"""velcast print is answered while an import's report is open, even when the report opened
inside answers that nest as deep as they may: requesters whose reply windows do not take their
answers (a hung program) keep eight answers waiting, one inside the other, an import arrives
inside the innermost, and its report box opens there. A print request that comes meanwhile
waits in the queue, and the box's own message loop serves it."""

import sys
import time
from pathlib import Path

sys.dont_write_bytecode = True  # no __pycache__ in the source tree
sys.path.insert(0, str(Path(__file__).resolve().parent))
import harness  # noqa: E402
import list_window as lw  # noqa: E402
import reminder_data as rd  # noqa: E402

TOOLS = ("reminder.exe", "velcast.exe", "send_copydata.exe", "idle_window.exe", "dialog_info.exe")
ENTRIES = [rd.Entry("Ada Print", rd.BIRTHDAY, lw.day(2, 1970)), rd.Entry("Ben Print", rd.BIRTHDAY, lw.day(4, 1980))]
NESTED = 8  # the deepest the program nests its answers


def test_velcast_is_answered_while_an_import_report_waits_inside_nested_answers():
    harness.require(*TOOLS)
    with lw.session() as s:
        w = lw.ListWindow(s, entries=ENTRIES, settings={"position x": harness.binary32(300)})
        idle = s.start("idle_window.exe", "120")
        line = harness.wait_until(lambda: next((l for l in idle.output().decode().splitlines()
                                                if l.startswith("window ")), None), what="the idle window")
        hung = int(line.split()[1])
        # Print requests for item 1 whose answers go to the window that takes none: each answer
        # waits there for 5 s, and the next request is answered inside it.
        record = (1).to_bytes(4, "little") + hung.to_bytes(4, "little")
        for _ in range(NESTED):
            sent = s.wine("send_copydata.exe", harness.LIST_WINDOW_CLASS, "305", record.hex())
            harness.check(sent.code, 0, f"send of a request: {sent.text!r}")
        extra = s.work / "dora.xml"
        extra.write_bytes(rd.database_text([rd.Entry("Dora Print", rd.BIRTHDAY, lw.day(6, 1990))]))
        importer = s.start("velcast.exe", "import", harness.windows_path(extra))
        box = s.wait_window(pid=w.app.pid, name="^Import$")
        harness.check(importer.wait(), 0, "velcast import exit code")
        # The answers below the box have long given up on the hung window; the box is still open.
        time.sleep(1)
        out = s.velcast("print", "itemdef", "%n")
        # The import's refresh follows its report: the lines are those before it.
        harness.check((out.code, out.text.splitlines()), (0, ["Ada Print", "Ben Print"]),
                      "velcast print while the report is open")
        harness.check(bool(s.windows(name="^Import$", pid=w.app.pid)), True, "the report still open")
        lw.press(s, "Return")
        box.wait_closed()
        harness.check(w.names(), ["Ada Print", "Ben Print", "Dora Print"], "lines after the report")
        idle.kill()
        w.quit()


if __name__ == "__main__":
    harness.run_tests(globals())

"""Every import route tells the user when an import fails: a missing file, a damaged backup
or database file, or a CSV file that is missing or held open by another program, imported
through velcast, a second instance or a drop, gives the failed-import message (owned by the
list window) and changes nothing.
Dropped files with paths longer than 256 characters are imported whole."""

import sys
from pathlib import Path

sys.dont_write_bytecode = True  # no __pycache__ in the source tree
sys.path.insert(0, str(Path(__file__).resolve().parent))
import harness  # noqa: E402
import list_window as lw  # noqa: E402
import reminder_data as rd  # noqa: E402
import x11  # noqa: E402

TOOLS = ("reminder.exe", "velcast.exe", "window_info.exe", "dialog_info.exe", "hold_file.exe")
FAILED = {"en": ("File Error, can't import File", "The file you are trying to import can't be opened or is corrupt.")}


def answer(s, app, caption):
    """The texts of the message box captioned caption; its OK button is clicked."""
    box = s.wait_window(pid=app.pid, name=f"^{caption}$")
    info = rd.dialog_info(s, caption)
    texts = [t for kind, _, t in info["children"] if kind == "Static" and t]
    left, top, right, bottom = s.window_info("#32770")["rect"]
    lw.click(s, (left + right) // 2, bottom - 23)
    box.wait_closed()
    return texts, info["owner_class"]


def test_failed_imports_are_reported_on_every_route():
    harness.require(*TOOLS)
    with lw.session() as s:
        w = lw.ListWindow(s, entries=[lw.NORMAL], settings={"position x": harness.binary32(300)})
        files = s.work / "files"
        files.mkdir()
        (files / "cut.crd").write_bytes(b"\x00\x01 not a backup")
        (files / "cut.crb").write_bytes(b"gzip? no")
        # A readable CSV file opens the mapping dialog; one held without sharing cannot be opened.
        held = files / "held.csv"
        held.write_bytes(b'"Name","Birthday"\r\n"Held Hanna","03.04.1970"\r\n')
        holder = s.start("hold_file.exe", harness.windows_path(held), "600")
        harness.wait_until(lambda: b"held" in holder.output(), what="the other program to hold the CSV file")
        (files / "cut.xml").write_bytes(b"<Dates>\n\t<Entries>3</Entries>\n\t<Entry0>\n\t\t<Na")
        failed = FAILED["en"]
        # A reader that reports the damage itself (a line backup's magic) is not reported twice.
        cases = [("velcast", files / "missing.xml", failed), ("reminder.exe", files / "cut.crd", failed),
                 ("velcast", held, failed), ("reminder.exe", files / "cut.crb", ("error", "wrong magic")),
                 ("drop", files / "cut.xml", failed), ("drop", files / "missing.csv", failed)]
        for route, path, (caption, text) in cases:
            saved = harness.file_state(w.database)
            if route == "drop":
                left, top, right, bottom = w.info()["client"]
                accepted = x11.drop_files(s.display.name, w.window.id, ((left + right) // 2, (top + bottom) // 2),
                                          [path])
                harness.check(accepted, True, "the drop is accepted")
                sender = None
            else:
                sender = s.start(route if route.endswith(".exe") else "velcast.exe", "import",
                                 harness.windows_path(path))
            texts, owner = answer(s, w.app, caption)
            want_owner = harness.LIST_WINDOW_CLASS if caption == failed[0] else owner
            harness.check((texts, owner), ([text], want_owner), f"{route} import of {path.name}")
            if sender is not None:
                harness.check(sender.wait(), 0, f"{route} exit code")
            harness.check(harness.file_state(w.database), saved, f"database after {route} import of {path.name}")
            harness.check(s.windows(pid=w.app.pid, name=f"^({failed[0]}|error)$"), [], "no second message")
        harness.check(w.names(), [lw.NORMAL.name], "lines after the failed imports")
        holder.kill()
        w.quit()


def test_a_dropped_file_with_a_long_path_is_imported():
    harness.require(*TOOLS)
    with lw.session() as s:
        w = lw.ListWindow(s, entries=[lw.NORMAL], settings={"position x": harness.binary32(300)})
        deep = s.work / ("a folder with a long name " * 4).strip() / ("and another one below it " * 4).strip()
        deep.mkdir(parents=True)
        path = deep / ("the dropped list with a long name " * 2 + ".xml")
        entry = rd.Entry("Long Path", rd.BIRTHDAY, lw.day(2, 1980))
        path.write_bytes(rd.database_text([entry]))
        assert len(harness.windows_path(path)) > 256, harness.windows_path(path)
        left, top, right, bottom = w.info()["client"]
        x11.drop_files(s.display.name, w.window.id, ((left + right) // 2, (top + bottom) // 2), [path])
        texts, _ = answer(s, w.app, "Import")
        harness.check(texts, ["1 entries have been read."], "report of the long path")
        harness.check(sorted(w.names()), sorted([lw.NORMAL.name, entry.name]), "lines after the drop")
        w.quit()


if __name__ == "__main__":
    harness.run_tests(globals())

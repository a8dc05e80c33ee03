"""A database file the program cannot read whole or cannot write: cut, without its closing
tag, held open by another program, too large, read-only. The user's entries survive in some
file every time, and the user is told what happened."""

import os
import sys
from pathlib import Path

sys.dont_write_bytecode = True  # no __pycache__ in the source tree
sys.path.insert(0, str(Path(__file__).resolve().parent))
import harness  # noqa: E402
import list_window as lw  # noqa: E402
import reminder_data as rd  # noqa: E402

TOOLS = ("reminder.exe", "velcast.exe", "window_info.exe", "dialog_info.exe", "hold_file.exe")
ENTRIES = [rd.Entry("Ada", rd.BIRTHDAY, lw.day(1, 1970)), rd.Entry("Ben", rd.BIRTHDAY, lw.day(2, 1971)),
           rd.Entry("Cy", rd.BIRTHDAY, lw.day(3, 1972))]
NAMES = [e.name for e in ENTRIES]
CAPTION = {"en": "Database", "de": "Datenbank"}
STAMP = lw.TODAY.isoformat()


def prepare(s, text):
    data = s.work / "data"
    data.mkdir(exist_ok=True)
    database = data / rd.DATABASE_NAME
    database.write_bytes(text)
    s.set_settings({"database": harness.windows_path(data) + "\\", "general warning": harness.binary32(14),
                    "position x": harness.binary32(300)})
    return database


def answer_message(s, app, caption):
    """Waits for the message box captioned caption, returns its text and answers it with Return."""
    box = s.wait_window(pid=app.pid, name=f"^{caption}$")
    info = rd.dialog_info(s, caption)
    text = "\n".join(t for kind, _, t in info["children"] if kind == "Static" and t)
    left, top, right, bottom = s.window_info("#32770")["rect"]
    lw.click(s, (left + right) // 2, bottom - 23)  # its OK button
    box.wait_closed()
    return text


def start_with_message(s, lang="en"):
    app = s.start_reminder()
    text = answer_message(s, app, CAPTION[lang])
    window = s.wait_window(pid=app.pid, name="^" + lw.BIRTHDAYS[lang])
    window.wait_settled()
    return app, window, text


def names(s):
    return s.velcast("print", "itemdef", "%n").text.splitlines()


def test_a_damaged_database_is_kept_beside_itself_before_anything_is_written():
    harness.require(*TOOLS)
    whole = rd.database_text(ENTRIES)
    cases = [("cut by two bytes", whole[:-2], "en"),
             ("its closing tag lost", whole.replace(b"</Dates>\n", b""), "de"),
             ("cut inside the last entry", whole[:whole.index(b"<Name>Cy")], "en")]
    for what, text, lang in cases:
        with lw.session(lang=lang) as s:
            database = prepare(s, text)
            app, window, message = start_with_message(s, lang)
            copy = database.with_name(f"Reminder Dates.damaged-{STAMP}.xml")
            harness.check(copy.read_bytes(), text, f"the kept copy of a file with {what}")
            harness.check(harness.windows_path(copy) in message, True, f"the message names the copy: {message!r}")
            readable = NAMES if b"<Name>Cy" in text else NAMES[:2]
            harness.check(names(s), readable, f"lines of a file with {what}")
            harness.check(sorted(e[0] for e in rd.read_database(database)), readable,
                          f"the database file saved whole after a file with {what}")
            # A second damaged start on the same day keeps a second copy, not over the first.
            s.end_processes()
            database.write_bytes(text)
            app, window, message = start_with_message(s, lang)
            second = database.with_name(f"Reminder Dates.damaged-{STAMP}-2.xml")
            harness.check((copy.read_bytes(), second.read_bytes()), (text, text), "both kept copies")
            window.key("alt+q")
            harness.check(app.wait(), 0, "exit code")


def test_a_database_held_by_another_program_is_never_replaced():
    harness.require(*TOOLS)
    with lw.session() as s:
        original = rd.database_text(ENTRIES)
        database = prepare(s, original)
        holder = s.start("hold_file.exe", harness.windows_path(database), "600")
        harness.wait_until(lambda: b"held" in holder.output(), what="the other program to hold the file")
        app, window, message = start_with_message(s)
        harness.check("cannot be opened" in message, True, f"message: {message!r}")
        harness.check(names(s), [], "lines while the file cannot be read")
        # Changes of this run: an import and an evaluation. Neither touches the held file.
        extra = s.work / "dora.xml"
        extra.write_bytes(rd.database_text([rd.Entry("Dora", rd.BIRTHDAY, lw.day(4, 1990))]))
        velcast = s.start("velcast.exe", "import", harness.windows_path(extra))
        answer_message(s, app, "Import")
        harness.check(velcast.wait(), 0, "velcast import exit code")
        harness.check(names(s), ["Dora"], "lines after the import")
        holder.kill()
        harness.check(database.read_bytes(), original, "the held file after the import")
        # At the end the run's list is saved beside the file, and the user is told where.
        window.key("alt+q")
        message = answer_message(s, app, "Database")
        harness.check(app.wait(), 0, "exit code")
        unsaved = database.with_name(f"Reminder Dates.unsaved-{STAMP}.xml")
        harness.check([e[0] for e in rd.read_database(unsaved)], ["Dora"], "entries saved beside the file")
        harness.check(harness.windows_path(unsaved) in message, True, f"the message names the file: {message!r}")
        harness.check(database.read_bytes(), original, "the held file at the end")


def test_a_database_larger_than_any_database_is_left_alone():
    harness.require(*TOOLS)
    with lw.session() as s:
        database = prepare(s, rd.database_text(ENTRIES))
        os.truncate(database, (256 << 20) + 1)  # sparse: no disk is used
        app, window, message = start_with_message(s)
        harness.check("larger than a database file can be" in message, True, f"message: {message!r}")
        before = harness.file_state(database)
        window.key("alt+r")  # an evaluation, with its save
        harness.check(names(s), [], "lines")
        harness.check(harness.file_state(database), before, "the large file after an evaluation")
        window.key("alt+q")
        harness.check(app.wait(), 0, "exit code")
        harness.check(harness.file_state(database), before, "the large file at the end")


def test_an_import_into_a_read_only_database_asks_once_and_saves_at_exit():
    harness.require(*TOOLS)
    with lw.session() as s:
        w = lw.ListWindow(s, entries=ENTRIES, settings={"position x": harness.binary32(300)})
        extra = s.work / "dora.xml"
        extra.write_bytes(rd.database_text([rd.Entry("Dora", rd.BIRTHDAY, lw.day(4, 1990))]))
        os.chmod(w.database, 0o444)
        velcast = s.start("velcast.exe", "import", harness.windows_path(extra))
        answer_message(s, w.app, "Import")
        error = s.wait_window(pid=w.app.pid, name="^File Error$")
        lw.press(s, "Escape")  # Cancel
        error.wait_closed()
        harness.check(velcast.wait(), 0, "velcast import exit code")
        harness.check(s.windows(name="^File Error$", pid=w.app.pid), [], "File Error boxes after Cancel")
        harness.check(sorted(w.stored()), sorted(NAMES), "the read-only file keeps its entries")
        # The file becomes writable; quitting saves what the Cancel left unsaved.
        os.chmod(w.database, 0o644)
        lw.click(s, *w.caption_point())
        w.quit()
        harness.check(sorted(w.stored()), sorted(NAMES + ["Dora"]), "entries saved at exit")


if __name__ == "__main__":
    harness.run_tests(globals())

"""One size limit for the database file, kept by every route: an import that would take the
list past what a database file can hold (a small .crb of a million entries) adds nothing and
says so, in English and German; the database file keeps the user's entries, and the next start
reads them without a complaint."""

import gzip
import sys
from pathlib import Path

sys.dont_write_bytecode = True  # no __pycache__ in the source tree
sys.path.insert(0, str(Path(__file__).resolve().parent))
import harness  # noqa: E402
import list_window as lw  # noqa: E402
import reminder_data as rd  # noqa: E402

TOOLS = ("reminder.exe", "velcast.exe", "dialog_info.exe")
OWN = [rd.Entry("Ada Own", rd.BIRTHDAY, lw.day(3, 1970)), rd.Entry("Ben Own", rd.BIRTHDAY, lw.day(5, 1981))]
MILLION = 1000000
REFUSED = {"en": "has not been imported", "de": "wurde nicht importiert"}
IMPORT = {"en": "Import", "de": "Datenimport"}


def million_line_backup():
    """A version 2 line backup of a million short entries (about 2 MB): its database text is
    far beyond the limit."""
    body = "".join(f"P{i:07d}\n1 1 1980\n0 0\n0\n" for i in range(MILLION))
    return gzip.compress(f"qdlist\n2\n{MILLION}\n{body}".encode(), compresslevel=6)


def message_text(s, caption):
    return "\n".join(t for kind, _, t in rd.dialog_info(s, caption)["children"] if kind == "Static" and t)


def names(s):
    return s.velcast("print", "itemdef", "%n").text.splitlines()


def test_an_import_past_the_database_limit_adds_nothing_and_says_so():
    harness.require(*TOOLS)
    backup = million_line_backup()
    for lang in ("en", "de"):
        with lw.session(lang=lang) as s:
            w = lw.ListWindow(s, entries=OWN, settings={"position x": harness.binary32(300)})
            before = w.database.read_bytes()
            source = s.work / "million.crb"
            source.write_bytes(backup)
            velcast = s.start("velcast.exe", "import", harness.windows_path(source))
            box = s.wait_window(pid=w.app.pid, name=f"^{IMPORT[lang]}$", timeout=120)
            text = message_text(s, IMPORT[lang])
            harness.check(REFUSED[lang] in text and harness.windows_path(source) in text, True,
                          f"the refusal names the file: {text!r}")
            harness.check("1000000" in text, False, f"no entries reported read: {text!r}")
            s.screenshot(f"import-refused-{lang}")
            lw.press(s, "Return")
            box.wait_closed()
            harness.check(velcast.wait(), 0, "velcast import exit code")
            harness.check(names(s), [e.name for e in OWN], "lines after the refused import")
            harness.check(w.database.read_bytes(), before, "the database file after the refused import")
            # The next start reads the file without a message and shows the user's entries.
            s.end_processes()
            app = s.start_reminder()
            window = s.wait_window(pid=app.pid, name="^" + lw.BIRTHDAYS[lang])
            window.wait_settled()
            harness.check(s.windows(name="^(Database|Datenbank)$", pid=app.pid), [], "messages at the next start")
            harness.check(names(s), [e.name for e in OWN], "lines at the next start")
            window.key("alt+q")
            harness.check(app.wait(), 0, "exit code")


if __name__ == "__main__":
    harness.run_tests(globals())

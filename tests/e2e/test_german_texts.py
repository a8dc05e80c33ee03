"""The German program speaks German in its messages: the failed import at start-up, the backup
reader's complaint about a file that is no backup, the import report, and the file types of the
import's open-file dialog (Alt+I)."""

import shutil
import sys
from pathlib import Path

sys.dont_write_bytecode = True  # no __pycache__ in the source tree
sys.path.insert(0, str(Path(__file__).resolve().parent))
import harness  # noqa: E402
import list_window as lw  # noqa: E402
import reminder_data as rd  # noqa: E402

TOOLS = ("reminder.exe", "window_info.exe", "dialog_info.exe", "velcast.exe")
FIXTURES = Path(__file__).resolve().parent.parent / "fixtures"
FILE_TYPES = ["Komprimierte Sicherung (v1/v2) (*.crb)", "Komprimierte Sicherung (v3) (*.crd)",
              "Kommagetrennte Werte (*.csv)", "Tallymoon Datenbank", "Datenbank (*.xml)", "vCard (*.vcf)",
              "Alle unterst\u00fctzten Dateitypen (*.crb,*.crd,*.csv,*.xml,*.vcf)"]
FILE_TYPE_COMBO = 0x470  # the open-file dialog's file type list


def message(s, pid, caption):
    """Waits for the message box captioned caption of process pid; returns its window and texts."""
    box = s.wait_window(pid=pid, name=f"^{caption}$")
    info = rd.dialog_info(s, caption)
    return box, [text for kind, _, text in info["children"] if kind == "Static" and text]


def answer(s, box):
    """Return on the message box, which has the focus, and waits for it to close."""
    lw.press(s, "Return")
    box.wait_closed()


def test_messages_and_file_types_are_german():
    harness.require(*TOOLS)
    with lw.session("de") as s:
        data = s.work / "data"
        data.mkdir()
        (data / rd.DATABASE_NAME).write_bytes(rd.database_text([lw.NORMAL]))
        s.set_settings({"database": harness.windows_path(data) + "\\",
                        "general warning": harness.binary32(14)})
        files = s.work / "files"
        files.mkdir()
        missing = files / "missing.xml"

        # The first instance's import of a file that is not there, before its window exists.
        app = s.start_reminder("import", harness.windows_path(missing))
        box, texts = message(s, app.pid, "Dateifehler, die Datei kann nicht importiert werden")
        harness.check(texts, ["Die Datei, die Sie importieren m\u00f6chten, l\u00e4sst sich nicht \u00f6ffnen "
                              "oder ist besch\u00e4digt."], "failed import at start-up")
        s.screenshot("e2e_de_import_failed")
        answer(s, box)
        window = s.wait_window(pid=app.pid, name="^Geburtstage:")
        window.wait_settled()

        # A ".crb" file that is no backup, then a database, imported by a second instance.
        shutil.copy(FIXTURES / "storage" / "wrong_magic.crb", files / "wrong.crb")
        (files / "list.xml").write_bytes(rd.database_text([lw.WARNING]))
        for name, caption, text in (("wrong.crb", "Fehler", "Falsche Dateikennung"),
                                    ("list.xml", "Datenimport", "1 Eintr\u00e4ge wurden gelesen.")):
            second = s.start("reminder.exe", "import", harness.windows_path(files / name))
            box, texts = message(s, app.pid, caption)
            harness.check(texts, [text], f"message of the import of {name}")
            s.screenshot(f"e2e_de_import_{Path(name).suffix[1:]}")
            answer(s, box)
            harness.check(second.wait(), 0, "second instance exit code")

        # Alt+I: the open-file dialog lists its file types in German.
        window.key("alt+i")
        dialog = s.wait_window(pid=app.pid, name=r"^Tallymoon Daten laden\.\.\.\.$")
        info = rd.dialog_info(s, "Tallymoon Daten laden....")
        types = [text for combo, text in info["items"] if combo == FILE_TYPE_COMBO]
        harness.check(types, FILE_TYPES, "file types of the open-file dialog")
        s.screenshot("e2e_de_open_dialog")
        lw.press(s, "Escape")
        dialog.wait_closed()
        window.key("alt+q")
        harness.check(app.wait(), 0, "exit code")


def test_velcast_prints_an_unknown_age_and_short_type_names_in_german():
    harness.require(*TOOLS)
    entries = [rd.Entry("Ben Ohnejahr", rd.BIRTHDAY, lw.day(1, 1970), year_unknown=True),
               rd.Entry("Miete", rd.MONTHLY, lw.day(2, 2030)),
               rd.Entry("Zahnarzt", rd.EVERY_2ND, lw.day(3, 2030)),
               rd.Entry("Reise", rd.ONCE, lw.day(4))]
    with lw.session("de") as s:
        w = lw.ListWindow(s, entries=entries, settings={"position x": harness.binary32(300)})
        out = s.velcast("print", "group", "maxitems", "1")
        harness.check(out.code, 0, "velcast exit code")
        harness.check(out.text.splitlines()[1:], [" - Ben Ohnejahr (unbekannt)"], "the unknown age")
        out = s.velcast("print", "itemdef", "%n: %a")
        harness.check(out.text.splitlines(), ["Ben Ohnejahr: unbekannt", "Miete: monatl.", "Zahnarzt: 2-mtl.",
                                              "Reise: einmal"], "age field texts")
        w.quit()


if __name__ == "__main__":
    harness.run_tests(globals())

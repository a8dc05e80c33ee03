"""The export command as a user runs it: Alt+T on the list window opens the save dialog (owned
by the list window, titled "Save Tallymoon Data....", the backup type preselected, a dated
file-name safe name proposed); Enter writes a compressed backup that holds the database text;
with the CSV type chosen the file holds the exact CSV bytes, whatever extension the name has;
the backup imported into an empty database gives the same entries; the context menu's Export
shows the save dialog and no export dialog, Cancel writes nothing, and the proposed name of a
day.month.year date gets the chosen type's extension. Screenshots of the save
dialog in English and German: export-dialog-en.png, export-dialog-de.png."""

import struct
import sys
import zlib
from pathlib import Path

sys.dont_write_bytecode = True  # no __pycache__ in the source tree
sys.path.insert(0, str(Path(__file__).resolve().parent))
import harness  # noqa: E402
import list_window as lw  # noqa: E402
import reminder_data as rd  # noqa: E402

TOOLS = ("reminder.exe", "velcast.exe", "window_info.exe", "dialog_info.exe", "locale_info.exe")
TITLE = {"en": "Save Tallymoon Data....", "de": "Tallymoon Daten sichern...."}
TYPES = {"en": ["Compressed Backup (.crd)", "Comma Seperated Value (.csv)", "iCalendar (.ics)"],
         "de": ["Komprimierte Sicherung (.crd)", "Kommagetrennte Werte (.csv)", "iCalendar-Datei (.ics)"]}
# Captions the export dialog would have; it must never open from the list window.
EXPORT_DIALOG = "^(Data export|Datenexport)$"
WINDOW_AT = {"position x": harness.binary32(300)}
TYPE_COMBO = 1136  # the save dialog's file type list
# The lines of every look, and entries the list does not show: a year-unknown birthday, a
# name with a separator and one with a character beyond ASCII.
ENTRIES = lw.LOOKS + [
    rd.Entry("J\u00fcrgen Yearless", rd.BIRTHDAY, lw.day(30, 1975), year_unknown=True),
    rd.Entry("Smith; John", rd.DONT_REMIND, lw.day(-40, 1999)),
    rd.Entry("Olga Once", rd.ONCE, lw.day(100)),
]
FILE_NAME_UNSAFE = ':\\/|"?*;<>\u00a7\u00b0'


def proposed_name(locale):
    """ "Tallymoon Backup " and today's short date with every unsafe character made a "-"."""
    text = locale.short_date(lw.TODAY)
    return "Tallymoon Backup " + "".join("-" if c in FILE_NAME_UNSAFE else c for c in text)


def csv_bytes(entries, locale):
    lines = ["Name; Birthday"]
    for e in entries:
        date = lw.day(0).replace(year=e.year, month=e.month, day=e.day)
        lines.append(e.name + "; " + (locale.yearless_date(date) if e.year_unknown else locale.short_date(date)))
    return "\n".join(lines).encode("cp1252")


def backup_text(data):
    """The text of a version 3 backup, its header checked."""
    harness.check(data[:3], b"cRD", "backup magic")
    length, packed = struct.unpack("<II", data[3:11])
    harness.check(packed, len(data) - 11, "backup data length")
    text = zlib.decompress(data[11:])
    harness.check(length, len(text), "backup text length")
    return text


def open_save_dialog(s, w, keys=("alt+t",)):
    """Opens the save dialog with keys typed to the list window; returns it and its dialog_info."""
    lw.press(s, *keys)
    dialog = s.wait_window(pid=w.app.pid, name="^" + TITLE[s.lang].replace(".", r"\.") + "$")
    info = harness.wait_until(lambda: (lambda i: i if i and i["items"] else None)(rd.dialog_info(s, TITLE[s.lang])),
                              what="the save dialog's controls")
    harness.check(info["owner_class"], harness.LIST_WINDOW_CLASS, "owner of the save dialog")
    harness.check([t for combo, t in info["items"] if combo == TYPE_COMBO], TYPES[s.lang], "file types")
    harness.check(s.windows(pid=w.app.pid, name=EXPORT_DIALOG), [], "export dialog")
    return dialog


def save_as(s, dialog, path, csv):
    """Chooses the CSV type when csv, types the path as the file name and presses Enter."""
    if csv:
        lw.press(s, "alt+t", "Down")  # "Files of &type", the second type
    lw.press(s, "alt+n", "ctrl+a")  # "File &name"
    s.xdotool("type", "--delay", "20", harness.windows_path(path))
    lw.press(s, "Return")
    dialog.wait_closed()


def wait_written(path):
    """Waits until the export has put its file in place (its temporary file is gone); returns its bytes."""
    tmp = path.with_name(path.name + ".tmp")
    harness.wait_until(lambda: path.exists() and not tmp.exists(), what=f"{path.name} to be written")
    return path.read_bytes()


def files_in(folder):
    return {p.name for p in folder.iterdir() if p.suffix not in (".log", ".out", ".err")}


def test_alt_t_writes_a_backup_and_the_csv_bytes_and_the_backup_imports_back():
    harness.require(*TOOLS)
    with lw.session() as s:
        w = lw.ListWindow(s, entries=ENTRIES, settings=WINDOW_AT)
        locale = rd.Locale(s)
        before = files_in(s.work)

        # Enter takes the proposed name and the preselected backup type in the dialog's folder.
        dialog = open_save_dialog(s, w)
        lw.save_region(s, "export-dialog-en", s.window_info("#32770")["rect"])
        lw.press(s, "Return")
        dialog.wait_closed()
        backup = s.work / (proposed_name(locale) + ".crd")
        wait_written(backup)
        harness.check(files_in(s.work) - before, {backup.name}, "files written by the backup export")
        harness.check(backup_text(backup.read_bytes()), w.database.read_bytes(), "backup text")

        # The chosen type decides: CSV bytes also under a name ending in ".crd".
        for name in ("list.csv", "typed.crd"):
            dialog = open_save_dialog(s, w)
            save_as(s, dialog, s.work / name, csv=True)
            harness.check(wait_written(s.work / name), csv_bytes(ENTRIES, locale), f"CSV bytes of {name}")
        stored = rd.read_database(w.database)
        harness.check([f[0] for f in stored], [e.name for e in ENTRIES], "entries kept")
        w.quit()

        # The backup imported into an empty database gives the same entries.
        w.database.unlink()
        w.start()
        harness.check(w.names(), [], "lines of the empty database")
        saved = harness.file_state(w.database)
        sender = s.start("velcast.exe", "import", harness.windows_path(backup))
        box = s.wait_window(pid=w.app.pid, name="^Import$")
        texts = [t for kind, _, t in rd.dialog_info(s, "Import")["children"] if kind == "Static" and t]
        harness.check(texts, [f"{len(ENTRIES)} entries have been read."], "import result")
        left, top, right, bottom = s.window_info("#32770")["rect"]
        lw.click(s, (left + right) // 2, bottom - 23)
        box.wait_closed()
        harness.check(sender.wait(), 0, "velcast exit code")
        w.wait_saved(saved)
        harness.check(rd.read_database(w.database), stored, "entries imported from the backup")
        w.quit()


def test_the_context_menu_export_shows_the_save_dialog_and_cancel_writes_nothing():
    harness.require(*TOOLS)
    with lw.session(lang="de") as s:
        w = lw.ListWindow(s, settings=WINDOW_AT)
        locale = rd.Locale(s)
        before, database = files_in(s.work), harness.file_state(w.database)
        lw.click(s, *w.line_point(0, len(lw.LOOKS)), button=3)
        lw.wait_menu(s)
        dialog = open_save_dialog(s, w, keys=("d", "e"))  # "&Datenaustausch", "&Exportieren"
        lw.save_region(s, "export-dialog-de", s.window_info("#32770")["rect"])
        lw.press(s, "Escape")
        dialog.wait_closed()
        harness.check(files_in(s.work), before, "files after Cancel")
        harness.check(harness.file_state(w.database), database, "database after Cancel")

        # The proposed name holds points (1.3.2031): the chosen type's extension is added.
        for csv, extension in ((False, ".crd"), (True, ".csv")):
            lw.click(s, *w.line_point(0, len(lw.LOOKS)), button=3)
            lw.wait_menu(s)
            dialog = open_save_dialog(s, w, keys=("d", "e"))
            if csv:
                lw.press(s, "alt+t", "Down")
            lw.press(s, "Return")
            dialog.wait_closed()
            written = s.work / (proposed_name(locale) + extension)
            wait_written(written)
            harness.check(files_in(s.work) - before, {written.name}, "files written by the export")
            if csv:
                harness.check(written.read_bytes(), csv_bytes(lw.LOOKS, locale), "CSV bytes")
            else:
                harness.check(backup_text(written.read_bytes()), w.database.read_bytes(), "backup text")
            before.add(written.name)
        harness.check(s.windows(pid=w.app.pid, name=EXPORT_DIALOG), [], "export dialog after the export")
        w.window.wait_name("^" + lw.BIRTHDAYS["de"])
        harness.wait_until(lambda: s.xdotool("getwindowfocus").strip() == w.window.id, what="focus back")
        w.quit()


if __name__ == "__main__":
    harness.run_tests(globals())

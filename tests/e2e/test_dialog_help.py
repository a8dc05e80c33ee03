"""F1 as a user presses it: in the list window it opens the help's start page, in every dialog,
property page and the list editor the page of that dialog or page, in English with an English
interface and in German with a German one. Wine's help viewer cannot show the pages, so the
HTML Help control is the stand-in help_standin.ocx (registered where the program looks for the
control), which writes down the file and topic it is asked for; each topic is then found in the
compiled help file, its place in the page included."""

import re
import shutil
import subprocess
import sys
import tempfile
from pathlib import Path

sys.dont_write_bytecode = True  # no __pycache__ in the source tree
sys.path.insert(0, str(Path(__file__).resolve().parent))
import harness  # noqa: E402
import list_window as lw  # noqa: E402
import reminder_data as rd  # noqa: E402
import test_entry_editor as ee  # noqa: E402
import test_list_editor as le  # noqa: E402
import test_options_sheet as opt  # noqa: E402

TOOLS = ("reminder.exe", "velcast.exe", "window_info.exe", "dialog_info.exe", "reminder.chm", "help_standin.ocx")
HELP_CONTROL = r"HKEY_CLASSES_ROOT\CLSID\{ADB880A6-D8FF-11CF-9377-00AA003B7A11}\InprocServer32"
HH_DISPLAY_TOC = 1
PLACE = {"position x": harness.binary32(300)}
ABOUT = {"en": "about Tallymoon...", "de": "Über Tallymoon..."}
INQUIRY = {"en": "Inquiry", "de": "Anfrage"}
EXPORT = {"en": "Data export", "de": "Datenexport"}
MAPPING = {"en": "Import data", "de": "Daten importieren"}
SAVE_FOLDER_KEY = {"en": "alt+f", "de": "alt+o"}


class HelpRecorder:
    """The stand-in help control registered in the session's prefix, and what it was asked."""

    def __init__(self, s):
        self.s = s
        self.log = s.work / "help.log"
        s.set_registry(HELP_CONTROL, {"": harness.windows_path(harness.BIN / "help_standin.ocx")})
        s.extra_env["TALLYMOON_HELP_LOG"] = harness.windows_path(self.log)

    def calls(self):
        if not self.log.exists():
            return []
        lines = self.log.read_text(encoding="cp1252").splitlines()
        return [dict(field.split("=", 1) for field in line.split("\t")[1:]) for line in lines]

    def f1(self, lang, topic, what):
        """Presses F1 and checks that exactly one request came, for topic of lang's pages."""
        before = len(self.calls())
        lw.press(self.s, "F1")
        calls = harness.wait_until(lambda: (lambda c: c if len(c) > before else None)(self.calls()),
                                   what=f"the help request for {what}")
        harness.check(len(calls), before + 1, f"requests for {what}")
        call = calls[-1]
        file, _, page = call["file"].partition("::")
        harness.check((call["caller"], call["command"], file.lower().endswith("\\reminder.chm"), page),
                      ("null", str(HH_DISPLAY_TOC), True, f"/{lang}/{topic}"), f"help for {what} ({lang})")
        return page


def open_dialog(s, w, keys, caption, ready=lambda info: True):
    if keys:
        lw.press(s, *keys)
    window = s.wait_window(pid=w.app.pid, name="^" + re.escape(caption) + "$")
    info = harness.wait_until(lambda: (lambda i: i if i and ready(i) else None)(rd.dialog_info(s, caption)),
                              what=f"the controls of {caption}")
    return window, info


def has_control(control):
    return lambda info: any(c[1] == control for c in info["children"])


def close(s, window, *keys):
    lw.press(s, *keys)
    window.wait_closed()


def ask_every_dialog(s, w, help, lang):
    """F1 in the list window and in each dialog and page, reached with keys and clicks; returns
    the pages asked for."""
    asked = [help.f1(lang, "index.html", "the list window")]

    # The entry editor's two pages and the calendar.
    lw.press(s, "alt+n")
    sheet, info = ee.wait_sheet(s, w)
    asked.append(help.f1(lang, "entries.html#editor", "the entry editor's General page"))
    lw.press(s, ee.CALENDAR_KEY[lang])
    calendar, _ = open_dialog(s, w, (), ee.CALENDAR[lang])
    asked.append(help.f1(lang, "entries.html#calendar", "the calendar"))
    close(s, calendar, "Escape")
    ee.anchor_tab(s, rd.dialog_info(s, ee.SHEET[lang]))
    asked.append(help.f1(lang, "anchors.html#own", "the entry editor's Anchor page"))
    close(s, sheet, "Escape")

    # The list editor with its table focused, and its export dialog.
    w.window.wait_settled()
    window, info = le.open_editor(s, w)
    lw.click(s, *le.row_point(info, 0))
    asked.append(help.f1(lang, "list_editor.html", "the list editor"))
    lw.click_control(s, info, le.EXPORT)
    export, _ = open_dialog(s, w, (), EXPORT[lang])
    asked.append(help.f1(lang, "list_editor.html#export", "the export dialog"))
    close(s, export, "Escape")
    close(s, window, "Return")

    # The options sheet: the List page with its first field focused, the others after a click
    # on their tab (the focus then is on the sheet's own tab strip).
    w.window.wait_settled()
    sheet, info = opt.open_sheet(s, w)
    asked.append(help.f1(lang, "options.html#list", "the options' List page"))
    for page, topic in (("look", "options.html#look"), ("save", "database_folder.html"),
                        ("anchor", "options.html#anchor"), ("mouse", "options.html#mouse"),
                        ("mail", "options.html#mail")):
        info = opt.show_page(s, info, page)
        asked.append(help.f1(lang, topic, f"the options' {page} page"))
    close(s, sheet, "Escape")

    # The Database Path question: the Save page names a folder that holds a database.
    w.window.wait_settled()
    other = s.work / "other data"
    other.mkdir()
    (other / rd.DATABASE_NAME).write_bytes(rd.database_text([lw.NORMAL]))
    sheet = opt.move_to(s, w, other)
    question, _ = open_dialog(s, w, (), opt.DATABASE_PATH[lang])
    asked.append(help.f1(lang, "database_folder.html#found", "the Database Path question"))
    close(s, question, "Escape")
    if sheet.visible():
        close(s, sheet, "Escape")

    # The import mapping of a CSV file.
    w.window.wait_settled()
    csv = s.work / "people.csv"
    csv.write_bytes(b'"Name";"Birthday"\r\n"Ann";"03/21/1975"\r\n')
    s.start("velcast.exe", "import", harness.windows_path(csv))
    mapping, _ = open_dialog(s, w, (), MAPPING[lang])
    asked.append(help.f1(lang, "import_export.html#mapping", "the import mapping"))
    close(s, mapping, "Escape")

    # The about box and the inquiry form.
    w.window.wait_settled()
    about, _ = open_dialog(s, w, ("alt+v",), ABOUT[lang], has_control(1065))
    asked.append(help.f1(lang, "about.html", "the about box"))
    close(s, about, "Return")
    w.window.wait_settled()
    inquiry, _ = open_dialog(s, w, ("alt+y",), INQUIRY[lang], has_control(3))
    asked.append(help.f1(lang, "about.html#inquiry", "the inquiry form"))
    close(s, inquiry, "Escape")
    return asked


def chm_pages(path, out):
    subprocess.run(["extract_chmLib", str(path), str(out)], check=True, capture_output=True, timeout=60)
    return out


def test_f1_opens_the_page_of_each_dialog_in_the_interface_language():
    harness.require(*TOOLS)
    with tempfile.TemporaryDirectory() as unpacked:
        pages = chm_pages(harness.BIN / "reminder.chm", Path(unpacked)) if shutil.which("extract_chmLib") else None
        for lang in ("en", "de"):
            with lw.session(lang) as s:
                help = HelpRecorder(s)
                w = lw.ListWindow(s, entries=le.ENTRIES, settings=PLACE)
                asked = ask_every_dialog(s, w, help, lang)
                w.window.wait_settled()
                w.quit()
            if pages is None:
                continue
            # Each page asked for is in the help file, with the place named after its "#".
            for topic in asked:
                page, _, place = topic.partition("#")
                text = (pages / page.lstrip("/")).read_text(encoding="cp1252")
                if place:
                    harness.check(f'id="{place}"' in text, True, f"place {place!r} in {page}")


if __name__ == "__main__":
    harness.run_tests(globals())

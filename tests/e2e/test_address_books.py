"""Contacts from address books as a user imports them. vCard files written by python3-vobject
(versions 2.1, 3.0 and 4.0 in one file: folded lines, quoted-printable in UTF-8 and
ISO-8859-1, umlauts, characters code page 1252 lacks) through the context menu's Import, whose
open-file dialog lists "vCard (*.vcf)" before the preselected "All supported file types", a
drop on the list window, and through velcast import in German (the anniversary named "Jahrestag", a second import all
exact copies) and the import word at start-up. A Google-Contacts-style CSV file (unquoted,
ISO and "--MM-DD" birthdays, quoted names with commas, a byte-order mark, UTF-8) and an
Outlook-style one (all quoted, the locale's dates, "0/0/00" for none) through the mapping
dialog, in English and German, with exact counts."""

import sys
from pathlib import Path

sys.dont_write_bytecode = True  # no __pycache__ in the source tree
sys.path.insert(0, str(Path(__file__).resolve().parent))
import harness  # noqa: E402
import list_window as lw  # noqa: E402
import reminder_data as rd  # noqa: E402
import x11  # noqa: E402

try:
    import vobject
except ImportError:  # a Python of its own beside Debian's, which holds python3-vobject
    sys.path.append("/usr/lib/python3/dist-packages")
    import vobject
import quopri  # noqa: E402
from vobject.base import Component, ContentLine  # noqa: E402

TOOLS = ("reminder.exe", "velcast.exe", "window_info.exe", "dialog_info.exe", "locale_info.exe")
RESULT = {"en": ("Import", "entries have been read.", "of them were ignored because exact copies existed.",
                 "of them had no date that could be read."),
          "de": ("Datenimport", "Eintr\u00e4ge wurden gelesen.",
                 "davon wurden ignoriert, da genaue Kopien bereits vorhanden waren.",
                 "davon hatten kein lesbares Datum.")}
MAPPING = {"en": "Import data", "de": "Daten importieren"}
ANNIVERSARY = {"en": "anniversary", "de": "Jahrestag"}
OPEN_TITLE = "Load Tallymoon Data...."
FILE_TYPES = ["Compressed Backup (v1/v2) (*.crb)", "Compressed Backup (v3) (*.crd)", "Comma Seperated Value (*.csv)",
              "Tallymoon Database", "Database (*.xml)", "vCard (*.vcf)",
              "All supported file types (*.crb,*.crd,*.csv,*.xml,*.vcf)"]
FILE_TYPE_COMBO = 0x470  # the open-file dialog's file type list
NAME_LIST, DATE_LIST = 1041, 1042
WINDOW_AT = {"position x": harness.binary32(300)}
NOW = (lw.TODAY.day, lw.TODAY.month, lw.TODAY.year)  # a new entry's anchor
THIS_YEAR = lw.TODAY.year

LONG_NAME = "J\u00fcrgen M\u00fcller-L\u00fcdenscheidt von und zu Gro\u00dfherzogtum Sachsen-Coburg und Gotha"


def quoted_printable(line, text, charset):
    """A 2.1 property whose value is quoted-printable in charset, with soft line breaks."""
    line.params["CHARSET"] = [charset]
    line.params["ENCODING"] = ["QUOTED-PRINTABLE"]
    line.value = quopri.encodestring(text.encode(charset)).decode("ascii").replace("\n", "\r\n")
    return line


def generic_card(version, lines):
    """A card of any version from (name, value) pairs or ContentLines, as vobject writes it."""
    card = Component("VCARD")
    card.useBegin = True
    card.add(ContentLine("VERSION", [], version))
    for line in lines:
        card.add(line if isinstance(line, ContentLine) else ContentLine(line[0], [], line[1]))
    return card.serialize()


def card_30(fn, bday=None, extra=()):
    card = vobject.vCard()
    card.add("fn").value = fn
    card.add("n").value = vobject.vcard.Name(family=fn.split()[-1], given=fn.split()[0])
    if bday:
        card.add("bday").value = bday
    for name, value in extra:
        card.add(name).value = value
    return card.serialize()


def vcard_file():
    """Cards of the three versions, and the entries (name, type, day, month, year or None) they
    make; a card without a date makes none but counts as one entry read."""
    text = "".join([
        generic_card("2.1", [quoted_printable(ContentLine("FN", [], ""), LONG_NAME, "utf-8"),
                             ("BDAY", "19850612")]),
        generic_card("2.1", [quoted_printable(ContentLine("N", [], ""), "M\u00fcller;J\u00fcrgen;;;", "iso-8859-1"),
                             ("BDAY", "1970-01-31"), ("X-ANNIVERSARY", "19950520")]),
        card_30("Zo\u00eb \u00c4rger-Wei\u00dfenb\u00e4ck aus dem sch\u00f6nen \u00d6sterreich am Wolfgangsee und Umgebung",
                "1990-02-28"),
        card_30("Ben Cole", extra=[("tel", "+49 30 123456"), ("email", "ben@example.com")]),
        card_30("Carla D\u00edaz \u674e", "--03-01"),
        generic_card("4.0", [("FN", "\u00d8yvind \u00d8deg\u00e5rd"), ("BDAY", "--1224"),
                             ("ANNIVERSARY", "20100701")]),
        generic_card("4.0", [("FN", "Dora Eck"), ("BDAY", "19991231T103000Z")]),
        generic_card("4.0", [("N", "Fiedler;Frieda;;;"), ("BDAY", "20010911")]),
    ])
    made = [
        (LONG_NAME, rd.BIRTHDAY, 12, 6, 1985),
        ("J\u00fcrgen M\u00fcller", rd.BIRTHDAY, 31, 1, 1970),
        ("J\u00fcrgen M\u00fcller {word}", rd.YEARLY, 20, 5, 1995),
        ("Zo\u00eb \u00c4rger-Wei\u00dfenb\u00e4ck aus dem sch\u00f6nen \u00d6sterreich am Wolfgangsee und Umgebung",
         rd.BIRTHDAY, 28, 2, 1990),
        ("Carla D\u00edaz ?", rd.BIRTHDAY, 1, 3, None),
        ("\u00d8yvind \u00d8deg\u00e5rd", rd.BIRTHDAY, 24, 12, None),
        ("\u00d8yvind \u00d8deg\u00e5rd {word}", rd.YEARLY, 1, 7, 2010),
        ("Dora Eck", rd.BIRTHDAY, 31, 12, 1999),
        ("Frieda Fiedler", rd.BIRTHDAY, 11, 9, 2001),
    ]
    return text.encode("utf-8"), made, len(made) + 1


def stored(name, type_, day, month, year):
    unknown = year is None
    return (name, type_, day, month, THIS_YEAR if unknown else year, unknown, False, 0, 0, NOW)


def entries_of(made, lang):
    return [stored(name.format(word=ANNIVERSARY[lang]), *rest) for name, *rest in made]


def answer_result(s, pid, owner_class=harness.LIST_WINDOW_CLASS):
    """The texts of the import result message, which it checks is owned by owner_class; its OK
    button is clicked."""
    caption = RESULT[s.lang][0]
    box = s.wait_window(pid=pid, name=f"^{caption}$")
    info = rd.dialog_info(s, caption)
    harness.check(info["owner_class"], owner_class, "owner of the import result")
    texts = [t for kind, _, t in info["children"] if kind == "Static" and t]
    button = [rect for number, rect in info["rects"].items() if number in (1, 2)][0]
    lw.click(s, *rd.centre(button))
    box.wait_closed()
    return texts


def result_text(s, read, ignored, undated=0):
    _, read_text, ignored_text, undated_text = RESULT[s.lang]
    return [f"{read} {read_text}" + (f"\n{ignored} {ignored_text}" if ignored else "")
            + (f"\n{undated} {undated_text}" if undated else "")]


def database_after(w, before, entries):
    """Waits until the import's save has changed the database file; checks its entries."""
    w.wait_saved(before)
    harness.check(rd.read_database(w.database), entries, "entries of the database file")


def test_vcards_through_the_menu_and_its_open_file_dialog():
    harness.require(*TOOLS)
    with lw.session() as s:
        w = lw.ListWindow(s, entries=[lw.NORMAL], settings=WINDOW_AT)
        data, made, read = vcard_file()
        path = s.work / "contacts.vcf"
        path.write_bytes(data)
        before = harness.file_state(w.database)

        rect, items = lw.open_context_menu(s, w, 0, 1)
        top, bottom, _ = items[5]  # "&Data Exchange"
        lw.click(s, rect[0] + 30, (top + bottom) // 2)
        lw.press(s, "i")  # "&Import"
        chooser = s.wait_window(pid=w.app.pid, name="^" + OPEN_TITLE.replace(".", r"\.") + "$")
        info = harness.wait_until(lambda: (lambda i: i if i and i["items"] else None)(rd.dialog_info(s, OPEN_TITLE)),
                                  what="the open-file dialog's file types")
        harness.check([t for combo, t in info["items"] if combo == FILE_TYPE_COMBO], FILE_TYPES, "file types")
        harness.check(info["selected"].get(FILE_TYPE_COMBO), 6, "the preselected file type")
        s.screenshot("e2e_open_dialog_vcard")
        lw.press(s, "alt+n", "ctrl+a")  # "File &name"
        s.xdotool("type", "--delay", "20", harness.windows_path(path))
        lw.press(s, "Return")
        chooser.wait_closed()

        harness.check(answer_result(s, w.app.pid), result_text(s, read, 0, 1), "import result")
        database_after(w, before, [lw.NORMAL.fields()] + entries_of(made, "en"))

        # The same file dropped on the list window: every entry is an exact copy.
        left, top, right, bottom = w.info()["client"]
        accepted = x11.drop_files(s.display.name, w.window.id, ((left + right) // 2, (top + bottom) // 2), [path])
        harness.check(accepted, True, "the drop is accepted")
        harness.check(answer_result(s, w.app.pid), result_text(s, read, read - 1, 1), "result of the drop")
        harness.check(rd.read_database(w.database), [lw.NORMAL.fields()] + entries_of(made, "en"), "after the drop")
        w.quit()


def test_vcards_through_velcast_and_at_start_up_in_german():
    harness.require(*TOOLS)
    with lw.session("de") as s:
        w = lw.ListWindow(s, entries=[lw.NORMAL], settings=WINDOW_AT)
        data, made, read = vcard_file()
        path = s.work / "Kontakte mit Leerzeichen.vcf"
        path.write_bytes(data)
        entries = [lw.NORMAL.fields()] + entries_of(made, "de")

        before = harness.file_state(w.database)
        harness.check(s.velcast("import", harness.windows_path(path)).code, 0, "velcast exit code")
        harness.check(answer_result(s, w.app.pid), result_text(s, read, 0, 1), "first import")
        database_after(w, before, entries)

        before = harness.file_state(w.database)
        harness.check(s.velcast("import", harness.windows_path(path)).code, 0, "velcast exit code")
        harness.check(answer_result(s, w.app.pid), result_text(s, read, read - 1, 1), "second import")
        database_after(w, before, entries)

        # At start-up the file is imported before the window opens, without a message.
        w.quit()
        w.database.write_bytes(rd.database_text([lw.NORMAL]))
        app = s.start_reminder("import", harness.windows_path(path))
        window = s.wait_window(pid=app.pid, name="^" + lw.BIRTHDAYS["de"])
        window.wait_settled()
        harness.check(rd.read_database(w.database), entries, "entries after the import at start-up")
        harness.check(s.windows(pid=app.pid, name=f"^{RESULT['de'][0]}$"), [], "no message at start-up")
        lw.press(s, "alt+q")
        harness.check(app.wait(), 0, "exit code")


GOOGLE_HEADERS = ["Name", "Given Name", "Additional Name", "Family Name", "Nickname", "Birthday", "Notes",
                  "E-mail 1 - Type", "E-mail 1 - Value"]


def google_csv():
    """A Google Contacts export: UTF-8 with a byte-order mark, quotes only where needed, ISO and
    "--MM-DD" birthdays; and the entries it makes (name, day, month, year or None) from the
    given and family names, the rows read, the exact copies among them and the rows without a
    date."""
    rows = [
        ["Anna Berg", "Anna", "", "Berg", "", "1985-06-12", "", "* Home", "anna@example.com"],
        ['"Cole, Ben"', "Ben", "", "Cole", "", "--03-01", "", "", ""],
        ["J\u00fcrgen M\u00fcller", "J\u00fcrgen", "", "M\u00fcller", "", "1970-01-31", "", "", ""],
        ["Zo\u00eb \u674e", "Zo\u00eb", "", "\u674e", "", "--12-24", "", "", ""],
        ["Dora Eck", "Dora", "", "Eck", "", "", "no birthday", "", ""],
        ["Anna Berg", "Anna", "", "Berg", "", "1985-06-12", "", "* Work", "anna@work.example.com"],
        ["Emil Engel", "Emil", "", "Engel", "", "1999-12-31", '"first line\r\nsecond, with ""quotes"""', "", ""],
    ]
    text = "\ufeff" + "".join(",".join(line) + "\r\n" for line in [GOOGLE_HEADERS] + rows)
    made = [("Anna Berg", 12, 6, 1985), ("Ben Cole", 1, 3, None), ("J\u00fcrgen M\u00fcller", 31, 1, 1970),
            ("Zo\u00eb ?", 24, 12, None), ("Emil Engel", 31, 12, 1999)]
    return text.encode("utf-8"), made, len(rows), 1, 1


def outlook_csv(order):
    """An Outlook export: every cell quoted, code page 1252, the locale's dates, "0/0/00" (or
    "0.0.00") for no date; the name guess is "First Name + Middle Name + Last Name"."""
    def date(day, month, year):
        return f"{day}.{month}.{year}" if order == "1" else f"{month}/{day}/{year}"

    headers = ["First Name", "Middle Name", "Last Name", "Birthday", "Anniversary", "E-mail Address"]
    none = date(0, 0, "00")
    rows = [
        ["Anna", "", "Berg", date(12, 6, 1985), none, "anna@example.com"],
        ["Ben", "", "Cole", none, none, ""],
        ["J\u00fcrgen", "", "M\u00fcller", date(24, 12, 1981), date(20, 5, 1995), ""],
        ["Dora", "", "Dietz", "1990-02-28", none, ""],
        ["Emil", "", "Engel", "", "", ""],
    ]
    text = "".join(",".join(f'"{c}"' for c in line) + "\r\n" for line in [headers] + rows)
    # Anna Berg of 12 June 1985 came with the Google file already: a copy.
    made = [("J\u00fcrgen M\u00fcller", 24, 12, 1981), ("Dora Dietz", 28, 2, 1990)]
    return text.encode("cp1252"), made, len(rows), 1, 2


def import_through_the_mapping_dialog(s, w, path, guesses):
    """velcast import of a CSV file; OK in the mapping dialog after checking its guesses."""
    harness.check(s.velcast("import", harness.windows_path(path)).code, 0, "velcast exit code")
    caption = MAPPING[s.lang]
    dialog = s.wait_window(pid=w.app.pid, name=f"^{caption}$")
    info = harness.wait_until(lambda: (lambda i: i if i and i["items"] and i["cells"] else None)(
        rd.dialog_info(s, caption)), what="the mapping dialog's controls")
    harness.check((info["selected"][NAME_LIST], info["selected"][DATE_LIST]), guesses, f"guesses for {path.name}")
    lw.press(s, "Return")
    dialog.wait_closed()


def check_csv_files(lang):
    with lw.session(lang) as s:
        w = lw.ListWindow(s, entries=[lw.NORMAL], settings=WINDOW_AT)
        order = rd.Locale(s).order
        harness.check(order, {"en": "0", "de": "1"}[lang], "the locale's date order")
        entries = [lw.NORMAL.fields()]
        google = s.work / "contacts.csv"
        outlook = s.work / "Outlook Kontakte.CSV"
        for path, (data, made, read, ignored, undated), guesses in (
                (google, google_csv(), (len(GOOGLE_HEADERS), GOOGLE_HEADERS.index("Birthday"))),
                (outlook, outlook_csv(order), (6, 3))):
            path.write_bytes(data)
            before = harness.file_state(w.database)
            import_through_the_mapping_dialog(s, w, path, guesses)
            harness.check(answer_result(s, w.app.pid), result_text(s, read, ignored, undated),
                          f"result of {path.name}")
            entries += [(name, rd.BIRTHDAY, day, month, THIS_YEAR if year is None else year, year is None,
                         False, 0, 0, NOW) for name, day, month, year in made]
            database_after(w, before, entries)
        w.quit()


def test_google_and_outlook_csv_in_english():
    harness.require(*TOOLS)
    check_csv_files("en")


def test_google_and_outlook_csv_in_german():
    harness.require(*TOOLS)
    check_csv_files("de")


if __name__ == "__main__":
    harness.run_tests(globals())

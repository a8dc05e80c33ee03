"""Contacts as people keep them, each file imported twice, the second time with the clock a year
later, through the mapping dialog as a user accepts it. A web address book's CSV export (UTF-8,
quotes only where needed, "Name Prefix" after the name columns, year-less "--MM-DD"
birthdays), a mail program's all-quoted exports in English (code page 1252, "Title" first,
"Manager's Name" among the columns) and in German (UTF-8 with a byte-order mark, "Anrede" and
"Name des/r Vorgesetzten" among the columns), a spreadsheet's file that quotes only its texts
(UTF-8 without a mark, dates unquoted), a phone's vCard 2.1 file (quoted-printable soft
breaks, folding before white space), a UTF-16 vCard file of python3-vobject's cards and
abook's vCard export: exact names (the nearest letter for each one code page 1252 lacks),
dates and result messages."""

import os
import shutil
import subprocess
import sys
from pathlib import Path

sys.dont_write_bytecode = True  # no __pycache__ in the source tree
sys.path.insert(0, str(Path(__file__).resolve().parent))
import harness  # noqa: E402
import list_window as lw  # noqa: E402
import reminder_data as rd  # noqa: E402
import test_address_books as ab  # noqa: E402

YEAR = lw.TODAY.year
NEXT_YEAR = harness.clock_offset_for(lw.TODAY.replace(year=YEAR + 1).isoformat(), "12:00:00", lw.TZ)


class ContactFile:
    """A file as a program writes it: its name, bytes, the mapping dialog's guesses (None for a
    vCard file), the entries it makes (name, type, day, month, year or None), the entries read
    and the rows or cards without a date."""

    def __init__(self, name, data, guesses, made, read, undated):
        self.name, self.data, self.guesses = name, data, guesses
        self.made, self.read, self.undated = made, read, undated


def csv_line(cells, quote_all, separator=","):
    def quoted(c):
        if quote_all or any(ch in c for ch in ',"\r\n'):
            return '"' + c.replace('"', '""') + '"'
        return c
    return separator.join(quoted(c) for c in cells) + "\r\n"


WEB_HEADERS = ["First Name", "Middle Name", "Last Name", "Phonetic First Name", "Phonetic Middle Name",
               "Phonetic Last Name", "Name Prefix", "Name Suffix", "Nickname", "File As", "Organization Name",
               "Organization Title", "Organization Department", "Birthday", "Notes", "Labels",
               "E-mail 1 - Label", "E-mail 1 - Value"]


def web_export():
    """A web address book's export: UTF-8 without a byte-order mark, quotes only where needed."""
    def row(first, middle, last, birthday, prefix="", nickname="", notes="", mail=""):
        cells = dict.fromkeys(WEB_HEADERS, "")
        cells.update({"First Name": first, "Middle Name": middle, "Last Name": last, "Name Prefix": prefix,
                      "Nickname": nickname, "Birthday": birthday, "Notes": notes, "Labels": "* myContacts",
                      "E-mail 1 - Value": mail, "E-mail 1 - Label": "* Home" if mail else ""})
        return [cells[h] for h in WEB_HEADERS]

    rows = [
        row("\u0141ukasz", "", "W\u00f3jcik", "1985-06-12", mail="lukasz@example.com"),
        row("Anton\u00edn", "", "Dvo\u0159\u00e1k", "--09-08", notes="composer, of course"),
        row("Anna", "Maria", "Berg", "1970-01-31", prefix="Dr."),
        row("Ben", "", "Cole", "", nickname="Benny"),
        row("Zo\u00eb", "", "\u674e", "--12-24"),
        row("G\u00fcl", "", "\u015eahin", "1990-02-28"),
    ]
    text = "".join(csv_line(r, False) for r in [WEB_HEADERS] + rows)
    made = [("Lukasz W\u00f3jcik", rd.BIRTHDAY, 12, 6, 1985), ("Anton\u00edn Dvor\u00e1k", rd.BIRTHDAY, 8, 9, None),
            ("Anna Maria Berg", rd.BIRTHDAY, 31, 1, 1970), ("Zo\u00eb ?", rd.BIRTHDAY, 24, 12, None),
            ("G\u00fcl Sahin", rd.BIRTHDAY, 28, 2, 1990)]
    return ContactFile("contacts.csv", text.encode("utf-8"), (len(WEB_HEADERS), WEB_HEADERS.index("Birthday")),
                       made, len(rows), 1)


MAIL_EN_HEADERS = ["Title", "First Name", "Middle Name", "Last Name", "Suffix", "Company", "Department",
                   "Job Title", "Manager's Name", "Assistant's Name", "Birthday", "Anniversary", "E-mail Address",
                   "Spouse"]


def mail_export_english():
    """An English mail program's export: every cell quoted, code page 1252, month/day/year."""
    def row(title, first, middle, last, birthday, anniversary="0/0/00", manager="", spouse=""):
        return [title, first, middle, last, "", "", "", "", manager, "", birthday, anniversary, "", spouse]

    rows = [
        row("Mr.", "John", "", "Smith", "6/12/1985", manager="Jane Boss", spouse="Mary Smith"),
        row("Ms.", "Mary", "Ann", "O'Neil", "12/24/1981", "5/20/2005"),
        row("", "Ren\u00e9", "", "M\u00fcller", "2/29/1984"),
        row("Mr.", "Ben", "", "Cole", "0/0/00"),
    ]
    text = "".join(csv_line(r, True) for r in [MAIL_EN_HEADERS] + rows)
    made = [("John Smith", rd.BIRTHDAY, 12, 6, 1985), ("Mary Ann O'Neil", rd.BIRTHDAY, 24, 12, 1981),
            ("Ren\u00e9 M\u00fcller", rd.BIRTHDAY, 29, 2, 1984)]
    return ContactFile("Outlook contacts.CSV", text.encode("cp1252"), (len(MAIL_EN_HEADERS), 10),
                       made, len(rows), 1)


MAIL_DE_HEADERS = ["Anrede", "Vorname", "Weitere Vornamen", "Nachname", "Namenszusatz", "Firma", "Abteilung",
                   "Position", "Name des/r Vorgesetzten", "Name Assistent", "Geburtstag", "Jahrestag",
                   "E-Mail-Adresse"]


def mail_export_german():
    """A German mail program's export: every cell quoted, UTF-8 with a byte-order mark, day.month.year."""
    def row(title, first, middle, last, birthday, anniversary="0.0.00", company="", manager=""):
        return [title, first, middle, last, "", company, "", "", manager, "", birthday, anniversary, ""]

    rows = [
        row("Frau", "Anna", "", "M\u00fcller", "12.6.1985", company="M\u00fcller & S\u00f6hne", manager="Herr Schmidt"),
        row("Herr", "Hans", "Peter", "Gro\u00df", "24.12.1981", "20.5.2005"),
        row("Herr", "\u0141ukasz", "", "Dvo\u0159\u00e1k", "3.9.1979"),
        row("Frau", "Erika", "", "Mustermann", "0.0.00"),
    ]
    text = "\ufeff" + "".join(csv_line(r, True) for r in [MAIL_DE_HEADERS] + rows)
    made = [("Anna M\u00fcller", rd.BIRTHDAY, 12, 6, 1985), ("Hans Peter Gro\u00df", rd.BIRTHDAY, 24, 12, 1981),
            ("Lukasz Dvor\u00e1k", rd.BIRTHDAY, 3, 9, 1979)]
    return ContactFile("Outlook Kontakte.csv", text.encode("utf-8"), (len(MAIL_DE_HEADERS), 10),
                       made, len(rows), 1)


def spreadsheet_export():
    """A spreadsheet's CSV file: texts quoted, dates not, ";" between cells, UTF-8 without a mark."""
    lines = ['"Vorname";"Nachname";"Geburtstag"', '"J\u00f6rg";"Wei\u00df";7.3.1964', '"Ida";"\u0160imek";1.10.2001',
             '"Otto";"Ohne";']
    made = [("J\u00f6rg Wei\u00df", rd.BIRTHDAY, 7, 3, 1964), ("Ida \u0160imek", rd.BIRTHDAY, 1, 10, 2001)]
    return ContactFile("Tabelle.csv", ("\r\n".join(lines) + "\r\n").encode("utf-8"), (3, 2), made, 3, 1)


def phone_vcards():
    """A phone's vCard 2.1 file: quoted-printable UTF-8 with soft line breaks, a line folded before
    the white space of its value, a year-less birthday and a card without a date."""
    text = ("BEGIN:VCARD\r\nVERSION:2.1\r\n"
            "N;CHARSET=UTF-8;ENCODING=QUOTED-PRINTABLE:Sch=C3=A4fer;Karl-Heinz;;;\r\n"
            "FN;CHARSET=UTF-8;ENCODING=QUOTED-PRINTABLE:Karl-Heinz Sch=C3=A4fer\r\n"
            "BDAY:1958-11-03\r\nEND:VCARD\r\n"
            "BEGIN:VCARD\r\nVERSION:2.1\r\nFN;CHARSET=UTF-8:J\u00fcrgen\r\n M\u00fcller\r\n"
            "BDAY:--0315\r\nEND:VCARD\r\n"
            "BEGIN:VCARD\r\nVERSION:2.1\r\n"
            "FN;CHARSET=UTF-8;ENCODING=QUOTED-PRINTABLE:Stadtwerke Glauchau=\r\n und Waldenburg\r\n"
            "X-ANNIVERSARY:19950520\r\nEND:VCARD\r\n"
            "BEGIN:VCARD\r\nVERSION:2.1\r\nFN:Ben Cole\r\nTEL;CELL:+49 171 1234567\r\nEND:VCARD\r\n")
    made = [("Karl-Heinz Sch\u00e4fer", rd.BIRTHDAY, 3, 11, 1958), ("J\u00fcrgen M\u00fcller", rd.BIRTHDAY, 15, 3, None),
            ("Stadtwerke Glauchau und Waldenburg {word}", rd.YEARLY, 20, 5, 1995)]
    return ContactFile("phone.vcf", text.encode("utf-8"), None, made, 4, 1)


def utf16_vcards():
    """python3-vobject's cards, saved as UTF-16 with its byte-order mark."""
    text = ab.card_30("\u0141ucja Kowalska", "--07-04") + ab.card_30("S\u00f8ren \u0218tef\u0103nescu", "1813-05-05")
    made = [("Lucja Kowalska", rd.BIRTHDAY, 4, 7, None), ("S\u00f8ren Stefanescu", rd.BIRTHDAY, 5, 5, 1813)]
    return ContactFile("Kontakte UTF-16.vcf", text.encode("utf-16"), None, made, 2, 0)


def abook_vcards(s):
    """The vCard file abook (Debian's) converts its own address book to: UTF-8, a year-less
    birthday, a contact without one."""
    book = s.work / "addressbook"
    book.write_bytes("[format]\nprogram=abook\nversion=0.6.1\n\n"
                     "[0]\nname=J\u00fcrgen M\u00fcller\nemail=j@example.com\nanniversary=1970-01-31\n\n"
                     "[1]\nname=\u0141ukasz W\u00f3jcik\nanniversary=--06-12\n\n"
                     "[2]\nname=Ben Cole\nemail=ben@example.com\n".encode("utf-8"))
    out = s.work / "abook.vcf"
    done = subprocess.run(["abook", "--convert", "--infile", str(book), "--informat", "abook", "--outformat",
                           "vcard", "--outfile", str(out)], capture_output=True, check=False,
                          env={**os.environ, "LC_ALL": "C.UTF-8"})
    harness.check(done.returncode, 0, f"abook: {done.stderr.decode(errors='replace')}")
    made = [("J\u00fcrgen M\u00fcller", rd.BIRTHDAY, 31, 1, 1970), ("Lukasz W\u00f3jcik", rd.BIRTHDAY, 12, 6, None)]
    return ContactFile("abook.vcf", out.read_bytes(), None, made, 3, 1)


def entries_of(f, lang):
    return [(name.format(word=ab.ANNIVERSARY[lang]), type_, day, month, YEAR if year is None else year,
             year is None) for name, type_, day, month, year in f.made]


def names_and_dates(w):
    """(name, type, day, month, year, year unknown) of each entry of the database file."""
    return [fields[:6] for fields in rd.read_database(w.database)]


def import_file(s, w, f, ignored):
    """velcast import of the file; for a CSV file OK in the mapping dialog after checking its guesses
    (and, the first time, its name list); checks the result message and waits for the save."""
    path = s.work / f.name
    path.write_bytes(f.data)
    before = harness.file_state(w.database)
    harness.check(s.velcast("import", harness.windows_path(path)).code, 0, "velcast exit code")
    if f.guesses is not None:
        caption = ab.MAPPING[s.lang]
        dialog = s.wait_window(pid=w.app.pid, name=f"^{caption}$")
        info = harness.wait_until(lambda: (lambda i: i if i and i["items"] and i["cells"] else None)(
            rd.dialog_info(s, caption)), what="the mapping dialog's controls")
        harness.check((info["selected"][ab.NAME_LIST], info["selected"][ab.DATE_LIST]), f.guesses,
                      f"guesses for {f.name}")
        names = [t for combo, t in info["items"] if combo == ab.NAME_LIST]
        harness.check(len(names) > f.guesses[0], True, f"the guessed name is in the list of {f.name}")
        if ignored == 0:
            s.screenshot("e2e_mapping_" + Path(f.name).stem.replace(" ", "_"))
        lw.press(s, "Return")
        dialog.wait_closed()
        chosen = names[f.guesses[0]]
    else:
        chosen = None
    harness.check(ab.answer_result(s, w.app.pid), ab.result_text(s, f.read, ignored, f.undated),
                  f"result of {f.name}")
    w.wait_saved(before)
    return chosen


def check_files_twice(lang, files, labels):
    with lw.session(lang) as s:
        files = [f(s) if callable(f) else f for f in files]
        w = lw.ListWindow(s, entries=[lw.NORMAL], settings=ab.WINDOW_AT)
        expected = [lw.NORMAL.fields()[:6]]
        for f in files:
            chosen = import_file(s, w, f, 0)
            if f.name in labels:
                harness.check(chosen, labels[f.name], f"the name choice of {f.name}")
            expected += entries_of(f, lang)
            harness.check(names_and_dates(w), expected, f"entries after {f.name}")
        w.quit()

        # A year later the same files add nothing: every entry, year-less ones included, is a copy.
        s.set_clock_offset(NEXT_YEAR)
        w.start()
        for f in files:
            import_file(s, w, f, len(f.made))
        harness.check(names_and_dates(w), expected, "entries after the imports a year later")
        w.quit()


def test_english_files_imported_again_a_year_later():
    harness.require(*ab.TOOLS)
    check_files_twice("en", [web_export(), mail_export_english(), phone_vcards(), utf16_vcards()],
                      {"contacts.csv": "First Name + Middle Name + Last Name",
                       "Outlook contacts.CSV": "First Name + Middle Name + Last Name"})


def test_german_files_imported_again_a_year_later():
    harness.require(*ab.TOOLS)
    check_files_twice("de", [mail_export_german(), spreadsheet_export(), phone_vcards()],
                      {"Outlook Kontakte.csv": "Vorname + Weitere Vornamen + Nachname",
                       "Tabelle.csv": "Vorname + Nachname"})


def test_abook_vcards_imported_again_a_year_later():
    harness.require(*ab.TOOLS)
    if shutil.which("abook") is None:
        harness.skip("abook is not installed (tools/bootstrap installs it)")
    check_files_twice("en", [abook_vcards], {})


def test_files_of_other_kinds_fail_to_import():
    """An .ics file, a text file and a vCard file without a card give the failed-import message."""
    harness.require(*ab.TOOLS)
    failed = {"en": ("File Error, can't import File",
                     "The file you are trying to import can't be opened or is corrupt.")}
    with lw.session() as s:
        w = lw.ListWindow(s, entries=[lw.NORMAL], settings=ab.WINDOW_AT)
        files = {"birthdays.ics": b"BEGIN:VCALENDAR\r\nVERSION:2.0\r\nEND:VCALENDAR\r\n",
                 "notes.txt": "Anna Berg 12.6.1985\r\n".encode("cp1252"),
                 "empty.vcf": b"no cards here\r\n"}
        for name, data in files.items():
            path = s.work / name
            path.write_bytes(data)
            harness.check(s.velcast("import", harness.windows_path(path)).code, 0, "velcast exit code")
            caption, text = failed["en"]
            box = s.wait_window(pid=w.app.pid, name=f"^{caption}$")
            info = rd.dialog_info(s, caption)
            texts = [t for kind, _, t in info["children"] if kind == "Static" and t]
            harness.check(texts, [text], f"the message for {name}")
            button = [rect for number, rect in info["rects"].items() if number in (1, 2)][0]
            lw.click(s, *rd.centre(button))
            box.wait_closed()
        harness.check(names_and_dates(w), [lw.NORMAL.fields()[:6]], "nothing imported")
        w.quit()


if __name__ == "__main__":
    harness.run_tests(globals())

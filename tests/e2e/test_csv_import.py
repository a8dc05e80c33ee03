"""CSV import as a user runs it, on every route: the context menu's Import with the open-file
dialog, a file dropped on the list window, velcast import, and the import word at start-up.
Each opens the field-mapping dialog "Import data" (owned by the list window; without owner
at start-up) on an all-quoted, comma-separated contacts export with CRLF line ends; its
guesses are "First Name + Last Name" (offered after the columns) and "Birthday", the up-down's arrow changes the sample row, a column
is chosen by keyboard or by dragging a sample row onto a drop-down list (a drop on OK chooses
nothing). OK imports the rows in the locale's date order (two-digit and missing years, bad and
empty dates skipped and counted, a duplicate ignored) and always reports the counts; Cancel imports
nothing and says nothing. A second import that arrives while the dialog is open gets a
dialog of its own, owned by the first, and both imports arrive whole; a Quit record while it
is open ends the program cleanly. German too.
Screenshots of the dialog: import-mapping-en.png, import-mapping-de.png."""

import sys
from pathlib import Path

sys.dont_write_bytecode = True  # no __pycache__ in the source tree
sys.path.insert(0, str(Path(__file__).resolve().parent))
import harness  # noqa: E402
import list_window as lw  # noqa: E402
import reminder_data as rd  # noqa: E402
import x11  # noqa: E402

TOOLS = ("reminder.exe", "velcast.exe", "window_info.exe", "dialog_info.exe", "locale_info.exe")
CAPTION = {"en": "Import data", "de": "Daten importieren"}
RESULT = {"en": ("Import", "entries have been read.", "of them were ignored because exact copies existed.",
                 "of them had no date that could be read."),
          "de": ("Datenimport", "Eintr\u00e4ge wurden gelesen.",
                 "davon wurden ignoriert, da genaue Kopien bereits vorhanden waren.",
                 "davon hatten kein lesbares Datum.")}
OPEN_TITLE = "Load Tallymoon Data...."
NAME_LIST, DATE_LIST, SAMPLE, ROW_TEXT, ROW = 1041, 1042, 1055, 1056, 1057
WINDOW_AT = {"position x": harness.binary32(300)}
NOW = (lw.TODAY.day, lw.TODAY.month, lw.TODAY.year)  # a new entry's anchor

HEADERS = ["First Name", "Last Name", "Birthday", "Anniversary", "Email"]
FIRST, LAST, BIRTHDAY, ANNIVERSARY = 0, 1, 2, 3
COMBINED = len(HEADERS)  # "First Name + Last Name", after the columns in the name list
NAMES = HEADERS + ["First Name + Last Name"]
# Dates as (day, month, year text): "" has no year; None is an empty cell; a text is written
# as it is. Anna's second row is an exact copy of her first under either date column.
ROWS = [
    ("Anna", "Albers", (3, 4, "1970"), (10, 6, "1995"), "anna@example.com"),
    ("Ben", "Brandt", (12, 1, "85"), (1, 7, "2010"), "ben@example.com"),
    ("Carl", "Claus", (24, 12, ""), (2, 2, "2000"), "carl@example.com"),
    ("Dora", "Dietz", (31, 13, "1990"), (5, 5, "2005"), "dora@example.com"),
    ("Emil", "Engel", None, None, "emil@example.com"),
    ("Anna", "Albers", (3, 4, "1970"), (10, 6, "1995"), "anna.other@example.com"),
    ("Fritz", "Frei", (29, 2, "28"), "soon", "fritz@example.com"),
]


def date_text(date, order):
    if date is None or isinstance(date, str):
        return date or ""
    day, month, year = date
    if order == "1":
        return f"{day:02}.{month:02}." + year
    if order == "2":
        return (year + "-" if year else "") + f"{month:02}-{day:02}"
    return f"{month:02}/{day:02}" + ("/" + year if year else "")


def contacts_csv(order, rows=ROWS):
    """A contacts export: every cell quoted, commas, CRLF after each line."""
    lines = [HEADERS] + [[r[0], r[1], date_text(r[2], order), date_text(r[3], order), r[4]] for r in rows]
    return "".join(",".join(f'"{c}"' for c in line) + "\r\n" for line in lines).encode("cp1252")


def stored(name, date):
    """The database fields of an imported entry: a birthday made now, with a two-digit year in
    the century that keeps it at or before 2031 and a missing one as this year, unknown."""
    day, month, year = date
    unknown = year == ""
    full = 2031 if unknown else int(year) if len(year) > 2 else 2000 + int(year) if int(year) <= 31 else 1900 + int(year)
    return (name, rd.BIRTHDAY, day, month, full, unknown, False, 0, 0, NOW)


def expected(name_column, date_column, rows=ROWS):
    """The entries the rows make: rows with a readable date, without exact copies."""
    entries = []
    for row in rows:
        date = row[date_column]
        if not isinstance(date, tuple) or not 1 <= date[1] <= 12:
            continue
        name = f"{row[FIRST]} {row[LAST]}" if name_column == COMBINED else row[name_column]
        entry = stored(name, date)
        if entry not in entries:
            entries.append(entry)
    return entries


def mapping_dialog(s, pid, owner_class=harness.LIST_WINDOW_CLASS):
    """Waits for the mapping dialog with its lists filled; checks its owner and returns it with
    its dialog_info."""
    caption = CAPTION[s.lang]
    window = s.wait_window(pid=pid, name=f"^{caption}$")
    info = harness.wait_until(lambda: (lambda i: i if i and i["items"] and i["cells"] else None)(
        rd.dialog_info(s, caption)), what="the mapping dialog's controls")
    harness.check(info["owner_class"], owner_class, "owner of the mapping dialog")
    for combo, texts in ((NAME_LIST, NAMES), (DATE_LIST, HEADERS)):
        harness.check([t for c, t in info["items"] if c == combo], texts, f"entries of list {combo}")
    return window, info


def sample(info):
    """The sample table's rows as (field, content)."""
    cells = info["cells"][SAMPLE]
    return [(cells[(r, 0)], cells[(r, 1)]) for r in range(len(info["row_rects"][SAMPLE]))]


def sample_of(row, order):
    return [(h, date_text(c, order) if i in (BIRTHDAY, ANNIVERSARY) else c) for i, (h, c) in enumerate(zip(HEADERS, row))]


def answer_result(s, pid, owner_class=harness.LIST_WINDOW_CLASS):
    """The text of the import result message, which it checks is owned by owner_class; its OK
    button is clicked."""
    caption = RESULT[s.lang][0]
    box = s.wait_window(pid=pid, name=f"^{caption}$")
    info = rd.dialog_info(s, caption)
    harness.check(info["owner_class"], owner_class, "owner of the import result")
    texts = [t for kind, _, t in info["children"] if kind == "Static" and t]
    button = [rect for number, rect in info["rects"].items() if number == 2 or number == 1][0]
    lw.click(s, *rd.centre(button))
    box.wait_closed()
    return texts


def result_text(s, read, ignored, undated=0):
    _, read_text, ignored_text, undated_text = RESULT[s.lang]
    return [f"{read} {read_text}" + (f"\n{ignored} {ignored_text}" if ignored else "")
            + (f"\n{undated} {undated_text}" if undated else "")]


def press_ok(s, dialog):
    lw.press(s, "Return")
    dialog.wait_closed()


def database_after(w, before, entries):
    """Waits until the import's save has changed the database file; checks its entries."""
    w.wait_saved(before)
    harness.check(rd.read_database(w.database), entries, "entries of the database file")


def test_menu_import_with_the_keyboard_and_the_up_down():
    harness.require(*TOOLS)
    with lw.session() as s:
        w = lw.ListWindow(s, entries=[lw.NORMAL], settings=WINDOW_AT)
        order = rd.Locale(s).order
        path = s.work / "contacts.csv"
        path.write_bytes(contacts_csv(order))
        before = harness.file_state(w.database)

        # "Da&ta Exchange" has a letter of its own (D is "&Delete Item").
        lw.open_context_menu(s, w, 0, 1)
        lw.press(s, "t", "i")  # "Da&ta Exchange", "&Import"
        chooser = s.wait_window(pid=w.app.pid, name="^" + OPEN_TITLE.replace(".", r"\.") + "$")
        harness.wait_until(lambda: rd.dialog_info(s, OPEN_TITLE), what="the open-file dialog's controls")
        lw.press(s, "alt+n", "ctrl+a")  # "File &name"
        s.xdotool("type", "--delay", "20", harness.windows_path(path))
        lw.press(s, "Return")
        chooser.wait_closed()

        dialog, info = mapping_dialog(s, w.app.pid)
        lw.save_region(s, "import-mapping-en", s.window_info("#32770")["rect"])
        harness.check((info["selected"][NAME_LIST], info["selected"][DATE_LIST]), (COMBINED, BIRTHDAY), "guesses")
        harness.check(sample(info), sample_of(ROWS[0], order), "sample row 1")
        harness.check([t for kind, n, t in info["children"] if n == ROW_TEXT], ["1"], "sample row number")

        # The up-down's right arrow shows the next row, twice; its left arrow goes back one.
        arrows = info["rects"][ROW]
        right = ((arrows[0] + 3 * arrows[2]) // 4, (arrows[1] + arrows[3]) // 2)
        left = ((3 * arrows[0] + arrows[2]) // 4, right[1])
        for point, row in ((right, 2), (right, 3), (left, 2)):
            lw.click(s, *point)
            info = harness.wait_until(
                lambda: (lambda i: i if [t for _, n, t in i["children"] if n == ROW_TEXT] == [str(row)] else None)(
                    rd.dialog_info(s, CAPTION["en"])), what=f"sample row number {row}")
            harness.check(sample(info), sample_of(ROWS[row - 1], order), f"sample row {row}")

        # "Which field contains the &name?" by keyboard: the list's first entry.
        lw.press(s, "alt+n", "Home")
        info = harness.wait_until(lambda: (lambda i: i if i["selected"][NAME_LIST] == FIRST else None)(
            rd.dialog_info(s, CAPTION["en"])), what="First Name chosen")
        press_ok(s, dialog)
        harness.check(answer_result(s, w.app.pid), result_text(s, len(ROWS), 1, 2), "import result")
        database_after(w, before, [lw.NORMAL.fields()] + expected(FIRST, BIRTHDAY))
        w.quit()


def test_a_dropped_file_with_a_sample_row_dragged_onto_the_date_list():
    harness.require(*TOOLS)
    with lw.session() as s:
        w = lw.ListWindow(s, entries=[lw.NORMAL], settings=WINDOW_AT)
        order = rd.Locale(s).order
        path = s.work / "contacts.csv"
        path.write_bytes(contacts_csv(order))
        before = harness.file_state(w.database)
        left, top, right, bottom = w.info()["client"]
        accepted = x11.drop_files(s.display.name, w.window.id, ((left + right) // 2, (top + bottom) // 2), [path])
        harness.check(accepted, True, "the drop is accepted")
        dialog, info = mapping_dialog(s, w.app.pid)
        rows = info["row_rects"][SAMPLE]

        # A row dropped on OK chooses nothing; on the date list it becomes the date column. The
        # two drags start at different spots: two presses on one spot soon after each other
        # would be a double click.
        row_left, row_top, _, row_bottom = rows[ANNIVERSARY]
        lw.drag(s, (row_left + 20, (row_top + row_bottom) // 2), rd.centre(info["rects"][1]))
        info = rd.dialog_info(s, CAPTION["en"])
        harness.check((info["selected"][NAME_LIST], info["selected"][DATE_LIST]), (COMBINED, BIRTHDAY),
                      "lists after a drop on OK")
        lw.drag(s, (row_left + 60, (row_top + row_bottom) // 2), rd.centre(info["rects"][DATE_LIST]))
        info = harness.wait_until(lambda: (lambda i: i if i["selected"][DATE_LIST] == ANNIVERSARY else None)(
            rd.dialog_info(s, CAPTION["en"])), what="Anniversary dropped on the date list")
        harness.check(info["selected"][NAME_LIST], COMBINED, "name list after the drag")
        press_ok(s, dialog)
        harness.check(answer_result(s, w.app.pid), result_text(s, len(ROWS), 1, 2), "import result")
        database_after(w, before, [lw.NORMAL.fields()] + expected(COMBINED, ANNIVERSARY))
        w.quit()


def test_velcast_import_cancel_and_a_second_import_while_the_dialog_is_open():
    harness.require(*TOOLS)
    with lw.session() as s:
        w = lw.ListWindow(s, entries=[lw.NORMAL], settings=WINDOW_AT)
        order = rd.Locale(s).order
        path = s.work / "contacts.csv"
        path.write_bytes(contacts_csv(order))
        more = s.work / "more.csv"
        more_rows = [("Gina", "Gold", (7, 8, "1977"), None, "gina@example.com"), ROWS[1]]
        more.write_bytes(contacts_csv(order, more_rows))

        # Cancel: nothing imported, no message.
        sender = s.velcast("import", harness.windows_path(path))
        harness.check(sender.code, 0, "velcast exit code")
        dialog, _ = mapping_dialog(s, w.app.pid)
        lw.press(s, "Escape")
        dialog.wait_closed()
        harness.wait_until(lambda: rd.read_database(w.database) == [lw.NORMAL.fields()], what="the list unchanged")
        harness.check(s.windows(pid=w.app.pid, name=f"^{RESULT['en'][0]}$"), [], "no message after Cancel")
        harness.check(w.names(), [lw.NORMAL.name], "lines after Cancel")

        # A second import while the first dialog is open gets a dialog owned by the first.
        before = harness.file_state(w.database)
        s.velcast("import", harness.windows_path(path))
        first, first_info = mapping_dialog(s, w.app.pid)
        s.velcast("import", harness.windows_path(more))
        second = harness.wait_until(lambda: (lambda i: i if i and i["hwnd"] != first_info["hwnd"] and i["cells"] else None)(
            rd.dialog_info(s, CAPTION["en"])), what="a second mapping dialog")
        harness.check((second["owner"], second["owner_class"]), (first_info["hwnd"], "#32770"), "owner of the second dialog")
        harness.check(sample(second), sample_of(more_rows[0], order), "sample of the second file")
        lw.press(s, "Return")
        harness.wait_until(lambda: len(s.windows(pid=w.app.pid, name=f"^{CAPTION['en']}$")) == 1,
                           what="the second dialog to close")
        # Its result is owned by the first dialog, still open: closing it leaves the list window
        # disabled under that dialog.
        harness.check(answer_result(s, w.app.pid, "#32770"), result_text(s, 2, 0), "result of the second import")
        added = [stored("Gina Gold", (7, 8, "1977")), stored("Ben Brandt", (12, 1, "85"))]
        database_after(w, before, [lw.NORMAL.fields()] + added)

        # The first import then adds to the list as it is: Ben Brandt is now an exact copy.
        before = harness.file_state(w.database)
        lw.click(s, *rd.centre(first_info["rects"][1]))
        first.wait_closed()
        harness.check(answer_result(s, w.app.pid), result_text(s, len(ROWS), 2, 2), "result of the first import")
        rest = [e for e in expected(COMBINED, BIRTHDAY) if e not in added]
        database_after(w, before, [lw.NORMAL.fields()] + added + rest)

        # A Quit record while the dialog is open ends the program; the list is kept.
        s.velcast("import", harness.windows_path(more))
        mapping_dialog(s, w.app.pid)
        harness.check(s.velcast("quit").code, 0, "velcast quit exit code")
        harness.check(w.app.wait(), 0, "exit code after Quit with the dialog open")
        harness.check(rd.read_database(w.database), [lw.NORMAL.fields()] + added + rest, "entries after Quit")


def test_the_import_word_at_start_up_in_german():
    harness.require(*TOOLS)
    with lw.session(lang="de") as s:
        data = s.work / "data"
        data.mkdir()
        database = data / rd.DATABASE_NAME
        database.write_bytes(rd.database_text([lw.NORMAL]))
        s.set_settings({"database": harness.windows_path(data) + "\\", "general warning": harness.binary32(14),
                        **WINDOW_AT})
        order = rd.Locale(s).order
        harness.check(order, "1", "the German locale's date order")
        path = s.work / "Kontakte mit Leerzeichen.csv"
        path.write_bytes(contacts_csv(order))
        app = s.start_reminder("import", harness.windows_path(path))

        dialog, info = mapping_dialog(s, app.pid, owner_class="")
        lw.save_region(s, "import-mapping-de", s.window_info("#32770")["rect"])
        harness.check((info["owner"], info["selected"][NAME_LIST], info["selected"][DATE_LIST]),
                      (0, COMBINED, BIRTHDAY), "owner and guesses")
        harness.check(sample(info), sample_of(ROWS[0], order), "sample row 1")
        press_ok(s, dialog)
        harness.check(answer_result(s, app.pid, owner_class=""), result_text(s, len(ROWS), 1, 2), "import result")
        window = s.wait_window(pid=app.pid, name="^" + lw.BIRTHDAYS["de"])
        window.wait_settled()
        harness.check(rd.read_database(database), [lw.NORMAL.fields()] + expected(COMBINED, BIRTHDAY), "database")
        lw.press(s, "alt+q")
        harness.check(app.wait(), 0, "exit code")


if __name__ == "__main__":
    harness.run_tests(globals())

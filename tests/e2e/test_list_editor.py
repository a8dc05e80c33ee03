"""The list editor as a user drives it with real keys and clicks: header clicks change the sort
code (1 -> 4 -> 0) in the registry; two selected rows are deleted after the plural question;
Enter edits the focused row; three selected rows are exported in the table's order after the
export dialog; the buttons follow keyboard selection; Esc does not close it; the title tip over
the Date column shows the entry's description and a click on it selects the row below;
double-click action 2 marks the line's entry; `velcast editlist` waits until OK; `reminder
editlist` as the first instance shows only the list editor and ends with 1 after OK.
Screenshots in English and German: build/win/screenshots/e2e_list_editor_*.png."""

import sys
import time
from pathlib import Path

sys.dont_write_bytecode = True  # no __pycache__ in the source tree
sys.path.insert(0, str(Path(__file__).resolve().parent))
import harness  # noqa: E402
import list_window as lw  # noqa: E402
import reminder_data as rd  # noqa: E402
import test_entry_editor as ee  # noqa: E402
import test_export as ex  # noqa: E402

TOOLS = ("reminder.exe", "velcast.exe", "window_info.exe", "dialog_info.exe")
EDITOR = {"en": "Edit Tallymoon entries...", "de": "Tallymoon-Einträge bearbeiten..."}
TABLE, NEW, EDIT, DELETE, EXPORT = 1011, 5, 3, 4, 7
PLACE = {"position x": harness.binary32(300)}
# By name (sort code 0): Ann, Ben, Cleo, Dan, Eve; the dates run the other way round.
ENTRIES = [rd.Entry(name, rd.BIRTHDAY, lw.day(10 - 2 * k, 1970 + k)) for k, name in
           enumerate(["Eve", "Dan", "Cleo", "Ben", "Ann"])]
BY_NAME = ["Ann", "Ben", "Cleo", "Dan", "Eve"]


def title(lang):
    return "^" + EDITOR[lang].replace(".", r"\.") + "$"


def open_editor(s, w, keys=("alt+l",)):
    if keys:
        lw.press(s, *keys)
    window = s.wait_window(pid=w.app.pid, name=title(s.lang))
    info = harness.wait_until(lambda: rd.dialog_info(s, EDITOR[s.lang]), what="the list editor's controls")
    return window, info


def table_rect(info):
    return rd.place_of(info, TABLE)[1]


def row_point(info, row, column=0):
    """The middle of a cell of the table (Name takes the left half, Date and Type a quarter each)."""
    left, top, right, bottom = info["row_rects"][TABLE][row]
    x = left + [(right - left) // 4, (right - left) * 5 // 8, (right - left) * 7 // 8][column]
    return x, (top + bottom) // 2


def header_point(info, column):
    header = info["rects"][0]  # the table's header control
    return row_point(info, 0, column)[0], (header[1] + header[3]) // 2


def enabled(s, lang, *controls):
    places = {p[0]: p[3] for p in rd.dialog_info(s, EDITOR[lang])["places"]}
    return [places[c] for c in controls]


def sort_code(s):
    return s.reg_query(harness.SETTINGS_KEY)["editor sort func"]  # a REG_DWORD


def test_header_clicks_sort_and_store_the_code_and_delete_takes_the_selected_rows():
    harness.require(*TOOLS)
    with lw.session() as s:
        w = lw.ListWindow(s, entries=ENTRIES, settings={**PLACE, "editor sort func": 1})
        window, info = open_editor(s, w)
        lw.click(s, *header_point(info, 1))
        harness.wait_until(lambda: sort_code(s) == 4, what='"editor sort func" 4')
        lw.click(s, *header_point(info, 0))
        harness.wait_until(lambda: sort_code(s) == 0, what='"editor sort func" 0')
        harness.check(enabled(s, "en", EDIT, DELETE), [False, False], "edit and delete before a selection")

        # Ben and Dan (rows 1 and 3 by name), then delete: the plural question, Yes.
        lw.click(s, *row_point(info, 1))
        s.xdotool("keydown", "ctrl")
        lw.click(s, *row_point(info, 3))
        s.xdotool("keyup", "ctrl")
        harness.check(enabled(s, "en", EDIT, DELETE), [False, True], "edit and delete with two rows")
        lw.press(s, "alt+d")
        box = s.wait_window(pid=w.app.pid, name="^Please verify$")
        texts = [t for kind, _, t in rd.dialog_info(s, "Please verify")["children"] if kind == "Static" and t]
        harness.check(texts, ["Do you really want to delete the selected entries?"], "question")
        saved = harness.file_state(w.database)
        lw.press(s, "alt+y")
        box.wait_closed()
        w.wait_saved(saved)
        harness.check(sorted(w.stored()), ["Ann", "Cleo", "Eve"], "entries after the deletion")

        # The keyboard moves the selection: the buttons follow it.
        lw.click(s, *row_point(info, 0))
        lw.press(s, "shift+Down")
        harness.check(enabled(s, "en", EDIT, DELETE), [False, True], "after shift+Down")
        lw.press(s, "Down")
        harness.check(enabled(s, "en", EDIT, DELETE), [True, True], "after Down")
        lw.press(s, "Escape")
        time.sleep(0.5)
        harness.check(window.visible(), True, "the list editor after Esc")
        lw.click(s, *rd.centre(rd.place_of(info, 1)[1]))
        window.wait_closed()
        w.quit()


def test_enter_edits_the_focused_row_and_three_rows_export_in_the_table_s_order():
    harness.require(*TOOLS)
    with lw.session() as s:
        w = lw.ListWindow(s, entries=ENTRIES, settings={**PLACE, "editor sort func": 0})
        window, info = open_editor(s, w)
        lw.click(s, *row_point(info, 2))  # Cleo
        lw.press(s, "Return")
        sheet, page = ee.wait_sheet_owned_by(s, w, EDITOR["en"])
        harness.check(rd.text_of(page, ee.NAME_FIELD_ID), "Cleo", "name field")
        lw.press(s, "End")
        s.xdotool("type", "--delay", "20", "patra")
        saved = harness.file_state(w.database)
        lw.press(s, "Return")
        sheet.wait_closed()
        w.wait_saved(saved)
        harness.check(sorted(w.stored()), sorted(["Ann", "Ben", "Cleopatra", "Dan", "Eve"]), "entries after Enter")

        # Ann, Cleopatra and Eve selected, sorted by name descending: Eve, Cleopatra, Ann.
        lw.click(s, *header_point(info, 0))  # Name: descending
        for row, ctrl in ((0, False), (2, True), (4, True)):
            if ctrl:
                s.xdotool("keydown", "ctrl")
            lw.click(s, *row_point(info, row))
            if ctrl:
                s.xdotool("keyup", "ctrl")
        lw.press(s, "alt+x")
        dialog = s.wait_window(pid=w.app.pid, name="^Data export$")
        texts = [t for kind, id_, t in rd.dialog_info(s, "Data export")["children"] if id_ == 1053]
        harness.check(texts, ["3 items are selected."], "export dialog text")
        lw.press(s, "alt+s", "Return")  # "Export only the &selected items"
        dialog.wait_closed()
        save = s.wait_window(pid=w.app.pid, name="^" + ex.TITLE["en"].replace(".", r"\.") + "$")
        target = s.work / "three.csv"
        ex.save_as(s, save, target, csv=True)
        locale = rd.Locale(s)
        by_name = {e.name: e for e in ENTRIES}
        chosen = [by_name["Eve"], rd.Entry("Cleopatra", rd.BIRTHDAY, (by_name["Cleo"].day, by_name["Cleo"].month),
                                           year=by_name["Cleo"].year), by_name["Ann"]]
        harness.check(ex.wait_written(target), ex.csv_bytes(chosen, locale), "the three rows in the table's order")
        lw.click(s, *rd.centre(rd.place_of(info, 1)[1]))
        window.wait_closed()
        w.quit()


def test_the_title_tip_shows_the_description_and_a_click_on_it_selects_the_row():
    harness.require(*TOOLS)
    with lw.session() as s:
        w = lw.ListWindow(s, entries=ENTRIES, settings={**PLACE, "editor sort func": 0})
        window, info = open_editor(s, w)
        s.xdotool("mousemove", *map(str, row_point(info, 1, 0)))
        harness.check(s.window_info("QuillonTitleTip")["visible"], False, "no tip over the Name column")
        s.xdotool("mousemove", *map(str, row_point(info, 1, 1)))
        tip = harness.wait_until(lambda: (lambda i: i if i and i["visible"] else None)(s.window_info("QuillonTitleTip")),
                                 what="the title tip")
        cell_top = row_point(info, 1, 1)[1]
        harness.check(tip["rect"][1] <= cell_top <= tip["rect"][3], True, f"tip over the row: {tip['rect']}")
        ben = next(e for e in ENTRIES if e.name == "Ben")
        date = rd.Locale(s).short_date(lw.day(0).replace(year=ben.year, month=ben.month, day=ben.day))
        harness.check(tip["text"].startswith(date + " / Current Age: 57 years / "), True,
                      f"Ben's description with its separator: {tip['text']!r}")
        s.screenshot("e2e_list_editor_tip_en")
        lw.click(s, *row_point(info, 1, 1))
        harness.check(enabled(s, "en", EDIT, DELETE), [True, True], "Ben's row selected through the tip")
        lw.press(s, "alt+e")
        sheet, page = ee.wait_sheet_owned_by(s, w, EDITOR["en"])
        harness.check(rd.text_of(page, ee.NAME_FIELD_ID), "Ben", "the entry of the row under the tip")
        lw.press(s, "Escape")
        sheet.wait_closed()

        # A double click on the tip acts on the row under it: Dan's entry is edited.
        s.xdotool("mousemove", *map(str, row_point(info, 3, 0)))
        s.xdotool("mousemove", *map(str, row_point(info, 3, 1)))
        harness.wait_until(lambda: (lambda i: i and i["visible"] and i["text"].startswith(
            rd.Locale(s).short_date(lw.day(8, 1971))))(s.window_info("QuillonTitleTip")), what="Dan's tip")
        s.xdotool("click", "--repeat", "2", "--delay", "80", "1")
        sheet, page = ee.wait_sheet_owned_by(s, w, EDITOR["en"])
        harness.check(rd.text_of(page, ee.NAME_FIELD_ID), "Dan", "the entry of the row under the double click")
        lw.press(s, "Escape")
        sheet.wait_closed()
        lw.click(s, *rd.centre(rd.place_of(info, 1)[1]))
        window.wait_closed()
        w.quit()


def test_the_wheel_over_the_title_tip_scrolls_the_table_and_the_tip_stays_on_the_screen():
    """The tip holds the capture, so the wheel comes to it: it goes on to the table."""
    harness.require(*TOOLS)
    entries = [rd.Entry(f"Person {k:02} with a rather long name", rd.BIRTHDAY, lw.day(k + 10, 1970))
               for k in range(40)]
    with lw.session() as s:
        # The list window in its default place at the right edge of the screen.
        w = lw.ListWindow(s, entries=entries, settings={"editor sort func": harness.binary32(0)})
        window, info = open_editor(s, w)
        first_top = info["row_rects"][TABLE][0][1]
        s.xdotool("mousemove", *map(str, row_point(info, 1, 0)))
        s.xdotool("mousemove", *map(str, row_point(info, 1, 1)))
        tip = harness.wait_until(lambda: (lambda i: i if i and i["visible"] else None)(s.window_info("QuillonTitleTip")),
                                 what="the title tip")
        left, top, right, bottom = tip["rect"]
        harness.check(0 <= left and right <= 1024 and 0 <= top and bottom <= 768, True,
                      f"the tip {tip['rect']} inside the 1024 x 768 screen")
        s.screenshot("e2e_list_editor_tip_at_the_edge", window)
        s.xdotool("click", "5")  # the wheel, one notch down
        moved = harness.wait_until(
            lambda: (lambda i: i if i["row_rects"][TABLE][0][1] < first_top else None)(rd.dialog_info(s, EDITOR["en"])),
            what="the table to scroll")
        harness.check(moved["row_rects"][TABLE][0][1] < first_top, True, "the first row scrolled up")
        # The tip of the row that was under the pointer has gone; one for the row now there may follow.
        now = s.window_info("QuillonTitleTip")
        harness.check(not now["visible"] or now["text"] != tip["text"], True, f"the tip after the wheel: {now}")
        lw.click(s, *rd.centre(rd.place_of(info, 1)[1]))
        window.wait_closed()
        w.quit()


def test_double_click_action_2_marks_the_line_s_entry():
    harness.require(*TOOLS)
    with lw.session() as s:
        w = lw.ListWindow(s, entries=ENTRIES, settings={**PLACE, "left double click": harness.binary32(2)})
        lines = w.names()
        ee.double_click_line(s, w, 1, len(lines))
        window, info = open_editor(s, w, keys=())
        harness.check(enabled(s, "en", EDIT, DELETE), [True, True], "buttons with the marked row")
        lw.press(s, "alt+e")
        sheet, page = ee.wait_sheet_owned_by(s, w, EDITOR["en"])
        harness.check(rd.text_of(page, ee.NAME_FIELD_ID), lines[1], "the marked entry")
        lw.press(s, "Escape")
        sheet.wait_closed()
        lw.click(s, *rd.centre(rd.place_of(info, 1)[1]))
        window.wait_closed()
        w.quit()


def test_velcast_editlist_waits_for_ok_and_editlist_runs_alone_as_the_first_instance():
    harness.require(*TOOLS)
    with lw.session() as s:
        w = lw.ListWindow(s, entries=ENTRIES, settings=PLACE)
        velcast = s.start("velcast.exe", "editlist")
        window, info = open_editor(s, w, keys=())
        harness.check(info["owner_class"], harness.LIST_WINDOW_CLASS, "owner from velcast")
        time.sleep(1)
        harness.check(velcast.running(), True, "velcast waits while the list editor is open")
        lw.click(s, *rd.centre(rd.place_of(info, 1)[1]))
        window.wait_closed()
        harness.check(velcast.wait(), 0, "velcast exit code")
        w.quit()

        app = s.start_reminder("editlist")
        window = s.wait_window(pid=app.pid, name=title("en"))
        info = harness.wait_until(lambda: rd.dialog_info(s, EDITOR["en"]), what="the list editor's controls")
        harness.check(info["owner_class"], "", "no owner for the first instance's list editor")
        harness.check(s.windows(pid=app.pid, name="^" + lw.BIRTHDAYS["en"]), [], "no list window")
        lw.click(s, *rd.centre(rd.place_of(info, 1)[1]))
        harness.check(app.wait(), 1, "exit code after OK")


def test_the_frame_resizes_the_table_and_moves_the_buttons_but_not_below_the_first_size():
    harness.require(*TOOLS)
    with lw.session() as s:
        w = lw.ListWindow(s, entries=ENTRIES, settings=PLACE)
        window, info = open_editor(s, w)
        first = s.window_info("#32770")["rect"]
        corner = (first[2] - 3, first[3] - 3)
        lw.drag(s, corner, (corner[0] - 120, corner[1] - 80))
        time.sleep(0.5)
        harness.check(s.window_info("#32770")["rect"], first, "the dialog after dragging it smaller")
        lw.drag(s, corner, (corner[0] + 60, corner[1] + 40))
        grown = harness.wait_until(lambda: (lambda r: r if r != first else None)(s.window_info("#32770")["rect"]),
                                   what="the dialog to grow")
        dx, dy = grown[2] - first[2], grown[3] - first[3]
        harness.check((dx > 0, dy > 0), (True, True), f"grown by {dx}, {dy}")
        after = rd.dialog_info(s, EDITOR["en"])
        moved = lambda control, mx, my: tuple(v + d for v, d in zip(info["rects"][control], (mx, my, mx, my)))
        harness.check(after["rects"][TABLE], tuple(v + d for v, d in zip(info["rects"][TABLE], (0, 0, dx, dy))),
                      "the table grows")
        for control in (NEW, EDIT, DELETE, 6, EXPORT):
            harness.check(after["rects"][control], moved(control, dx, 0), f"button {control} keeps its right distance")
        harness.check(after["rects"][1], moved(1, dx, dy), "OK keeps its corner distance")
        lw.click(s, *rd.centre(after["rects"][1]))
        window.wait_closed()
        w.quit()


def test_new_with_the_name_and_date_of_an_entry_is_reported_and_adds_nothing():
    harness.require(*TOOLS)
    with lw.session() as s:
        w = lw.ListWindow(s, entries=ENTRIES, settings=PLACE)
        before = w.database.read_bytes()
        window, info = open_editor(s, w)
        lw.press(s, "alt+n")
        sheet, _ = ee.wait_sheet_owned_by(s, w, EDITOR["en"])
        ann = next(e for e in ENTRIES if e.name == "Ann")
        s.xdotool("type", "--delay", "20", "Ann")
        ee.type_date(s, ee.field_text("en", lw.day(0).replace(year=ann.year, month=ann.month, day=ann.day)))
        lw.press(s, "Return")
        sheet.wait_closed()
        box = s.wait_window(pid=w.app.pid, name=f"^{ee.SHEET['en']}$")
        message = rd.dialog_info(s, ee.SHEET["en"])
        harness.check(message["owner"], info["hwnd"], "the message is owned by the list editor")
        lw.press(s, "Return")
        box.wait_closed()
        harness.check(w.database.read_bytes(), before, "database")
        harness.check(len(rd.dialog_info(s, EDITOR["en"])["row_rects"][TABLE]), len(ENTRIES), "rows")
        lw.click(s, *rd.centre(info["rects"][1]))
        window.wait_closed()
        w.quit()


def test_the_type_column_shows_every_2nd_month_whole_and_the_columns_fill_the_table():
    harness.require(*TOOLS)
    # A few rows, then enough for a scroll bar: refilled with the bar shown, the columns still
    # fill the table up to the bar (its width is not taken off a second time).
    for lang, count in (("en", 3), ("de", 3), ("en", 30)):
        entries = [rd.Entry(f"Person {k:02}", rd.EVERY_2ND if k == 0 else rd.BIRTHDAY, lw.day(k + 10, 1970))
                   for k in range(count)]
        with lw.session(lang) as s:
            w = lw.ListWindow(s, entries=entries, settings={**PLACE, "editor sort func": harness.binary32(0)})
            window, info = open_editor(s, w)
            widths = info["column_widths"][TABLE]
            text = info["cell_widths"][TABLE][(0, 2)]
            harness.check(info["cells"][TABLE][(0, 0)], "Person 00", "first row")
            # A list view keeps 6 pixels free either side of a cell's text.
            harness.check(widths[2] - 12 >= text, True,
                          f"Type column {widths[2]} px holds its text of {text} px ({lang}, {count} rows)")
            left, _, right, _ = table_rect(info)
            client = right - left - 4  # inside the border
            harness.check(client - 17 - 4 <= sum(widths.values()) <= client - 17, True,
                          f"columns {widths} in the table's {client} px less a bar to come")
            if lang == "de" and count == 3:
                s.screenshot("e2e_list_editor_type_column_de", window)
            if count > 10:
                s.xdotool("mousemove", *map(str, row_point(info, 0)), "click", "--repeat", "2", "--delay", "80", "1")
                sheet = s.wait_window(pid=w.app.pid, name=f"^{ee.SHEET[lang]}$")
                lw.press(s, "Return")
                sheet.wait_closed()
                info = harness.wait_until(lambda: rd.dialog_info(s, EDITOR[lang]), what="the list editor again")
                widths = info["column_widths"][TABLE]
                harness.check(client - 17 - 4 <= sum(widths.values()) <= client - 17, True,
                              f"columns {widths} after a refill beside the shown bar")
            lw.click(s, *rd.centre(rd.place_of(info, 1)[1]))  # OK
            window.wait_closed()
            w.quit()


def test_screenshots_of_the_list_editor():
    harness.require(*TOOLS)
    for lang in ("en", "de"):
        with lw.session(lang) as s:
            w = lw.ListWindow(s, settings={**PLACE, "editor sort func": 4})
            window, info = open_editor(s, w)
            lw.click(s, *row_point(info, 2))
            time.sleep(0.3)
            s.screenshot(f"e2e_list_editor_{lang}", window)
            lw.click(s, *rd.centre(rd.place_of(info, 1)[1]))
            window.wait_closed()
            w.quit()


if __name__ == "__main__":
    harness.run_tests(globals())

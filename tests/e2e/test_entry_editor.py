"""The entry editor as a user drives it with real keys and clicks: a new entry through the
context menu (name, date, "yearly" stored as type 8, the line in the list and in velcast); an
entry edited by double click with its date picked in the calendar and the year marked unknown;
a once entry dated yesterday refused with a warning, accepted for today; an unreadable date
kept, and refused, after the calendar is cancelled; the Anchor page's own and global
"forever"; an identical new entry reported and not added; an edit that holds its entry while
midnight changes the list. Screenshots of both pages, the calendar, the warning and the
message, in English and German: build/win/screenshots/e2e_entry_editor_*.png."""

import datetime
import sys
import time
from pathlib import Path

sys.dont_write_bytecode = True  # no __pycache__ in the source tree
sys.path.insert(0, str(Path(__file__).resolve().parent))
import harness  # noqa: E402
import list_window as lw  # noqa: E402
import reminder_data as rd  # noqa: E402

TOOLS = ("reminder.exe", "velcast.exe", "window_info.exe", "dialog_info.exe")
SHEET = {"en": "Edit entry", "de": "Eintrag bearbeiten"}
CALENDAR = {"en": "Date", "de": "Datum"}
CALENDAR_KEY = {"en": "alt+c", "de": "alt+k"}
# The locale's short date as the date field shows it (en_US month first, de_DE day first).
DATE_FIELD = {"en": "{m:02}/{d:02}/{y}", "de": "{d:02}.{m:02}.{y}"}
PLACE = {"position x": harness.binary32(300)}
EDIT_ON_DOUBLE_CLICK = {**PLACE, "left double click": harness.binary32(1)}
NEW_ITEM, EDIT_ITEM = 0, 1  # places in the context menu
DATE_FIELD_ID, NAME_FIELD_ID = 1015, 1014
TOOLTIP_CLASS = "tooltips_class32"
D = datetime.date


def field_text(lang, date):
    return DATE_FIELD[lang].format(d=date.day, m=date.month, y=date.year)


def wait_sheet(s, w):
    """Waits for the editor's sheet, checks it is owned by the list window, and returns it with
    its dialog_info once its page has its controls."""
    sheet = s.wait_window(pid=w.app.pid, name=f"^{SHEET[s.lang]}$")
    info = harness.wait_until(lambda: (lambda i: i if i and i["items"] else None)(rd.dialog_info(s, SHEET[s.lang])),
                              what="the General page's controls")
    harness.check(info["owner_class"], harness.LIST_WINDOW_CLASS, "owner of the sheet")
    return sheet, info


def wait_sheet_owned_by(s, w, owner_caption):
    """The editor's sheet opened from another dialog (captioned owner_caption), with its
    dialog_info once its page has its controls."""
    sheet = s.wait_window(pid=w.app.pid, name=f"^{SHEET[s.lang]}$")
    info = harness.wait_until(lambda: (lambda i: i if i and i["items"] else None)(rd.dialog_info(s, SHEET[s.lang])),
                              what="the General page's controls")
    owner = rd.dialog_info(s, owner_caption)
    harness.check(info["owner"], owner["hwnd"], "owner of the sheet")
    return sheet, info


def type_date(s, text):
    lw.press(s, "alt+d")  # "&Date:" / "&Datum:" selects the field's text
    s.xdotool("type", "--delay", "20", text)


def double_click_line(s, w, row, lines):
    s.xdotool("mousemove", *map(str, w.line_point(row, lines)), "click", "--repeat", "2", "--delay", "80", "1")


def balloon_text(s, pid=None):
    """The text of the warning balloon over the date field, or None while there is none."""
    info = s.window_info(TOOLTIP_CLASS)
    return info["text"] if info and info["visible"] and info["text"] else None


def anchor_tab(s, info, scale=1.0):
    """Clicks the sheet's second tab (scale: the screen's DPI / 96); returns the Anchor page's
    dialog_info."""
    left, top, right, _ = rd.place_of(info, 12320)[1]  # the sheet's tab control
    lw.click(s, left + int(85 * scale), top + int(10 * scale))  # past the first tab in either language
    return harness.wait_until(lambda: (lambda i: i if any(c[1] == 1047 for c in i["children"]) else None)(
        rd.dialog_info(s, SHEET[s.lang])), what="the Anchor page")


def click_calendar_day(s, calendar, first_weekday_column, day):
    """Clicks day of the month the calendar shows, whose 1st stands in the given column of the
    first row (the calendar draws six rows of seven days under its title and weekday names)."""
    left, top, right, bottom = calendar
    index = first_weekday_column + day - 1
    row, column = divmod(index, 7)
    width, height = right - left, bottom - top
    x = left + width * (13 + 26.5 * column) / 196
    y = top + height * (44 + 16 * row) / 142
    lw.click(s, int(x), int(y))


def test_a_new_entry_through_the_context_menu_is_stored_shown_and_printed():
    harness.require(*TOOLS)
    for lang in ("en", "de"):
        with lw.session(lang) as s:
            w = lw.ListWindow(s, entries=[lw.NORMAL], settings=PLACE)
            lw.choose_item(s, lw.open_context_menu(s, w, 0, 1), NEW_ITEM)
            sheet, info = wait_sheet(s, w)
            harness.check(rd.text_of(info, DATE_FIELD_ID), field_text(lang, lw.TODAY), "date field of a new entry")
            s.xdotool("type", "--delay", "20", "Yvonne Yearly")
            type_date(s, field_text(lang, lw.day(9, 1975)))
            lw.press(s, "alt+r" if lang == "en" else "alt+e", "End", "Up")  # the row before the last: yearly
            saved = harness.file_state(w.database)
            lw.press(s, "Return")
            sheet.wait_closed()
            w.wait_saved(saved)
            new = w.stored()["Yvonne Yearly"]
            harness.check(new[1:6], (rd.YEARLY, 10, 3, 1975, False), f"stored fields ({lang})")
            harness.check(w.names(), [lw.NORMAL.name, "Yvonne Yearly"], f"lines ({lang})")
            w.quit()


def test_an_edit_by_double_click_takes_a_calendar_date_with_the_year_unknown():
    harness.require(*TOOLS)
    ben = rd.Entry("Ben Calendar", rd.BIRTHDAY, D(1980, 3, 4))
    # 1 March 1980 was a Saturday: the last column of a week from Sunday, the 6th from Monday.
    first_column = {"en": 6, "de": 5}
    for lang in ("en", "de"):
        with lw.session(lang) as s:
            w = lw.ListWindow(s, entries=[ben], settings=EDIT_ON_DOUBLE_CLICK)
            double_click_line(s, w, 0, 1)
            sheet, info = wait_sheet(s, w)
            harness.check(rd.text_of(info, DATE_FIELD_ID), field_text(lang, D(1980, 3, 4)), "date field")
            lw.press(s, CALENDAR_KEY[lang])
            calendar = s.wait_window(pid=w.app.pid, name=f"^{CALENDAR[lang]}$")
            cal = harness.wait_until(lambda: rd.dialog_info(s, CALENDAR[lang]), what="the calendar's controls")
            harness.check(rd.place_of(cal, 1033)[4], 0, "year-unknown box at first")
            click_calendar_day(s, rd.place_of(cal, 1015)[1], first_column[lang], 20)
            lw.click_control(s, cal, 1033)
            lw.press(s, "Return")
            calendar.wait_closed()
            info = rd.dialog_info(s, SHEET[lang])
            yearless = "03/20" if lang == "en" else "20.03."
            harness.check(rd.text_of(info, DATE_FIELD_ID), yearless, "date field after the calendar")
            saved = harness.file_state(w.database)
            lw.press(s, "Return")
            sheet.wait_closed()
            w.wait_saved(saved)
            harness.check(w.stored()["Ben Calendar"][2:6], (20, 3, 1980, True), f"day, month, old year, year unknown ({lang})")
            w.quit()


def test_the_shortcuts_and_double_click_action_3_open_the_editor_on_a_new_entry():
    harness.require(*TOOLS)
    with lw.session() as s:
        w = lw.ListWindow(s, entries=[lw.NORMAL], settings={**PLACE, "left double click": harness.binary32(3)})
        before = w.database.read_bytes()
        for route in ("alt+a", "alt+c", "double click"):
            if route == "double click":
                double_click_line(s, w, 0, 1)
            else:
                lw.press(s, route)
            sheet, info = wait_sheet(s, w)
            harness.check((rd.text_of(info, NAME_FIELD_ID), rd.text_of(info, DATE_FIELD_ID)),
                          ("", field_text("en", lw.TODAY)), f"fields of the new entry ({route})")
            lw.press(s, "Escape")
            sheet.wait_closed()
        harness.check(w.database.read_bytes(), before, "database after Cancel")
        w.quit()


def test_refused_dates_keep_the_sheet_open_with_a_warning_and_store_nothing():
    harness.require(*TOOLS)
    olga = rd.Entry("Olga Once", rd.ONCE, lw.day(5))
    with lw.session() as s:
        w = lw.ListWindow(s, entries=[olga], settings=EDIT_ON_DOUBLE_CLICK)
        before = w.database.read_bytes()
        double_click_line(s, w, 0, 1)
        sheet, _ = wait_sheet(s, w)

        # A once entry moved to yesterday: refused with the warning beside the date field.
        type_date(s, field_text("en", lw.day(-1)))
        lw.press(s, "Return")
        text = harness.wait_until(lambda: balloon_text(s, w.app.pid), what="the warning balloon")
        harness.check(text, "An entry of the type once cannot be dated before today.", "warning")
        harness.check(sheet.visible(), True, "sheet still open")

        # An unreadable date, then the calendar cancelled: the text stays, and OK refuses it.
        type_date(s, "99/99/99")
        harness.wait_until(lambda: balloon_text(s, w.app.pid) is None, what="the balloon to go with the change")
        lw.press(s, "alt+c")
        calendar = s.wait_window(pid=w.app.pid, name="^Date$")
        lw.press(s, "Escape")
        calendar.wait_closed()
        harness.check(rd.text_of(rd.dialog_info(s, SHEET["en"]), DATE_FIELD_ID), "99/99/99", "field after Cancel")
        lw.press(s, "Return")
        text = harness.wait_until(lambda: balloon_text(s, w.app.pid), what="the warning balloon")
        harness.check(text, f"This date cannot be read. Type it like {field_text('en', lw.TODAY)}.", "warning")
        harness.check(w.database.read_bytes(), before, "database after the refusals")

        # Moved to today it is accepted.
        type_date(s, field_text("en", lw.TODAY))
        saved = harness.file_state(w.database)
        lw.press(s, "Return")
        sheet.wait_closed()
        w.wait_saved(saved)
        harness.check(w.stored()["Olga Once"][1:5], (rd.ONCE, 1, 3, 2031), "the once entry dated today")
        w.quit()


def test_a_once_entry_without_a_year_is_refused_and_the_balloon_leaves_with_its_page():
    harness.require(*TOOLS)
    ben = rd.Entry("Ben Birthday", rd.BIRTHDAY, D(1980, 3, 4))
    yearless = {"en": "03/10", "de": "10.03."}
    once = {"en": "An entry of the type once needs a year. Type the date with its year.",
            "de": "Ein einmaliger Eintrag braucht eine Jahreszahl. Geben Sie das Datum mit dem Jahr ein."}
    type_key = {"en": "alt+r", "de": "alt+e"}
    for lang in ("en", "de"):
        with lw.session(lang) as s:
            w = lw.ListWindow(s, entries=[ben], settings=EDIT_ON_DOUBLE_CLICK)
            before = w.database.read_bytes()
            double_click_line(s, w, 0, 1)
            sheet, info = wait_sheet(s, w)
            lw.press(s, type_key[lang], "Home", "Down")  # once
            type_date(s, yearless[lang])
            lw.press(s, "Return")
            text = harness.wait_until(lambda: balloon_text(s, w.app.pid), what="the warning balloon")
            harness.check(text, once[lang], f"warning ({lang})")
            harness.check(sheet.visible(), True, "sheet still open")
            harness.check(w.database.read_bytes(), before, "database after the refusal")

            # Another page chosen: the balloon goes with the General page.
            anchor_tab(s, info)
            harness.wait_until(lambda: balloon_text(s, w.app.pid) is None, what="the balloon to go with its page")
            lw.click(s, rd.place_of(info, 12320)[1][0] + 20, rd.place_of(info, 12320)[1][1] + 10)  # General
            harness.wait_until(lambda: rd.place_of(rd.dialog_info(s, SHEET[lang]), DATE_FIELD_ID)[2],
                               what="the General page")
            type_date(s, field_text(lang, D(2031, 3, 10)))
            saved = harness.file_state(w.database)
            lw.press(s, "Return")
            sheet.wait_closed()
            w.wait_saved(saved)
            harness.check(w.stored()[ben.name][1:6], (rd.ONCE, 10, 3, 2031, False), f"the once entry ({lang})")
            harness.check(w.names(), [ben.name], "the line stays")
            w.quit()


def test_the_anchor_page_sets_the_entry_s_own_forever_and_the_global_forever():
    harness.require(*TOOLS)
    ann = rd.Entry("Ann Anchor", rd.BIRTHDAY, lw.day(3, 1970))
    gil = rd.Entry("Gil Global", rd.BIRTHDAY, lw.day(6, 1971))
    with lw.session() as s:
        w = lw.ListWindow(s, entries=[ann, gil], settings={**EDIT_ON_DOUBLE_CLICK, "global anchor": harness.binary32(3)})
        double_click_line(s, w, 0, 2)
        sheet, info = wait_sheet(s, w)
        page = anchor_tab(s, info)
        states = {p[0]: p[3] for p in page["places"]}
        harness.check([states[i] for i in (1034, 1029, 1035, 1031)], [False, False, True, True],
                      "enabled: own forever, own days, global forever, global days")
        lw.press(s, "alt+c")  # "This item is &configured independently:"
        lw.press(s, "alt+f")  # "&forever"
        page = rd.dialog_info(s, SHEET["en"])
        states = {p[0]: p[3] for p in page["places"]}
        harness.check([states[i] for i in (1034, 1029, 1035, 1031)], [True, False, False, False],
                      "enabled after choosing the own anchor, forever")
        saved = harness.file_state(w.database)
        lw.press(s, "Return")
        sheet.wait_closed()
        w.wait_saved(saved)
        harness.check(w.stored()["Ann Anchor"][6:8], (True, -1), "own anchor forever")

        double_click_line(s, w, 1, 2)
        sheet, info = wait_sheet(s, w)
        anchor_tab(s, info)
        lw.press(s, "alt+r")  # the global group's "fo&rever"
        lw.press(s, "Return")
        sheet.wait_closed()
        harness.wait_until(lambda: s.reg_query(harness.SETTINGS_KEY)["global anchor"] == harness.binary32(-1),
                           what='"global anchor" -1 in the registry')
        harness.check(w.stored()["Gil Global"][6:8], (False, 0), "Gil follows the global anchor")
        w.quit()


def test_own_anchor_days_beyond_the_range_are_shown_brought_into_it_before_ok_takes_them():
    harness.require(*TOOLS)
    ann = rd.Entry("Ann Anchor", rd.BIRTHDAY, lw.day(3, 1970))
    warning = {"en": "This field takes a number from 0 to 350. It now shows 350: press OK again to keep it.",
               "de": "Dieses Feld nimmt eine Zahl von 0 bis 350. Es zeigt jetzt 350: Drücken Sie noch einmal OK, um sie zu übernehmen."}
    own = {"en": "alt+c", "de": "alt+e"}
    for lang in ("en", "de"):
        with lw.session(lang) as s:
            w = lw.ListWindow(s, entries=[ann], settings=EDIT_ON_DOUBLE_CLICK)
            before = w.database.read_bytes()
            double_click_line(s, w, 0, 1)
            sheet, info = wait_sheet(s, w)
            anchor_tab(s, info)
            lw.press(s, own[lang], "Tab")  # the own group's days
            s.xdotool("type", "--delay", "20", "999")
            lw.press(s, "Return")
            text = harness.wait_until(lambda: balloon_text(s, w.app.pid), what="the balloon on the days")
            harness.check(text, warning[lang], f"balloon ({lang})")
            if lang == "en":
                time.sleep(0.3)
                s.screenshot("e2e_entry_editor_days_warning_en", sheet)
            harness.check(rd.text_of(rd.dialog_info(s, SHEET[lang]), 1029), "350", "days field after OK")
            harness.check(w.database.read_bytes(), before, "database after the refusal")
            saved = harness.file_state(w.database)
            lw.press(s, "Return")
            sheet.wait_closed()
            w.wait_saved(saved)
            harness.check(w.stored()[ann.name][6:8], (True, 350), f"own anchor ({lang})")
            w.quit()


# A year-unknown entry stored with another placeholder year (from an import a year ago).
YEARLESS = rd.Entry("Yara Yearless", rd.BIRTHDAY, lw.day(4), year=2030, year_unknown=True)


def test_an_identical_new_entry_is_reported_and_not_added():
    harness.require(*TOOLS)
    # The same name and date; the same name, day and month with the year unknown, whatever
    # year the stored entry holds.
    for existing, typed in ((lw.NORMAL, field_text("en", D(1960, 3, 5))), (YEARLESS, "03/05")):
        check_identical_new_entry(existing, typed)


def check_identical_new_entry(existing, typed):
    with lw.session() as s:
        w = lw.ListWindow(s, entries=[existing], settings=PLACE)
        before = w.database.read_bytes()
        lw.press(s, "alt+n")
        sheet, _ = wait_sheet(s, w)
        s.xdotool("type", "--delay", "20", existing.name)
        type_date(s, typed)
        lw.press(s, "Return")
        sheet.wait_closed()
        box = s.wait_window(pid=w.app.pid, name=f"^{SHEET['en']}$")
        info = rd.dialog_info(s, SHEET["en"])
        harness.check([t for kind, _, t in info["children"] if kind == "Static" and t],
                      ["An entry with this name and date exists already. The new entry has not been added."],
                      "message")
        harness.check(info["owner_class"], harness.LIST_WINDOW_CLASS, "owner of the message")
        lw.press(s, "Return")
        box.wait_closed()
        harness.check(w.database.read_bytes(), before, "database")
        harness.check(w.names(), [existing.name], "lines")
        w.quit()


def test_an_edit_started_from_the_menu_holds_its_entry_while_midnight_changes_the_list():
    harness.require(*TOOLS)
    eve = D(2031, 2, 28)
    ada = rd.Entry("Ada Once", rd.ONCE, eve, anchor=D(2031, 1, 1))  # leaves the list at midnight
    ben = rd.Entry("Ben Tomorrow", rd.BIRTHDAY, D(1980, 3, 1), anchor=D(2031, 1, 1))
    cy = rd.Entry("Cy Later", rd.BIRTHDAY, D(1985, 3, 3), anchor=D(2031, 1, 1))
    with lw.session() as s:
        s.set_clock_offset(harness.clock_offset_for(eve.isoformat(), "23:59:40", lw.TZ))
        w = lw.ListWindow(s, entries=[ada, ben, cy], settings={**PLACE, "general warning": harness.binary32(7),
                                                               "global anchor": harness.binary32(0)})
        lw.choose_item(s, lw.open_context_menu(s, w, 1, 3), EDIT_ITEM)  # on Ben
        sheet, info = wait_sheet(s, w)
        harness.check(rd.text_of(info, NAME_FIELD_ID), ben.name, "name field")
        harness.wait_until(lambda: w.names() == [ben.name, cy.name], timeout=60, what="the midnight evaluation")
        lw.press(s, "alt+n", "End")
        s.xdotool("type", "--delay", "20", " Edited")
        saved = harness.file_state(w.database)
        lw.press(s, "Return")
        sheet.wait_closed()
        w.wait_saved(saved)
        harness.check(sorted(w.stored()), sorted(["Ben Tomorrow Edited", cy.name]), "entries: Ben edited, Cy kept")
        w.quit()


def test_screenshots_of_the_pages_the_calendar_the_warning_and_the_message():
    harness.require(*TOOLS)
    for lang in ("en", "de"):
        with lw.session(lang) as s:
            w = lw.ListWindow(s, settings=PLACE)
            lw.press(s, "alt+n")
            sheet, info = wait_sheet(s, w)
            s.xdotool("type", "--delay", "10", "Wilhelmina Warnecke-Schulz")
            time.sleep(0.3)
            s.screenshot(f"e2e_entry_editor_general_{lang}", sheet)
            anchor_tab(s, info)
            time.sleep(0.3)
            s.screenshot(f"e2e_entry_editor_anchor_{lang}", sheet)
            lw.click(s, rd.place_of(info, 12320)[1][0] + 20, rd.place_of(info, 12320)[1][1] + 10)  # General
            time.sleep(0.3)
            lw.press(s, CALENDAR_KEY[lang])
            calendar = s.wait_window(pid=w.app.pid, name=f"^{CALENDAR[lang]}$")
            time.sleep(0.5)
            s.screenshot(f"e2e_entry_editor_calendar_{lang}", calendar)
            lw.press(s, "Escape")
            calendar.wait_closed()
            type_date(s, "31.31.")
            lw.press(s, "Return")
            harness.wait_until(lambda: balloon_text(s, w.app.pid), what="the warning balloon")
            time.sleep(0.3)
            s.screenshot(f"e2e_entry_editor_warning_{lang}")
            # The name and date of an entry in the list: the message that it was not added.
            lw.press(s, "alt+n")
            s.xdotool("type", "--delay", "10", lw.NORMAL.name)
            type_date(s, field_text(lang, D(1960, 3, 5)))
            lw.press(s, "Return")
            sheet.wait_closed()
            box = s.wait_window(pid=w.app.pid, name=f"^{SHEET[lang]}$")
            time.sleep(0.3)
            s.screenshot(f"e2e_entry_editor_identical_{lang}", box)
            lw.press(s, "Return")
            box.wait_closed()
            w.quit()


if __name__ == "__main__":
    harness.run_tests(globals())

"""The options sheet as a user drives it with real keys and clicks: every page changes its
settings in the registry after OK and none after Cancel; after OK the list window's topmost
and tool-window styles and the taskbar button follow; the Save page moves the database to a new
folder (created), to a folder holding a database (use, merge, overwrite), or refuses a folder
that cannot be created; an old-format database that was never converted survives OK; the Mail
page lists the stand-in address book's copy and blind-copy recipients and removes one.
Screenshots of every page and the Database Path dialog in English and German:
build/win/screenshots/e2e_options_*.png."""

import datetime
import struct
import sys
import time
from pathlib import Path

sys.dont_write_bytecode = True  # no __pycache__ in the source tree
sys.path.insert(0, str(Path(__file__).resolve().parent))
import harness  # noqa: E402
import list_window as lw  # noqa: E402
import reminder_data as rd  # noqa: E402
import test_automail as am  # noqa: E402

TOOLS = ("reminder.exe", "velcast.exe", "window_info.exe", "dialog_info.exe")
SHEET = {"en": "Options...", "de": "Optionen..."}
DATABASE_PATH = {"en": "Database Path", "de": "Datenbankpfad"}
PLACE = {"position x": harness.binary32(300)}
TAB_CONTROL = 12320
PAGES = ["list", "look", "save", "anchor", "mouse", "mail"]
# A control of each page (class and id: the pages share numbers), to know the page is shown.
PAGE_MARK = {"list": ("Button", 1036), "look": ("Button", 1006), "save": ("Button", 1032),
             "anchor": ("Button", 1035), "mouse": ("ComboBox", 1038), "mail": ("Button", 1063)}
WS_EX_TOPMOST, WS_EX_TOOLWINDOW = 0x8, 0x80
OWNER_CLASS = "TALLYMOON_HIDDENWINDOW"
MAPI_TO, MAPI_CC, MAPI_BCC = 1, 2, 3
D = datetime.date


def sheet_info(s):
    return rd.dialog_info(s, SHEET[s.lang])


def visible_place(info, control):
    """The place (id, rect, visible, enabled, checked) of the visible control with this id."""
    return next(p for p in info["places"] if p[0] == control and p[2])


def visible_text(info, control):
    """The text of the visible control with this id."""
    for child, place in zip(info["children"], info["places"]):
        if child[1] == control and place[2]:
            return child[2]
    raise KeyError(control)


def items_of(info, control):
    return [text for id_, text in info["items"] if id_ == control]


def click_control(s, info, control):
    lw.click(s, *rd.centre(visible_place(info, control)[1]))


def open_sheet(s, w):
    """Alt+O on the list window; waits for the sheet and its first page, checks its owner."""
    lw.press(s, "alt+o")
    sheet = s.wait_window(pid=w.app.pid, name=f"^{SHEET[s.lang]}$")
    info = wait_page(s, "list")
    harness.check(info["owner_class"], harness.LIST_WINDOW_CLASS, "owner of the sheet")
    return sheet, info


def page_shown(info, page):
    kind, mark = PAGE_MARK[page]
    return info is not None and any(c[0] == kind and c[1] == mark and p[2]
                                    for c, p in zip(info["children"], info["places"]))


def wait_page(s, page):
    return harness.wait_until(lambda: (lambda i: i if page_shown(i, page) else None)(sheet_info(s)),
                              what=f"the {page} page")


def current_page(info):
    return next(page for page in PAGES if page_shown(info, page))


TAB_SPOTS = {}  # (session id, page) -> screen point on that page's tab


def find_tabs(s, info):
    """Clicks along the tab strip from the left and notes where each page's tab is. (A click
    right after the arrow keys changed the tab is lost under Wine, so pages are chosen by
    clicks only.)"""
    left, top, right, _ = visible_place(info, TAB_CONTROL)[1]
    seen = {}
    for x in range(left + 8, right, 16):
        lw.click(s, x, top + 10)
        here = sheet_info(s)
        page = next((p for p in PAGES if page_shown(here, p)), None)
        if page:
            seen.setdefault(page, []).append(x)
        if page == PAGES[-1]:
            break
    for page, xs in seen.items():
        TAB_SPOTS[(str(s.work), page)] = (xs[len(xs) // 2], top + 10)
    harness.check(sorted(seen, key=PAGES.index), PAGES, "the pages found on the tab strip")


def show_page(s, info, page):
    """Clicks the page's tab; returns dialog_info once that page is shown."""
    if (str(s.work), page) not in TAB_SPOTS:
        find_tabs(s, info)
    lw.click(s, *TAB_SPOTS[(str(s.work), page)])
    return wait_page(s, page)


def settings_now(s):
    return s.reg_query(harness.SETTINGS_KEY)


def ok(s, sheet):
    lw.press(s, "Return")
    sheet.wait_closed()

def type_into(s, mnemonic, text):
    """Alt+mnemonic on a label moves to its field (and selects the text); types text there."""
    lw.press(s, mnemonic)
    s.xdotool("type", "--delay", "20", text)


def wait_styles(s, expected, what):
    seen = []
    try:
        harness.wait_until(lambda: seen.append(window_styles(s)) or seen[-1] == expected, what=what)
    except TimeoutError:
        harness.check(seen[-1], expected, what)


def window_styles(s):
    """(topmost, tool window, taskbar button shown) of the running program's windows."""
    info = s.window_info(harness.LIST_WINDOW_CLASS)
    owner = s.window_info(OWNER_CLASS)
    return (bool(info["exstyle"] & WS_EX_TOPMOST), bool(info["exstyle"] & WS_EX_TOOLWINDOW), owner["visible"])


def test_every_page_stores_its_settings_on_ok_and_none_on_cancel_and_the_window_follows():
    harness.require(*TOOLS)
    with lw.session() as s:
        w = lw.ListWindow(s, entries=[lw.NORMAL], settings={
            **PLACE, "hot warning": harness.binary32(1), "global anchor": harness.binary32(2),
            "left double click": harness.binary32(2), "automail send days before": harness.binary32(1),
            "always on top": harness.flag(0), "tool window": harness.flag(0), "show in taskbar": harness.flag(0),
            "hide inactive list": harness.flag(1), "blink today": harness.flag(1), "allow width resize": harness.flag(0)})
        harness.check(window_styles(s), (False, False, False), "topmost, tool window, taskbar at start")
        sheet, info = open_sheet(s, w)
        type_into(s, "alt+s", "21")
        type_into(s, "alt+c", "3")
        info = show_page(s, info, "look")
        lw.press(s, "alt+h", "alt+t", "alt+b", "alt+a", "alt+w", "alt+o")
        info = show_page(s, info, "look")
        states = {p[0]: p[3] for p in info["places"] if p[2]}
        harness.check((states[1058], states[1008]), (False, False), "title style and mouse click disabled")
        info = show_page(s, info, "anchor")
        lw.press(s, "alt+f")
        info = show_page(s, info, "mouse")
        lw.press(s, "Tab", "Home")  # the drop-down's first row: nothing
        info = show_page(s, info, "mail")
        type_into(s, "alt+s", "5")
        ok(s, sheet)
        stored = harness.wait_until(lambda: (lambda v: v if v.get("general warning") == harness.binary32(21) else None)(settings_now(s)),
                                    what="the settings after OK")
        expected = {"general warning": harness.binary32(21), "hot warning": harness.binary32(3),
                    "hide inactive list": harness.flag(0), "always on top": harness.flag(1),
                    "blink today": harness.flag(0), "show in taskbar": harness.flag(1),
                    "allow width resize": harness.flag(1), "tool window": harness.flag(1),
                    "global anchor": harness.binary32(-1), "left double click": harness.binary32(0),
                    "automail send days before": harness.binary32(5), "inactive title style": harness.binary32(4)}
        harness.check({k: stored.get(k) for k in expected}, expected, "settings after OK")
        wait_styles(s, (True, True, True), "topmost, tool window, taskbar after OK")

        # Changes cancelled leave every value as it was.
        sheet, info = open_sheet(s, w)
        type_into(s, "alt+s", "99")
        info = show_page(s, info, "look")
        lw.press(s, "alt+t", "alt+o")
        info = show_page(s, info, "anchor")
        lw.press(s, "alt+f")
        lw.press(s, "Escape")
        sheet.wait_closed()
        harness.check(settings_now(s), stored, "settings after Cancel")
        harness.check(window_styles(s), (True, True, True), "styles after Cancel")

        # And back: not topmost, the normal title, no taskbar button.
        sheet, info = open_sheet(s, w)
        info = show_page(s, info, "look")
        lw.press(s, "alt+t", "alt+a", "alt+o")
        ok(s, sheet)
        wait_styles(s, (False, False, False), "topmost, tool window, taskbar after the second OK")
        harness.check(settings_now(s)["always on top"], harness.flag(0), "always on top stored")
        w.quit()


NUMBER_WARNING = {"en": "This field takes a number from 0 to 350. It now shows {}: press OK again to keep it.",
                  "de": "Dieses Feld nimmt eine Zahl von 0 bis 350. Es zeigt jetzt {}: Drücken Sie noch einmal OK, um sie zu übernehmen."}


def balloon_text(s):
    """The text of the warning balloon under a field, or None while there is none."""
    info = s.window_info("tooltips_class32")
    return info["text"] if info and info["visible"] and info["text"] else None


def test_a_number_out_of_range_or_missing_is_shown_as_stored_before_ok_takes_it():
    harness.require(*TOOLS)
    # (page, mnemonic of its field by language, the field's id, the setting it stores)
    fields = [("list", {"en": "alt+s", "de": "alt+z"}, 1004, "general warning"),
              ("list", {"en": "alt+c", "de": "alt+f"}, 1017, "hot warning"),
              ("anchor", {"en": "alt+k", "de": "alt+b"}, 1031, "global anchor"),
              ("mail", {"en": "alt+s", "de": "alt+s"}, 3, "automail send days before")]
    for lang in ("en", "de"):
        with lw.session(lang) as s:
            w = lw.ListWindow(s, entries=[lw.NORMAL], settings={
                **PLACE, "hot warning": harness.binary32(3), "global anchor": harness.binary32(2),
                "automail send days before": harness.binary32(1)})
            sheet, info = open_sheet(s, w)
            type_into(s, fields[0][1][lang], "999")
            lw.press(s, fields[1][1][lang], "BackSpace")  # empty
            for page, _, control, _ in fields[2:]:
                info = show_page(s, info, page)
                type_into(s, next(f[1][lang] for f in fields if f[2] == control), "999")
            # Each OK stops at the first field that does not hold what it will store, shows
            # it so, and the next OK goes on.
            for page, _, control, _ in fields:
                shown = "3" if control == 1017 else "350"
                lw.press(s, "Return")
                text = harness.wait_until(lambda: balloon_text(s), what=f"the balloon on {control}")
                harness.check(text, NUMBER_WARNING[lang].format(shown), f"balloon on {control} ({lang})")
                info = wait_page(s, page)
                harness.check(visible_text(info, control), shown, f"field {control} after OK ({lang})")
                harness.check(sheet.visible(), True, "sheet still open")
            ok(s, sheet)
            expected = {"general warning": harness.binary32(350), "hot warning": harness.binary32(3),
                        "global anchor": harness.binary32(350), "automail send days before": harness.binary32(350)}
            stored = harness.wait_until(lambda: (lambda v: v if v.get("general warning") == expected["general warning"] else None)(settings_now(s)),
                                        what="the settings after OK")
            harness.check({k: stored.get(k) for k in expected}, expected, f"settings after OK ({lang})")
            w.quit()


def test_a_stored_title_style_outside_the_list_shows_no_row_and_is_stored_as_0():
    harness.require(*TOOLS)
    with lw.session() as s:
        w = lw.ListWindow(s, entries=[lw.NORMAL], settings={**PLACE, "inactive title style": harness.binary32(7)})
        sheet, info = open_sheet(s, w)
        info = show_page(s, info, "look")
        harness.check(info["selected"].get(1058), -1, "no title style row")
        ok(s, sheet)
        harness.wait_until(lambda: settings_now(s).get("inactive title style") == harness.binary32(0),
                           what='"inactive title style" 0 after OK')
        w.quit()


def test_the_address_book_without_a_mail_system_says_why_it_does_not_open():
    harness.require(*TOOLS)
    caption = {"en": "Mail", "de": "E-Mail"}
    expected = {"en": "No mail program is set up for Simple MAPI on this computer (mapi32.dll is missing or "
                      "incomplete).\n\nThe address book cannot be opened.",
                "de": "Auf diesem Computer ist kein E-Mail-Programm f\u00fcr Simple MAPI eingerichtet (mapi32.dll "
                      "fehlt oder ist unvollst\u00e4ndig).\n\nDas Adressbuch l\u00e4sst sich nicht \u00f6ffnen."}
    for lang in ("en", "de"):
        with lw.session(lang) as s:
            s.extra_env.update(WINEDLLOVERRIDES="mscoree,mshtml=;mapi32=")  # no mapi32.dll at all
            w = lw.ListWindow(s, entries=[lw.NORMAL], settings=PLACE)
            sheet, info = open_sheet(s, w)
            info = show_page(s, info, "mail")
            click_control(s, info, 1063)  # "Address book"
            box = s.wait_window(pid=w.app.pid, name=f"^{caption[lang]}$")
            box_info = harness.wait_until(lambda: rd.dialog_info(s, caption[lang]), what="the box")
            harness.check(box_info["owner"], sheet_info(s)["hwnd"], "the box is owned by the sheet")
            harness.check([t for kind, _, t in box_info["children"] if kind == "Static" and t], [expected[lang]],
                          f"the box's text ({lang})")
            lw.press(s, "Return")
            box.wait_closed()
            harness.check(sheet.visible(), True, "the sheet stays open")
            lw.press(s, "Escape")
            sheet.wait_closed()
            w.quit()


def test_a_colour_picked_in_the_chooser_is_stored_as_the_warning_colour():
    harness.require(*TOOLS)
    with lw.session() as s:
        w = lw.ListWindow(s, entries=[lw.NORMAL], settings=PLACE)
        sheet, info = open_sheet(s, w)
        lw.press(s, "alt+w")
        chooser = s.wait_window(pid=w.app.pid, name="^(Color|Colour)$")
        colours = harness.wait_until(lambda: rd.dialog_info(s, chooser.name()), what="the colour chooser")
        # The full chooser is open: its red, green and blue fields are there (ids 706 to 708).
        for field, value in ((706, "10"), (707, "200"), (708, "30")):
            lw.click(s, *rd.centre(visible_place(colours, field)[1]))
            lw.press(s, "ctrl+a", "BackSpace")
            s.xdotool("type", "--delay", "20", value)
        lw.press(s, "Tab")
        time.sleep(0.3)
        s.screenshot("e2e_options_colour_chooser_en", chooser)
        click_control(s, colours, 1)  # OK
        chooser.wait_closed()
        ok(s, sheet)
        harness.wait_until(lambda: settings_now(s).get("warning color") == 0x1EC80A, what='"warning color" 0x1EC80A')
        w.quit()


def move_to(s, w, folder):
    """Types the folder into the Save page and presses OK; returns the sheet window."""
    sheet, info = open_sheet(s, w)
    info = show_page(s, info, "save")
    type_into(s, {"en": "alt+f", "de": "alt+o"}[s.lang], harness.windows_path(folder))
    lw.press(s, "Return")
    return sheet


def answer_database_path(s, w, key, screenshot=None):
    box = s.wait_window(pid=w.app.pid, name=f"^{DATABASE_PATH[s.lang]}$")
    info = harness.wait_until(lambda: rd.dialog_info(s, DATABASE_PATH[s.lang]), what="the Database Path dialog")
    harness.check([p[4] for p in info["places"] if p[0] in (1070, 1071, 1072)], [0, 0, 1], "merge chosen at first")
    if screenshot:
        time.sleep(0.3)
        s.screenshot(screenshot, box)
    lw.press(s, key)
    if key != "Escape":
        lw.press(s, "Return")
    box.wait_closed()


def names_in(folder):
    return sorted(f[0] for f in rd.read_database(folder / rd.DATABASE_NAME))


def test_the_database_moves_to_a_new_folder_or_takes_over_overwrites_or_merges_one_found_there():
    harness.require(*TOOLS)
    ann = rd.Entry("Ann Here", rd.BIRTHDAY, lw.day(3, 1970))
    ben = rd.Entry("Ben There", rd.BIRTHDAY, lw.day(4, 1971))
    cy = rd.Entry("Cy Elsewhere", rd.BIRTHDAY, lw.day(5, 1972))
    with lw.session() as s:
        w = lw.ListWindow(s, entries=[ann], settings=PLACE)
        folders = {name: s.work / name for name in ("new", "over", "use", "merge")}
        for name, entries in (("over", [ben]), ("use", [ben]), ("merge", [cy])):
            folders[name].mkdir()
            (folders[name] / rd.DATABASE_NAME).write_bytes(rd.database_text(entries))

        # A new folder is created and the list saved there; the old file stays.
        sheet = move_to(s, w, folders["new"])
        sheet.wait_closed()
        harness.wait_until(lambda: (folders["new"] / rd.DATABASE_NAME).exists(), what="the database in the new folder")
        harness.check(names_in(folders["new"]), [ann.name], "new folder's database")
        harness.check(names_in(w.data), [ann.name], "old folder's database kept")
        harness.check(settings_now(s)["database"], harness.windows_path(folders["new"]) + "\\", '"database"')

        # Overwrite: the file there is replaced by the list.
        sheet = move_to(s, w, folders["over"])
        answer_database_path(s, w, "alt+o")
        sheet.wait_closed()
        harness.wait_until(lambda: names_in(folders["over"]) == [ann.name], what="the overwritten database")
        harness.check(w.names(), [ann.name], "lines after overwrite")

        # Cancel in the dialog keeps the sheet open and changes nothing.
        sheet = move_to(s, w, folders["use"])
        answer_database_path(s, w, "Escape")
        harness.check(sheet.visible(), True, "sheet still open after Cancel")
        lw.press(s, "Escape")
        sheet.wait_closed()
        harness.check(settings_now(s)["database"], harness.windows_path(folders["over"]) + "\\", '"database" after Cancel')

        # A database there that cannot be read whole is neither used nor merged: OK is refused
        # with a message, and the file stays as it is.
        damaged = s.work / "damaged"
        damaged.mkdir()
        cut = rd.database_text([ben, cy])[:-40]
        (damaged / rd.DATABASE_NAME).write_bytes(cut)
        sheet = move_to(s, w, damaged)
        answer_database_path(s, w, "alt+u")
        box = s.wait_window(pid=w.app.pid, name="^Database$")
        text = [t for kind, _, t in rd.dialog_info(s, "Database")["children"] if kind == "Static" and t]
        harness.check("cannot be read completely" in " ".join(text), True, f"message {text}")
        lw.press(s, "Return")
        box.wait_closed()
        harness.check(sheet.visible(), True, "sheet still open after the message")
        lw.press(s, "Escape")
        sheet.wait_closed()
        harness.check((damaged / rd.DATABASE_NAME).read_bytes(), cut, "the damaged file unchanged")
        harness.check(settings_now(s)["database"], harness.windows_path(folders["over"]) + "\\", '"database" unchanged')

        # Use: the list becomes exactly what the file there holds.
        sheet = move_to(s, w, folders["use"])
        answer_database_path(s, w, "alt+u")
        sheet.wait_closed()
        harness.wait_until(lambda: w.names() == [ben.name], what="the list of the used database")
        harness.check(names_in(folders["use"]), [ben.name], "used database")

        # Merge: both lists in one, written to that file.
        sheet = move_to(s, w, folders["merge"])
        answer_database_path(s, w, "alt+m")
        sheet.wait_closed()
        harness.wait_until(lambda: names_in(folders["merge"]) == sorted([ben.name, cy.name]), what="the merged database")
        harness.check(sorted(w.names()), sorted([ben.name, cy.name]), "lines after merge")
        harness.check(settings_now(s)["database"], harness.windows_path(folders["merge"]) + "\\", '"database" after merge')
        w.quit()


def test_a_folder_that_cannot_be_created_asks_retry_or_cancel():
    harness.require(*TOOLS)
    with lw.session() as s:
        w = lw.ListWindow(s, entries=[lw.NORMAL], settings=PLACE)
        before = settings_now(s)["database"]
        impossible = s.work / "no-such-parent" / "child"
        sheet = move_to(s, w, impossible)
        box = s.wait_window(pid=w.app.pid, name="^Error$")
        info = rd.dialog_info(s, "Error")
        harness.check([t for kind, _, t in info["children"] if kind == "Static" and t],
                      ["The path you specified does not exist and can't be created."], "message")
        lw.press(s, "alt+r")  # Retry: the sheet stays open on the Save page
        box.wait_closed()
        harness.check(sheet.visible(), True, "sheet open after Retry")
        page_shown(sheet_info(s), "save") or harness.check(False, True, "Save page shown after Retry")
        lw.press(s, "Return")
        box = s.wait_window(pid=w.app.pid, name="^Error$")
        lw.press(s, "Escape")  # Cancel: OK goes on with the folder unchanged
        sheet.wait_closed()
        harness.check(settings_now(s)["database"], before, '"database" unchanged')
        harness.check(impossible.parent.exists(), False, "nothing created")
        w.quit()


def test_an_old_format_database_that_was_never_converted_survives_ok():
    harness.require(*TOOLS)
    with lw.session() as s:
        w = lw.ListWindow(s, entries=[lw.NORMAL], settings=PLACE)
        legacy = w.data / "Tallymoon Database"
        legacy.write_bytes(rd.old_database_text([{"name": "Olga Old", "date": (3, 4, 1950)}]))
        sheet, info = open_sheet(s, w)
        show_page(s, info, "save")
        saved = harness.file_state(w.database)
        ok(s, sheet)
        w.wait_saved(saved)
        harness.check(legacy.exists(), True, "the old-format file after OK")
        harness.check(w.names(), [lw.NORMAL.name], "lines")
        w.quit()


def test_browse_puts_the_folder_of_the_chosen_path_into_the_field():
    harness.require(*TOOLS)
    with lw.session() as s:
        w = lw.ListWindow(s, entries=[lw.NORMAL], settings=PLACE)
        picked = s.work / "picked"
        picked.mkdir()
        sheet, info = open_sheet(s, w)
        show_page(s, info, "save")
        lw.press(s, "alt+b")
        dialog = s.wait_window(pid=w.app.pid, name="^Save As$")
        chosen = harness.wait_until(lambda: rd.dialog_info(s, "Save As"), what="the save-file dialog")
        names = [text for kind, _, text in chosen["children"] if kind == "Edit"]
        harness.check("tallymoon database" in names, True, f"proposed file name among {names}")
        lw.press(s, "ctrl+a")
        s.xdotool("type", "--delay", "20", harness.windows_path(picked / "any name"))
        lw.press(s, "Return")
        dialog.wait_closed()
        harness.check(visible_text(sheet_info(s), 1031), harness.windows_path(picked) + "\\", "the folder in the field")
        lw.press(s, "Escape")
        sheet.wait_closed()
        w.quit()


def automail_recipients(blob):
    """(class, name) of each recipient of an "automail" value."""
    count, = struct.unpack_from("<I", blob)
    at, out = 4, []
    for _ in range(count):
        eid, cls, _ = struct.unpack_from("<III", blob, at)
        at += 12 + eid
        alen, = struct.unpack_from("<I", blob, at)
        at += 4 + alen
        nlen, = struct.unpack_from("<I", blob, at)
        name = blob[at + 4:at + 4 + nlen].decode("cp1252")
        at += 4 + nlen
        out.append((cls, name))
    return out


def test_the_mail_page_lists_copy_and_blind_copy_recipients_from_the_address_book_and_removes_them():
    harness.require(*TOOLS, "mapi32.dll")
    with lw.session() as s:
        log = s.work / "mapi.log"
        s.extra_env.update(WINEDLLOVERRIDES="mscoree,mshtml=;mapi32=n", TALLYMOON_MAPI_LOG=harness.windows_path(log),
                           TALLYMOON_MAPI_ADDRESS="1|Anna Main|anna@example.org|0a0b;2|Bert Copy|bert@example.org|;3|Cleo Blind|cleo@example.org|")
        w = lw.ListWindow(s, entries=[lw.NORMAL], settings=PLACE)
        sheet, info = open_sheet(s, w)
        info = show_page(s, info, "mail")
        lw.press(s, "alt+a")
        listed = ["Anna Main", "Bert Copy (copy)", "Cleo Blind (blind copy)"]
        info = harness.wait_until(lambda: (lambda i: i if items_of(i, 1064) == listed else None)(sheet_info(s)),
                                  what="the recipients from the address book")
        time.sleep(0.3)
        s.screenshot("e2e_options_mail_recipients_en", sheet)
        # A double click shows the recipient's details in the address book.
        lines = visible_place(info, 1064)[1]
        s.xdotool("mousemove", str(lines[0] + 20), str(lines[1] + 6), "click", "--repeat", "2", "--delay", "80", "1")
        harness.wait_until(lambda: any(name == "record" and fields.get("name") == "Anna Main"
                                       for name, fields in am.mail_log(log)), what="the details of Anna Main")
        time.sleep(0.6)  # the next click is no double click
        # The remove button takes the selected one; Delete in the list the next selected one.
        lw.click(s, lines[0] + 20, lines[1] + 6)  # the first line
        click_control(s, info, 1074)
        harness.wait_until(lambda: items_of(sheet_info(s), 1064) == listed[1:], what="the first recipient removed")
        lw.click(s, lines[0] + 20, lines[1] + 6)
        lw.press(s, "Delete")
        harness.wait_until(lambda: items_of(sheet_info(s), 1064) == listed[2:], what="the second recipient removed")
        ok(s, sheet)
        harness.wait_until(lambda: automail_recipients(settings_now(s).get("automail", b"\0\0\0\0")) == [(MAPI_BCC, "Cleo Blind")],
                           what="the one recipient left stored")
        w.quit()


def test_screenshots_of_every_page_and_the_database_path_dialog():
    harness.require(*TOOLS)
    for lang in ("en", "de"):
        with lw.session(lang) as s:
            w = lw.ListWindow(s, settings=PLACE)
            sheet, info = open_sheet(s, w)
            for page in PAGES:
                info = show_page(s, info, page)
                time.sleep(0.3)
                s.screenshot(f"e2e_options_{page}_{lang}", sheet)
            lw.press(s, "Escape")
            sheet.wait_closed()
            other = s.work / "other"
            other.mkdir()
            (other / rd.DATABASE_NAME).write_bytes(rd.database_text([lw.NORMAL]))
            sheet = move_to(s, w, other)
            answer_database_path(s, w, "Escape", screenshot=f"e2e_options_database_path_{lang}")
            lw.press(s, "Escape")
            sheet.wait_closed()
            w.quit()


if __name__ == "__main__":
    harness.run_tests(globals())

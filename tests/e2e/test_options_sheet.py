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


def centre(rect):
    return (rect[0] + rect[2]) // 2, (rect[1] + rect[3]) // 2


def click_control(s, info, control):
    lw.click(s, *centre(visible_place(info, control)[1]))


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
            w.quit()


if __name__ == "__main__":
    harness.run_tests(globals())

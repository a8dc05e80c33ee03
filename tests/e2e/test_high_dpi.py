"""The windows at 96 and 144 DPI (Wine's LogPixels), in English and German: the list window's
lines, its default width and its collapsed caption grow with the resolution, and so do the
dialogs through their dialog units. Screenshots of the list window, its collapsed caption, the
context menu and the dialogs are saved as build/win/screenshots/e2e_dpi<DPI>_<what>_<lang>.png
for a person to compare: at 144 DPI they must look like the 96 DPI ones, only larger."""

import sys
import time
from pathlib import Path

sys.dont_write_bytecode = True  # no __pycache__ in the source tree
sys.path.insert(0, str(Path(__file__).resolve().parent))
import harness  # noqa: E402
import list_window as lw  # noqa: E402
import reminder_data as rd  # noqa: E402
import test_about_help as ah  # noqa: E402
import test_csv_import as ci  # noqa: E402
import test_entry_editor as ee  # noqa: E402
import test_list_editor as le  # noqa: E402
import x11  # noqa: E402

TOOLS = ("reminder.exe", "velcast.exe", "window_info.exe", "dialog_info.exe")
DESKTOP = r"HKEY_CURRENT_USER\Control Panel\Desktop"
PLACE = {"position x": harness.binary32(300), "position y": harness.binary32(20)}


def size(rect):
    return rect[2] - rect[0], rect[3] - rect[1]


def shoot(s, dpi, what, window=None):
    s.screenshot(f"e2e_dpi{dpi}_{what}_{s.lang}", window)


def windows_at(lang, dpi):
    """Opens each window at dpi, saves its screenshot and returns the sizes to compare."""
    sizes = {}
    with lw.session(lang) as s, x11.OtherWindow(s.display.name) as other:
        s.set_registry(DESKTOP, {"LogPixels": dpi})
        w = lw.ListWindow(s, settings=PLACE)
        info = w.info()
        sizes["line"] = (info["client"][3] - info["client"][1] - 2) / len(lw.LOOKS)
        sizes["list"] = size(info["rect"])
        shoot(s, dpi, "list", w.window)

        lw.click(s, *w.line_point(1, len(lw.LOOKS)), button=3)
        menu = lw.wait_menu(s)
        sizes["menu"] = size(menu)
        shoot(s, dpi, "menu")
        lw.press(s, "Escape")
        lw.wait_menu_closed(s)

        lw.press(s, "alt+n")
        sheet, page = ee.wait_sheet(s, w)
        sizes["sheet"] = size(s.window_info("#32770")["rect"])
        shoot(s, dpi, "entry_general", sheet)
        ee.anchor_tab(s, page, dpi / 96)
        time.sleep(0.3)
        shoot(s, dpi, "entry_anchor", sheet)
        lw.click(s, page["rects"][12320][0] + 20, page["rects"][12320][1] + 10)  # General again
        time.sleep(0.3)
        lw.press(s, ee.CALENDAR_KEY[lang])
        calendar = s.wait_window(pid=w.app.pid, name=f"^{ee.CALENDAR[lang]}$")
        time.sleep(0.5)
        shoot(s, dpi, "calendar", calendar)
        lw.press(s, "Escape")
        calendar.wait_closed()
        lw.press(s, "Escape")
        sheet.wait_closed()

        editor, table = le.open_editor(s, w)
        sizes["list editor"] = size(s.window_info("#32770")["rect"])
        for row in (0, 2):
            s.xdotool("keydown", "ctrl")
            lw.click(s, *le.row_point(table, row))
            s.xdotool("keyup", "ctrl")
        shoot(s, dpi, "list_editor", editor)
        lw.click(s, *rd.centre(table["rects"][le.EXPORT]))
        export = s.wait_window(pid=w.app.pid, name="^(Data export|Datenexport)$")
        time.sleep(0.3)
        shoot(s, dpi, "export_dialog", export)
        lw.press(s, "Escape")
        export.wait_closed()
        lw.click(s, *rd.centre(table["rects"][1]))
        editor.wait_closed()

        contacts = s.work / "contacts.csv"
        contacts.write_bytes(ci.contacts_csv("1" if lang == "de" else "0"))
        velcast = s.start("velcast.exe", "import", harness.windows_path(contacts))
        mapping, _ = ci.mapping_dialog(s, w.app.pid)
        shoot(s, dpi, "import_mapping", mapping)
        lw.press(s, "Escape")
        mapping.wait_closed()
        harness.check(velcast.wait(), 0, "velcast exit code")

        lw.press(s, "alt+v")
        box, about = ah.wait_dialog(s, w, ah.ABOUT[lang], ah.LINK_ID)
        time.sleep(0.5)
        sizes["about"] = size(s.window_info("#32770")["rect"])
        shoot(s, dpi, "about_box", box)
        lw.click(s, *rd.centre(about["rects"][ah.CLOSE]))
        box.wait_closed()
        lw.press(s, "alt+y")
        form = s.wait_window(pid=w.app.pid, name=f"^{ah.INQUIRY[lang]}$")
        time.sleep(0.5)
        shoot(s, dpi, "inquiry", form)
        lw.press(s, "Escape")
        form.wait_closed()

        lw.press(s, "alt+o")
        options = s.wait_window(pid=w.app.pid, name="^(Options|Optionen)\\.\\.\\.$")
        time.sleep(0.5)
        sizes["options"] = size(s.window_info("#32770")["rect"])
        shoot(s, dpi, "options", options)
        lw.press(s, "Escape")
        options.wait_closed()

        other.take_focus()
        caption = w.wait_collapsed("^" + lw.BIRTHDAYS[lang] + " ")
        sizes["collapsed"] = size(caption)
        shoot(s, dpi, "collapsed", w.window)
        w.s.xdotool("windowactivate", "--sync", w.window.id, check=False)
    return sizes


def test_every_window_grows_with_the_resolution():
    harness.require(*TOOLS)
    for lang in ("en", "de"):
        low, high = windows_at(lang, 96), windows_at(lang, 144)
        for what in low:
            ratios = [h / l for h, l in zip(high[what] if isinstance(high[what], tuple) else (high[what],),
                                          low[what] if isinstance(low[what], tuple) else (low[what],))]
            # Fonts come in whole pixels and frames keep some fixed parts: about half as large again.
            harness.check(all(1.3 <= r <= 1.7 for r in ratios), True,
                          f"{what} at 144 DPI against 96 DPI ({lang}): {low[what]} -> {high[what]}")


def test_a_saved_width_scales_with_the_resolution_it_is_read_at():
    harness.require(*TOOLS)
    # (stored width, the resolution stored with it, the screen's, the width the window takes)
    cases = [(200, None, 144, 300),  # an older program's width: pixels of a 96-DPI screen
             (300, 144, 96, 200),
             (300, 144, 144, 300)]
    for width, saved_dpi, dpi, expected in cases:
        with lw.session() as s:
            s.set_registry(DESKTOP, {"LogPixels": dpi})
            settings = {**PLACE, "window width": harness.binary32(width)}
            if saved_dpi:
                settings["window width dpi"] = harness.binary32(saved_dpi)
            w = lw.ListWindow(s, entries=[lw.NORMAL], settings=settings)
            left, _, right, _ = w.info()["rect"]
            harness.check(right - left, expected, f"width {width} saved at {saved_dpi} read at {dpi} DPI")
            w.quit()


if __name__ == "__main__":
    harness.run_tests(globals())

"""The calendar and widget formats, read back by parsers no one here wrote. Alt+T on the list
window, the save dialog's third type "iCalendar (.ics)": the file parses with python3-icalendar
(Debian's, run by /usr/bin/python3) and gives back every entry but the don't-remind one as an
all-day event with its summary (umlauts intact), its rule and a stable UID; exporting again
gives the same UIDs. The list editor's e&xport with three selected rows and "Export only the
selected items" writes just those three events. `velcast print json` parses with Python's json
and with jq, for names with quotes, backslashes, control characters and umlauts, and honours
firstitem and maxitems. Screenshot of the save dialog with the third type: ical-save-dialog.png."""

import datetime
import json
import shutil
import subprocess
import sys
from pathlib import Path

sys.dont_write_bytecode = True  # no __pycache__ in the source tree
sys.path.insert(0, str(Path(__file__).resolve().parent))
import harness  # noqa: E402
import list_window as lw  # noqa: E402
import reminder_data as rd  # noqa: E402
import test_export as ex  # noqa: E402
import test_list_editor as le  # noqa: E402

TOOLS = ("reminder.exe", "velcast.exe", "window_info.exe", "dialog_info.exe", "locale_info.exe")
ICS_TYPE = {"en": "iCalendar (.ics)", "de": "iCalendar-Datei (.ics)"}
SYSTEM_PYTHON = "/usr/bin/python3"  # Debian's, with python3-icalendar
RULES = {rd.BIRTHDAY: "FREQ=YEARLY", rd.YEARLY: "FREQ=YEARLY", rd.ONCE: None,
         rd.MONTHLY: "FREQ=MONTHLY;INTERVAL=1", rd.EVERY_2ND: "FREQ=MONTHLY;INTERVAL=2",
         rd.EVERY_3RD: "FREQ=MONTHLY;INTERVAL=3", rd.EVERY_4TH: "FREQ=MONTHLY;INTERVAL=4",
         rd.EVERY_6TH: "FREQ=MONTHLY;INTERVAL=6"}
# One entry of every type; names with umlauts, the separators iCalendar escapes, and one long
# enough to be folded with an umlaut across the fold.
ENTRIES = lw.LOOKS + [
    rd.Entry("J\u00fcrgen M\u00fcller, Dr.", rd.BIRTHDAY, lw.day(30, 1975), year_unknown=True),
    rd.Entry("Gl\u00e4ubiger; Smith", rd.DONT_REMIND, lw.day(-40, 1999)),
    rd.Entry("Olga \u00d6nce", rd.ONCE, lw.day(100)),
    rd.Entry("Miete", rd.MONTHLY, (31, 1), 2020),
    rd.Entry("Zeitung \\ Abo", rd.EVERY_2ND, lw.day(3, 2020)),
    rd.Entry("Quartal", rd.EVERY_3RD, lw.day(9, 2020)),
    rd.Entry("Tertial", rd.EVERY_4TH, lw.day(12, 2020)),
    rd.Entry("Halbjahr " + "\u00e4" * 40 + " Ende", rd.EVERY_6TH, lw.day(14, 2020)),
]
# Reads an .ics file with icalendar; prints one JSON object per event.
PARSE_ICS = r"""
import json, sys, icalendar
cal = icalendar.Calendar.from_ical(open(sys.argv[1], 'rb').read())
assert str(cal['VERSION']) == '2.0' and cal.get('PRODID'), 'calendar header'
events = []
for ev in cal.walk('VEVENT'):
    rule = ev.get('RRULE')
    events.append({'summary': str(ev['SUMMARY']), 'uid': str(ev['UID']),
                   'start': ev.decoded('DTSTART').isoformat(),
                   'rule': rule.to_ical().decode() if rule is not None else None,
                   'description': str(ev['DESCRIPTION']) if 'DESCRIPTION' in ev else None,
                   'stamp': ev.decoded('DTSTAMP').isoformat()})
print(json.dumps(events))
"""


def parse_ics(path):
    """The events of an .ics file as python3-icalendar reads them; the raw bytes are checked too."""
    data = path.read_bytes()
    harness.check(data.count(b"\n"), data.count(b"\r\n"), "every line ends in CR LF")
    for line in data.split(b"\r\n"):
        harness.check(len(line) <= 75, True, f"line of at most 75 octets: {line!r}")
        line.decode("utf-8")  # no fold inside a UTF-8 sequence
    out = subprocess.run([SYSTEM_PYTHON, "-c", PARSE_ICS, str(path)], capture_output=True, check=False)
    harness.check(out.returncode, 0, f"icalendar parse: {out.stderr.decode(errors='replace')}")
    return json.loads(out.stdout)


def expected_events(entries):
    """(summary, rule, start) of each exported entry, in order; don't-remind entries are left out."""
    events = []
    for e in entries:
        if e.type == rd.DONT_REMIND:
            continue
        yearly = e.type in (rd.BIRTHDAY, rd.YEARLY)
        year = 2000 if e.year_unknown and yearly else e.year
        day = min(e.day, (datetime.date(year + e.month // 12, e.month % 12 + 1, 1) - datetime.timedelta(days=1)).day)
        rule = RULES[e.type]
        if rule and rule.startswith("FREQ=MONTHLY") and e.day > 28:
            rule += ";BYMONTHDAY=" + ",".join(str(d) for d in range(28, e.day + 1)) + ";BYSETPOS=-1"
        events.append((e.name, rule, datetime.date(year, e.month, day).isoformat()))
    return events


def choose_ics_and_save(s, dialog, path):
    """Chooses the third file type, types the path as the file name and presses Enter."""
    lw.press(s, "alt+t", "Down", "Down")  # "Files of &type", the third type
    lw.press(s, "alt+n", "ctrl+a")  # "File &name"
    s.xdotool("type", "--delay", "20", harness.windows_path(path))
    lw.press(s, "Return")
    dialog.wait_closed()


def test_alt_t_exports_an_icalendar_file_that_icalendar_reads_back():
    harness.require(*TOOLS)
    if subprocess.run([SYSTEM_PYTHON, "-c", "import icalendar"], check=False).returncode != 0:
        harness.skip("python3-icalendar is not installed (tools/bootstrap installs it)")
    with lw.session() as s:
        w = lw.ListWindow(s, entries=ENTRIES, settings=ex.WINDOW_AT)
        uids = None
        for name in ("first.ics", "again.ics"):
            dialog = ex.open_save_dialog(s, w)
            lw.press(s, "alt+t", "Down", "Down")
            if uids is None:
                types = rd.dialog_info(s, ex.TITLE["en"])
                harness.check(types["selected"].get(ex.TYPE_COMBO), 2, "the third type chosen")
                lw.save_region(s, "ical-save-dialog", s.window_info("#32770")["rect"])
            lw.press(s, "alt+n", "ctrl+a")
            s.xdotool("type", "--delay", "20", harness.windows_path(s.work / name))
            lw.press(s, "Return")
            dialog.wait_closed()
            ex.wait_written(s.work / name)
            events = parse_ics(s.work / name)
            harness.check([(e["summary"], e["rule"], e["start"]) for e in events], expected_events(ENTRIES),
                          f"events of {name}")
            harness.check(len({e["uid"] for e in events}), len(events), "UIDs differ")
            if uids is not None:
                harness.check([e["uid"] for e in events], uids, "UIDs of the second export")
            uids = [e["uid"] for e in events]
        # Enter on the proposed name: the file gets the type's extension.
        dialog = ex.open_save_dialog(s, w)
        lw.press(s, "alt+t", "Down", "Down", "Return")
        dialog.wait_closed()
        proposed = s.work / (ex.proposed_name(rd.Locale(s)) + ".ics")
        ex.wait_written(proposed)
        harness.check([e["uid"] for e in parse_ics(proposed)], uids, "UIDs of the export under the proposed name")
        descriptions = {e["summary"]: e["description"] for e in events}
        # Tom Today turns 51 today; the birthday without a year has no age.
        harness.check(descriptions["Tom Today"], "Current Age: 51 years", "age of a birthday")
        harness.check(descriptions["J\u00fcrgen M\u00fcller, Dr."], None, "no age without a year")
        harness.check(descriptions["Tina Today"], None, "no age for a yearly entry")
        w.quit()


def test_the_list_editor_exports_three_selected_rows_as_icalendar():
    harness.require(*TOOLS)
    if subprocess.run([SYSTEM_PYTHON, "-c", "import icalendar"], check=False).returncode != 0:
        harness.skip("python3-icalendar is not installed (tools/bootstrap installs it)")
    with lw.session() as s:
        w = lw.ListWindow(s, entries=le.ENTRIES, settings={**le.PLACE, "editor sort func": 0})
        window, info = le.open_editor(s, w)
        # Sorted by name: Ann, Ben, Cleo, Dan, Eve; Ann, Cleo and Eve selected.
        for row, ctrl in ((0, False), (2, True), (4, True)):
            if ctrl:
                s.xdotool("keydown", "ctrl")
            lw.click(s, *le.row_point(info, row))
            if ctrl:
                s.xdotool("keyup", "ctrl")
        lw.press(s, "alt+x")
        dialog = s.wait_window(pid=w.app.pid, name="^Data export$")
        lw.press(s, "alt+s", "Return")  # "Export only the &selected items"
        dialog.wait_closed()
        save = s.wait_window(pid=w.app.pid, name="^" + ex.TITLE["en"].replace(".", r"\.") + "$")
        target = s.work / "three.ics"
        choose_ics_and_save(s, save, target)
        ex.wait_written(target)
        by_name = {e.name: e for e in le.ENTRIES}
        harness.check([(e["summary"], e["rule"], e["start"]) for e in parse_ics(target)],
                      expected_events([by_name["Ann"], by_name["Cleo"], by_name["Eve"]]),
                      "the three selected rows")
        lw.click_control(s, info, 1)
        window.wait_closed()
        w.quit()


# Names that JSON must escape; the line break and the tab are control characters.
JSON_NAMES = ['Say "Hi"', "Back\\slash \\\\", "Tab\there\nand line", "D\u00f6rte \u00c4rger \u00df",
              "\u20ac Euro \u201cquoted\u201d"]


def test_velcast_print_json_parses_with_json_and_jq_and_honours_the_limits():
    harness.require(*TOOLS)
    jq = shutil.which("jq")
    if jq is None:
        harness.skip("jq is not installed (tools/bootstrap installs it)")
    with lw.session() as s:
        entries = [rd.Entry(name, rd.BIRTHDAY, lw.day(1 + k, 1980 + k)) for k, name in enumerate(JSON_NAMES)]
        entries += [rd.Entry("Yara Yearless", rd.YEARLY, lw.day(8, 1990), year_unknown=True),
                    rd.Entry("Otto Once", rd.ONCE, lw.day(9)),
                    rd.Entry("Mona Monthly", rd.MONTHLY, lw.day(10, 2010))]
        w = lw.ListWindow(s, entries=entries, settings=ex.WINDOW_AT)
        locale = rd.Locale(s)
        listed = [(e, lw.day(1 + k)) for k, e in enumerate(entries[:5])]
        listed += [(entries[5], lw.day(8)), (entries[6], lw.day(9)), (entries[7], lw.day(10))]
        items = [rd.expected_item(e, when, lw.TODAY, locale, "en", json=True) for e, when in listed]

        def expected(e, when, item):
            year = None if e.year_unknown else (when.year if e.type in (rd.ONCE, rd.MONTHLY) else e.year)
            return {"name": e.name, "date": (f"{year:04d}" if year else "-") + f"-{when.month:02d}-{when.day:02d}",
                    "year": year, "month": when.month, "day": when.day, "dateText": item.d, "days": item.R,
                    "relativeDay": item.r, "weekday": item.w, "type": item.t,
                    "age": int(item.a) if item.a.isdigit() else None, "ageText": item.a}

        whole = [expected(e, when, item) for (e, when), item in zip(listed, items)]
        for args, want in ((("print", "json"), whole),
                           (("print", "json", "firstitem", "3", "maxitems", "4"), whole[2:6]),
                           (("print", "maxitems", "0", "json"), [])):
            out = s.velcast(*args)
            harness.check(out.code, 0, f"velcast {args} exit code")
            harness.check(out.stdout.endswith(b"]\r\n"), True, f"velcast {args}: one array and a line break")
            harness.check(json.loads(out.stdout.decode("utf-8")), want, f"velcast {args} through json")
            via_jq = subprocess.run([jq, "-c", "."], input=out.stdout, capture_output=True, check=False)
            harness.check(via_jq.returncode, 0, f"jq on velcast {args}: {via_jq.stderr!r}")
            harness.check(json.loads(via_jq.stdout), want, f"velcast {args} through jq")
        names = subprocess.run([jq, "-r", ".[].name"], input=s.velcast("print", "json").stdout,
                               capture_output=True, check=True).stdout.decode("utf-8")
        harness.check(names, "".join(n + "\n" for n in [e.name for e, _ in listed]), "names as jq reads them")
        grouped = json.loads(s.velcast("print", "json", "group", "maxitems", "2").stdout.decode("utf-8"))
        harness.check([(g["relativeDay"], [i["name"] for i in g["items"]]) for g in grouped],
                      [(items[0].r, [JSON_NAMES[0]]), (items[1].r, [JSON_NAMES[1]])], "groups of two days")
        w.quit()


if __name__ == "__main__":
    harness.run_tests(globals())

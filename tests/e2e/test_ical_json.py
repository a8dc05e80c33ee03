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


def events_of(events):
    """(summary, rule parts sorted, start) of parsed events: icalendar writes a rule's parts in
    an order of its own."""
    return [(e["summary"], tuple(sorted(e["rule"].split(";"))) if e["rule"] else None, e["start"]) for e in events]


def expected_of(events):
    return [(name, tuple(sorted(rule.split(";"))) if rule else None, start) for name, rule, start in events]


def days_in_month(year, month):
    return (datetime.date(year + month // 12, month % 12 + 1, 1) - datetime.timedelta(days=1)).day


def expected_events(entries):
    """(summary, rule, start) of each exported entry, in order; don't-remind entries are left out.
    A monthly 29th or 30th whose months include February has a second event for February."""
    events = []
    for e in entries:
        if e.type == rd.DONT_REMIND:
            continue
        yearly = e.type in (rd.BIRTHDAY, rd.YEARLY)
        year = 2000 if e.year_unknown and e.type != rd.ONCE else e.year
        start = datetime.date(year, e.month, min(e.day, days_in_month(year, e.month)))
        rule = RULES[e.type]
        february = None
        if yearly and e.month == 2 and e.day >= 29:
            rule += ";BYMONTH=2;BYMONTHDAY=-1"
        elif rule and rule.startswith("FREQ=MONTHLY") and e.day >= 31:
            rule += ";BYMONTHDAY=-1"
        elif rule and rule.startswith("FREQ=MONTHLY") and e.day > 28:
            n = int(rule.rsplit("=", 1)[1])
            if (e.month - 2) % n == 0:
                months = [m for m in range(1, 13) if m != 2 and (m - e.month) % n == 0]
                rule += ";BYMONTH=" + ",".join(map(str, months)) + f";BYMONTHDAY={e.day}"
                if e.month == 2:
                    start = datetime.date(year, 2 + n, e.day)
                first = year if e.month <= 2 else year + 1
                february = (e.name, "FREQ=YEARLY;BYMONTH=2;BYMONTHDAY=-1",
                            datetime.date(first, 2, days_in_month(first, 2)).isoformat())
        events.append((e.name, rule, start.isoformat()))
        if february:
            events.append(february)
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
            harness.check(events_of(events), expected_of(expected_events(ENTRIES)),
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
        harness.check(events_of(parse_ics(target)),
                      expected_of(expected_events([by_name["Ann"], by_name["Cleo"], by_name["Eve"]])),
                      "the three selected rows")
        lw.click_control(s, info, 1)
        window.wait_closed()
        w.quit()


# Days the months may lack, as the reminders repeat them: 29 February of a leap and of a common
# year, 30 February from an import, the 31st every month, the 30th every month and every 2nd
# month from February, the 29th every 6th month from August, the 30th every 3rd month (never
# in February); a name with a control character.
DAY_ENTRIES = [
    rd.Entry("Leap Birthday", rd.BIRTHDAY, (29, 2), 1984),
    rd.Entry("Leap Yearless", rd.BIRTHDAY, (29, 2), 2031, year_unknown=True),
    rd.Entry("Imported Thirtieth", rd.YEARLY, (30, 2), 1990),
    rd.Entry("Rent", rd.MONTHLY, (31, 1), 2030),
    rd.Entry("Thirtieth", rd.MONTHLY, (30, 1), 2030),
    rd.Entry("Second Thirtieth", rd.EVERY_2ND, (30, 2), 2030),
    rd.Entry("Half Year", rd.EVERY_6TH, (29, 8), 2030),
    rd.Entry("Quarter", rd.EVERY_3RD, (30, 1), 2030),
    rd.Entry("Esc\x1bName", rd.BIRTHDAY, (12, 6), 1985),
]
WINDOW = (datetime.date(2031, 1, 1), datetime.date(2035, 12, 31))  # five years


def reminder_days(e):
    """The days within WINDOW on which the reminders fall for entry e: the day itself, or the
    month's last day where the month is shorter."""
    interval = {rd.MONTHLY: 1, rd.EVERY_2ND: 2, rd.EVERY_3RD: 3, rd.EVERY_4TH: 4, rd.EVERY_6TH: 6}
    days = set()
    for year in range(WINDOW[0].year, WINDOW[1].year + 1):
        for month in range(1, 13):
            if e.type in (rd.BIRTHDAY, rd.YEARLY):
                if month != e.month:
                    continue
            elif (month - e.month) % interval[e.type] != 0:
                continue
            if (year, month) < (e.year, e.month) and not (e.year_unknown and e.type in (rd.BIRTHDAY, rd.YEARLY)):
                continue
            days.add(datetime.date(year, month, min(e.day, days_in_month(year, month))).isoformat())
    return days


EXPAND_ICS = r"""
import json, sys, datetime, icalendar
from dateutil.rrule import rrulestr
cal = icalendar.Calendar.from_ical(open(sys.argv[1], 'rb').read())
first, last = (datetime.datetime.fromisoformat(d) for d in sys.argv[2:4])
days = {}
for ev in cal.walk('VEVENT'):
    start = ev.decoded('DTSTART')
    start = datetime.datetime(start.year, start.month, start.day)
    rule = rrulestr(ev['RRULE'].to_ical().decode(), dtstart=start)
    days.setdefault(str(ev['SUMMARY']), []).extend(d.date().isoformat() for d in rule.between(first, last, inc=True))
print(json.dumps(days))
"""


def calcurse_days(s, path):
    """The days calcurse (Debian's) gives the events of the file within WINDOW, by summary."""
    folder = s.work / "calcurse"
    folder.mkdir()
    out = subprocess.run(["calcurse", "-D", str(folder), "-i", str(path)], capture_output=True, check=False)
    harness.check(out.returncode, 0, f"calcurse import: {out.stderr.decode(errors='replace')}")
    harness.check(b"0 skipped" in out.stdout, True, f"calcurse skips no event: {out.stdout!r}")
    span = (WINDOW[1] - WINDOW[0]).days + 1
    out = subprocess.run(["calcurse", "-D", str(folder), "-Q", "--from", WINDOW[0].strftime("%m/%d/%Y"),
                          "--days", str(span), "--output-datefmt", "%Y-%m-%d"], capture_output=True, check=True)
    days, current = {}, None
    for line in out.stdout.decode("utf-8").splitlines():
        if line.endswith(":") and not line.startswith(" "):
            current = line[:-1]
        elif line.startswith(" * "):
            days.setdefault(line[3:], []).append(current)
    return days


def test_the_export_repeats_short_months_alike_in_icalendar_and_calcurse():
    """The days of five years as python3-icalendar with dateutil and as calcurse expand the
    exported rules: the reminders' days, each once."""
    harness.require(*TOOLS)
    if subprocess.run([SYSTEM_PYTHON, "-c", "import icalendar, dateutil"], check=False).returncode != 0:
        harness.skip("python3-icalendar is not installed (tools/bootstrap installs it)")
    if shutil.which("calcurse") is None:
        harness.skip("calcurse is not installed (tools/bootstrap installs it)")
    with lw.session() as s:
        w = lw.ListWindow(s, entries=DAY_ENTRIES, settings=ex.WINDOW_AT)
        dialog = ex.open_save_dialog(s, w)
        target = s.work / "days.ics"
        choose_ics_and_save(s, dialog, target)
        ex.wait_written(target)
        events = parse_ics(target)
        shown = [e.name.replace("\x1b", " ") for e in DAY_ENTRIES]
        harness.check(events_of(events),
                      expected_of([(name.replace("\x1b", " "), rule, start)
                                   for name, rule, start in expected_events(DAY_ENTRIES)]),
                      "events of the export")
        out = subprocess.run([SYSTEM_PYTHON, "-c", EXPAND_ICS, str(target), WINDOW[0].isoformat(),
                              WINDOW[1].isoformat()], capture_output=True, check=False)
        harness.check(out.returncode, 0, f"icalendar expansion: {out.stderr.decode(errors='replace')}")
        expanded = json.loads(out.stdout)
        by_calcurse = calcurse_days(s, target)
        for e, name in zip(DAY_ENTRIES, shown):
            want = sorted(reminder_days(e))
            harness.check(sorted(expanded.get(name, [])), want, f"icalendar's days of {name}")
            harness.check(sorted(by_calcurse.get(name, [])), want, f"calcurse's days of {name}")
        w.quit()


def test_an_icalendar_export_with_nothing_to_remind_says_so_and_writes_no_file():
    harness.require(*TOOLS)
    nothing = {"en": "There is nothing to export: none of these entries is reminded. No calendar file has been written.",
               "de": "Es gibt nichts zu exportieren: An keinen dieser Eintr\u00e4ge wird erinnert. "
                     "Es wurde keine Kalenderdatei geschrieben."}
    for lang in ("en", "de"):
        with lw.session(lang) as s:
            w = lw.ListWindow(s, entries=[rd.Entry("Quiet", rd.DONT_REMIND, lw.day(3, 1970))], settings=ex.WINDOW_AT)
            dialog = ex.open_save_dialog(s, w)
            target = s.work / "nothing.ics"
            choose_ics_and_save(s, dialog, target)
            caption = ex.TITLE[lang]
            box = s.wait_window(pid=w.app.pid, name="^" + caption.replace(".", r"\.") + "$")
            info = harness.wait_until(lambda: (lambda i: i if i and i["children"] else None)(rd.dialog_info(s, caption)),
                                      what="the message")
            harness.check(info["owner_class"], harness.LIST_WINDOW_CLASS, "owner of the message")
            harness.check([t for kind, _, t in info["children"] if kind == "Static" and t], [nothing[lang]],
                          "the message")
            s.screenshot(f"e2e_ics_nothing_to_export_{lang}")
            button = [rect for number, rect in info["rects"].items() if number in (1, 2)][0]
            lw.click(s, *rd.centre(button))
            box.wait_closed()
            harness.check(target.exists(), False, "no calendar file")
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

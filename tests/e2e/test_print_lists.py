"""velcast print against the running reminder: a database written relative to today (today,
tomorrow, in 3 and 10 days, an expired entry kept by its own anchor, every 3rd month, don't
remind, year unknown, a name with an umlaut, a name longer than the reply's field, one with a
line break and a tab, one beyond the window, one passed and not kept), then print plain,
grouped, from the third item, with line and item limits, and with a template of every
placeholder; the exact lines are worked out from the locale, in English and in German. Then
many velcast prints at once against the one program, every one answered in full.

The clock is pinned to noon of today (or of TALLYMOON_E2E_DATE, YYYY-MM-DD, to replay a day)
so that no midnight passes during the run."""

import datetime
import os
import sys
import threading
from pathlib import Path

sys.dont_write_bytecode = True  # no __pycache__ in the source tree
sys.path.insert(0, str(Path(__file__).resolve().parent))
import harness  # noqa: E402
import reminder_data as rd  # noqa: E402

TZ = "Europe/Berlin"
TODAY = datetime.date.fromisoformat(os.environ.get("TALLYMOON_E2E_DATE") or datetime.date.today().isoformat())
ALL_PLACEHOLDERS = "%n|%d|%a|%r|%R|%w|%t|%%|%x|%"
LONG_NAME = "Zacharias " + "z" * 300
# velcast writes a blank for each control character, so the item stays on its line.
BROKEN_NAME = "Lina\nMarie\tKurz"
CONCURRENT_LOOPS = 20
RUNS_PER_LOOP = 8


def day(n):
    return TODAY + datetime.timedelta(days=n)


def database():
    """(entries, listed): the database in file order, and the listed ones as (entry, occurrence) in list order."""
    old = day(-5)  # every anchor lies before every occurrence
    quarterly = day(5)
    # Birth years are leap years, so that each entry's date exists also on 29 February.
    e = {
        "Emil": rd.Entry("Emil", rd.BIRTHDAY, day(-2), 1992, anchor_enable=True, anchor_days=5, anchor=old),
        "Anna": rd.Entry("Anna", rd.BIRTHDAY, day(0), 1972, anchor=old),
        "Ben": rd.Entry("Ben", rd.YEARLY, day(1), 1980, anchor=old),
        "Gus": rd.Entry("Gus", rd.DONT_REMIND, day(1), 1964, anchor=old),
        "Cleo": rd.Entry("Cleo", rd.ONCE, day(3), anchor=old),
        "Hanna": rd.Entry("Hanna", rd.BIRTHDAY, day(3), 1988, year_unknown=True, anchor=old),
        # Stored three months before its next occurrence, which is in 5 days.
        "Finn": rd.Entry("Finn", rd.EVERY_3RD, (quarterly.day, (quarterly.month - 4) % 12 + 1), 2001,
                         anchor=old),
        "D\u00f6rte": rd.Entry("D\u00f6rte", rd.BIRTHDAY, day(10), 2000, anchor=old),
        # Longer than the reply's name field: it arrives cut.
        LONG_NAME: rd.Entry(LONG_NAME, rd.YEARLY, day(10), 2004, anchor=old),
        BROKEN_NAME: rd.Entry(BROKEN_NAME, rd.BIRTHDAY, day(12), 1996, anchor=old),
        "Ida": rd.Entry("Ida", rd.BIRTHDAY, day(20), 1996, anchor=old),
        "Otto": rd.Entry("Otto", rd.BIRTHDAY, day(-1), 1984, anchor=old),
    }
    order = ["Emil", "Anna", "Ben", "Gus", "Cleo", "Hanna", "Finn", "D\u00f6rte", LONG_NAME, BROKEN_NAME, "Ida",
             "Otto"]
    listed = [("Emil", day(-2)), ("Anna", day(0)), ("Ben", day(1)), ("Cleo", day(3)), ("Hanna", day(3)),
              ("Finn", quarterly), ("D\u00f6rte", day(10)), (LONG_NAME, day(10)), (BROKEN_NAME, day(12))]
    return [e[n] for n in order], [(e[n], when) for n, when in listed]


def expected_outputs(items):
    """velcast arguments -> the exact lines it prints for the listed items."""
    plain = [f"{i.n} ({i.d})" for i in items]

    def grouped():
        lines, previous = [], None
        for i in items:
            if i.R != previous:
                lines.append(f"{i.r}:")
            lines.append(f" - {i.n} ({i.a})")
            previous = i.R
        return lines

    every = [f"{i.n}|{i.d}|{i.a}|{i.r}|{i.R}|{i.w}|{i.t}|%|%x|%" for i in items]
    return {
        ("print",): plain,
        ("print", "group"): grouped(),
        ("print", "firstitem", "3"): plain[2:],
        ("print", "firstitem", "0"): plain,
        ("print", "maxlines", "2"): plain[:2],
        # The header of the third day would be the fifth line: it is not written.
        ("print", "group", "maxlines", "5"): grouped()[:4],
        ("print", "maxitems", "0"): [],
        ("print", "maxitems", "2"): plain[:2],
        ("print", "itemdef", ALL_PLACEHOLDERS): every,
        ("print", "firstitem", "7", "itemdef", "%R %n"): [f"{i.R} {i.n}" for i in items[6:]],
        ("print", "firstitem", str(len(items) + 1)): [],
    }


def start_with_database(s, lang):
    """The running reminder with the test's database; returns (program, window, expected items)."""
    entries, listed = database()
    data = s.work / "data"
    data.mkdir()
    (data / rd.DATABASE_NAME).write_bytes(rd.database_text(entries))
    s.set_settings({"database": harness.windows_path(data) + "\\", "general warning": harness.binary32(14),
                    "hot warning": harness.binary32(1), "global anchor": harness.binary32(0)})
    locale = rd.Locale(s)
    items = [rd.expected_item(entry, when, TODAY, locale, lang) for entry, when in listed]
    app = s.start_reminder()
    window = s.wait_window(pid=app.pid, name="^" + rd.TEXTS[lang]["birthdays"])
    window.wait_settled()
    return app, window, items


def run_print_table(lang):
    harness.require("reminder.exe", "velcast.exe", "locale_info.exe")
    offset = harness.clock_offset_for(TODAY.isoformat(), "12:00:00", TZ)
    with harness.Session(f"print-lists-{lang}", lang=lang, clock_offset=offset, tz=TZ) as s:
        app, window, items = start_with_database(s, lang)
        s.screenshot(f"print-lists-{lang}", window)
        for args, lines in expected_outputs(items).items():
            out = s.velcast(*args)
            harness.check((out.code, out.text), (0, "".join(line + "\n" for line in lines)), f"velcast {args}")
        harness.check(app.running(), True, "reminder still runs")


def test_print_in_english():
    run_print_table("en")


def test_print_in_german():
    run_print_table("de")


def test_concurrent_prints_are_all_answered():
    """CONCURRENT_LOOPS loops of velcast print at once, RUNS_PER_LOOP runs each: every run ends
    with 0 and the whole list, also while the program answers the others."""
    harness.require("reminder.exe", "velcast.exe", "locale_info.exe")
    offset = harness.clock_offset_for(TODAY.isoformat(), "12:00:00", TZ)
    with harness.Session("print-concurrent", clock_offset=offset, tz=TZ) as s:
        app, _, items = start_with_database(s, "en")
        expected = (0, "".join(f"{i.n} ({i.d})\n" for i in items))
        outcomes = []  # list.append is atomic: the loops share it without a lock

        def loop():
            for _ in range(RUNS_PER_LOOP):
                out = s.velcast("print", timeout=60)
                outcomes.append((out.code, out.text))

        loops = [threading.Thread(target=loop) for _ in range(CONCURRENT_LOOPS)]
        for t in loops:
            t.start()
        for t in loops:
            t.join()
        wrong = [o for o in outcomes if o != expected]
        harness.check((len(outcomes), len(wrong)), (CONCURRENT_LOOPS * RUNS_PER_LOOP, 0),
                      f"runs and wrong runs (first wrong: {wrong[:1]})")
        harness.check(app.running(), True, "reminder still runs")


if __name__ == "__main__":
    harness.run_tests(globals())

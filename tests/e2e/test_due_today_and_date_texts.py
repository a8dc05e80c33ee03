"""Which lines are due today and how their dates read, seen through velcast print and the
collapsed caption: on 28 February 2027 (a Sunday of a common year) a 29 February birthday, a
monthly entry on its own day and a year-unknown 29 February are all due today, "today" in
print and counted in the "today!" summary; the year-unknown date reads 29 February; birthdays
of 1492 have their date texts, and one of year 0 is read as 1970. In English and in German.

Also the reminder mail for entries mailed 20 days ahead with a 10-day window (out of the list,
whose evaluation chose last year's date): it describes the occurrence on the mail date."""

import datetime
import sys
from pathlib import Path

sys.dont_write_bytecode = True  # no __pycache__ in the source tree
sys.path.insert(0, str(Path(__file__).resolve().parent))
import harness  # noqa: E402
import reminder_data as rd  # noqa: E402
import test_automail as automail  # noqa: E402

TZ = "Europe/Berlin"
D = datetime.date
TODAY = D(2027, 2, 28)
SUMMARY = {"en": "today!", "de": "heute!"}


def run_due_today(lang):
    harness.require("reminder.exe", "velcast.exe", "locale_info.exe")
    offset = harness.clock_offset_for(TODAY.isoformat(), "12:00:00", TZ)
    with harness.Session(f"due-today-{lang}", lang=lang, clock_offset=offset, tz=TZ) as s:
        entries = [
            rd.Entry("Leap", rd.BIRTHDAY, D(2000, 2, 29)),
            # Stored in January: every month on the 28th, so today is one of its days.
            rd.Entry("Rent", rd.MONTHLY, (28, 1), 1999),
            rd.Entry("Mystery", rd.BIRTHDAY, (29, 2), 2003, year_unknown=True),
            rd.Entry("Columbus", rd.BIRTHDAY, D(1492, 3, 1)),
            rd.Entry("Adam", rd.BIRTHDAY, (2, 3), 0),
            rd.Entry("Later", rd.BIRTHDAY, D(1990, 3, 20)),
        ]
        data = s.work / "data"
        data.mkdir()
        (data / rd.DATABASE_NAME).write_bytes(rd.database_text(entries))
        s.set_settings({"database": harness.windows_path(data) + "\\", "general warning": harness.binary32(14),
                        "global anchor": harness.binary32(0), "titleinfo timebase": harness.binary32(300)})
        locale = rd.Locale(s)
        texts = rd.TEXTS[lang]

        def line(name, date_text, days):
            when = TODAY + datetime.timedelta(days=days)
            return f"{name}|{date_text}|{days}|{rd.relative_day(texts, days, locale.day_name(when))}\n"

        expected = "".join([
            line("Leap", locale.short_date(D(2000, 2, 29)), 0),
            line("Rent", locale.short_date(TODAY), 0),
            line("Mystery", locale.yearless_date(D(2000, 2, 29)), 0),
            line("Columbus", locale.short_date(D(1492, 3, 1)), 1),
            # A year 0 is no year of the calendar: the reader makes it 1970.
            line("Adam", locale.short_date(D(1970, 3, 2)), 2),
        ])
        app = s.start_reminder()
        window = s.wait_window(pid=app.pid, name="^" + texts["birthdays"])
        window.wait_settled()
        out = s.velcast("print", "itemdef", "%n|%d|%R|%r")
        harness.check((out.code, out.text), (0, expected), "velcast print")

        # Collapsed, the caption alternates the total and the count of the lines due today.
        s.start("notepad")
        window.wait_name(f"^{texts['birthdays']} 5$")
        window.wait_name(f"^3 {SUMMARY[lang]}$")
        harness.check(app.running(), True, "reminder runs")


def test_due_today_in_english():
    run_due_today("en")


def test_due_today_in_german():
    run_due_today("de")


def test_mail_beyond_the_window_describes_the_mail_date():
    harness.require("reminder.exe", "locale_info.exe", "mapi32.dll")
    today = D(2031, 3, 1)  # a Saturday; the mail date is Friday 21 March
    offset = harness.clock_offset_for(today.isoformat(), "12:00:00", TZ)
    with harness.Session("mail-beyond-window", clock_offset=offset, tz=TZ) as s:
        log_path = s.work / "mapi.log"
        s.extra_env.update(TALLYMOON_MAPI_LOG=harness.windows_path(log_path),
                           WINEDLLOVERRIDES="mscoree,mshtml=;mapi32=n")
        data = s.work / "data"
        data.mkdir()
        entries = [
            rd.Entry("Carla", rd.BIRTHDAY, D(1980, 3, 21), anchor=today),
            rd.Entry("Dieter", rd.YEARLY, D(1990, 3, 21), anchor=today),
            rd.Entry("Rent", rd.MONTHLY, (21, 3), 1999, anchor=today),
        ]
        (data / rd.DATABASE_NAME).write_bytes(rd.database_text(entries))
        s.set_settings({
            "database": harness.windows_path(data) + "\\",
            "general warning": harness.binary32(10),
            "automail send days before": harness.binary32(20),
            "automail": automail.automail_blob([(automail.MAPI_TO, "Anna", "SMTP:anna@example.org")]),
        })
        app = s.start_reminder()
        harness.wait_until(lambda: automail.sends(automail.mail_log(log_path)), what="the reminder mail")

        locale = rd.Locale(s)
        mail_date = D(2031, 3, 21)
        relative = f"{locale.day_name(mail_date)} in 20 days"
        body = ("This message has been sent by the Tallymoon Automailer, because the following "
                "birthday(s) occur in 20 days:\n\n"
                f"     Carla  {locale.short_date(D(1980, 3, 21))}\nCurrent Age: 50 years\n{relative} -> 51\n"
                f"     Dieter  {locale.short_date(D(1990, 3, 21))} ({relative})\n"
                f"     Rent  {locale.short_date(mail_date)} ({relative})\nmonthly\n"
                "\nQuillon Tallymoon Version 2.4.3.0\n\n")
        [(message, _)] = automail.sends(automail.mail_log(log_path))
        harness.check(message["body"], body, "body")
        # None of them is in the list: the window is 10 days.
        harness.check(s.velcast("print").text, "", "velcast print")
        harness.check(app.running(), True, "reminder runs")


if __name__ == "__main__":
    harness.run_tests(globals())

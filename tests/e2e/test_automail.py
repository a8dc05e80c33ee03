"""The automatic reminder mail through the stand-in mapi32.dll: two entries on the mail date
and two configured recipients (one of them a copy) give exactly one mail with the exact
subject, body and recipients after the first evaluation, the stamps reach the saved database
file, and a second evaluation the same day sends nothing more.

The clock reads 20 March 2031, noon (a Thursday); the mail date is the next day."""

import datetime
import struct
import sys
import time
from pathlib import Path

sys.dont_write_bytecode = True  # no __pycache__ in the source tree
sys.path.insert(0, str(Path(__file__).resolve().parent))
import harness  # noqa: E402
import reminder_data as rd  # noqa: E402

TZ = "Europe/Berlin"
TODAY = datetime.date(2031, 3, 20)
MAPI_TO, MAPI_CC = 1, 2


def automail_blob(recipients):
    """The "automail" registry value for (class, name, address) recipients without entry ids."""
    blob = struct.pack("<I", len(recipients))
    for recip_class, name, address in recipients:
        blob += struct.pack("<III", 0, recip_class, 0)
        blob += struct.pack("<I", len(address)) + address.encode("cp1252")
        blob += struct.pack("<I", len(name)) + name.encode("cp1252")
    return blob


def unescape(text):
    """A text field of the stand-in's log."""
    out, i = "", 0
    while i < len(text):
        if text[i] == "\\" and i + 1 < len(text):
            out += {"n": "\n", "r": "\r", "t": "\t", "\\": "\\"}.get(text[i + 1], text[i + 1])
            i += 2
        else:
            out += text[i]
            i += 1
    return out


def mail_log(path):
    """The calls of the log as (name, fields) pairs, in order."""
    if not path.exists():
        return []
    calls = []
    for line in path.read_bytes().decode("cp1252").splitlines():
        name, *fields = line.split("\t")
        calls.append((name, {k: unescape(v) for k, v in (f.split("=", 1) for f in fields if "=" in f)}))
    return calls


def sends(calls):
    """Each sent message with the recipient records that follow it."""
    out = []
    for name, fields in calls:
        if name == "send":
            out.append((fields, []))
        elif name == "recipient" and out:
            out[-1][1].append(fields)
    return out


def test_one_mail_for_two_entries_and_no_second_one_the_same_day():
    log_path = None
    offset = harness.clock_offset_for(TODAY.isoformat(), "12:00:00", TZ)
    with harness.Session(clock_offset=offset, tz=TZ) as s:
        log_path = s.work / "mapi.log"
        s.extra_env.update(TALLYMOON_MAPI_LOG=harness.windows_path(log_path),
                           WINEDLLOVERRIDES="mscoree,mshtml=;mapi32=n")
        data = s.work / "data"
        data.mkdir()
        entries = [
            rd.Entry("Carla", rd.BIRTHDAY, datetime.date(1980, 3, 21), anchor=TODAY),
            rd.Entry("Not today", rd.BIRTHDAY, datetime.date(1980, 3, 25), anchor=TODAY),
            rd.Entry("Dieter", rd.YEARLY, datetime.date(1990, 3, 21), anchor=TODAY),
        ]
        (data / rd.DATABASE_NAME).write_bytes(rd.database_text(entries))
        s.set_settings({
            "database": harness.windows_path(data) + "\\",
            "general warning": harness.binary32(14),
            "automail send days before": harness.binary32(1),
            "automail": automail_blob([(MAPI_TO, "Anna", "SMTP:anna@example.org"),
                                       (MAPI_CC, "Ben", "SMTP:ben@example.org")]),
        })
        app = s.start_reminder()
        harness.wait_until(lambda: sends(mail_log(log_path)), what="the reminder mail")

        locale = rd.Locale(s)
        tomorrow = TODAY + datetime.timedelta(days=1)
        friday = locale.day_name(tomorrow)
        body = ("This message has been sent by the Tallymoon Automailer, because the following "
                "birthday(s) occur in 1 days:\n\n"
                f"     Carla  {locale.short_date(datetime.date(1980, 3, 21))}\n"
                f"Current Age: 50 years\ntomorrow, {friday} -> 51\n"
                f"     Dieter  {locale.short_date(datetime.date(1990, 3, 21))} (tomorrow, {friday})\n"
                "\nQuillon Tallymoon Version 2.4.3.0\n\n")
        [(message, recipients)] = sends(mail_log(log_path))
        harness.check(message["subject"], "Tallymoon Automated Mail", "subject")
        harness.check(message["body"], body, "body")
        harness.check([(r["class"], r["name"], r["address"]) for r in recipients],
                      [("1", "Anna", "SMTP:anna@example.org"), ("2", "Ben", "SMTP:ben@example.org")],
                      "recipients")

        # The stamps were saved before the mail went out.
        stamps = {e[0]: e[8] for e in rd.read_database(data / rd.DATABASE_NAME)}
        harness.check(stamps, {"Carla": 2031, "Not today": 0, "Dieter": 2031}, "Timebase:Mail stamps")

        # The program logged on with its list window as the dialog's parent before the first
        # evaluation's mail thread could log on without one.
        first_name, first = mail_log(log_path)[0]
        harness.check((first_name, first.get("parent") not in (None, "0")), ("logon", True), "first call")

        # A second full evaluation the same day (the refresh after an import) mails nothing.
        before = harness.file_state(data / rd.DATABASE_NAME)
        extra = s.work / "extra.xml"
        extra.write_bytes(rd.database_text([rd.Entry("Elsa", rd.BIRTHDAY, datetime.date(1970, 8, 1))]))
        velcast = s.start("velcast.exe", "import", harness.windows_path(extra))
        report = s.wait_window(pid=app.pid, name="^Import$")
        left, top, right, bottom = s.window_info("#32770")["rect"]
        s.xdotool("mousemove", str((left + right) // 2), str(bottom - 23), "click", "1")  # its OK button
        report.wait_closed()
        harness.check(velcast.wait(), 0, "velcast import")
        harness.wait_file_change(data / rd.DATABASE_NAME, before)
        app_calls = mail_log(log_path)
        harness.check(len(sends(app_calls)), 1, "mails after the second evaluation")
        harness.check(sum(1 for name, _ in app_calls if name == "logon"), 1, "logons")
        harness.check(s.velcast("quit").code, 0, "velcast quit")
        harness.check(app.wait(), 0, "exit code")
        # The session is ended at exit.
        harness.wait_until(lambda: any(name == "logoff" for name, _ in mail_log(log_path)), what="logoff")


def test_recipients_without_an_address_or_of_an_unknown_class_get_no_mail():
    offset = harness.clock_offset_for(TODAY.isoformat(), "12:00:00", TZ)
    cases = [("some sendable", [(MAPI_TO, "Anna", "SMTP:anna@example.org"), (MAPI_TO, "Empty", ""),
                                (7, "Odd", "SMTP:odd@example.org"), (MAPI_CC, "Ben", "SMTP:ben@example.org")],
              [("1", "Anna", "SMTP:anna@example.org"), ("2", "Ben", "SMTP:ben@example.org")]),
             ("none sendable", [(MAPI_TO, "Empty", ""), (0, "Originator", "SMTP:me@example.org")], None)]
    for what, configured, expected in cases:
        with harness.Session(clock_offset=offset, tz=TZ) as s:
            log_path = s.work / "mapi.log"
            s.extra_env.update(TALLYMOON_MAPI_LOG=harness.windows_path(log_path),
                               WINEDLLOVERRIDES="mscoree,mshtml=;mapi32=n")
            data = s.work / "data"
            data.mkdir()
            (data / rd.DATABASE_NAME).write_bytes(rd.database_text(
                [rd.Entry("Carla", rd.BIRTHDAY, datetime.date(1980, 3, 21), anchor=TODAY)]))
            s.set_settings({"database": harness.windows_path(data) + "\\",
                            "automail send days before": harness.binary32(1), "automail": automail_blob(configured)})
            app = s.start_reminder()
            window = s.wait_window(pid=app.pid, name="^Birthdays:")
            window.wait_settled()
            if expected is not None:
                harness.wait_until(lambda: sends(mail_log(log_path)), what=f"the reminder mail ({what})")
                [(_, recipients)] = sends(mail_log(log_path))
                harness.check([(r["class"], r["name"], r["address"]) for r in recipients], expected,
                              f"recipients ({what})")
                harness.check(rd.read_database(data / rd.DATABASE_NAME)[0][8], 2031, f"stamp ({what})")
            else:
                window.key("alt+r")  # one more evaluation, with its save
                time.sleep(2)
                harness.check(sends(mail_log(log_path)), [], f"mails ({what})")
                harness.check(rd.read_database(data / rd.DATABASE_NAME)[0][8], 0, f"stamp ({what})")
            harness.check(s.velcast("quit").code, 0, "velcast quit")
            harness.check(app.wait(), 0, "exit code")


def test_quitting_during_a_slow_send_waits_only_briefly():
    offset = harness.clock_offset_for(TODAY.isoformat(), "12:00:00", TZ)
    with harness.Session(clock_offset=offset, tz=TZ) as s:
        log_path = s.work / "mapi.log"
        # The mail server takes a minute to take the mail.
        s.extra_env.update(TALLYMOON_MAPI_LOG=harness.windows_path(log_path), TALLYMOON_MAPI_SEND_DELAY="60000",
                           WINEDLLOVERRIDES="mscoree,mshtml=;mapi32=n")
        data = s.work / "data"
        data.mkdir()
        (data / rd.DATABASE_NAME).write_bytes(rd.database_text(
            [rd.Entry("Carla", rd.BIRTHDAY, datetime.date(1980, 3, 21), anchor=TODAY)]))
        s.set_settings({"database": harness.windows_path(data) + "\\", "automail send days before": harness.binary32(1),
                        "automail": automail_blob([(MAPI_TO, "Anna", "SMTP:anna@example.org")])})
        app = s.start_reminder()
        window = s.wait_window(pid=app.pid, name="^Birthdays:")
        window.wait_settled()
        # The stamp is saved right before the mail thread starts; the stand-in records the send
        # only once it has taken the mail, so give the thread a moment to enter it.
        harness.wait_until(lambda: rd.read_database(data / rd.DATABASE_NAME)[0][8] == 2031, what="the mail stamp")
        time.sleep(1.0)
        harness.check(s.velcast("quit").code, 0, "velcast quit")
        started = time.monotonic()
        harness.check(app.wait(timeout=15), 0, "exit code while the send goes on")
        waited = time.monotonic() - started
        assert waited < 10, f"the program took {waited:.1f} s to end"


if __name__ == "__main__":
    harness.run_tests(globals())

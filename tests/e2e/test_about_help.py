"""The about box, the inquiry form and the help as a user reaches them with real keys and
clicks: Alt+V opens the about box owned by the list window, with the version text, the zlib
version the program is linked with and the link; Esc leaves it open, Close closes it; losing
the activation parks it at the bottom of the screen, a click brings it back. Its inquiry button
opens the inquiry form; six answers and a comment of two lines, Send, and the stand-in
mapi32.dll records exactly the body and the recipient (the default feedback address, or the one
the registry names). Close sends nothing. F1 and Alt+H open HTML Help for reminder.chm beside
the program, fitted to the work area; the help file's table of contents names every page it
holds. Without HTML Help the program says so. A click on the link hands its text to the shell;
the inquiry caption's version text survives being covered; a quit record while either dialog
is open ends the program; on a platform before 4.10 the about box grows and shrinks in steps.
Screenshots of the about box and the inquiry form in English and German:
build/win/screenshots/e2e_about_help_*.png."""

import re
import shutil
import subprocess
import sys
import tempfile
import time
from pathlib import Path

sys.dont_write_bytecode = True  # no __pycache__ in the source tree
sys.path.insert(0, str(Path(__file__).resolve().parent))
import harness  # noqa: E402
import list_window as lw  # noqa: E402
import reminder_data as rd  # noqa: E402
import test_automail as mail  # noqa: E402
import x11  # noqa: E402

TOOLS = ("reminder.exe", "velcast.exe", "window_info.exe", "dialog_info.exe", "reminder.chm")
ABOUT = {"en": "about Tallymoon...", "de": "Über Tallymoon..."}
INQUIRY = {"en": "Inquiry", "de": "Anfrage"}
HELP_CAPTION = {"en": "Help", "de": "Hilfe"}
HELP_TITLE = "Tallymoon Reminder Help"
VERSION_TEXT = "Quillon Tallymoon Version 2.4.3.0"
LINK = "http://www.tallymoon.example/"
DEFAULT_FEEDBACK = "inquiry@tallymoon.example"
PLACE = {"position x": harness.binary32(40)}
FRAME, VERSION, ZLIB, LINK_ID, INQUIRY_BUTTON, CLOSE = 1061, 1059, 1062, 1065, 1073, 1
COMMENT, SEND, EXPLANATION = 3, 1, 1084
FIRST_BUTTONS = (1066, 1069, 1072, 1075, 1078, 1081)


def linked_zlib_version():
    """ZLIB_VERSION of the MinGW zlib the programs are linked with."""
    header = Path("/usr/i686-w64-mingw32/include/zlib.h").read_text()
    return re.search(r'#define ZLIB_VERSION "([^"]+)"', header).group(1)


def mail_session(lang):
    """A session of the list-window tests with the recording mapi32.dll beside the program."""
    s = lw.session(lang)
    s.extra_env.update(WINEDLLOVERRIDES="mscoree,mshtml=;mapi32=n")
    return s


def wait_dialog(s, w, caption, first_control):
    """Waits for the dialog captioned caption with its controls; checks it is owned by the list
    window and returns its window and dialog_info."""
    window = s.wait_window(pid=w.app.pid, name="^" + re.escape(caption) + "$")
    info = harness.wait_until(
        lambda: (lambda i: i if i and any(c[1] == first_control for c in i["children"]) else None)(
            rd.dialog_info(s, caption)), what=f"the controls of {caption}")
    harness.check(info["owner_class"], harness.LIST_WINDOW_CLASS, f"owner of {caption}")
    return window, info


def test_the_about_box_shows_the_version_the_linked_zlib_and_the_link():
    harness.require(*TOOLS)
    for lang in ("en", "de"):
        with lw.session(lang) as s, x11.OtherWindow(s.display.name, x=700, y=100) as other:
            w = lw.ListWindow(s, entries=[lw.NORMAL], settings=PLACE)
            lw.press(s, "alt+v")
            box, info = wait_dialog(s, w, ABOUT[lang], LINK_ID)
            harness.check(rd.text_of(info, VERSION), VERSION_TEXT, "version text")
            zlib_line = rd.text_of(info, ZLIB)
            harness.check(f" {linked_zlib_version()}," in zlib_line and "%1" not in zlib_line, True,
                          f"zlib version in {zlib_line!r}")
            harness.check(rd.text_of(info, LINK_ID), LINK, "link text")
            harness.check(all(rd.place_of(info, c)[2] for c in (FRAME, VERSION, ZLIB, LINK_ID, INQUIRY_BUTTON, CLOSE)),
                          True, "every control visible")
            # The version text stands inside its frame.
            frame, version = rd.place_of(info, FRAME)[1], rd.place_of(info, VERSION)[1]
            harness.check(frame[0] <= version[0] and version[2] <= frame[2] and frame[1] <= version[1]
                          and version[3] <= frame[3], True, "version text inside the frame")
            s.screenshot(f"e2e_about_help_about_box_{lang}", box)

            # Esc does nothing.
            lw.press(s, "Escape")
            harness.check(rd.dialog_info(s, ABOUT[lang]) is not None, True, "about box after Esc")

            # Another program takes the focus: the box shrinks to its caption at the bottom of
            # the work area (the whole screen here: no taskbar); a click on it brings it back.
            before = s.window_info("#32770")["rect"]
            harness.wait_until(lambda: s.windows(name="^other program$"), what="the other program's window")
            other.take_focus()
            parked = harness.wait_until(
                lambda: (lambda r: r if r[3] == 768 and r[3] - r[1] < 60 else None)(s.window_info("#32770")["rect"]),
                what="the parked about box")
            harness.check((parked[0], parked[2]), (before[0], before[2]), "left and right of the parked box")
            lw.click(s, parked[0] + 40, (parked[1] + parked[3]) // 2)
            harness.wait_until(lambda: s.window_info("#32770")["rect"] == before, what="the box back in its place")

            # Close closes it and opens nothing else.
            _, info = wait_dialog(s, w, ABOUT[lang], LINK_ID)
            lw.click_control(s, info, CLOSE)
            box.wait_closed()
            harness.check(s.windows(pid=w.app.pid, name="^" + INQUIRY[lang] + "$"), [], "no inquiry form after Close")
            w.window.wait_settled()
            w.quit()  # the list window is active again


def test_a_click_on_the_link_opens_exactly_its_text_with_the_shell():
    harness.require(*TOOLS)
    with lw.session() as s:
        # Wine's shell opens web addresses with winebrowser, which runs the browsers named
        # here: a script that writes down what it was given.
        opened = s.work / "opened.txt"
        browser = s.work / "browser"
        browser.write_text(f'#!/bin/sh\nprintf "%s" "$1" > "{opened}"\n')
        browser.chmod(0o755)
        s.set_registry(r"HKEY_CURRENT_USER\Software\Wine\WineBrowser", {"Browsers": str(browser)})
        w = lw.ListWindow(s, entries=[lw.NORMAL], settings=PLACE)
        lw.press(s, "alt+v")
        box, info = wait_dialog(s, w, ABOUT["en"], LINK_ID)
        # The link is drawn in a colour that stands out from the grey dialog (Wine's own
        # hot-light colour is a light grey, so the link falls back to blue).
        left, top, right, bottom = rd.place_of(info, LINK_ID)[1]
        colours = lw.grab(s, left, top, right - left, bottom - top).colours(0, 0, right - left, bottom - top)
        harness.check(any(b > 150 and r < 100 and g < 100 for r, g, b in colours), True, "blue link text")
        lw.click_control(s, info, LINK_ID)
        harness.wait_until(lambda: opened.exists() and opened.read_text(), what="the browser to be started")
        harness.check(opened.read_text(), LINK, "address handed to the browser")
        harness.check(rd.dialog_info(s, ABOUT["en"]) is not None, True, "about box still open")


def cyan_pixels(s, rect):
    """How many pixels of the version text's light cyan the caption bar of rect shows."""
    left, top, right, _ = rect
    pixels = lw.grab(s, left, top, right - left, 24)
    return sum(1 for y in range(pixels.height) for x in range(pixels.width)
               if pixels.at(x, y) == (0x19, 0xFF, 0xFF))


def test_the_inquiry_caption_shows_the_version_again_after_being_covered():
    harness.require(*TOOLS)
    with lw.session() as s:
        w = lw.ListWindow(s, entries=[lw.NORMAL], settings=PLACE)
        lw.press(s, "alt+y")
        form, info = wait_dialog(s, w, INQUIRY["en"], COMMENT)
        rect = s.window_info("#32770")["rect"]
        harness.wait_until(lambda: cyan_pixels(s, rect) > 20, what="the version text in the caption")
        shown = cyan_pixels(s, rect)
        # Another program's window covers the caption's right end, then goes away.
        with x11.OtherWindow(s.display.name, x=rect[2] - 260, y=rect[1] - 10, width=300, height=60):
            harness.wait_until(lambda: cyan_pixels(s, rect) == 0, what="the caption to be covered")
        harness.wait_until(lambda: cyan_pixels(s, rect) == shown, what="the version text drawn again")
        lw.press(s, "Escape")
        form.wait_closed()


def test_a_quit_record_while_the_about_box_or_the_form_is_open_ends_the_program():
    harness.require(*TOOLS)
    for keys, caption in (("alt+v", ABOUT["en"]), ("alt+y", INQUIRY["en"])):
        with mail_session("en") as s:
            log = s.work / "mapi.log"
            s.extra_env["TALLYMOON_MAPI_LOG"] = harness.windows_path(log)
            w = lw.ListWindow(s, entries=[lw.NORMAL], settings=PLACE)
            lw.press(s, keys)
            wait_dialog(s, w, caption, LINK_ID if keys == "alt+v" else COMMENT)
            harness.check(s.velcast("quit").code, 0, "velcast quit")
            harness.check(w.app.wait(), 0, f"exit code with {caption} open")
            harness.check(mail.sends(mail.mail_log(log)), [], "mails")


def mix(a, b, step):
    """The animations' interpolation: a, (a + b) / 2, 0.25 a + 0.75 b, 0.12 a + 0.88 b, b."""
    weights = {0: (100, 0), 1: (50, 50), 2: (25, 75), 3: (12, 88), 4: (0, 100)}[step]
    return int((weights[0] * a + weights[1] * b) / 100)


def heights_while(box, seconds):
    """The heights the X window of box takes during seconds (or until it is gone)."""
    seen, end = [], time.monotonic() + seconds
    while time.monotonic() < end:
        try:
            seen.append(box.geometry()[3])
        except Exception:
            break
    return seen


def test_on_a_platform_before_4_10_the_about_box_grows_and_shrinks_in_steps():
    harness.require(*TOOLS)
    with lw.session() as s:
        s.set_registry(r"HKEY_CURRENT_USER\Software\Wine", {"Version": "win95"})
        w = lw.ListWindow(s, entries=[lw.NORMAL], settings=PLACE)
        lw.press(s, "alt+v")
        box = s.wait_window(pid=w.app.pid, name="^" + re.escape(ABOUT["en"]) + "$")
        shown = heights_while(box, 1.5)
        full = shown[-1]
        caption = min(shown)
        harness.check(set(shown) <= {mix(caption, full, step) for step in range(5)}, True,
                      f"heights while showing: {sorted(set(shown))}")
        harness.check(len(set(shown)) >= 3, True, f"steps seen while showing: {sorted(set(shown))}")
        harness.check(s.window_info("#32770")["rect"][3] - s.window_info("#32770")["rect"][1], full, "full height")
        lw.press(s, "Return")
        hidden = heights_while(box, 1.5)
        harness.check(set(hidden) <= {mix(full, caption, step) for step in range(5)} and len(set(hidden)) >= 2, True,
                      f"heights while hiding: {sorted(set(hidden))}")
        box.wait_closed()
        w.quit()


def answer(s, info, choices):
    """Clicks, for each question, its button 0, 1 or 2, or none for None."""
    for first, choice in zip(FIRST_BUTTONS, choices):
        if choice is not None:
            lw.click_control(s, info, first + choice)


def expected_body(answers, comment_lines):
    texts = {None: "n/a", 0: "++", 1: "+", 2: "-"}
    labels = ("once", "anchor", "automail", "import/export", "look", "usage")
    lines = "".join(f" - {label}: {texts[a]}\n" for label, a in zip(labels, answers))
    return ("The following information was entered in the inquiry form:\n" + lines +
            "\nAdditional Comments:\n" + "\n".join(comment_lines) + "\n\n" + VERSION_TEXT + "\n\n")


def test_the_inquiry_mails_the_answers_and_close_sends_nothing():
    harness.require(*TOOLS)
    cases = [
        # lang, stored "feedback address", answers, comment lines, how the form is opened
        ("en", None, (0, 1, 2, None, 0, 1), ["Line one", "and line two"], "about"),
        ("de", "team@example.org", (None, None, None, None, None, None), [], "alt+y"),
    ]
    for lang, feedback, answers, comment, opened in cases:
        with mail_session(lang) as s:
            log = s.work / "mapi.log"
            s.extra_env["TALLYMOON_MAPI_LOG"] = harness.windows_path(log)
            settings = dict(PLACE)
            if feedback:
                settings["feedback address"] = feedback
            w = lw.ListWindow(s, entries=[lw.NORMAL], settings=settings)

            # Alt+Y and Close: nothing is sent.
            lw.press(s, "alt+y")
            form, info = wait_dialog(s, w, INQUIRY[lang], COMMENT)
            lw.press(s, "Return")  # Close is the default button
            form.wait_closed()

            if opened == "about":
                lw.press(s, "alt+v")
                box, about = wait_dialog(s, w, ABOUT[lang], LINK_ID)
                lw.click_control(s, about, INQUIRY_BUTTON)
                box.wait_closed()
            else:
                lw.press(s, "alt+y")
            form, info = wait_dialog(s, w, INQUIRY[lang], COMMENT)
            address = feedback or DEFAULT_FEEDBACK
            harness.check(address in rd.text_of(info, EXPLANATION), True, "feedback address in the explanation")
            harness.check([p[4] for p in info["places"] if 1066 <= p[0] <= 1083], [0] * 18, "no answer preselected")
            answer(s, info, answers)
            if comment:
                lw.click_control(s, info, COMMENT)
                s.xdotool("type", "--delay", "20", comment[0])
                lw.press(s, "Return")  # a new line in the comment, not a button
                s.xdotool("type", "--delay", "20", comment[1])
            info = rd.dialog_info(s, INQUIRY[lang])
            harness.check(rd.text_of(info, COMMENT), "\r\n".join(comment), "comment as typed")
            if lang == "en":
                s.screenshot(f"e2e_about_help_inquiry_{lang}", form)
            harness.check(mail.sends(mail.mail_log(log)), [], "mails before Send")
            lw.press(s, "alt+s")
            form.wait_closed()

            [(message, recipients)] = harness.wait_until(lambda: mail.sends(mail.mail_log(log)), what="the inquiry mail")
            harness.check(message["subject"], "Tallymoon Inquiry", "subject")
            harness.check(message["body"], expected_body(answers, comment), "body")
            harness.check([(r["class"], r["name"], r["address"], r["eid"]) for r in recipients],
                          [("1", "Inquiry @ Tallymoon", "SMTP:" + address, "")], "recipient")
            w.window.wait_settled()
            w.quit()  # the list window is active again


MAIL_CAPTION = {"en": "Mail", "de": "E-Mail"}
NO_MAIL_SYSTEM = {"en": "No mail program is set up for Simple MAPI on this computer (mapi32.dll is missing or incomplete).",
                  "de": "Auf diesem Computer ist kein E-Mail-Programm f\u00fcr Simple MAPI eingerichtet (mapi32.dll fehlt "
                        "oder ist unvollst\u00e4ndig)."}
NO_LOGON = {"en": "The logon to the mail program did not succeed.",
            "de": "Die Anmeldung beim E-Mail-Programm ist nicht gelungen."}
NOT_SENT = {"en": "The inquiry has not been sent. Your answers and your comment are kept.",
            "de": "Die Anfrage wurde nicht gesendet. Ihre Antworten und Ihr Kommentar bleiben erhalten."}


def mail_failure(s, w, lang, owner_caption):
    """Waits for the mail failure box, checks it is owned by the dialog captioned owner_caption,
    closes it and returns its text."""
    box = s.wait_window(pid=w.app.pid, name=f"^{MAIL_CAPTION[lang]}$")
    info = harness.wait_until(lambda: rd.dialog_info(s, MAIL_CAPTION[lang]), what="the mail failure box")
    harness.check(info["owner"], rd.dialog_info(s, owner_caption)["hwnd"], "owner of the box")
    text = [t for kind, _, t in info["children"] if kind == "Static" and t]
    s.screenshot(f"e2e_about_help_mail_failure_{lang}")
    lw.press(s, "Return")
    box.wait_closed()
    return text


def test_send_without_a_mail_system_keeps_the_inquiry_form_open_and_says_why():
    harness.require(*TOOLS, "mapi32.dll")
    # (language, the DLL override, the stand-in's logon, the reason the box gives)
    cases = [("en", "mapi32=", None, NO_MAIL_SYSTEM), ("de", "mapi32=", None, NO_MAIL_SYSTEM),
             ("en", "mapi32=n", "fail", NO_LOGON)]
    for lang, override, logon, reason in cases:
        with lw.session(lang) as s:
            s.extra_env.update(WINEDLLOVERRIDES="mscoree,mshtml=;" + override)
            if logon:
                s.extra_env["TALLYMOON_MAPI_LOGON"] = logon
            w = lw.ListWindow(s, entries=[lw.NORMAL], settings=PLACE)
            lw.press(s, "alt+y")
            form, info = wait_dialog(s, w, INQUIRY[lang], COMMENT)
            lw.click_control(s, info, COMMENT)
            s.xdotool("type", "--delay", "20", "Kept")
            lw.press(s, "alt+s")
            harness.check(mail_failure(s, w, lang, INQUIRY[lang]), [reason[lang] + "\n\n" + NOT_SENT[lang]],
                          f"the box ({lang}, {override}, {logon})")
            harness.check(form.visible(), True, "the form stays open")
            harness.check(rd.text_of(rd.dialog_info(s, INQUIRY[lang]), COMMENT), "Kept", "the comment kept")
            lw.press(s, "Escape")
            form.wait_closed()
            w.quit()


def test_the_inquiry_form_looks_finished_in_german_and_parks_while_inactive():
    harness.require(*TOOLS)
    with lw.session("de") as s, x11.OtherWindow(s.display.name, x=700, y=5, width=100, height=20) as other:
        w = lw.ListWindow(s, entries=[lw.NORMAL], settings=PLACE)
        lw.press(s, "alt+y")
        form, info = wait_dialog(s, w, INQUIRY["de"], COMMENT)
        s.screenshot("e2e_about_help_inquiry_de", form)
        before = s.window_info("#32770")["rect"]
        harness.wait_until(lambda: s.windows(name="^other program$"), what="the other program's window")
        other.take_focus()
        parked = harness.wait_until(
            lambda: (lambda r: r if r[3] == 768 and r[3] - r[1] < 60 else None)(s.window_info("#32770")["rect"]),
            what="the parked inquiry form")
        lw.click(s, parked[0] + 40, (parked[1] + parked[3]) // 2)
        harness.wait_until(lambda: s.window_info("#32770")["rect"] == before, what="the form back in its place")
        lw.press(s, "Escape")  # Esc is Close
        form.wait_closed()
        w.window.wait_settled()
        w.quit()


def chm_contents(path):
    """The pages the help file holds and the (name, page) items of its table of contents."""
    with tempfile.TemporaryDirectory() as out:
        subprocess.run(["extract_chmLib", str(path), out], check=True, capture_output=True, timeout=60)
        root = Path(out)
        pages = sorted(str(p.relative_to(root)) for p in root.rglob("*.html"))
        toc = (root / "toc.hhc").read_text(encoding="cp1252")
    items = re.findall(r'<param name="Name" value="([^"]*)">\s*<param name="Local" value="([^"]*)">', toc)
    return pages, items


def test_the_help_file_lists_every_page_in_its_table_of_contents():
    harness.require("reminder.chm")
    if shutil.which("extract_chmLib") is None:
        harness.skip("extract_chmLib missing (tools/bootstrap installs libchm-bin)")
    pages, items = chm_contents(harness.BIN / "reminder.chm")
    harness.check(sorted(local for _, local in items), pages, "pages of the table of contents")
    names = [name for name, _ in items]
    for topic in ("The list window", "Entries and reminder types", "The list editor", "Anchors and releasing",
                  "Import and export", "The reminder mail", "The options", "The database folder", "velcast",
                  "Tallymoon Reminder (Deutsch)", "Das Listenfenster", "Eintr&auml;ge und Erinnerungsarten",
                  "Die Liste aller Eintr&auml;ge", "Verweildauer und Freigeben", "Der Datenbankordner"):
        harness.check(topic in names, True, f"{topic!r} in the table of contents")


def test_f1_and_alt_h_open_the_help_fitted_to_the_work_area():
    harness.require(*TOOLS)
    for keys in ("F1", "alt+h"):
        with lw.session() as s:
            w = lw.ListWindow(s, entries=[lw.NORMAL], settings=PLACE)
            lw.press(s, keys)
            s.wait_window(name="^" + HELP_TITLE + "$")
            info = harness.wait_until(lambda: s.window_info("HH Parent"), what="the help window")
            left, top, right, bottom = info["rect"]
            harness.check(bottom - top, 768 - 40, f"help window height ({keys})")
            harness.check(right <= 1024 and bottom <= 768, True, f"help window inside the work area ({keys})")
            harness.check(info["text"], HELP_TITLE, "help window caption")
            s.screenshot(f"e2e_about_help_help_{keys.replace('+', '_')}")


def test_without_html_help_the_program_says_so():
    harness.require(*TOOLS)
    for lang in ("en", "de"):
        with lw.session(lang) as s:
            s.extra_env.update(WINEDLLOVERRIDES="mscoree,mshtml=;hhctrl.ocx=;hhctrl=")
            w = lw.ListWindow(s, entries=[lw.NORMAL], settings=PLACE)
            lw.press(s, "F1")
            box = s.wait_window(pid=w.app.pid, name="^" + HELP_CAPTION[lang] + "$")
            info = rd.dialog_info(s, HELP_CAPTION[lang])
            harness.check(info["owner_class"], harness.LIST_WINDOW_CLASS, "owner of the message")
            harness.check(any("hhctrl.ocx" in text for _, _, text in info["children"]), True,
                          f"the message names HTML Help: {info['children']}")
            harness.check(s.windows(name="^" + HELP_TITLE + "$"), [], "no help window")
            lw.press(s, "Return")
            box.wait_closed()
            w.window.wait_settled()
            w.quit()  # the list window is active again


if __name__ == "__main__":
    harness.run_tests(globals())

"""The distribution as a user gets it (`make dist`, build/dist): the installer run silently into
a fresh prefix leaves the program files, the Start-menu and Startup shortcuts and the uninstall
entry; the installed program runs, an install over it while it runs ends it and starts the new
one (a program that does not end makes it give up), and the uninstaller removes what the
installer made but keeps the database and settings.
The portable zip holds exactly its files, and its programs run from any folder. Its reminder.ini
makes the copy portable: options changed there are kept in that file (each value with its type,
a damaged line dropped when it is written again), the database in data\ beside the program, and
no registry key is made; without the file the same copy keeps them in the registry again."""

import datetime
import os
import re
import sys
import zipfile
from pathlib import Path, PureWindowsPath

sys.dont_write_bytecode = True  # no __pycache__ in the source tree
sys.path.insert(0, str(Path(__file__).resolve().parent))
import harness  # noqa: E402
import list_window as lw  # noqa: E402
import reminder_data  # noqa: E402

DIST = Path(os.environ.get("TALLYMOON_DIST", harness.ROOT / "build/dist"))
VERSION = re.search(r"project\(tallymoon VERSION ([\d.]+)", (harness.ROOT / "CMakeLists.txt").read_text()).group(1)
SETUP = DIST / f"tallymoon-reminder-{VERSION}-setup.exe"
ZIP = DIST / f"tallymoon-reminder-{VERSION}-portable.zip"
UNINSTALL_KEY = r"HKEY_LOCAL_MACHINE\Software\Microsoft\Windows\CurrentVersion\Uninstall\TallymoonReminder"
APP = "Tallymoon Reminder"
INSTANCE_MUTEX = "Tallymoon2Mutex"  # protocol/command_protocol.h

# A distribution without help exists only when the build was told to make one.
WITH_HELP = (harness.BIN / "reminder.chm").exists() or os.environ.get("TALLYMOON_DIST_WITHOUT_HELP") != "1"
FILES = sorted(["reminder.exe", "velcast.exe", "README.txt", "zlib-license.txt"] + (["reminder.chm"] if WITH_HELP else []))
ZIP_FILES = sorted(FILES + ["reminder.ini"])
BUILT = ["reminder.exe", "velcast.exe"] + (["reminder.chm"] if WITH_HELP else [])

CSIDL_STARTUP, CSIDL_COMMON_PROGRAMS, CSIDL_LOCAL_APPDATA, CSIDL_PROGRAM_FILES = 0x07, 0x17, 0x1C, 0x26

# The sessions' clock reads this day; the entry falls due the next day.
TODAY = datetime.date(2031, 2, 28)
ENTRY = reminder_data.Entry("Ada Lovelace", reminder_data.YEARLY, datetime.date(1990, 3, 1))
PRINT = ("print", "itemdef", "%n|%R")
PRINTED = b"Ada Lovelace|1\r\n"


def require_dist():
    for path in (SETUP, ZIP):
        if not path.is_file():
            raise AssertionError(f"{path} missing: run `make dist`")


def session(**options):
    return harness.Session(clock_offset=harness.clock_offset_for(TODAY.isoformat(), "12:00:00"), **options)


def host_path(s, windows_path):
    """The host path of a Windows path of the session's prefix."""
    result = s.wine("winepath", "-u", windows_path)
    harness.check(result.code, 0, f"winepath {windows_path}")
    return Path(result.stdout.decode().strip())


def folder(s, csidl):
    """A special folder of the prefix as (Windows path, host path), from the shell."""
    result = s.wine("shell_info.exe", "folder", csidl)
    harness.check(result.code, 0, f"special folder {csidl:#x}")
    path = result.text.strip()
    return path, host_path(s, path)


def link(s, path):
    """A shortcut's target, arguments and working folder, read through the shell."""
    result = s.wine("shell_info.exe", "link", harness.windows_path(path))
    harness.check(result.code, 0, f"shortcut {path}")
    return dict(line.partition(" ")[::2] for line in result.text.splitlines())


def print_answers(s, velcast="velcast.exe"):
    """Waits until the running program answers velcast print with the entry's line."""
    return harness.wait_until(lambda: s.wine(velcast, *PRINT).stdout == PRINTED, 30, "velcast print answering")


def start_menu_names(lang):
    texts = {"en": ("{} Help", "Uninstall {}"), "de": ("{} Hilfe", "{} deinstallieren")}[lang]
    names = [APP] + ([texts[0].format(APP)] if WITH_HELP else []) + [texts[1].format(APP)]
    return sorted(name + ".lnk" for name in names)


class Installation:
    """Where the installer puts things in a session's prefix, from its shell and registry."""

    def __init__(self, s):
        program_files, _ = folder(s, CSIDL_PROGRAM_FILES)
        self.windows = PureWindowsPath(program_files) / APP
        self.folder = host_path(s, str(self.windows))
        self.start_menu = folder(s, CSIDL_COMMON_PROGRAMS)[1] / APP
        self.startup_link = folder(s, CSIDL_STARTUP)[1] / f"{APP}.lnk"

    def win(self, name):
        return str(self.windows / name)


def test_silent_install_run_reinstall_while_running_and_uninstall():
    require_dist()
    with session() as s:
        where = Installation(s)
        # The database where the program looks for it at first: in the folder above the local
        # application-data folder.
        local_appdata, _ = folder(s, CSIDL_LOCAL_APPDATA)
        database = host_path(s, str(PureWindowsPath(local_appdata).parent / reminder_data.DATABASE_NAME))
        database.write_bytes(reminder_data.database_text([ENTRY]))
        settings = {"general warning": harness.binary32(20)}
        s.set_settings(settings)

        harness.check(s.wine(SETUP, "/S").code, 0, "silent install")
        harness.check(s.velcast("print").code, -2, "velcast print after a silent install (nothing started)")
        harness.check(sorted(p.name for p in where.folder.iterdir()), sorted(FILES + ["uninstall.exe"]), "installed files")
        for name in BUILT:
            assert (where.folder / name).read_bytes() == (harness.BIN / name).read_bytes(), f"installed {name} differs from the built one (run make dist)"
        harness.check(sorted(p.name for p in where.start_menu.iterdir()), start_menu_names("en"), "Start-menu folder")
        targets = {name: link(s, where.start_menu / name)["target"] for name in start_menu_names("en")}
        wanted = {f"{APP}.lnk": where.win("reminder.exe"), f"Uninstall {APP}.lnk": where.win("uninstall.exe")}
        if WITH_HELP:
            wanted[f"{APP} Help.lnk"] = where.win("reminder.chm")
        harness.check(targets, wanted, "Start-menu targets")
        harness.check(link(s, where.startup_link)["target"], where.win("reminder.exe"), "Startup shortcut target")

        entry = s.reg_query(UNINSTALL_KEY)
        size = sum(p.stat().st_size for p in where.folder.iterdir())
        assert abs(entry.pop("EstimatedSize") - size / 1024) <= len(FILES) + 1, f"EstimatedSize for {size} bytes"
        harness.check(entry, {
            "DisplayName": APP, "DisplayVersion": VERSION, "Publisher": "Quillon",
            "DisplayIcon": where.win("reminder.exe") + ",0", "InstallLocation": str(where.windows),
            "UninstallString": f'"{where.win("uninstall.exe")}"',
            "QuietUninstallString": f'"{where.win("uninstall.exe")}" /S', "NoModify": 1, "NoRepair": 1,
        }, "uninstall entry")

        old = s.start(where.folder / "reminder.exe")
        print_answers(s)

        # Installed again while it runs: the old program ends, the new one starts.
        harness.check(s.wine(SETUP, "/S").code, 0, "silent install over the running program")
        harness.check(old.wait(), 0, "exit code of the program installed first")
        print_answers(s)

        # The uninstaller, as the uninstall entry names it; it goes on in a copy of itself, so
        # wait for the program folder to go.
        harness.check(s.wine(host_path(s, entry["UninstallString"].strip('"')), "/S").code, 0, "silent uninstall")
        harness.wait_until(lambda: not where.folder.exists(), 30, "the uninstaller removing the program folder")
        harness.check(s.velcast("print").code, -2, "velcast print after the uninstall (program ended)")
        assert not where.start_menu.exists(), "Start-menu folder left"
        assert not where.startup_link.exists(), "Startup shortcut left"
        harness.check(s.reg_query(UNINSTALL_KEY), None, "uninstall entry")
        harness.check([e[0] for e in reminder_data.read_database(database)], [ENTRY.name], "entries of the kept database")
        harness.check(s.settings(), settings, "settings kept")


def test_install_without_the_startup_box_in_german():
    require_dist()
    with session(lang="de") as s:
        where = Installation(s)
        harness.check(s.wine(SETUP, "/S", "/NOSTARTUP").code, 0, "silent install without Startup")
        assert (where.folder / "reminder.exe").is_file()
        assert not where.startup_link.exists(), "Startup shortcut made with /NOSTARTUP"
        harness.check(sorted(p.name for p in where.start_menu.iterdir()), start_menu_names("de"), "German Start-menu folder")

        # Installed again with the box on, then off: the shortcut comes and goes.
        harness.check(s.wine(SETUP, "/S").code, 0, "install with Startup")
        assert where.startup_link.exists(), "no Startup shortcut"
        harness.check(s.wine(SETUP, "/S", "/NOSTARTUP").code, 0, "install without Startup again")
        assert not where.startup_link.exists(), "Startup shortcut kept with /NOSTARTUP"


def test_install_gives_up_on_a_program_that_does_not_end():
    require_dist()
    with session() as s:
        where = Installation(s)
        # The running program's instance mutex, held by something that does not quit.
        holder = s.start("hold_mutex.exe", INSTANCE_MUTEX, "60")
        harness.wait_until(lambda: b"held" in holder.output(), what="the instance mutex held")
        harness.check(s.wine(SETUP, "/S").code, 2, "silent install over a program that runs on")
        assert not (where.folder / "reminder.exe").exists(), "installed over the running program"
        assert not where.startup_link.exists(), "Startup shortcut made"
        harness.check(s.reg_query(UNINSTALL_KEY), None, "uninstall entry")


def test_portable_zip_holds_its_files_and_runs_from_any_folder():
    require_dist()
    with zipfile.ZipFile(ZIP) as archive:
        harness.check(sorted(archive.namelist()), ZIP_FILES, "files in the zip")
        with session() as s:
            unpacked = s.work / "Portable Tools & More" / f"{APP} {VERSION}"
            archive.extractall(unpacked)
            for name in BUILT:
                assert (unpacked / name).read_bytes() == (harness.BIN / name).read_bytes(), f"zipped {name} differs from the built one (run make dist)"
            readme = (unpacked / "README.txt").read_bytes()
            assert readme.startswith(f"{APP} {VERSION}\r\n".encode()), readme[:40]
            assert b"\n" not in readme.replace(b"\r\n", b""), "README.txt has bare line feeds"
            assert b"Jean-loup Gailly and Mark Adler" in (unpacked / "zlib-license.txt").read_bytes()

            data = s.work / "data"
            data.mkdir()
            (data / reminder_data.DATABASE_NAME).write_bytes(reminder_data.database_text([ENTRY]))
            (unpacked / "reminder.ini").unlink()  # the registry's copy
            s.set_settings({"database": harness.windows_path(data) + "\\"})
            app = s.start(unpacked / "reminder.exe")
            print_answers(s, unpacked / "velcast.exe")
            harness.check(s.wine(unpacked / "velcast.exe", "quit").code, 0, "velcast quit")
            harness.check(app.wait(), 0, "exit code")


def ini_values(path):
    """The name=value lines of a settings file, as {name: value}."""
    lines = path.read_bytes().decode("cp1252").split("\r\n")
    return dict(line.split("=", 1) for line in lines if "=" in line and not line.startswith((";", "#")))


def hex32(value):
    return "hex:" + ",".join(f"{b:02x}" for b in value.to_bytes(4, "little", signed=True))


OPTIONS = {"en": "Options...", "de": "Optionen..."}
DAYS_SHOWN_KEY = {"en": "alt+s", "de": "alt+z"}  # "&Show the next" / "&Zeige die nächsten"


def list_window(s, app):
    return s.wait_window(pid=app.pid, name="^" + lw.BIRTHDAYS[s.lang])


def start_portable(s, program):
    """Starts the program and waits for its list window; returns the process."""
    app = s.start(program)
    list_window(s, app).wait_settled()
    return app


def change_days_shown(s, app, days):
    """Options, List page: "Show the next ... days" set to days, OK."""
    x, y, width, _ = list_window(s, app).geometry()
    lw.click(s, x + width // 2, y + 8)  # the keyboard focus follows the pointer
    lw.press(s, "alt+o")
    sheet = s.wait_window(pid=app.pid, name="^" + re.escape(OPTIONS[s.lang]) + "$")
    harness.wait_until(lambda: reminder_data.dialog_info(s, OPTIONS[s.lang]), what="the options' controls")
    lw.press(s, DAYS_SHOWN_KEY[s.lang])
    s.xdotool("type", "--delay", "20", str(days))
    lw.press(s, "Return")
    sheet.wait_closed()


def test_the_portable_copy_keeps_its_settings_in_its_file_and_touches_no_registry_key():
    require_dist()
    with zipfile.ZipFile(ZIP) as archive, session(managed=False) as s:
        unpacked = s.work / "stick" / APP
        archive.extractall(unpacked)
        ini = unpacked / "reminder.ini"
        shipped = ini.read_bytes()
        assert shipped.startswith(b";") and b"[Reminder]\r\n" in shipped, shipped[:60]

        # The first start: defaults, the database in data beside the program.
        app = start_portable(s, unpacked / "reminder.exe")
        harness.check(s.reg_query(harness.SETTINGS_KEY), None, "settings key after the start")
        change_days_shown(s, app, 21)
        harness.wait_until(lambda: ini_values(ini).get("general warning") == hex32(21), what="the settings file after OK")
        database = unpacked / "data" / reminder_data.DATABASE_NAME
        harness.wait_until(database.exists, what="the database in data beside the program")
        harness.check(s.velcast("quit").code, 0, "velcast quit")
        harness.check(app.wait(), 0, "exit code")
        harness.check(s.settings(), None, "settings key after a run that changed the options")

        values = ini_values(ini)
        harness.check(ini.read_bytes().startswith(shipped), True, "the shipped lines kept at the top")
        harness.check((values["database"], values["warning color"], values["always on top"], values["version"][:6]),
                      ("text:" + harness.windows_path(unpacked / "data") + "\\", "dword:000000ff", "hex:01", "dword:"),
                      "database, warning colour, always on top and version with their types")

        # The next start reads the database from data; a damaged line is ignored and gone after
        # the next write, a value the program only reads stays.
        database.write_bytes(reminder_data.database_text([ENTRY]))
        text = ini.read_bytes().replace(b"general warning=" + hex32(21).encode(), b"general warning=hex:zz")
        ini.write_bytes(text + b"titleinfo timebase=dword:000007d0\r\nhot warning\r\n")
        app = start_portable(s, unpacked / "reminder.exe")
        print_answers(s, unpacked / "velcast.exe")
        change_days_shown(s, app, 9)
        harness.wait_until(lambda: ini_values(ini).get("general warning") == hex32(9), what="the rewritten value")
        harness.check(s.velcast("quit").code, 0, "velcast quit")
        harness.check(app.wait(), 0, "exit code")
        lines = ini.read_bytes().split(b"\r\n")
        harness.check(len([line for line in lines if line.startswith((b"general warning", b"hot warning"))]), 2,
                      "one line each for the two warnings")
        harness.check(b"hot warning" in lines or b"general warning=hex:zz" in lines, False, "damaged lines dropped")
        harness.check(ini_values(ini)["titleinfo timebase"], "dword:000007d0", "a read-only value kept")
        harness.check(s.settings(), None, "settings key after the second run")

        # Without the file the same copy keeps its settings in the registry.
        ini.unlink()
        app = start_portable(s, unpacked / "reminder.exe")
        change_days_shown(s, app, 5)
        harness.wait_until(lambda: (s.reg_query(harness.SETTINGS_KEY) or {}).get("general warning") == harness.binary32(5),
                           what="the settings key after OK")
        harness.check(s.velcast("quit").code, 0, "velcast quit")
        harness.check(app.wait(), 0, "exit code")
        harness.check(ini.exists(), False, "no settings file made")


def test_the_german_portable_copy_keeps_a_moved_window_and_its_options_in_its_file():
    require_dist()
    with zipfile.ZipFile(ZIP) as archive, session(lang="de", managed=False) as s:
        unpacked = s.work / "Tragbar" / APP
        archive.extractall(unpacked)
        ini = unpacked / "reminder.ini"
        app = start_portable(s, unpacked / "reminder.exe")
        change_days_shown(s, app, 12)
        harness.wait_until(lambda: ini_values(ini).get("general warning") == hex32(12), what="the settings file after OK")

        # Moving the window saves its place there too.
        window = list_window(s, app)
        window.wait_settled()
        x, y, width, _ = window.geometry()
        lw.drag(s, (x + width // 2, y + 8), (x + width // 2 - 300, y + 208))
        moved = harness.wait_until(lambda: (lambda v: v if v.get("position y", hex32(0)) != hex32(y) and
                                            "position y" in v else None)(ini_values(ini)),
                                   what="the moved place in the settings file")
        harness.check(moved["position y"], hex32(list_window(s, app).geometry()[1]), "position y in the file")
        harness.check(moved["position x"], hex32(list_window(s, app).geometry()[0]), "position x in the file")
        harness.check(s.velcast("quit").code, 0, "velcast quit")
        harness.check(app.wait(), 0, "exit code")
        harness.check(s.settings(), None, "settings key after the run")
        harness.check((unpacked / "data" / reminder_data.DATABASE_NAME).exists(), True, "database in data")


if __name__ == "__main__":
    harness.run_tests(globals())

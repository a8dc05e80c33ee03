"""Helpers for end-to-end tests of the Windows programs: a throwaway Wine prefix and a private
Xvfb display per session, starting the programs (optionally with a shifted clock and a German
locale), waiting for windows, xdotool input, screenshots, registry access, and a tiny runner.
Python 3 standard library only.

    with harness.Session("startup") as s:
        s.set_settings({"general warning": harness.binary32(14)})
        app = s.start_reminder()
        win = s.wait_window(pid=app.pid, name="^Birthdays:$")
        win.key("alt+q")
        assert app.wait() == 0
"""

import os
import re
import select
import shutil
import signal
import struct
import subprocess
import sys
import tempfile
import time
import traceback
from pathlib import Path

ROOT = Path(__file__).resolve().parents[2]
BIN = Path(os.environ.get("TALLYMOON_BIN", ROOT / "build/win/bin"))
TEMPLATE = Path(os.environ.get("TALLYMOON_WINE_TEMPLATE", ROOT / "build/win/wine-template"))
CLOCKSHIFT = Path(os.environ.get("TALLYMOON_CLOCKSHIFT", ROOT / "build/win/clockshift"))
SCREENSHOTS = Path(os.environ.get("TALLYMOON_SCREENSHOTS", ROOT / "build/win/screenshots"))
FIXTURES = ROOT / "tests/fixtures"

SETTINGS_KEY = r"HKEY_CURRENT_USER\Software\Quillon\Reminder"
LIST_WINDOW_CLASS = "TALLYMOON_MAINWINDOW"
LOCALES = {"en": "en_US.UTF-8", "de": "de_DE.UTF-8"}
OEM_CODE_PAGES = {"en": "cp437", "de": "cp850"}
WINE_ENV = {"WINEDEBUG": "-all", "WINEARCH": "win32", "WINEDLLOVERRIDES": "mscoree,mshtml="}
DEFAULT_TIMEOUT = 20.0

# Registry value types as Wine writes them in user.reg: hex(N) gives N.
REG_SZ, REG_EXPAND_SZ, REG_BINARY, REG_DWORD, REG_MULTI_SZ = 1, 2, 3, 4, 7


# ---- small utilities


def wait_until(predicate, timeout=DEFAULT_TIMEOUT, what="condition", interval=0.05):
    """Polls predicate until it returns a true value, which is returned; TimeoutError after timeout seconds."""
    deadline = time.monotonic() + timeout
    while True:
        value = predicate()
        if value:
            return value
        if time.monotonic() >= deadline:
            raise TimeoutError(f"timed out after {timeout:g} s waiting for {what}")
        time.sleep(interval)


def check(actual, expected, what="value"):
    """Asserts actual == expected with a message that shows both."""
    if actual != expected:
        raise AssertionError(f"{what}: got {actual!r}, want {expected!r}")


def windows_path(path):
    """The Windows name of a host path, through Wine's drive Z: (which maps to /)."""
    return "Z:" + str(Path(path).resolve()).replace("/", "\\")


def file_state(path):
    """(mtime_ns, size, content) of a file, or None when it does not exist; compare to see a change."""
    try:
        p = Path(path)
        st = p.stat()
        return (st.st_mtime_ns, st.st_size, p.read_bytes())
    except FileNotFoundError:
        return None


def wait_file_change(path, before, timeout=DEFAULT_TIMEOUT):
    """Waits until file_state(path) differs from before (a file_state taken earlier); returns the new state."""
    return wait_until(lambda: (lambda now: now if now != before else None)(file_state(path)),
                      timeout, f"a change of {path}")


def flag(value):
    """A 1-byte REG_BINARY value, as the settings store their flags."""
    return bytes([1 if value else 0])


def binary32(number):
    """A 4-byte little-endian signed REG_BINARY value, as the settings store their numbers."""
    return struct.pack("<i", number)


def signed_exit(code):
    """A Windows exit code seen through the Unix status, which keeps its low 8 bits, as a signed number (254 -> -2)."""
    return code - 256 if code is not None and code > 127 else code


def clock_offset_for(date, clock="23:59:55", tz=None):
    """Seconds to add to the real clock so that it reads date ("YYYY-MM-DD") at clock ("HH:MM:SS") local time now, in time zone tz (None: this process's)."""
    saved = os.environ.get("TZ")
    try:
        if tz is not None:
            os.environ["TZ"] = tz
            time.tzset()
        target = time.mktime(time.strptime(f"{date} {clock}", "%Y-%m-%d %H:%M:%S"))
    finally:
        if tz is not None:
            if saved is None:
                os.environ.pop("TZ", None)
            else:
                os.environ["TZ"] = saved
            time.tzset()
    return int(round(target - time.time()))


class Result:
    """What a finished program left: rc (Unix status), code (signed Windows exit code), stdout and stderr bytes."""

    def __init__(self, rc, stdout, stderr):
        self.rc, self.stdout, self.stderr = rc, stdout, stderr
        self.code = signed_exit(rc)

    @property
    def text(self):
        """Standard output decoded as code page 1252 with line ends made \\n."""
        return self.stdout.decode("cp1252", "replace").replace("\r\n", "\n")

    def __repr__(self):
        return f"Result(code={self.code}, stdout={self.stdout!r})"


# ---- the X display


class Display:
    """A private Xvfb server; Xvfb picks a free display number itself (-displayfd)."""

    def __init__(self, screen="1024x768x24"):
        read_end, write_end = os.pipe()
        self.process = subprocess.Popen(
            ["Xvfb", "-displayfd", str(write_end), "-screen", "0", screen, "-nolisten", "tcp", "-noreset"],
            pass_fds=(write_end,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(write_end)
        number = b""
        deadline = time.monotonic() + DEFAULT_TIMEOUT
        while not number.endswith(b"\n") and time.monotonic() < deadline:
            ready, _, _ = select.select([read_end], [], [], 0.5)
            if ready:
                chunk = os.read(read_end, 16)
                if not chunk:
                    break
                number += chunk
        os.close(read_end)
        if not number.strip().isdigit():
            self.close()
            raise RuntimeError("Xvfb did not start")
        self.name = ":" + number.strip().decode()

    def close(self):
        """Stops the server."""
        if self.process.poll() is None:
            self.process.terminate()
            try:
                self.process.wait(5)
            except subprocess.TimeoutExpired:
                self.process.kill()
                self.process.wait()


# ---- the Wine prefix


class Prefix:
    """A throwaway Wine prefix: hard links to the template plus its own copies of every file Wine writes in place."""

    OWN_COPIES = ("system.reg", "user.reg", "userdef.reg", "drive_c/windows/win.ini", "drive_c/windows/system.ini")

    def __init__(self, path, template=TEMPLATE):
        self.path = Path(path)
        if not (Path(template) / "system.reg").is_file():
            raise RuntimeError(f"no Wine prefix template at {template} (run: tools/wine/make-template {template})")
        for attempt in range(2):  # a template being replaced by another run can vanish mid-copy
            shutil.rmtree(self.path, ignore_errors=True)
            if subprocess.run(["cp", "-al", str(template), str(self.path)], stderr=subprocess.DEVNULL).returncode == 0:
                break
            time.sleep(0.5)
        else:
            raise RuntimeError(f"could not copy the prefix template {template}")
        for name in self.OWN_COPIES:
            target = self.path / name
            if target.exists():
                target.unlink()
                shutil.copy2(Path(template) / name, target)

    def set_unmanaged(self):
        """Makes Wine manage its windows itself (X11 Driver "Managed"=N); only before the first Wine process of the prefix."""
        path = self.path / "user.reg"
        text = path.read_text("utf-8")
        header = re.search(r"^\[Software\\\\Wine\\\\X11 Driver\][^\n]*\n(#time=[^\n]*\n)?", text, re.M)
        if header:
            text = text[:header.end()] + '"Managed"="N"\n' + text[header.end():]
        else:
            text += '\n[Software\\\\Wine\\\\X11 Driver] 0\n"Managed"="N"\n'
        path.write_text(text, "utf-8")

    def user_reg(self):
        """The text of the prefix's user.reg (current only while no wineserver runs)."""
        return (self.path / "user.reg").read_text("utf-8", "replace")


def reg_file_text(key, values):
    """A REGEDIT4 file setting values ({name: str | int (REG_DWORD) | bytes (REG_BINARY) | None (delete)}) under key."""
    lines = ["REGEDIT4", "", f"[{key}]"]
    for name, value in values.items():
        quoted = '@' if name == "" else '"' + name.replace("\\", "\\\\").replace('"', '\\"') + '"'
        if value is None:
            data = "-"
        elif isinstance(value, str):
            data = '"' + value.replace("\\", "\\\\").replace('"', '\\"') + '"'
        elif isinstance(value, bool) or not isinstance(value, (int, bytes, bytearray)):
            raise TypeError(f"registry value {name!r}: use str, int (REG_DWORD), bytes (REG_BINARY) or None")
        elif isinstance(value, int):
            data = f"dword:{value & 0xFFFFFFFF:08x}"
        else:
            data = "hex:" + ",".join(f"{b:02x}" for b in value)
        lines.append(f"{quoted}={data}")
    return "\r\n".join(lines) + "\r\n\r\n"


def _unescape_reg_string(text):
    """Decodes a quoted string body of user.reg (\\\\, \\", \\n, \\t, \\xHHHH escapes)."""
    out, i = [], 0
    simple = {"n": "\n", "r": "\r", "t": "\t", "a": "\a", "b": "\b", "f": "\f", "v": "\v", "0": "\0"}
    while i < len(text):
        c = text[i]
        if c != "\\" or i + 1 == len(text):
            out.append(c)
            i += 1
            continue
        n = text[i + 1]
        if n == "x":
            m = re.match(r"[0-9a-fA-F]{1,4}", text[i + 2:])
            out.append(chr(int(m.group(0), 16)) if m else "x")
            i += 2 + (len(m.group(0)) if m else 0)
        else:
            out.append(simple.get(n, n))
            i += 2
    return "".join(out)


def _parse_reg_data(data):
    """A value's data from user.reg as str (REG_SZ), int (REG_DWORD), bytes (REG_BINARY), else (type, str or bytes)."""
    if data.startswith('"'):
        return _unescape_reg_string(data[1:data.rfind('"')])
    m = re.match(r'str\((\w+)\):"(.*)"$', data, re.S)  # REG_EXPAND_SZ, REG_MULTI_SZ
    if m:
        return (int(m.group(1), 16), _unescape_reg_string(m.group(2)))
    if data.startswith("dword:"):
        return int(data[6:], 16)
    m = re.match(r"hex(?:\((\w+)\))?:(.*)$", data, re.S)
    if not m:
        raise ValueError(f"unknown registry data {data!r}")
    raw = bytes(int(b, 16) for b in re.sub(r"[\s\\]", "", m.group(2)).split(",") if b)
    kind = int(m.group(1), 16) if m.group(1) else REG_BINARY
    if kind == REG_BINARY:
        return raw
    if kind in (REG_SZ, REG_EXPAND_SZ):  # Wine stores these hex forms as UTF-16
        return (kind, raw.decode("utf-16-le").rstrip("\0"))
    return (kind, raw)


def parse_user_reg(text, key):
    """The values of key (e.g. SETTINGS_KEY) in a user.reg text as {name: value}; None when the key is absent."""
    relative = re.sub(r"^HKEY_CURRENT_USER\\|^HKCU\\", "", key, flags=re.I)
    wanted = relative.lower().replace("\\", "\\\\")
    values, inside = None, False
    logical = re.sub(r"\\\n\s*", "", text)  # join continued hex lines
    for line in logical.splitlines():
        if line.startswith("["):
            inside = line[1:line.rfind("]")].lower() == wanted
            if inside:
                values = {}
        elif inside and (line.startswith('"') or line.startswith("@")):
            if line.startswith("@"):
                name, data = "", line[2:]
            else:
                m = re.match(r'"((?:[^"\\]|\\.)*)"=(.*)$', line, re.S)
                name, data = _unescape_reg_string(m.group(1)), m.group(2)
            values[name] = _parse_reg_data(data)
    return values


# ---- programs and windows


class Program:
    """A Windows program started in a session; pid is the Linux process that runs it and owns its X windows."""

    def __init__(self, popen, name, log):
        self.popen, self.name, self.log = popen, name, log
        self.pid = popen.pid

    def running(self):
        """True while the program has not ended."""
        return self.popen.poll() is None

    def wait(self, timeout=DEFAULT_TIMEOUT):
        """Waits for the end and returns the signed Windows exit code; TimeoutError when it runs on."""
        try:
            return signed_exit(self.popen.wait(timeout))
        except subprocess.TimeoutExpired:
            raise TimeoutError(f"{self.name} still runs after {timeout:g} s") from None

    def kill(self):
        """Ends the program by its pid (SIGKILL) and reaps it."""
        if self.running():
            os.kill(self.pid, signal.SIGKILL)
            self.popen.wait()

    def output(self):
        """Everything the program wrote to stdout and stderr so far."""
        return Path(self.log).read_bytes() if Path(self.log).exists() else b""


class Window:
    """An X window of a Wine program, driven and inspected with xdotool."""

    def __init__(self, session, wid):
        self.session, self.id = session, str(wid)

    def _xdotool(self, *args):
        return self.session.xdotool(*args)

    def name(self):
        """The caption as X sees it (Wine copies the window text)."""
        return self._xdotool("getwindowname", self.id).rstrip("\n")

    def geometry(self):
        """(x, y, width, height) of the whole window in screen pixels, caption and frame included."""
        out = self._xdotool("getwindowgeometry", "--shell", self.id)
        v = dict(line.split("=", 1) for line in out.split() if "=" in line)
        return (int(v["X"]), int(v["Y"]), int(v["WIDTH"]), int(v["HEIGHT"]))

    def visible(self):
        """True while the window is mapped."""
        return self.id in self.session.xdotool("search", "--onlyvisible", "--name", "", check=False).split()

    def key(self, *keys):
        """Sends key strokes to this window, e.g. key("alt+q") or key("Down", "Return")."""
        self._xdotool("key", "--window", self.id, *keys)

    def type(self, text):
        """Types text into this window."""
        self._xdotool("type", "--window", self.id, text)

    def click(self, x, y, button=1, repeat=1):
        """Moves the pointer to (x, y) relative to the window's top-left corner and clicks button (3: right) repeat times (two clicks on one spot within 0.5 s make a double click)."""
        self._xdotool("mousemove", "--window", self.id, str(x), str(y),
                      "click", "--repeat", str(repeat), "--delay", "80", str(button))

    def move_pointer(self, x, y):
        """Moves the pointer to (x, y) relative to the window."""
        self._xdotool("mousemove", "--window", self.id, str(x), str(y))

    def wait_name(self, pattern, timeout=DEFAULT_TIMEOUT):
        """Waits until the caption matches the regular expression; returns the caption."""
        return wait_until(lambda: (lambda n: n if re.search(pattern, n) else None)(self.name()),
                          timeout, f"caption matching {pattern!r}")

    def wait_geometry(self, predicate, timeout=DEFAULT_TIMEOUT):
        """Waits until predicate((x, y, width, height)) holds; returns that geometry."""
        return wait_until(lambda: (lambda g: g if predicate(g) else None)(self.geometry()),
                          timeout, f"geometry of window {self.id}")

    def wait_settled(self, quiet=0.3, timeout=DEFAULT_TIMEOUT):
        """Waits until geometry and caption have not changed for quiet seconds (an animation has ended); returns (geometry, caption)."""
        last, since = None, time.monotonic()

        def settled():
            nonlocal last, since
            now = (self.geometry(), self.name())
            if now != last:
                last, since = now, time.monotonic()
                return None
            return now if time.monotonic() - since >= quiet else None

        return wait_until(settled, timeout, f"window {self.id} to settle", interval=0.025)

    def wait_closed(self, timeout=DEFAULT_TIMEOUT):
        """Waits until the window no longer exists or is unmapped."""
        wait_until(lambda: not self.visible(), timeout, f"window {self.id} to close")

    def __repr__(self):
        return f"Window({self.id})"


# ---- the session


_current_test = ["test"]


class Session:
    """One test's world: a scratch folder (work), a fresh prefix, a private display, and the env every Wine process of it gets.

    lang: "en" or "de" (LANG and LC_ALL), clock_offset: seconds added to the real-time clock
    of every process of the prefix, wineserver included (see set_clock_offset), tz: TZ value.
    managed=False: Wine places and focuses its windows itself instead of leaving that to a
    window manager; hiding or closing a window then no longer waits 2 s for one (there is none
    under Xvfb), at the price of running unlike a desktop session.
    """

    def __init__(self, name=None, lang="en", clock_offset=None, tz=None, screen="1024x768x24", env=None,
                 managed=True):
        self.name = name or _current_test[0]
        self.lang, self.tz, self.screen, self.managed = lang, tz, screen, managed
        self.clock_offset = clock_offset
        self.extra_env = dict(env or {})
        self.programs = []
        self.display = None
        self.prefix = None
        self.work = None

    def __enter__(self):
        base = os.environ.get("TMPDIR", "/tmp")
        self.work = Path(tempfile.mkdtemp(prefix=f"tallymoon-e2e-{self.name}.", dir=base))
        try:
            self.prefix = Prefix(self.work / "prefix")
            if not self.managed:
                self.prefix.set_unmanaged()
            self.display = Display(self.screen)
        except BaseException:
            self.close()
            raise
        return self

    def __exit__(self, kind, value, tb):
        if kind is not None and self.display is not None:
            try:
                shot = self.screenshot(f"{self.name}-failure")
                print(f"screenshot at failure: {shot}")
            except Exception as e:  # a failing screenshot must not hide the real failure
                print(f"no failure screenshot: {e}")
        self.close()
        return False

    # -- environment

    def env(self, extra=None):
        """The environment for a Wine process of this session."""
        env = {k: v for k, v in os.environ.items() if not k.startswith(("WINE", "LC_", "LANGUAGE", "LD_PRELOAD"))}
        env.update(WINE_ENV)
        env.update(WINEPREFIX=str(self.prefix.path), DISPLAY=self.display.name)
        env["LANG"] = env["LC_ALL"] = LOCALES.get(self.lang, self.lang)
        if self.tz is not None:
            env["TZ"] = self.tz
        if self.clock_offset is not None:
            for arch in ("x86_64-linux-gnu", "i386-linux-gnu"):
                if not (CLOCKSHIFT / "lib" / arch / "libclockshift.so").is_file():
                    raise RuntimeError(f"clock shift library missing under {CLOCKSHIFT} (build the Windows tree)")
            env["LD_PRELOAD"] = str(CLOCKSHIFT) + "/$LIB/libclockshift.so"
            env["TALLYMOON_CLOCK_OFFSET"] = str(int(self.clock_offset))
        env.update(self.extra_env)
        env.update(extra or {})
        return env

    def set_clock_offset(self, seconds):
        """Ends every process of the prefix, then shifts the clock of later ones (None: real clock); the wineserver must share the shift."""
        self.end_processes()
        self.clock_offset = seconds

    def exe(self, name):
        """The program to run: a path as it is, a name found in the bin folder, else a name Wine knows (regedit, reg)."""
        p = Path(name)
        if p.is_absolute():
            return p
        built = BIN / (name if name.endswith(".exe") else name + ".exe")
        return built if built.exists() else name

    # -- running programs

    def wine(self, exe, *args, timeout=60, env=None, stdin=None):
        """Runs a Windows program to its end and returns its Result; Wine quotes each argument that holds a blank when it builds the command line."""
        # Output goes through files, not pipes: the wineserver and Wine's service processes
        # that the first program of a prefix starts inherit its handles and keep pipes open.
        stem = self.work / f"run-{time.monotonic_ns()}"
        out_path, err_path = stem.with_suffix(".out"), stem.with_suffix(".err")
        with open(out_path, "wb") as out, open(err_path, "wb") as err:
            popen = subprocess.Popen(["wine", str(self.exe(exe)), *map(str, args)], env=self.env(env),
                                     stdin=subprocess.PIPE if stdin is not None else subprocess.DEVNULL,
                                     stdout=out, stderr=err, cwd=self.work)
        try:
            if stdin is not None:
                popen.stdin.write(stdin)
                popen.stdin.close()
            rc = popen.wait(timeout)
        except subprocess.TimeoutExpired:
            popen.kill()
            popen.wait()
            raise TimeoutError(f"{exe} did not end within {timeout:g} s") from None
        result = Result(rc, out_path.read_bytes(), err_path.read_bytes())
        out_path.unlink()
        err_path.unlink()
        return result

    def start(self, exe, *args, env=None):
        """Starts a Windows program without waiting; its output goes to a log file in work."""
        log = self.work / f"{Path(str(exe)).stem}-{len(self.programs)}.log"
        with open(log, "wb") as out:
            popen = subprocess.Popen(["wine", str(self.exe(exe)), *map(str, args)], env=self.env(env),
                                     stdin=subprocess.DEVNULL, stdout=out, stderr=subprocess.STDOUT, cwd=self.work)
        program = Program(popen, Path(str(exe)).name, log)
        self.programs.append(program)
        return program

    def start_reminder(self, *args, env=None):
        """Starts reminder.exe with command-line arguments."""
        return self.start("reminder.exe", *args, env=env)

    def velcast(self, *args, timeout=30, env=None):
        """Runs velcast.exe to its end; Result.code is its signed exit code, Result.stdout its raw output."""
        return self.wine("velcast.exe", *args, timeout=timeout, env=env)

    def send_copydata(self, window_class, code, data=None, timeout=30):
        """Sends one WM_COPYDATA record (data bytes or None) to the window of window_class; returns the receiver's answer, or None when no such window exists."""
        hexdata = "-" if data is None else bytes(data).hex()
        result = self.wine("send_copydata.exe", window_class, str(code), hexdata, timeout=timeout)
        m = re.search(r"result (\d+)", result.text)
        if m:
            return int(m.group(1))
        if "window not found" in result.text:
            return None
        raise RuntimeError(f"send_copydata failed: {result!r}")

    def window_info(self, window_class):
        """What Windows knows of the top-level window of window_class: {hwnd, text, rect, visible, style, exstyle, owner_class}; None when absent."""
        result = self.wine("window_info.exe", window_class)
        if result.code == 2:
            return None
        info = {}
        for line in result.text.splitlines():
            key, _, value = line.partition(" ")
            info[key] = value
        for key in ("hwnd", "style", "exstyle"):
            info[key] = int(info[key], 16)
        info["visible"] = info["visible"] == "1"
        info["rect"] = tuple(int(v) for v in info["rect"].split())
        return info

    def end_processes(self, timeout=DEFAULT_TIMEOUT):
        """Stops every Wine process of the prefix (wineserver -k) and waits for the server, which then has written user.reg."""
        env = self.env()
        subprocess.run(["wineserver", "-k"], env=env, stderr=subprocess.DEVNULL)
        subprocess.run(["wineserver", "-w"], env=env, stderr=subprocess.DEVNULL, timeout=timeout)
        for program in self.programs:
            try:
                program.popen.wait(5)
            except subprocess.TimeoutExpired:
                program.kill()

    def wait_server(self, timeout=DEFAULT_TIMEOUT):
        """Waits until the prefix's wineserver has ended by itself (every program ended); user.reg is then current."""
        subprocess.run(["wineserver", "-w"], env=self.env(), stderr=subprocess.DEVNULL, timeout=timeout)

    # -- registry

    def set_registry(self, key, values):
        """Sets registry values ({name: str | int (REG_DWORD) | bytes (REG_BINARY) | None (delete)}) under key with one regedit import."""
        reg = self.work / f"import-{time.monotonic_ns()}.reg"
        reg.write_bytes(reg_file_text(key, values).encode("cp1252"))
        result = self.wine("regedit", "/S", windows_path(reg))
        reg.unlink()
        if result.rc != 0:
            raise RuntimeError(f"regedit failed: {result!r}")

    def set_settings(self, values):
        """Sets values under the program's settings key (see set_registry)."""
        self.set_registry(SETTINGS_KEY, values)

    def registry(self, key):
        """The values under key read from user.reg, as {name: value} or None when absent; ends every process of the prefix first."""
        self.end_processes()
        return parse_user_reg(self.prefix.user_reg(), key)

    def settings(self):
        """The values under the program's settings key (see registry)."""
        return self.registry(SETTINGS_KEY)

    def reg_query(self, key):
        """The values under key while programs run, through `wine reg query`: {name: value} or None when absent."""
        result = self.wine("reg", "query", key)
        if result.rc != 0:
            return None
        values = {}
        # reg.exe writes in the console (OEM) code page of the locale.
        text = result.stdout.decode(OEM_CODE_PAGES.get(self.lang, "cp437"), "replace").replace("\r\n", "\n")
        for line in text.splitlines():
            m = re.match(r"    (.*?)    (REG_\w+)    ?(.*)$", line)
            if not m:
                continue
            name, kind, data = m.group(1), m.group(2), m.group(3)
            name = "" if name == "(Default)" else name
            if kind == "REG_DWORD":
                values[name] = int(data, 16)
            elif kind == "REG_BINARY":
                values[name] = bytes.fromhex(data)
            else:
                values[name] = data
        return values

    # -- X side

    def xdotool(self, *args, check=True, timeout=DEFAULT_TIMEOUT):
        """Runs xdotool on the session's display and returns its output."""
        done = subprocess.run(["xdotool", *args], env={**os.environ, "DISPLAY": self.display.name},
                              capture_output=True, timeout=timeout)
        if check and done.returncode != 0:
            raise RuntimeError(f"xdotool {' '.join(args)}: {done.stderr.decode(errors='replace').strip()}")
        return done.stdout.decode("utf-8", "replace")

    def windows(self, name=None, pid=None, classname=None, visible=True):
        """The X windows matching every given criterion (name: regular expression on the caption; classname: the exe name, e.g. "reminder.exe")."""
        args = ["search", "--all"]
        if visible:
            args.append("--onlyvisible")
        if pid is not None:
            args += ["--pid", str(pid)]
        if classname is not None:
            args += ["--classname", "^" + re.escape(classname) + "$"]
        args += ["--name", name if name is not None else ""]
        return [Window(self, wid) for wid in self.xdotool(*args, check=False).split()]

    def wait_window(self, name=None, pid=None, classname=None, timeout=DEFAULT_TIMEOUT, visible=True):
        """Waits for a window matching windows(...) and returns the first one."""
        what = f"a window (name={name!r}, pid={pid}, classname={classname!r})"
        return wait_until(lambda: (self.windows(name, pid, classname, visible) or [None])[0], timeout, what)

    def screenshot(self, name, window=None):
        """Saves the whole screen (or only window, a Window) as SCREENSHOTS/name.png and returns the path."""
        SCREENSHOTS.mkdir(parents=True, exist_ok=True)
        path = SCREENSHOTS / f"{name}.png"
        subprocess.run(["import", "-display", self.display.name, "-window", window.id if window else "root", str(path)],
                       check=True, capture_output=True, timeout=DEFAULT_TIMEOUT)
        return path

    # -- the end

    def close(self):
        """Stops every process the session started, the wineserver and Xvfb, and removes the prefix and work folder."""
        if self.prefix is not None and self.display is not None:
            try:
                self.end_processes()
            except Exception as e:
                print(f"ending the prefix's processes: {e}")
        for program in self.programs:
            program.kill()
        if self.display is not None:
            self.display.close()
        if self.work is not None and not os.environ.get("TALLYMOON_KEEP"):
            shutil.rmtree(self.work, ignore_errors=True)


# ---- the runner


class Skip(Exception):
    """Raised by skip(); the runner reports the test as skipped."""


def skip(reason):
    """Ends the running test as skipped (for something not built yet); it counts neither as passed nor failed."""
    raise Skip(reason)


def require(*programs):
    """Skips the running test unless every named program exists in the bin folder."""
    missing = [p for p in programs if not (BIN / p).exists()]
    if missing:
        skip("not built: " + ", ".join(missing))


def run_tests(namespace, argv=None):
    """Runs every test_* function of namespace (or those named in argv), prints one line each and "N passed, N failed", and exits 1 on any failure."""
    argv = sys.argv[1:] if argv is None else argv
    tests = [(n, f) for n, f in namespace.items() if n.startswith("test_") and callable(f)]
    if argv:
        tests = [(n, f) for n, f in tests if n in argv]
    passed = failed = skipped = 0
    for name, test in tests:
        _current_test[0] = name
        start = time.monotonic()
        try:
            test()
        except Skip as e:
            skipped += 1
            print(f"skip: {name}: {e}")
        except Exception as e:  # includes AssertionError and TimeoutError
            failed += 1
            print(f"FAIL: {name}: {type(e).__name__}: {e}")
            traceback.print_exc(file=sys.stdout)
        else:
            passed += 1
            print(f"ok: {name} ({time.monotonic() - start:.1f} s)")
        sys.stdout.flush()
    print(f"{passed} passed, {failed} failed" + (f" ({skipped} skipped)" if skipped else ""))
    sys.exit(1 if failed else 0)

"""X11 clients of our own for the end-to-end tests, through libX11 and ctypes (Python standard
library only): a drag source for the XDND protocol, so that a test drops files on a Wine window
the way a Linux file manager does (Wine's X11 driver takes the text/uri-list and posts
WM_DROPFILES to a window that accepts files), a plain X window that takes the keyboard
focus, so that the Wine program loses the activation as when the user clicks another
program's window, and a fast look at the top-level windows and their pixels (for timing how
soon a window shows painted text).

    x11.drop_files(display_name, x_window_id, (x, y), [Path(...), ...])
    with x11.OtherWindow(display_name) as other:
        other.take_focus()
"""

import ctypes
import ctypes.util
import select
import time
from ctypes import POINTER, Structure, Union, byref, c_char_p, c_int, c_long, c_ubyte, c_uint, c_ulong, c_void_p
from pathlib import Path
from urllib.parse import quote

XDND_VERSION = 4
CLIENT_MESSAGE, SELECTION_REQUEST, SELECTION_NOTIFY = 33, 30, 31
PROP_MODE_REPLACE = 0
CURRENT_TIME = 0


class _ClientMessage(Structure):
    _fields_ = [("type", c_int), ("serial", c_ulong), ("send_event", c_int), ("display", c_void_p),
                ("window", c_ulong), ("message_type", c_ulong), ("format", c_int), ("l", c_long * 5)]


class _SelectionRequest(Structure):
    _fields_ = [("type", c_int), ("serial", c_ulong), ("send_event", c_int), ("display", c_void_p),
                ("owner", c_ulong), ("requestor", c_ulong), ("selection", c_ulong), ("target", c_ulong),
                ("property", c_ulong), ("time", c_ulong)]


class _Selection(Structure):
    _fields_ = [("type", c_int), ("serial", c_ulong), ("send_event", c_int), ("display", c_void_p),
                ("requestor", c_ulong), ("selection", c_ulong), ("target", c_ulong), ("property", c_ulong),
                ("time", c_ulong)]


class _XImage(Structure):
    _fields_ = [("width", c_int), ("height", c_int), ("xoffset", c_int), ("format", c_int),
                ("data", c_void_p), ("byte_order", c_int), ("bitmap_unit", c_int), ("bitmap_bit_order", c_int),
                ("bitmap_pad", c_int), ("depth", c_int), ("bytes_per_line", c_int), ("bits_per_pixel", c_int),
                ("red_mask", c_ulong), ("green_mask", c_ulong), ("blue_mask", c_ulong), ("obdata", c_void_p),
                ("create_image", c_void_p), ("destroy_image", ctypes.CFUNCTYPE(c_int, c_void_p))]


class _WindowAttributes(Structure):
    _fields_ = [("x", c_int), ("y", c_int), ("width", c_int), ("height", c_int), ("border_width", c_int),
                ("depth", c_int), ("visual", c_void_p), ("root", c_ulong), ("c_class", c_int),
                ("bit_gravity", c_int), ("win_gravity", c_int), ("backing_store", c_int),
                ("backing_planes", c_ulong), ("backing_pixel", c_ulong), ("save_under", c_int),
                ("colormap", c_ulong), ("map_installed", c_int), ("map_state", c_int),
                ("all_event_masks", c_long), ("your_event_mask", c_long), ("do_not_propagate_mask", c_long),
                ("override_redirect", c_int), ("screen", c_void_p)]


class _Event(Union):
    _fields_ = [("type", c_int), ("xclient", _ClientMessage), ("xselectionrequest", _SelectionRequest),
                ("xselection", _Selection), ("pad", c_long * 24)]


# X errors (a window that vanished while it was being read) are ignored instead of ending the
# process, as libX11's default handler would; the calls report failure by their results.
_IGNORE_ERRORS = ctypes.CFUNCTYPE(c_int, c_void_p, c_void_p)(lambda display, event: 0)


def _xlib():
    lib = ctypes.CDLL(ctypes.util.find_library("X11") or "libX11.so.6")
    lib.XSetErrorHandler.argtypes = [c_void_p]
    lib.XSetErrorHandler(ctypes.cast(_IGNORE_ERRORS, c_void_p))
    lib.XOpenDisplay.restype = c_void_p
    lib.XOpenDisplay.argtypes = [c_char_p]
    lib.XCloseDisplay.argtypes = [c_void_p]
    lib.XInternAtom.restype = c_ulong
    lib.XInternAtom.argtypes = [c_void_p, c_char_p, c_int]
    lib.XDefaultRootWindow.restype = c_ulong
    lib.XDefaultRootWindow.argtypes = [c_void_p]
    lib.XCreateSimpleWindow.restype = c_ulong
    lib.XCreateSimpleWindow.argtypes = [c_void_p, c_ulong, c_int, c_int, c_uint, c_uint, c_uint, c_ulong, c_ulong]
    lib.XDestroyWindow.argtypes = [c_void_p, c_ulong]
    lib.XMapRaised.argtypes = [c_void_p, c_ulong]
    lib.XStoreName.argtypes = [c_void_p, c_ulong, c_char_p]
    lib.XSetInputFocus.argtypes = [c_void_p, c_ulong, c_int, c_ulong]
    lib.XSync.argtypes = [c_void_p, c_int]
    lib.XQueryTree.argtypes = [c_void_p, c_ulong, POINTER(c_ulong), POINTER(c_ulong),
                               POINTER(POINTER(c_ulong)), POINTER(c_uint)]
    lib.XFree.argtypes = [c_void_p]
    lib.XFetchName.argtypes = [c_void_p, c_ulong, POINTER(c_char_p)]
    lib.XGetWindowAttributes.argtypes = [c_void_p, c_ulong, POINTER(_WindowAttributes)]
    lib.XGetImage.restype = POINTER(_XImage)
    lib.XGetImage.argtypes = [c_void_p, c_ulong, c_int, c_int, c_uint, c_uint, c_ulong, c_int]
    lib.XSetSelectionOwner.argtypes = [c_void_p, c_ulong, c_ulong, c_ulong]
    lib.XSendEvent.argtypes = [c_void_p, c_ulong, c_int, c_long, POINTER(_Event)]
    lib.XChangeProperty.argtypes = [c_void_p, c_ulong, c_ulong, c_ulong, c_int, c_int, POINTER(c_ubyte), c_int]
    lib.XFlush.argtypes = [c_void_p]
    lib.XPending.argtypes = [c_void_p]
    lib.XNextEvent.argtypes = [c_void_p, POINTER(_Event)]
    lib.XConnectionNumber.argtypes = [c_void_p]
    return lib


def uri_list(paths):
    """The text/uri-list of local files: file:// URIs, each line ended by CR LF."""
    return "".join("file://" + quote(str(Path(p).resolve())) + "\r\n" for p in paths).encode("ascii")


class _Client:
    """A connection of our own with one window of ours (not mapped unless asked)."""

    def __init__(self, display_name, x=0, y=0, width=1, height=1):
        self.lib = _xlib()
        self.display = self.lib.XOpenDisplay(display_name.encode())
        if not self.display:
            raise RuntimeError(f"cannot open X display {display_name}")
        self.atoms = {}
        root = self.lib.XDefaultRootWindow(self.display)
        self.window = self.lib.XCreateSimpleWindow(self.display, root, x, y, width, height, 0, 0, 0xC0C0C0)

    def atom(self, name):
        if name not in self.atoms:
            self.atoms[name] = self.lib.XInternAtom(self.display, name.encode(), 0)
        return self.atoms[name]

    def close(self):
        self.lib.XDestroyWindow(self.display, self.window)
        self.lib.XCloseDisplay(self.display)


class OtherWindow(_Client):
    """A grey X window of another (non-Wine) program, mapped at (x, y); a context manager that
    destroys it at the end."""

    def __init__(self, display_name, x=400, y=600, width=200, height=100):
        super().__init__(display_name, x, y, width, height)
        self.lib.XStoreName(self.display, self.window, b"other program")
        self.lib.XMapRaised(self.display, self.window)
        self.lib.XSync(self.display, 0)

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        self.close()
        return False

    @property
    def id(self):
        """The window's id as xdotool writes it."""
        return str(self.window)

    def take_focus(self):
        """Gives the keyboard focus to this window (it must be viewable: wait for it first)."""
        self.lib.XSetInputFocus(self.display, self.window, 1, CURRENT_TIME)  # RevertToPointerRoot
        self.lib.XSync(self.display, 0)


class Screen(_Client):
    """A look at the display's top-level windows and their pixels, quick enough to poll."""

    Z_PIXMAP, IS_VIEWABLE = 2, 2

    def viewable_window(self, name):
        """The first viewable top-level window captioned name, as (id, width, height), or None."""
        root, parent, children, count = c_ulong(), c_ulong(), POINTER(c_ulong)(), c_uint()
        if not self.lib.XQueryTree(self.display, self.lib.XDefaultRootWindow(self.display), byref(root), byref(parent),
                                 byref(children), byref(count)):
            return None
        try:
            for i in range(count.value):
                window = children[i]
                attributes = _WindowAttributes()
                if not self.lib.XGetWindowAttributes(self.display, window, byref(attributes)):
                    continue
                if attributes.map_state != self.IS_VIEWABLE:
                    continue
                title = c_char_p()
                if self.lib.XFetchName(self.display, window, byref(title)) and title.value is not None:
                    found = title.value.decode("latin-1") == name
                    self.lib.XFree(title)
                    if found:
                        return window, attributes.width, attributes.height
        finally:
            if children:
                self.lib.XFree(children)
        return None

    def pixels(self, window, width, height):
        """The window's pixels as rows of 0xRRGGBB numbers; None when it cannot be read (gone)."""
        image = self.lib.XGetImage(self.display, window, 0, 0, width, height, 0xFFFFFFFF, self.Z_PIXMAP)
        if not image:
            return None
        try:
            im = image.contents
            if im.bits_per_pixel != 32:
                raise RuntimeError(f"{im.bits_per_pixel} bits per pixel: a 24-bit screen is expected")
            raw = ctypes.string_at(im.data, im.bytes_per_line * im.height)
            rows = []
            for y in range(im.height):
                line = memoryview(raw)[y * im.bytes_per_line:y * im.bytes_per_line + 4 * im.width].cast("I")
                rows.append([v & 0xFFFFFF for v in line])
            return rows
        finally:
            image.contents.destroy_image(ctypes.cast(image, c_void_p))


class _Source(_Client):
    """The drag source: owns the XdndSelection and answers the target's requests for it."""

    def send(self, target, message, *data):
        event = _Event()
        event.xclient.type = CLIENT_MESSAGE
        event.xclient.window = target
        event.xclient.message_type = self.atom(message)
        event.xclient.format = 32
        for i, value in enumerate(data):
            event.xclient.l[i] = value
        self.lib.XSendEvent(self.display, target, 0, 0, byref(event))
        self.lib.XFlush(self.display)

    def answer(self, request, content):
        """Gives the dropped data to a selection request of the target and tells it so."""
        r = request.xselectionrequest
        reply = _Event()
        reply.xselection.type = SELECTION_NOTIFY
        reply.xselection.requestor = r.requestor
        reply.xselection.selection = r.selection
        reply.xselection.target = r.target
        reply.xselection.time = r.time
        reply.xselection.property = 0
        if r.target == self.atom("text/uri-list") and r.property != 0:
            buffer = (c_ubyte * len(content)).from_buffer_copy(content)
            self.lib.XChangeProperty(self.display, r.requestor, r.property, r.target, 8, PROP_MODE_REPLACE,
                                   buffer, len(content))
            reply.xselection.property = r.property
        self.lib.XSendEvent(self.display, r.requestor, 0, 0, byref(reply))
        self.lib.XFlush(self.display)

    def wait_message(self, message, content, timeout):
        """Serves selection requests until a client message of the given type arrives; returns its data."""
        deadline = time.monotonic() + timeout
        fd = self.lib.XConnectionNumber(self.display)
        event = _Event()
        while True:
            while self.lib.XPending(self.display):
                self.lib.XNextEvent(self.display, byref(event))
                if event.type == SELECTION_REQUEST:
                    self.answer(event, content)
                elif event.type == CLIENT_MESSAGE and event.xclient.message_type == self.atom(message):
                    return list(event.xclient.l)
            left = deadline - time.monotonic()
            if left <= 0:
                raise TimeoutError(f"no {message} from the drop target within {timeout:g} s")
            select.select([fd], [], [], min(left, 0.1))


def drop_files(display_name, target, point, paths, timeout=10.0):
    """Drags paths from an X window of our own onto X window target (an id as xdotool gives it)
    and drops them at point (root coordinates). Returns True when the target accepted the drop
    (its XdndStatus), False when it refused (then the drag is left, nothing is dropped)."""
    content = uri_list(paths)
    target = int(target, 0) if isinstance(target, str) else int(target)
    source = _Source(display_name)
    try:
        source.lib.XSetSelectionOwner(source.display, source.atom("XdndSelection"), source.window, CURRENT_TIME)
        source.send(target, "XdndEnter", source.window, XDND_VERSION << 24, source.atom("text/uri-list"), 0, 0)
        x, y = point
        source.send(target, "XdndPosition", source.window, 0, (x << 16) | y, CURRENT_TIME,
                    source.atom("XdndActionCopy"))
        status = source.wait_message("XdndStatus", content, timeout)
        if not status[1] & 1:
            source.send(target, "XdndLeave", source.window, 0, 0, 0, 0)
            return False
        source.send(target, "XdndDrop", source.window, 0, CURRENT_TIME, 0, 0)
        source.wait_message("XdndFinished", content, timeout)
        return True
    finally:
        source.close()

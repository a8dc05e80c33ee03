// A static text control that behaves as a hyperlink: a hand cursor over it, its text
// underlined in the hot-light colour, and a click that opens its own text with the shell.
#pragma once

#include <windows.h>

// Turns the static control `id` of `dialog` into a link. The hand cursor and the underlined
// font are made on first need and kept for the run; without a hand cursor the normal one
// stays. The dialog must hand its WM_CTLCOLORSTATIC to forwardStaticColour.
void makeLinkControl(HWND dialog, int id);

// WM_CTLCOLORSTATIC of a dialog with a link: passes the request to the static control
// itself, so that a link chooses its own colours and every other static keeps the defaults.
INT_PTR forwardStaticColour(HWND dialog, WPARAM dc, LPARAM control);

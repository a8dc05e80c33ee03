// OK's reading of a number field with an up-down: the number is taken only when the field
// showed it; otherwise the field is set to what would be stored and a balloon says so.
#pragma once

#include <windows.h>

#include "ui/toolkit/field_balloon_win.h"

// Reads the up-down `upDownId` and its buddy `editId` for OK. True with `value` when the field
// held a number of its range. Otherwise the field now shows the number brought into the range
// (or `before`, the value the page opened with, for a text that is no number), the balloon on
// the field says which numbers it takes, and the page refuses; the next OK takes what it
// shows. A disabled field is never refused: its shown value is taken.
bool takeNumberField(HWND page, int upDownId, int editId, int before, FieldBalloon& balloon,
                     int& value);

// A page's balloon goes when the page is left: true for PSN_KILLACTIVE, with `result` letting
// the page go. (The page hides it itself when the field changes.)
bool hideNumberBalloonOnNotify(HWND page, const NMHDR& header, FieldBalloon& balloon,
                               LRESULT& result);

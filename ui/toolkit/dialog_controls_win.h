// Small helpers for the controls every dialog fills and reads: drop-down lists from string
// ids, bounded edit texts, list-view columns from a table, up-down ranges and positions.
// Controls are named by their dialog and control id; a missing control makes a helper do
// nothing and the readers return their empty value.
#pragma once

#include <windows.h>

#include <cstddef>
#include <string>

#include "ui/toolkit/typed_number.h"

// String `id` of the instance's string table in the platform's choice of language; empty when
// it is missing. At most 1023 bytes.
std::string loadString(HINSTANCE instance, UINT id);

// Replaces the rows of a drop-down list by the strings `ids` in order (the list must not be
// sorted, so a row is its position in `ids`) and selects row `selected`; no row for -1 or a
// row out of range.
void fillComboFromStrings(HWND dialog, int comboId, HINSTANCE instance, const UINT* ids,
                          size_t count, int selected);

template <size_t N>
void fillComboFromStrings(HWND dialog, int comboId, HINSTANCE instance, const UINT (&ids)[N],
                          int selected) {
    fillComboFromStrings(dialog, comboId, instance, ids, N, selected);
}

// The selected row of a drop-down list, -1 for none.
int comboSelection(HWND dialog, int comboId);

// Lets the user type at most `maxChars` characters into an edit.
void limitEditText(HWND dialog, int editId, size_t maxChars);

// The text of an edit, cut to its first `maxChars` characters.
std::string editText(HWND dialog, int editId, size_t maxChars);

// One list-view column: its caption from the string table, its width in pixels and its
// alignment (LVCFMT_LEFT, LVCFMT_RIGHT, LVCFMT_CENTER).
struct ListColumn {
    UINT captionId;
    int width;
    int format;
};

// Replaces every column of a report-style list view by the columns of the table, in order.
void setListColumns(HWND listView, HINSTANCE instance, const ListColumn* columns, size_t count);

template <size_t N>
void setListColumns(HWND listView, HINSTANCE instance, const ListColumn (&columns)[N]) {
    setListColumns(listView, instance, columns, N);
}

// The range of an up-down control.
void setUpDownRange(HWND dialog, int upDownId, int low, int high);
// Its position, brought into the range first (a stored 999 shows as 350 in a range 0 to
// 350); an up-down with a number buddy shows it there too.
void setUpDownPosition(HWND dialog, int upDownId, int position);

// The position of an up-down control after it has read its buddy's text. A text that is no
// number within the range leaves the last valid position, so a typed 999 in a range 0 to 350
// never comes out; 0 when there is no such control. For a control that follows the typing;
// OK reads a field with readUpDownNumber.
int upDownPosition(HWND dialog, int upDownId);

// The number typed into an up-down's buddy, read by readTypedNumber in the up-down's range,
// `fallback` standing in for a text that is no number (the up-down's own reading takes an
// empty text for 0). Afterwards the up-down and its buddy hold the value read, so the field
// shows what is stored; asTyped false says the field showed something else before.
// {fallback, false} when there is no such control.
TypedNumber readUpDownNumber(HWND dialog, int upDownId, int fallback);

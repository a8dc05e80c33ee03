// The list editor's rules without the platform: the sort codes and their comparators, the
// column widths and how the controls follow a resized dialog.
#pragma once

#include <cstdint>

#include "engine/entry.h"

// The sort code of "editor sort func": column = code % 3 (0 Name, 1 Date, 2 Type); codes 0..2
// sort ascending, 3..5 descending.
constexpr uint32_t kEditorSortCodes = 6;
constexpr int kEditorColumns = 3;

inline int sortColumnOf(uint32_t code) {
    return static_cast<int>(code % 3);
}
inline bool sortsDescending(uint32_t code) {
    return code % kEditorSortCodes >= 3;
}

// Negative when a sorts before b, 0 when they compare equal, positive after: by name byte for
// byte (a prefix first), by month and day only (the year ignored), or by type code.
int compareEditorRows(const Entry& a, const Entry& b, uint32_t code);

// The code after a click on column: the same column turns the direction round, another
// column sorts ascending by it.
uint32_t sortCodeAfterClick(uint32_t code, int column);

// The column widths from the list view's client width less a vertical scroll bar: Name two
// quarters, Date and Type one each. The bar's width is taken off only while the bar is not
// shown (a shown one has already left the client area). The Type column is widened to
// `typeWidth`, the widest type text with the cell's margins, when a quarter is narrower, as
// long as Name keeps a quarter; Name gives up what Type takes.
struct EditorColumnWidths {
    int name, date, type;
};
EditorColumnWidths editorColumnWidths(int clientWidth, int scrollBarWidth, bool scrollBarShown,
                                      int typeWidth);

// A control's rectangle in the dialog's client coordinates.
struct ControlBox {
    int left, top, right, bottom;
};

// How a control follows the dialog's size: the table grows with it, the side buttons keep their
// distance to the right edge, OK to the bottom-right corner.
enum class Anchoring { Grow, Right, BottomRight };

// The control's new box when the client area changes by dx, dy.
ControlBox followResize(const ControlBox& box, Anchoring anchoring, int dx, int dy);

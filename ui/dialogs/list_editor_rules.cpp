// The list editor's rules without the platform.
#include "ui/dialogs/list_editor_rules.h"

#include <algorithm>
#include <cstring>

namespace {

int compareNames(const std::string& a, const std::string& b) {
    const size_t common = a.size() < b.size() ? a.size() : b.size();
    const int bytes = common == 0 ? 0 : std::memcmp(a.data(), b.data(), common);
    if (bytes != 0) {
        return bytes;
    }
    return a.size() < b.size() ? -1 : (a.size() > b.size() ? 1 : 0);
}

int ascending(const Entry& a, const Entry& b, int column) {
    switch (column) {
    case 0:
        return compareNames(a.name, b.name);
    case 1:
        return (a.month * 100 + a.day) - (b.month * 100 + b.day);
    default:
        return a.type < b.type ? -1 : (a.type > b.type ? 1 : 0);
    }
}

} // namespace

int compareEditorRows(const Entry& a, const Entry& b, uint32_t code) {
    const int column = sortColumnOf(code);
    return sortsDescending(code) ? ascending(b, a, column) : ascending(a, b, column);
}

uint32_t sortCodeAfterClick(uint32_t code, int column) {
    if (sortColumnOf(code) == column) {
        return (code % kEditorSortCodes + 3) % kEditorSortCodes;
    }
    return static_cast<uint32_t>(column);
}

EditorColumnWidths editorColumnWidths(int clientWidth, int scrollBarWidth, bool scrollBarShown,
                                      int typeWidth) {
    const int unit = (clientWidth - (scrollBarShown ? 0 : scrollBarWidth)) / 4;
    const int type = std::max(unit, std::min(typeWidth, 2 * unit));
    return {4 * unit - unit - type, unit, type};
}

ControlBox followResize(const ControlBox& box, Anchoring anchoring, int dx, int dy) {
    switch (anchoring) {
    case Anchoring::Grow:
        return {box.left, box.top, box.right + dx, box.bottom + dy};
    case Anchoring::Right:
        return {box.left + dx, box.top, box.right + dx, box.bottom};
    case Anchoring::BottomRight:
        return {box.left + dx, box.top + dy, box.right + dx, box.bottom + dy};
    }
    return box;
}

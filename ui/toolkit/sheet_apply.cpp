// The apply round of a property sheet: in page order, shown pages only, stopped by a refusal.
#include "ui/toolkit/sheet_apply.h"

SheetApplyResult applyShownPages(size_t pageCount, const std::function<bool(size_t)>& wasShown,
                                 const std::function<bool(size_t)>& apply) {
    SheetApplyResult result;
    for (size_t page = 0; page < pageCount; ++page) {
        if (!wasShown(page)) {
            continue;
        }
        if (!apply(page)) {
            result.accepted = false;
            result.refusingPage = page;
            return result;
        }
    }
    return result;
}

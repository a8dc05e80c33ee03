// The entry editor's rules without the platform.
#include "ui/dialogs/entry_editing.h"

#include <algorithm>

#include "engine/date_text.h"

int editorRowOfType(int32_t type) {
    for (size_t row = 0; row < kEditorTypeRowCount; ++row) {
        if (kEditorTypeRows[row] == type) {
            return static_cast<int>(row);
        }
    }
    return -1;
}

int32_t typeOfEditorRow(int row) {
    if (row < 0 || static_cast<size_t>(row) >= kEditorTypeRowCount) {
        return -1;
    }
    return kEditorTypeRows[row];
}

namespace {

bool before(const Entry& entry, const Date& now) {
    return isBefore(makeDate(entry.year, entry.month, entry.day), now);
}

int clampDays(int days) {
    return std::clamp(days, 0, kMaxAnchorDays);
}

} // namespace

GeneralApply applyGeneralFields(const GeneralFields& fields, char order, const Date& now,
                                Entry& working, Entry& edited) {
    if (fields.dateModified &&
        !parseDateTextInto(fields.dateText.substr(0, kMaxEditorDateText), order, now, working)) {
        return GeneralApply::UnreadableDate;
    }
    const int32_t chosen = typeOfEditorRow(fields.typeRow);
    const int32_t type = chosen >= 0 ? chosen : edited.type;
    if (type == static_cast<int32_t>(ReminderType::Once)) {
        if (working.yearUnknown) {
            return GeneralApply::OnceYearUnknown;
        }
        if (before(working, now)) {
            return GeneralApply::OnceBeforeToday;
        }
    }
    edited.name = fields.name.substr(0, kMaxEditorName);
    edited.type = type;
    edited.day = working.day;
    edited.month = working.month;
    edited.yearUnknown = working.yearUnknown;
    if (!working.yearUnknown) {
        edited.year = working.year;
    }
    return GeneralApply::Accepted;
}

AnchorEnabling anchorEnabling(const AnchorFields& fields) {
    AnchorEnabling on;
    if (fields.ownChosen) {
        on.ownForever = true;
        on.ownDays = !fields.ownForever;
    } else {
        on.globalForever = true;
        on.globalDays = !fields.globalForever;
    }
    return on;
}

AnchorFields anchorFieldsOf(const Entry& entry, int32_t globalAnchor) {
    AnchorFields fields;
    fields.ownChosen = entry.localAnchorEnable;
    fields.ownForever = entry.localAnchorDays < 0;
    fields.ownDays = fields.ownForever ? 0 : clampDays(entry.localAnchorDays);
    fields.globalForever = globalAnchor < 0;
    fields.globalDays = fields.globalForever ? 0 : clampDays(globalAnchor);
    return fields;
}

void applyAnchorFields(const AnchorFields& fields, Entry& edited, int32_t& globalAnchor) {
    edited.localAnchorEnable = fields.ownChosen;
    edited.localAnchorDays =
        static_cast<int16_t>(fields.ownForever ? -1 : clampDays(fields.ownDays));
    if (!fields.ownChosen) {
        globalAnchor = fields.globalForever ? -1 : clampDays(fields.globalDays);
    }
}

void copyEditedFields(const Entry& edited, Entry& entry) {
    entry.name = edited.name;
    entry.day = edited.day;
    entry.month = edited.month;
    entry.year = edited.year;
    entry.yearUnknown = edited.yearUnknown;
    entry.type = edited.type;
    entry.localAnchorEnable = edited.localAnchorEnable;
    entry.localAnchorDays = edited.localAnchorDays;
}

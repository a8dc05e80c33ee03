// The entry editor's rules without the platform: the rows of the type list, the General
// page's apply and the Anchor page's enabling and apply.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/date.h"
#include "engine/entry.h"

// The type list of the General page in its fixed order: row r shows type kEditorTypeRows[r].
// "yearly" comes before "don't remind", so the last two rows and codes differ.
constexpr int32_t kEditorTypeRows[] = {0, 1, 2, 3, 4, 5, 6, 8, 7};
constexpr size_t kEditorTypeRowCount = sizeof kEditorTypeRows / sizeof kEditorTypeRows[0];

// The row of a type code; -1 for a code the list does not hold.
int editorRowOfType(int32_t type);
// The type code of a row; -1 for a row out of range.
int32_t typeOfEditorRow(int row);

// The General page's fields as the user left them.
struct GeneralFields {
    std::string name;
    std::string dateText;
    bool dateModified = false; // the date field changed since the program last filled it
    int typeRow = -1;          // the selected row of the type list; -1 for none
};

enum class GeneralApply {
    Accepted,
    UnreadableDate,  // the date text cannot be read; the working copy now holds today
    OnceBeforeToday, // a once entry dated before today
    OnceYearUnknown, // a once entry without a year: it falls due on one day only
};

// The General page's OK: a changed date text is read into the working copy (in the locale's
// order code), then the name, the type and the working copy's date go into the edited entry.
// The edited entry keeps its year when the year becomes unknown, and its type when no row is
// selected. A once entry needs a year: with the year unknown it is refused, since the old
// year it would keep may lie before today. Nothing of the edited entry changes on a refusal.
GeneralApply applyGeneralFields(const GeneralFields& fields, char order, const Date& now,
                                Entry& working, Entry& edited);

// The longest name the editor stores, and the longest date text it reads.
constexpr size_t kMaxEditorName = 1023;
constexpr size_t kMaxEditorDateText = 255;

// The Anchor page's controls: the radio choice and the two groups of check box and days.
struct AnchorFields {
    bool ownChosen = false; // "This item is configured independently"
    bool ownForever = false;
    int ownDays = 0;
    bool globalForever = false;
    int globalDays = 0;
};

// The highest number of days either up-down offers.
constexpr int kMaxAnchorDays = 350;

// Which controls of the Anchor page are enabled: only the chosen group's, and its days only
// while its "forever" is clear.
struct AnchorEnabling {
    bool ownForever = false;
    bool ownDays = false;
    bool globalForever = false;
    bool globalDays = false;
};
AnchorEnabling anchorEnabling(const AnchorFields& fields);

// The page's fields as opened on an entry and the "global anchor" setting (negative days:
// forever, the days then 0).
AnchorFields anchorFieldsOf(const Entry& entry, int32_t globalAnchor);

// The Anchor page's OK: the entry's own anchor from the own group (whichever group is chosen);
// the "global anchor" from the global group only when the entry follows it.
void applyAnchorFields(const AnchorFields& fields, Entry& edited, int32_t& globalAnchor);

// The fields the editor changes, copied from an edited copy to the entry in the list: name,
// date, year-unknown flag, type and own anchor.
void copyEditedFields(const Entry& edited, Entry& entry);

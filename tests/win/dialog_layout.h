// The controls of a dialog template as stored in a module's resources, read straight from one
// language's DIALOGEX (or DIALOG) data, for comparing the English and German templates.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

struct DialogControl {
    long id;
    // The window class in lower case, with the type bits that make it another kind of control:
    // "button:3" (an automatic check box), "combobox:3" (a drop-down list), "edit".
    std::string kind;
};

struct DialogLayout {
    bool found = false; // the template exists in that language and could be read whole
    std::vector<DialogControl> controls;
};

// The controls of dialog `id` in `language` only (no fallback to another language).
DialogLayout readDialogLayout(HMODULE module, UINT id, WORD language);

// Empty when both templates hold the same controls in the same order with the same ids and
// kinds; else a description of the first difference.
std::string layoutDifference(const DialogLayout& english, const DialogLayout& german);

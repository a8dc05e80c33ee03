// The export command: the export dialog when the list editor has selected rows, the save-file
// dialog, then the whole list or the selected rows written as a backup, a CSV or an iCalendar
// file.
#include "ui/dialogs/dialogs_win.h"

#include <commdlg.h>

#include "base/modal_chain_win.h"
#include "ui/resources/resource.h"
#include "ui/toolkit/dialog_controls_win.h"

namespace {

struct ExportTarget {
    std::string path;
    ExportFormat format = ExportFormat::CompressedBackup;
};

// The save dialog: title "Save Tallymoon Data....", the proposed dated name, the three file
// types with the backup type preselected, default extension "crd" and no other options, so an
// existing file is replaced without asking. False on Cancel.
bool chooseExportFile(const UiContext& context, HWND owner, ExportTarget& target) {
    const std::string filter =
        exportFileFilter(loadString(context.instance, IDS_EXPORT_TYPE_BACKUP),
                         loadString(context.instance, IDS_EXPORT_TYPE_CSV),
                         loadString(context.instance, IDS_EXPORT_TYPE_ICS));
    const std::string& title = context.texts[DisplayTexts::kSaveDataTitle];
    char file[kExportNameCapacity] = {};
    const std::string proposed = proposedExportName(context.textContext());
    proposed.copy(file, sizeof file - 1);
    OPENFILENAMEA ofn = {};
    ofn.lStructSize = sizeof ofn;
    ofn.hwndOwner = modalOwnerFor(owner);
    ofn.lpstrFilter = filter.c_str();
    ofn.nFilterIndex = 1;
    ofn.lpstrFile = file;
    ofn.nMaxFile = sizeof file;
    ofn.lpstrTitle = title.c_str();
    ofn.lpstrDefExt = kExportDefaultExtension;
    if (!GetSaveFileNameA(&ofn)) {
        return false;
    }
    target.format = exportFormatForType(ofn.nFilterIndex);
    target.path = exportPathWithExtension(file, proposed, target.format);
    return true;
}

} // namespace

bool runExport(const UiContext& context, HWND owner, const std::vector<ExportRow>* table) {
    const std::vector<ExportRow>* rows = nullptr;
    const size_t selected = table != nullptr ? selectedRowCount(*table) : 0;
    if (selected > 0) {
        ExportChoice choice;
        choice.selectedCount = selected;
        if (!runExportDialog(context, owner, choice)) {
            return false;
        }
        if (!choice.allEntries) {
            rows = table;
        }
    }
    ExportTarget target;
    if (!chooseExportFile(context, owner, target)) {
        return false;
    }
    // The dialogs' message loops may have changed the list: the entries are taken from it now,
    // the rows' entries found again by identity.
    if (!hasSomethingToExport(context.list, rows, target.format)) {
        MessageBoxA(owner, loadString(context.instance, IDS_ICS_NOTHING_TO_EXPORT).c_str(),
                    context.texts[DisplayTexts::kSaveDataTitle].c_str(),
                    MB_OK | MB_ICONINFORMATION);
        return false;
    }
    StorageContext storage = context.storage();
    const TextContext text = context.textContext();
    SYSTEMTIME utc;
    GetSystemTime(&utc);
    const Date stamp{utc.wYear, utc.wMonth,  utc.wDayOfWeek, utc.wDay,
                     utc.wHour, utc.wMinute, utc.wSecond,    utc.wMilliseconds};
    return exportEntries(context.list, rows, target.format, target.path, storage.files,
                         storage.prompt, text, stamp);
}

// The import driver over the platform: gzip streams, the open-file dialog, message boxes.
#include "storage/import_driver_win.h"

#include <commdlg.h>

#include "storage/database.h"
#include "storage/gzip_stream.h"
#include "storage/import_driver.h"
#include "ui/resource.h"

namespace {

bool readByKind(ImportTarget& target, HWND owner, const std::string& path) {
    WindowRef window = owner;
    switch (importKindOf(path)) {
    case ImportKind::LineBackup: {
        GzipFileStream stream(path);
        return stream.isOpen() && readLineBackup(target.list, target.storage.prompt, window, stream);
    }
    case ImportKind::Csv:
        // CSV files need the field-mapping dialog; until it exists they cannot be read.
        return false;
    case ImportKind::Database:
        return loadDatabase(target.list, target.storage, window, path, false);
    case ImportKind::CompressedDatabase:
        return loadDatabase(target.list, target.storage, window, path, true);
    case ImportKind::OldDatabase:
        // The file is imported, not converted: it stays where it is.
        return convertOldDatabase(target.list, target.storage, window, path);
    }
    return false;
}

} // namespace

bool importFile(ImportTarget& target, HWND owner, const std::string& path) {
    const std::string file = unquotedPath(path);
    const bool read = !file.empty() && readByKind(target, owner, file);
    if (read && target.save) {
        target.save();
    }
    if (target.refresh) {
        target.refresh();
    } else if (!read) {
        UserPrompt& prompt = target.storage.prompt;
        prompt.showMessage(owner, prompt.loadString(IDS_IMPORT_FAILED).substr(0, 255),
                                  "File Error, can't import File", UserPrompt::Icon::Warning);
    }
    return read;
}

void importCommand(ImportTarget& target, HWND owner, const std::string& title) {
    const std::string filter = importFileFilter(target.storage.prompt);
    char file[260] = {};
    OPENFILENAMEA ofn = {};
    ofn.lStructSize = sizeof ofn;
    ofn.hwndOwner = owner;
    ofn.lpstrFilter = filter.c_str();
    ofn.nFilterIndex = kImportFilterAllTypes;
    ofn.lpstrFile = file;
    ofn.nMaxFile = sizeof file;
    ofn.lpstrTitle = title.c_str();
    if (GetOpenFileNameA(&ofn)) {
        importFile(target, owner, file);
    }
}

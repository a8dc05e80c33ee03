// The import driver over the platform: gzip streams, message boxes, and the dialogs of the
// import target.
#include "storage/import_driver_win.h"

#include "engine/reminder_list.h"
#include "storage/csv_import.h"
#include "storage/database.h"
#include "storage/database_keeper.h"
#include "storage/database_text.h"
#include "storage/file_input.h"
#include "storage/gzip_stream.h"
#include "storage/import_driver.h"
#include "storage/storage_text_ids.h"
#include "storage/vcard.h"

namespace {

// Passes every prompt on and notes whether the reader showed a message of its own. The
// messages (the reader's result) are held until the import is known to fit the database file.
class WatchedPrompt : public UserPrompt {
  public:
    explicit WatchedPrompt(UserPrompt& inner) : inner_(inner) {}
    std::string loadString(uint32_t id) const override { return inner_.loadString(id); }
    bool askRetry(const std::string& text, const std::string& caption) override {
        spoke = true;
        return inner_.askRetry(text, caption);
    }
    void showMessage(WindowRef owner, const std::string& text, const std::string& caption,
                     Icon icon) override {
        spoke = true;
        held_.push_back(Held{owner, text, caption, icon});
    }
    void showHeld() {
        std::vector<Held> held;
        held.swap(held_);
        for (const Held& h : held) {
            inner_.showMessage(h.owner, h.text, h.caption, h.icon);
        }
    }
    void dropHeld() { held_.clear(); }
    bool spoke = false;

  private:
    struct Held {
        WindowRef owner;
        std::string text;
        std::string caption;
        Icon icon;
    };
    UserPrompt& inner_;
    std::vector<Held> held_;
};

// The mapping dialog runs a message loop in which other imports, timers and evaluations may
// change the list: the rows are added to the list as it is after the dialog, and nothing of
// the list is held across it or across the result message.
bool importCsv(ImportTarget& target, HWND owner, const std::string& path) {
    ImportTable table;
    if (!target.chooseColumns || target.locale == nullptr || !readCsvFile(path, table)) {
        return false;
    }
    if (!target.chooseColumns(table, owner)) {
        return true; // Cancel: nothing imported, nothing reported
    }
    // The dialog's loop may have run other imports: this one's entries start here.
    target.addsFrom = target.list.size();
    const CsvImportCounts counts = importCsvTable(
        table, target.locale->shortDateOrder(), target.list.environment().localNow(), target.list);
    // Shown also without an owner (the import word at start-up).
    showImportResult(target.storage.prompt, owner, counts.read, counts.ignored, counts.skipped);
    return true;
}

// A vCard file: one entry per dated card; the result message only with an owner, as the
// database readers show theirs. A file without a single card is no vCard file.
bool importVCard(ImportTarget& target, HWND owner, const std::string& path) {
    std::vector<VCard> cards;
    if (!readVCardFile(path, cards) || cards.empty()) {
        return false;
    }
    UserPrompt& prompt = target.storage.prompt;
    std::string word = prompt.loadString(IDS_VCARD_ANNIVERSARY);
    if (word.empty()) {
        word = "anniversary";
    }
    const VCardImportCounts counts =
        importVCards(cards, word, target.list.environment().localNow(), target.list);
    if (owner != nullptr) {
        showImportResult(prompt, owner, counts.read, counts.ignored, counts.undated);
    }
    return true;
}

bool readByKind(ImportTarget& target, HWND owner, const std::string& path) {
    WindowRef window = owner;
    switch (importKindOf(path)) {
    case ImportKind::LineBackup: {
        GzipFileStream stream(path);
        return stream.isOpen() &&
               readLineBackup(target.list, target.storage.prompt, window, stream);
    }
    case ImportKind::Csv:
        return importCsv(target, owner, path);
    case ImportKind::Database:
        return loadDatabase(target.list, target.storage, window, path, false);
    case ImportKind::CompressedDatabase:
        return loadDatabase(target.list, target.storage, window, path, true);
    case ImportKind::VCard:
        return importVCard(target, owner, path);
    case ImportKind::OldDatabase:
        // The file is imported, not converted: it stays where it is.
        return convertOldDatabase(target.list, target.storage, window, path);
    }
    return false;
}

} // namespace

bool importFile(ImportTarget& target, HWND owner, const std::string& path) {
    const std::string file = unquotedPath(path);
    WatchedPrompt watched(target.storage.prompt);
    ImportTarget reading{target.list,
                         StorageContext{target.storage.databaseSetting, watched,
                                        target.storage.files, target.storage.ini},
                         target.instance, nullptr, nullptr};
    reading.chooseColumns = target.chooseColumns;
    reading.locale = target.locale;
    const size_t before = target.list.size();
    reading.addsFrom = before;
    bool read = !file.empty() && readByKind(reading, owner, file);
    bool refused = false;
    if (target.list.size() != reading.addsFrom && !fitsDatabaseFile(target.list.entries())) {
        // The database file could not hold the list with this import's entries, and the
        // next start would refuse such a file: none of them stays.
        std::vector<Entry>& all = target.list.mutableEntries();
        all.erase(all.begin() + static_cast<std::ptrdiff_t>(reading.addsFrom), all.end());
        watched.dropHeld();
        UserPrompt& prompt = target.storage.prompt;
        prompt.showMessage(owner, fillPlaceholders(prompt.loadString(IDS_IMPORT_TOO_LARGE), {file}),
                           kImportCaption, UserPrompt::Icon::Warning);
        read = false;
        refused = true;
    } else {
        watched.showHeld();
    }
    // One save for one import: the refresh saves as part of its evaluation.
    if (read || refused || target.list.size() != before) {
        if (target.refresh) {
            target.refresh();
        } else if (target.save) {
            target.save();
        }
    }
    if (!read && !watched.spoke && !(target.failureShowing && *target.failureShowing)) {
        if (target.failureShowing) {
            *target.failureShowing = true;
        }
        UserPrompt& prompt = target.storage.prompt;
        prompt.showMessage(owner, prompt.loadString(IDS_IMPORT_FAILED).substr(0, 255),
                           "File Error, can't import File", UserPrompt::Icon::Warning);
        if (target.failureShowing) {
            *target.failureShowing = false;
        }
    }
    return read;
}

void importCommand(ImportTarget& target, HWND owner) {
    const std::string file = target.chooseFile ? target.chooseFile(owner) : std::string();
    if (!file.empty()) {
        importFile(target, owner, file);
    }
}

// Location of the database files, the database writer, load and save.
#include "storage/database.h"

#include <algorithm>

#include "engine/reminder_list.h"
#include "storage/backup.h"
#include "storage/database_text.h"
#include "storage/file_input.h"
#include "storage/xml_tree.h"

std::string databaseFolder(const std::string& databaseSetting) {
    const size_t slash = databaseSetting.rfind('\\');
    return slash == std::string::npos ? std::string() : databaseSetting.substr(0, slash + 1);
}

std::string databaseFilePath(const std::string& databaseSetting) {
    return databaseFolder(databaseSetting) + "Reminder Dates.xml";
}

std::string oldDatabasePath(const std::string& databaseSetting) {
    return databaseFolder(databaseSetting) + "Tallymoon Database";
}

DatabaseWriter::DatabaseWriter(FileOutputFactory& files, UserPrompt& prompt,
                               const std::string& path, bool compressed, OnFailure onFailure)
    : EntryFileWriter(files, prompt, path, onFailure), compressed_(compressed) {}

void DatabaseWriter::onBegin(int32_t count) {
    // "Entries" is the root's leaf: it stands before every entry node, and a second count
    // replaces the first in place.
    std::string head;
    appendDatabaseHead(head, count);
    if (text_.empty()) {
        text_ = std::move(head);
        // Room for the usual entry text; a count far beyond any real list reserves no more
        // than a large one would.
        const size_t expected = count > 0 ? std::min<size_t>(size_t(count), 250000) : 0;
        text_.reserve(text_.size() + expected * 420 + 16);
    } else {
        // Entries were written first: the head so far is "<Dates>\n" alone.
        text_.replace(0, haveCount_ ? headEnd_ : sizeof "<Dates>\n" - 1, head);
    }
    haveCount_ = true;
    headEnd_ = head.size();
}

void DatabaseWriter::onEntry(const Entry& entry) {
    if (text_.empty()) {
        text_ = "<Dates>\n";
    }
    appendEntryText(text_, entry, written_++);
}

void DatabaseWriter::onEnd() {
    if (text_.empty()) {
        text_ = "<>\n"; // nothing was set: the tree's root has no name
        text_ += "</>\n";
    } else {
        text_ += kDatabaseTail;
    }
    if (!compressed_) {
        emit(std::move(text_));
        return;
    }
    std::string file;
    if (!encodeBackupV3(text_, file)) {
        abandon();
        return;
    }
    text_.clear();
    text_.shrink_to_fit();
    emit(std::move(file));
}

bool loadDatabase(ReminderList& list, StorageContext& context, WindowRef window,
                  const std::string& path, bool compressed) {
    const std::string file = path.empty() ? databaseFilePath(context.databaseSetting) : path;
    // The XML reader takes no text beyond kXmlMaxText; neither is a longer file loaded.
    std::string bytes;
    if (!readWholeFile(file, bytes, compressed ? kMaxInputFileBytes : kXmlMaxText)) {
        return false;
    }
    if (compressed) {
        std::string text;
        if (!decodeBackupV3(bytes, text)) {
            return false;
        }
        bytes.swap(text);
    } else {
        toTextMode(bytes);
    }
    const DatabaseReadResult result = addDatabaseEntries(list, bytes);
    // A damaged text that held no entry at all is no database file: the import failed.
    if (!result.complete && result.announced == 0) {
        return false;
    }
    if (window != nullptr) {
        showImportResult(context.prompt, window, result.announced, result.ignored);
    }
    return true;
}

bool saveDatabase(const ReminderList& list, StorageContext& context, const std::string& path) {
    const std::string file = path.empty() ? databaseFilePath(context.databaseSetting) : path;
    for (;;) {
        DatabaseWriter writer(context.files, context.prompt, file, false,
                              EntryFileWriter::OnFailure::Report);
        writer.writeAll(list);
        if (writer.close()) {
            return true;
        }
        if (!context.prompt.askRetry(writer.failureText(), kFileErrorCaption)) {
            return false;
        }
    }
}

bool convertOldDatabase(ReminderList& list, StorageContext& context, WindowRef window,
                        const std::string& path) {
    return convertOldDatabase(list, context.ini, context.prompt, window, path,
                              oldDatabasePath(context.databaseSetting));
}

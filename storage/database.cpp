// Location of the database files, the database writer, load and save.
#include "storage/database.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <limits>
#include <memory>

#include "engine/reminder_list.h"
#include "storage/backup.h"
#include "storage/database_text.h"
#include "storage/file_input.h"
#include "storage/storage_text_ids.h"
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
    if (!started()) {
        text_ = std::move(head);
        // Room for the usual entry text; a count far beyond any real list reserves no more
        // than a large one would. Text sent on in parts needs room for one part.
        const size_t expected = count > 0 ? std::min<size_t>(size_t(count), 250000) : 0;
        text_.reserve(
            std::min(text_.size() + expected * 420 + 16,
                     sendsParts() ? kPartBytes + 1024 : std::numeric_limits<size_t>::max()));
    } else {
        // Entries were written first: the head so far is "<Dates>\n" alone.
        text_.replace(0, haveCount_ ? headEnd_ : sizeof "<Dates>\n" - 1, head);
    }
    haveCount_ = true;
    headEnd_ = head.size();
}

void DatabaseWriter::onEntry(const Entry& entry) {
    if (!started()) {
        text_ = "<Dates>\n";
    }
    appendEntryText(text_, entry, written_++);
    if (text_.size() >= kPartBytes && sendsParts()) {
        // The part is written behind while the next one is built in a second buffer.
        text_ = emitBehind(std::move(text_));
        text_.reserve(kPartBytes + 1024);
    }
}

void DatabaseWriter::onEnd() {
    if (!started()) {
        text_ = "<>\n"; // nothing was set: the tree's root has no name
        text_ += "</>\n";
    } else {
        text_ += kDatabaseTail;
    }
    if (!compressed_) {
        emit(std::move(text_));
        text_.clear();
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

namespace {

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};

} // namespace

DatabaseFileRead addDatabaseFileEntries(ReminderList& list, const std::string& path,
                                        DatabaseReadResult& result) {
    uint64_t size = 0;
    if (fileSize(path, size) && size > kXmlMaxText) {
        return DatabaseFileRead::kUnreadable;
    }
    const std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path.c_str(), "rb"));
    if (file == nullptr) {
        return DatabaseFileRead::kUnreadable;
    }
    const size_t before = list.size();
    DatabaseEntryMerger merger(list);
    CanonicalPieces pieces;
    // The part read: part[0, end) holds text, the rest is room.
    std::string part;
    size_t end = 0;
    size_t pos = 0;
    size_t total = 0;
    bool last = false;
    bool reserved = false;
    int32_t number = 0;
    // Entries are added a few at a time: while the next ones are read, the parts of the
    // duplicate index that their adds look at are fetched.
    constexpr size_t kBatch = 16;
    Entry batch[kBatch];
    size_t batched = 0;
    const auto addBatch = [&] {
        for (size_t i = 0; i < batched; ++i) {
            merger.add(std::move(batch[i]));
        }
        batched = 0;
    };
    for (;;) {
        StoredEntry stored;
        const CanonicalPieces::Step step =
            pieces.next(std::string_view(part.data(), end), pos, last, stored);
        if (step == CanonicalPieces::kEntry) {
            if (!reserved) {
                reserved = true;
                // An entry takes well over 300 bytes of text.
                const int32_t count = pieces.count();
                list.reserve(before + std::min<size_t>(static_cast<size_t>(size / 300 + 1),
                                                       size_t(count > 0 ? count : 0)));
            }
            if (number < pieces.count()) {
                Entry& e = batch[batched++];
                e = merger.freshEntry();
                applyStoredEntry(stored, e);
                list.prefetchFor(e);
                ++number;
                if (batched == kBatch) {
                    addBatch();
                }
            }
            continue;
        }
        if (step == CanonicalPieces::kEnd && last) {
            addBatch();
            merger.setCount(pieces.count());
            merger.setComplete(true);
            result = merger.finish();
            return DatabaseFileRead::kRead;
        }
        if (step == CanonicalPieces::kOff || last) {
            break;
        }
        // The next part, at least as long as what is left of this one, so that an entry
        // longer than a part is looked at only a few times.
        std::memmove(&part[0], part.data() + pos, end - pos);
        end -= pos;
        pos = 0;
        const size_t want = std::max<size_t>(size_t{1} << 20, end);
        if (part.size() < end + want) {
            part.resize(end + want);
        }
        const size_t got = std::fread(&part[end], 1, want, file.get());
        const size_t have = end;
        end += got;
        total += got;
        if (got < want) {
            if (std::ferror(file.get()) != 0) {
                break;
            }
            last = true;
        }
        // A longer text, or one with carriage returns, is left to the reader of the whole
        // text, which cuts it or drops them.
        if (total > kXmlMaxText || std::memchr(part.data() + have, '\r', got) != nullptr) {
            break;
        }
    }
    if (list.size() != before) {
        std::vector<Entry>& all = list.mutableEntries();
        all.erase(all.begin() + static_cast<std::ptrdiff_t>(before), all.end());
    }
    return DatabaseFileRead::kOff;
}

bool loadDatabase(ReminderList& list, StorageContext& context, WindowRef window,
                  const std::string& path, bool compressed) {
    const std::string file = path.empty() ? databaseFilePath(context.databaseSetting) : path;
    if (!compressed) {
        // The file as the writer lays it out is read part by part; any other text whole.
        DatabaseReadResult result;
        const DatabaseFileRead read = addDatabaseFileEntries(list, file, result);
        if (read == DatabaseFileRead::kUnreadable) {
            return false;
        }
        if (read == DatabaseFileRead::kRead) {
            if (window != nullptr) {
                showImportResult(context.prompt, window, result.announced, result.ignored);
            }
            return true;
        }
    }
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
    if (!fitsDatabaseFile(list.entries())) {
        // The next start could not read such a file: the one there stays as it is.
        context.prompt.showMessage(nullptr,
                                   context.prompt.loadString(IDS_DATABASE_NOT_SAVED_TOO_LARGE),
                                   kFileErrorCaption, UserPrompt::Icon::Warning);
        return false;
    }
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

// Loading the database file at start with its state, kept copies, and the save rules.
#include "storage/database_keeper.h"

#include <cerrno>
#include <cstdio>

#include "engine/reminder_list.h"
#include "storage/database_text.h"
#include "storage/file_input.h"
#include "storage/xml_tree.h"

namespace {

// The text up to the end of its last whole entry node, closed again: what a cut database
// file still holds. Empty when it has no whole entry node.
std::string closedAfterLastEntry(const std::string& text) {
    for (size_t at = text.rfind("</Entry"); at != std::string::npos && at > 0;
         at = text.rfind("</Entry", at - 1)) {
        size_t end = at + 7;
        while (end < text.size() && text[end] >= '0' && text[end] <= '9') {
            ++end;
        }
        if (end > at + 7 && end < text.size() && text[end] == '>') {
            return text.substr(0, end + 1) + "\n" + kDatabaseTail;
        }
    }
    return std::string();
}

std::string twoDigits(int value) {
    return std::string(1, static_cast<char>('0' + value / 10 % 10)) +
           static_cast<char>('0' + value % 10);
}

} // namespace

DatabaseFileState loadDatabaseFile(ReminderList& list, StorageContext& context) {
    const std::string file = databaseFilePath(context.databaseSetting);
    std::FILE* probe = std::fopen(file.c_str(), "rb");
    if (probe == nullptr) {
        return errno == ENOENT ? DatabaseFileState::Missing : DatabaseFileState::Unreadable;
    }
    std::fclose(probe);
    std::string bytes;
    if (!readWholeFile(file, bytes, kXmlMaxText)) {
        return DatabaseFileState::Unreadable;
    }
    toTextMode(bytes);
    const size_t before = list.size();
    if (addDatabaseEntries(list, bytes).complete) {
        return DatabaseFileState::Whole;
    }
    // A cut file loses its closing tags, and with them what the reader would keep: read the
    // text again closed after its last whole entry, and keep the better of the two.
    const std::string repaired = closedAfterLastEntry(bytes);
    if (!repaired.empty()) {
        ReminderList again(list.environment());
        addDatabaseEntries(again, repaired);
        if (again.size() > list.size() - before) {
            std::vector<Entry>& all = list.mutableEntries();
            all.erase(all.begin() + static_cast<std::ptrdiff_t>(before), all.end());
            for (const Entry& e : again.entries()) {
                list.addEntry(e);
            }
        }
    }
    return DatabaseFileState::Damaged;
}

std::string keptCopyPath(const std::string& databasePath, const std::string& reason,
                         const Date& day, int n) {
    const size_t slash = databasePath.find_last_of("\\/");
    const size_t dot = databasePath.rfind('.');
    const bool hasExtension =
        dot != std::string::npos && (slash == std::string::npos || dot > slash);
    const std::string stem = hasExtension ? databasePath.substr(0, dot) : databasePath;
    const std::string extension = hasExtension ? databasePath.substr(dot) : std::string();
    std::string name = stem + "." + reason + "-" + std::to_string(day.year) + "-" +
                       twoDigits(day.month) + "-" + twoDigits(day.day);
    if (n > 1) {
        name += "-" + std::to_string(n);
    }
    return name + extension;
}

std::string fillPlaceholders(std::string text, std::initializer_list<std::string> arguments) {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '%' && i + 1 < text.size() && text[i + 1] >= '1' && text[i + 1] <= '9') {
            const size_t index = static_cast<size_t>(text[i + 1] - '1');
            if (index < arguments.size()) {
                out += *(arguments.begin() + index);
                ++i;
                continue;
            }
        }
        out += text[i];
    }
    return out;
}

bool DatabaseKeeper::isProtected(const StorageContext& context) const {
    return !protectedPath_.empty() && protectedPath_ == databaseFilePath(context.databaseSetting);
}

bool DatabaseKeeper::save(const ReminderList& list, StorageContext& context) {
    behind_ = true;
    if (saving_ || isProtected(context)) {
        return false;
    }
    saving_ = true;
    const bool saved = saveDatabase(list, context);
    saving_ = false;
    behind_ = !saved;
    if (saved && !pendingOldFile_.empty() &&
        pendingDatabasePath_ == databaseFilePath(context.databaseSetting)) {
        context.ini.remove(pendingOldFile_);
        pendingOldFile_.clear();
    }
    return saved;
}

std::string DatabaseKeeper::saveAtExit(const ReminderList& list, StorageContext& context,
                                       const Date& today) {
    if (!behind_ || saving_) {
        return std::string();
    }
    if (!isProtected(context)) {
        return save(list, context) ? databaseFilePath(context.databaseSetting) : std::string();
    }
    if (list.empty()) {
        return std::string(); // nothing was read or made in this run
    }
    // Never over an earlier copy: the first free name of the day.
    for (int n = 1; n < 100; ++n) {
        const std::string path = keptCopyPath(protectedPath_, "unsaved", today, n);
        if (std::FILE* existing = std::fopen(path.c_str(), "rb")) {
            std::fclose(existing);
            continue;
        }
        saving_ = true;
        const bool saved = saveDatabase(list, context, path);
        saving_ = false;
        if (saved) {
            behind_ = false;
            return path;
        }
        return std::string();
    }
    return std::string();
}

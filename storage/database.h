// The database file "Reminder Dates.xml" in the database folder: its location, the database
// writer (also the writer of version 3 backups), loading and saving the entry list.
#pragma once

#include <cstdint>
#include <string>

#include "storage/database_text.h"
#include "storage/entry_file_writer.h"
#include "storage/old_database.h"
#include "storage/prompt.h"

class ReminderList;

// The folder is the "database" setting up to and including its last backslash (empty when
// it has none); the files are "Reminder Dates.xml" and the old-format "Tallymoon Database".
std::string databaseFolder(const std::string& databaseSetting);
std::string databaseFilePath(const std::string& databaseSetting);
std::string oldDatabasePath(const std::string& databaseSetting);

// What loading and saving use of the program: the "database" setting and the platform's
// prompts, file output and INI access. The services must outlive the calls.
struct StorageContext {
    std::string databaseSetting;
    UserPrompt& prompt;
    FileOutputFactory& files;
    IniAccess& ini;
};

// Writes entries in the database file's layout; compressed, as a version 3 backup. The text
// is built in memory and written at endEntries (a whole list without kept bytes in parts as
// it is built); the count given to beginEntries is stored as it is, whatever number of
// entries follows.
class DatabaseWriter : public EntryFileWriter {
  public:
    DatabaseWriter(FileOutputFactory& files, UserPrompt& prompt, const std::string& path,
                   bool compressed, OnFailure onFailure = OnFailure::Prompt);

  protected:
    void onBegin(int32_t count) override;
    void onEntry(const Entry& entry) override;
    void onEnd() override;

  private:
    // The whole list of an uncompressed file whose bytes need not be kept goes out in parts
    // of about this size (the bytes are the same), so that the text is never held whole.
    static constexpr size_t kPartBytes = size_t{1} << 20;
    // Something was set: text_ holds the head (or has sent it on).
    bool started() const { return haveCount_ || written_ != 0; }
    bool sendsParts() const { return !compressed_ && !keepsBytes() && writingWholeList(); }

    std::string text_;
    bool haveCount_ = false;
    size_t headEnd_ = 0; // end of the "Entries" line in text_
    uint32_t written_ = 0;
    bool compressed_;
};

// How reading a database file in parts through the fixed layout went.
enum class DatabaseFileRead {
    kRead,      // the file is in the layout: its entries were added, result holds the counts
    kOff,       // it is not (or could not be read whole in parts): the list is as it was
    kUnreadable // it cannot be opened or is longer than the reader takes; the list is unchanged
};
// Reads the file in parts of a fixed size, never holding the whole text: what
// addDatabaseEntries gives for the file's text as loadDatabase reads it (CR LF as LF, at most
// kXmlMaxText), when that text is in the fixed layout. Any other text: kOff.
DatabaseFileRead addDatabaseFileEntries(ReminderList& list, const std::string& path,
                                        DatabaseReadResult& result);

// Adds the entries of the database file (empty path) or of path to the list; compressed
// reads a version 3 backup. With a window, shows the import result message. False when the
// file is missing or cannot be read in the chosen format, or is damaged without a single
// entry; the list is then unchanged.
bool loadDatabase(ReminderList& list, StorageContext& context, WindowRef window,
                  const std::string& path, bool compressed);

// Writes the whole list to the database file (or to path when one is given). When that fails
// the "File Error" prompt asks Retry or Cancel; Retry writes the list as it is then, never
// the bytes built before the prompt, whose message loop may have changed the list. True when
// the file now holds the list (false after Cancel; the old file is then kept).
bool saveDatabase(const ReminderList& list, StorageContext& context,
                  const std::string& path = std::string());

// convertOldDatabase with the context's INI access and the old-format file of the database
// folder when path is empty (kept: DatabaseKeeper::removeAfterSave).
bool convertOldDatabase(ReminderList& list, StorageContext& context, WindowRef window,
                        const std::string& path);

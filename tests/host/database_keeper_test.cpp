// The running program's saves of the database file and how the file is found at start.
#include "doctest.h"

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/reminder_list.h"
#include "storage/database_keeper.h"
#include "storage/database_text.h"
#include "storage_fakes.h"

namespace {

constexpr const char* kFile = "C:\\Data\\Reminder Dates.xml";

struct Keeper : StorageFixture {
    DatabaseKeeper keeper;
    Keeper() {
        list.addEntry(testEntry("Ada", 1970, 3, 21));
        list.addEntry(testEntry("Ben", 1971, 4, 2));
    }
    size_t entriesInFile(const std::string& path = kFile) {
        ReminderList read(env);
        addDatabaseEntries(read, files.files.at(path));
        return read.size();
    }
    size_t prompts() const {
        size_t n = 0;
        for (const auto& shown : prompt.shown) {
            n += shown.retryCancel ? 1 : 0;
        }
        return n;
    }
};

} // namespace

TEST_CASE("Retry writes the list as it is after the prompt") {
    Keeper k;
    k.files.failCreates = 1;
    k.prompt.retries = 1;
    // While the box is open an import adds an entry.
    k.prompt.whilePrompting = [&] { k.list.addEntry(testEntry("Cy", 1972, 5, 5)); };
    CHECK(k.keeper.save(k.list, k.context));
    CHECK(k.entriesInFile() == 3);
    CHECK_FALSE(k.keeper.behind());
    CHECK(k.files.liveTemporaries == 0);
}

TEST_CASE("a save asked for while one waits in its prompt does not nest") {
    Keeper k;
    k.files.failCommits = 1;
    k.prompt.retries = 1;
    bool inner = true;
    k.prompt.whilePrompting = [&] {
        k.list.addEntry(testEntry("Cy", 1972, 5, 5));
        inner = k.keeper.save(k.list, k.context); // a second route saves meanwhile
    };
    CHECK(k.keeper.save(k.list, k.context));
    CHECK_FALSE(inner);
    CHECK(k.prompts() == 1); // one box, not one per save
    CHECK(k.entriesInFile() == 3);
    CHECK_FALSE(k.keeper.behind());
}

TEST_CASE("a cancelled save is made again later and at exit") {
    Keeper k;
    k.files.failCreates = 1;
    CHECK_FALSE(k.keeper.save(k.list, k.context)); // Cancel
    CHECK(k.keeper.behind());
    CHECK(k.files.files.count(kFile) == 0);
    CHECK(k.keeper.saveAtExit(k.list, k.context, k.env.now) == kFile);
    CHECK(k.entriesInFile() == 2);
    CHECK_FALSE(k.keeper.behind());
    // Nothing behind: the exit writes nothing.
    k.files.files.clear();
    CHECK(k.keeper.saveAtExit(k.list, k.context, k.env.now).empty());
    CHECK(k.files.files.empty());
}

TEST_CASE("a protected database file is never written; the exit keeps the list beside it") {
    Keeper k;
    k.files.files[kFile] = "the user's old file";
    k.keeper.protect(kFile);
    CHECK_FALSE(k.keeper.save(k.list, k.context));
    CHECK(k.files.files.at(kFile) == "the user's old file");
    CHECK(k.prompt.shown.empty());
    const std::string copy = k.keeper.saveAtExit(k.list, k.context, makeDate(2027, 3, 19));
    CHECK(copy == "C:\\Data\\Reminder Dates.unsaved-2027-03-19.xml");
    CHECK(k.entriesInFile(copy) == 2);
    CHECK(k.files.files.at(kFile) == "the user's old file");
    // Another database folder is not protected.
    k.context.databaseSetting = "D:\\Other\\";
    CHECK(k.keeper.save(k.list, k.context));
}

TEST_CASE("a converted old-format file is removed only after a save wrote the database file") {
    const std::string old = "C:\\Data\\Tallymoon Database";
    struct Row {
        const char* what;
        int failCreates;
        bool protect;
        const char* otherFolder; // the save goes to another database file
    };
    const Row rows[] = {
        {"the first save writes it", 0, false, nullptr},
        {"the first save is cancelled, the exit writes it", 1, false, nullptr},
        {"the database file is protected", 0, true, nullptr},
        {"the database moved to another folder", 0, false, "D:\\Other\\"},
    };
    for (const Row& row : rows) {
        CAPTURE(row.what);
        Keeper k;
        k.ini.set(old, "People", "Entries", "2");
        k.keeper.removeAfterSave(old, kFile);
        k.files.failCreates = row.failCreates;
        if (row.protect) {
            k.keeper.protect(kFile);
        }
        if (row.otherFolder != nullptr) {
            k.context.databaseSetting = row.otherFolder;
        }
        const bool saved = k.keeper.save(k.list, k.context);
        const bool written = saved && row.otherFolder == nullptr;
        CHECK(k.ini.exists(old) == !written);
        if (row.failCreates != 0) {
            CHECK(k.keeper.pendingOldFile() == old);
            CHECK(k.keeper.saveAtExit(k.list, k.context, k.env.now) == kFile);
            CHECK_FALSE(k.ini.exists(old));
        }
        if (row.protect) {
            CHECK_FALSE(k.keeper.saveAtExit(k.list, k.context, k.env.now).empty());
            CHECK(k.ini.exists(old)); // a kept copy beside the file is not the database file
        }
    }
}

TEST_CASE("kept copies are named by reason and day, never over an earlier one") {
    struct Row {
        const char* path;
        int n;
        const char* copy;
    };
    const Row rows[] = {
        {"C:\\Data\\Reminder Dates.xml", 1, "C:\\Data\\Reminder Dates.damaged-2027-03-09.xml"},
        {"C:\\Data\\Reminder Dates.xml", 2, "C:\\Data\\Reminder Dates.damaged-2027-03-09-2.xml"},
        {"C:\\My.Data\\Dates", 1, "C:\\My.Data\\Dates.damaged-2027-03-09"},
        {"Reminder Dates.xml", 12, "Reminder Dates.damaged-2027-03-09-12.xml"},
    };
    for (const Row& row : rows) {
        CHECK(keptCopyPath(row.path, "damaged", makeDate(2027, 3, 9), row.n) == row.copy);
    }
}

TEST_CASE("placeholders are filled by number") {
    CHECK(fillPlaceholders("%1 kept as %2.", {"a", "b"}) == "a kept as b.");
    CHECK(fillPlaceholders("%2%1%3 100%", {"x", "y"}) == "yx%3 100%");
    CHECK(fillPlaceholders("%1", {"%2", "z"}) == "%2"); // arguments are not read again
}

TEST_CASE("the database file at start: missing, whole, damaged, unreadable") {
    ScratchFolder folder;
    FakeEnvironment env;
    RecordingPrompt prompt;
    MemoryFiles files;
    MemoryIni ini;
    // The setting's folder ends at its last backslash: on every platform this names one file
    // in the scratch folder.
    StorageContext context{folder.folder() + "\\", prompt, files, ini};
    const std::string file = databaseFilePath(context.databaseSetting);
    const auto write = [&](const std::string& bytes) {
        std::ofstream(file, std::ios::binary) << bytes;
    };
    const std::string whole =
        "<Dates>\n\t<Entries>2</Entries>\n"
        "\t<Entry0>\n\t\t<Name>Ada</Name>\n\t\t<Day>21</Day>\n\t\t<Month>3</Month>\n"
        "\t\t<Year>1970</Year>\n\t</Entry0>\n"
        "\t<Entry1>\n\t\t<Name>Ben</Name>\n\t\t<Day>2</Day>\n\t\t<Month>4</Month>\n"
        "\t\t<Year>1971</Year>\n\t</Entry1>\n"
        "</Dates>\n";
    struct Row {
        const char* what;
        std::string text;
        DatabaseFileState state;
        size_t entries;
    };
    const Row rows[] = {
        {"whole", whole, DatabaseFileState::Whole, 2},
        {"cut by two bytes", whole.substr(0, whole.size() - 2), DatabaseFileState::Damaged, 2},
        {"closing tag lost", whole.substr(0, whole.find("</Dates>")), DatabaseFileState::Damaged,
         2},
        {"cut inside the second entry", whole.substr(0, whole.find("<Name>Ben")),
         DatabaseFileState::Damaged, 1},
    };
    for (const Row& row : rows) {
        CAPTURE(row.what);
        write(row.text);
        ReminderList list(env);
        CHECK(loadDatabaseFile(list, context) == row.state);
        CHECK(list.size() == row.entries);
        CHECK(prompt.shown.empty());
    }

    std::filesystem::remove(file);
    ReminderList list(env);
    CHECK(loadDatabaseFile(list, context) == DatabaseFileState::Missing);

    // Larger than any database text can be (a sparse file: no disk is used).
    write("<Dates>");
    std::filesystem::resize_file(file, (size_t(256) << 20) + 1);
    CHECK(loadDatabaseFile(list, context) == DatabaseFileState::Unreadable);
    CHECK(list.empty());
}

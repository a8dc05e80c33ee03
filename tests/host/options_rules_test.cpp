// The options sheet's rules: where the database goes when the Save page's folder changes, when
// the old-format database is deleted, the drop-down rows and the values the sheet writes back.
#include "doctest.h"

#include <string>
#include <vector>

#include "settings/settings.h"
#include "ui/dialogs/options_rules.h"

namespace {

// A file system of known folders and the user's answers; records what was asked and created.
class FakeMoveServices : public DatabaseMoveServices {
  public:
    std::vector<std::string> folders;   // existing folders
    std::vector<std::string> databases; // folders holding "Reminder Dates.xml"
    bool creatable = true;
    DatabasePathAnswer answer = DatabasePathAnswer::Merge;
    bool retry = false;
    bool whole = true; // the databases found read to their end

    std::vector<std::string> calls;

    bool folderExists(const std::string& folder) override { return has(folders, folder); }
    bool holdsDatabase(const std::string& folder) override { return has(databases, folder); }
    bool createFolder(const std::string& folder) override {
        calls.push_back("create " + folder);
        if (creatable) {
            folders.push_back(folder);
        }
        return creatable;
    }
    DatabasePathAnswer askDatabasePath() override {
        calls.push_back("ask database path");
        return answer;
    }
    bool readsWhole(const std::string& folder) override {
        calls.push_back("read " + folder);
        return whole;
    }
    void tellNotReadable(const std::string& folder) override {
        calls.push_back("not readable " + folder);
    }
    bool askRetry() override {
        calls.push_back("ask retry");
        return retry;
    }
    std::string currentFolder() override { return current; }
    bool saveIn(const std::string& folder) override {
        calls.push_back("save " + folder);
        return writable;
    }
    bool canSaveIn(const std::string& folder) override {
        calls.push_back("probe " + folder);
        return writable;
    }
    void tellNotWritable(const std::string& folder) override {
        calls.push_back("not writable " + folder);
    }
    std::string current = "C:\\Work\\";
    bool writable = true; // the database file can be written in the folders

  private:
    static bool has(const std::vector<std::string>& list, const std::string& item) {
        for (const std::string& s : list) {
            if (s == item) {
                return true;
            }
        }
        return false;
    }
};

} // namespace

// What the typed folder is on the fake file system.
enum class Folder { Missing, Uncreatable, Empty, WithDatabase, WithDamagedDatabase };

TEST_CASE("the Save page's folder decides where the database goes, asking only where due") {
    using A = DatabasePathAnswer;
    using M = DatabaseMove;
    struct Row {
        const char* what;
        const char* typed;
        Folder folder;
        A answer;
        bool retry;
        bool accepted;
        M move;
        std::vector<std::string> calls;
        bool writable = true;
    };
    const std::string d = "D:\\New\\";
    const Row rows[] = {
        {"same folder", "C:\\Data\\", Folder::WithDatabase, A::Merge, false, true, M::Stay, {}},
        {"same folder without the backslash",
         "C:\\Data",
         Folder::WithDatabase,
         A::Merge,
         false,
         true,
         M::Stay,
         {}},
        {"same folder in other letter case",
         "c:\\DATA",
         Folder::WithDatabase,
         A::Merge,
         false,
         true,
         M::Stay,
         {}},
        {"an empty field names no folder", "", Folder::Missing, A::Merge, false, true, M::Stay, {}},
        {"existing folder without a database",
         "D:\\New",
         Folder::Empty,
         A::Merge,
         false,
         true,
         M::Switch,
         {"save " + d}},
        {"a database there, overwrite",
         "D:\\New",
         Folder::WithDatabase,
         A::Overwrite,
         false,
         true,
         M::Switch,
         {"ask database path", "save " + d}},
        {"a database there, use it",
         "D:\\New",
         Folder::WithDatabase,
         A::Use,
         false,
         true,
         M::Replace,
         {"ask database path", "read " + d, "probe " + d}},
        {"a database there, merge",
         "D:\\New",
         Folder::WithDatabase,
         A::Merge,
         false,
         true,
         M::Merge,
         {"ask database path", "read " + d, "probe " + d}},
        {"a database there, cancel refuses OK",
         "D:\\New",
         Folder::WithDatabase,
         A::Cancel,
         false,
         false,
         M::Stay,
         {"ask database path"}},
        {"a damaged database is not used: OK refused",
         "D:\\New",
         Folder::WithDamagedDatabase,
         A::Use,
         false,
         false,
         M::Stay,
         {"ask database path", "read " + d, "not readable " + d}},
        {"a damaged database is not merged: OK refused",
         "D:\\New",
         Folder::WithDamagedDatabase,
         A::Merge,
         false,
         false,
         M::Stay,
         {"ask database path", "read " + d, "not readable " + d}},
        {"a damaged database may be overwritten",
         "D:\\New",
         Folder::WithDamagedDatabase,
         A::Overwrite,
         false,
         true,
         M::Switch,
         {"ask database path", "save " + d}},
        {"a missing folder is created",
         "D:\\New",
         Folder::Missing,
         A::Merge,
         false,
         true,
         M::Switch,
         {"create " + d, "save " + d}},
        {"a folder that cannot be made, retry refuses OK",
         "D:\\New",
         Folder::Uncreatable,
         A::Merge,
         true,
         false,
         M::Stay,
         {"create " + d, "ask retry"}},
        {"a folder that cannot be made, cancel keeps the old one",
         "D:\\New",
         Folder::Uncreatable,
         A::Merge,
         false,
         true,
         M::Stay,
         {"create " + d, "ask retry"}},
        {"a folder where the file cannot be written keeps the old one, OK refused",
         "D:\\New",
         Folder::Empty,
         A::Merge,
         false,
         false,
         M::Stay,
         {"save " + d, "not writable " + d},
         false},
        {"a database that cannot be written there is not merged",
         "D:\\New",
         Folder::WithDatabase,
         A::Merge,
         false,
         false,
         M::Stay,
         {"ask database path", "read " + d, "probe " + d, "not writable " + d},
         false},
        {"a relative folder is taken from the current folder",
         "New",
         Folder::Empty,
         A::Merge,
         false,
         true,
         M::Switch,
         {"save C:\\Work\\New\\"}},
        {"the folder in use retyped with slashes and doubled separators",
         "c:/data//",
         Folder::WithDatabase,
         A::Merge,
         false,
         true,
         M::Stay,
         {}},
    };
    for (const Row& row : rows) {
        CAPTURE(row.what);
        FakeMoveServices services;
        const std::string folder = absoluteFolder(row.typed, services.current);
        if (row.folder >= Folder::Empty) {
            services.folders.push_back(folder);
        }
        if (row.folder >= Folder::WithDatabase) {
            services.databases.push_back(folder);
        }
        services.whole = row.folder != Folder::WithDamagedDatabase;
        services.creatable = row.folder != Folder::Uncreatable;
        services.answer = row.answer;
        services.retry = row.retry;
        services.writable = row.writable;
        const DatabaseMoveDecision decision = decideDatabaseMove("C:\\Data\\", row.typed, services);
        CHECK(decision.accepted == row.accepted);
        CHECK(decision.move == row.move);
        if (decision.move != DatabaseMove::Stay) {
            CHECK(decision.folder == folder);
        }
        CHECK(services.calls == row.calls);
    }

    // A setting without a trailing backslash names the folder above it: that is the same one.
    FakeMoveServices services;
    const DatabaseMoveDecision same =
        decideDatabaseMove("C:\\Local\\AppData", "C:\\Local", services);
    CHECK(same.accepted);
    CHECK(same.move == DatabaseMove::Stay);
    CHECK(services.calls.empty());
}

TEST_CASE("a typed folder is cut to 259 characters and ends with one backslash") {
    CHECK(typedDatabaseFolder("C:\\x") == "C:\\x\\");
    CHECK(typedDatabaseFolder("C:\\x\\") == "C:\\x\\");
    CHECK(typedDatabaseFolder("") == "");
    const std::string longText(300, 'a');
    const std::string folder = typedDatabaseFolder(longText);
    CHECK(folder.size() == 260);
    CHECK(folder == std::string(259, 'a') + "\\");
    CHECK(shownDatabaseFolder("C:\\Users\\me\\Local Settings") == "C:\\Users\\me\\");
    CHECK(shownDatabaseFolder("C:\\Data\\") == "C:\\Data\\");
}

TEST_CASE("a typed folder is made the absolute folder it names") {
    const std::string current = "C:\\Users\\me";
    struct Row {
        const char* typed;
        const char* folder;
    };
    const Row rows[] = {
        {"mydata", "C:\\Users\\me\\mydata\\"},
        {".\\mydata\\", "C:\\Users\\me\\mydata\\"},
        {"..\\shared", "C:\\Users\\shared\\"},
        {"..\\..\\..\\..", "C:\\"},
        {"\\Data", "C:\\Data\\"},
        {"D:x", "D:\\x\\"},
        {"D:/Data//Reminder/", "D:\\Data\\Reminder\\"},
        {"D:\\Data\\.\\old\\..\\", "D:\\Data\\"},
        {"\\\\server\\share\\dates", "\\\\server\\share\\dates\\"},
        {"//server/share", "\\\\server\\share\\"},
        {"", ""},
    };
    for (const Row& row : rows) {
        CAPTURE(row.typed);
        CHECK(absoluteFolder(row.typed, current) == row.folder);
    }
    CHECK(absoluteFolder(std::string(300, 'a'), "C:\\").size() == 260);
    CHECK(sameFolder("c:/users/ME", "C:\\Users\\me\\", current));
    CHECK(sameFolder("..\\me", "C:\\Users\\me", current));
    CHECK_FALSE(sameFolder("C:\\Users\\me2", "C:\\Users\\me", current));
}

TEST_CASE("a long path in a message keeps its start and its end") {
    const std::string fits = "C:\\" + std::string(77, 'a');
    CHECK(pathForMessage(fits) == fits);
    const std::string path = "C:\\Users\\me\\" + std::string(200, 'x') + "\\Reminder Dates.xml";
    const std::string shown = pathForMessage(path);
    CHECK(shown.size() == 80);
    CHECK(shown == path.substr(0, 20) + "..." + path.substr(path.size() - 57));
    CHECK(shown.substr(shown.size() - 19) == "\\Reminder Dates.xml");
}

TEST_CASE("the old-format database is deleted only while its converted entries are in the list") {
    const std::string file = "C:\\Data\\Tallymoon Database";
    struct Row {
        const char* what;
        std::string converted;
        std::string file;
        DatabaseMove move;
        bool deletes;
    };
    const Row rows[] = {
        {"never converted (none at start, or one that could not be read)", "", file,
         DatabaseMove::Stay, false},
        {"converted at start, folder kept", file, file, DatabaseMove::Stay, true},
        {"converted at start, same path in other letter case", file, "c:\\data\\TALLYMOON DATABASE",
         DatabaseMove::Stay, true},
        {"converted, the list moves to a new folder", file, file, DatabaseMove::Switch, true},
        {"converted, merged with another folder's database", file, file, DatabaseMove::Merge, true},
        {"converted, but the list is replaced by another folder's", file, file,
         DatabaseMove::Replace, false},
        {"a file of another folder than the one converted", file, "D:\\New\\Tallymoon Database",
         DatabaseMove::Stay, false},
    };
    for (const Row& row : rows) {
        CAPTURE(row.what);
        CHECK(deletesOldDatabase(row.file, row.converted, row.move) == row.deletes);
    }
}

TEST_CASE("drop-down rows: stored values outside the list show no row; OK stores a pick") {
    struct Row {
        int32_t stored;
        int titleRow;
        int doubleClickRow;
        int32_t titleWithoutPick; // what OK stores when no row is picked
    };
    const Row rows[] = {{-1, -1, -1, 0}, {0, -1, 0, 0}, {1, 0, 1, 1},
                        {3, 2, 3, 3},    {4, 3, -1, 4}, {5, -1, -1, 0}};
    for (const Row& row : rows) {
        CAPTURE(row.stored);
        CHECK(titleStyleRow(row.stored) == row.titleRow);
        CHECK(doubleClickRow(row.stored) == row.doubleClickRow);
        // OK without a pick: a title style outside the list becomes 0, an action is kept.
        CHECK(titleStyleOfRow(-1, row.stored) == row.titleWithoutPick);
        CHECK(doubleClickOfRow(-1, row.stored) == row.stored);
    }
    for (int row = 0; row < 4; ++row) {
        CHECK(titleStyleOfRow(row, 9) == row + 1);
        CHECK(doubleClickOfRow(row, 9) == row);
    }
    CHECK(globalAnchorOf(true, 12) == -1);
    CHECK(globalAnchorOf(false, 12) == 12);
    CHECK(globalAnchorOf(false, 999) == 350);
    CHECK(globalAnchorOf(false, -5) == 0);
}

TEST_CASE("the sheet writes back only what its pages edit") {
    Settings stored;
    stored.positionX = 10;
    stored.database = "C:\\Data\\";
    stored.automail.items.push_back(MailRecipient{0, kMapiCc, "Anna", "anna@x", true, {1, 2}});
    OptionsValues values = optionsValuesOf(stored);
    CHECK(values.automail.items.size() == 1);
    values.generalWarning = 30;
    values.toolWindow = 1;
    values.automail.items.clear();

    // Meanwhile the list window saved its position.
    stored.positionX = 500;
    applyOptionsValues(values, stored);
    CHECK(stored.generalWarning == 30);
    CHECK(stored.toolWindow == 1);
    CHECK(stored.automail.empty());
    CHECK(stored.positionX == 500);
    CHECK(stored.database == "C:\\Data\\");
}

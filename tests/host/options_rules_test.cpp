// The options sheet's rules: where the database goes when the Save page's folder changes, when
// the old-format database is deleted, the drop-down rows and the values the sheet writes back.
#include "doctest.h"

#include <string>
#include <vector>

#include "ui/options_rules.h"
#include "ui/settings.h"

namespace {

// A file system of known folders and the user's answers; records what was asked and created.
class FakeMoveServices : public DatabaseMoveServices {
  public:
    std::vector<std::string> folders;   // existing folders
    std::vector<std::string> databases; // folders holding "Reminder Dates.xml"
    bool creatable = true;
    DatabasePathAnswer answer = DatabasePathAnswer::Merge;
    bool retry = false;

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
    bool askRetry() override {
        calls.push_back("ask retry");
        return retry;
    }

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

TEST_CASE("the Save page's folder decides where the database goes, asking only where due") {
    const std::string current = "C:\\Data\\";
    struct Row {
        const char* what;
        std::string setting, typed;
        bool exists, holds, creatable;
        DatabasePathAnswer answer;
        bool retry;
        bool accepted;
        DatabaseMove move;
        std::string folder;
        std::vector<std::string> calls;
    };
    const DatabasePathAnswer merge = DatabasePathAnswer::Merge;
    const Row rows[] = {
        {"same folder",
         current,
         "C:\\Data\\",
         true,
         true,
         true,
         merge,
         false,
         true,
         DatabaseMove::Stay,
         "",
         {}},
        {"same folder without the backslash",
         current,
         "C:\\Data",
         true,
         true,
         true,
         merge,
         false,
         true,
         DatabaseMove::Stay,
         "",
         {}},
        {"same folder in other letter case",
         current,
         "c:\\DATA",
         true,
         true,
         true,
         merge,
         false,
         true,
         DatabaseMove::Stay,
         "",
         {}},
        {"a setting without a backslash names its parent folder",
         "C:\\Local\\AppData",
         "C:\\Local",
         true,
         true,
         true,
         merge,
         false,
         true,
         DatabaseMove::Stay,
         "",
         {}},
        {"an empty field names no folder",
         current,
         "",
         false,
         false,
         false,
         merge,
         false,
         true,
         DatabaseMove::Stay,
         "",
         {}},
        {"existing folder without a database",
         current,
         "D:\\New",
         true,
         false,
         true,
         merge,
         false,
         true,
         DatabaseMove::Switch,
         "D:\\New\\",
         {}},
        {"folder with a database, overwrite",
         current,
         "D:\\Other\\",
         true,
         true,
         true,
         DatabasePathAnswer::Overwrite,
         false,
         true,
         DatabaseMove::Switch,
         "D:\\Other\\",
         {"ask database path"}},
        {"folder with a database, use it",
         current,
         "D:\\Other\\",
         true,
         true,
         true,
         DatabasePathAnswer::Use,
         false,
         true,
         DatabaseMove::Replace,
         "D:\\Other\\",
         {"ask database path"}},
        {"folder with a database, merge",
         current,
         "D:\\Other\\",
         true,
         true,
         true,
         merge,
         false,
         true,
         DatabaseMove::Merge,
         "D:\\Other\\",
         {"ask database path"}},
        {"folder with a database, cancel refuses OK",
         current,
         "D:\\Other\\",
         true,
         true,
         true,
         DatabasePathAnswer::Cancel,
         false,
         false,
         DatabaseMove::Stay,
         "D:\\Other\\",
         {"ask database path"}},
        {"missing folder is created",
         current,
         "D:\\Made",
         false,
         false,
         true,
         merge,
         false,
         true,
         DatabaseMove::Switch,
         "D:\\Made\\",
         {"create D:\\Made\\"}},
        {"a folder that cannot be made, retry refuses OK",
         current,
         "Q:\\a\\b",
         false,
         false,
         false,
         merge,
         true,
         false,
         DatabaseMove::Stay,
         "",
         {"create Q:\\a\\b\\", "ask retry"}},
        {"a folder that cannot be made, cancel keeps the old one",
         current,
         "Q:\\a\\b",
         false,
         false,
         false,
         merge,
         false,
         true,
         DatabaseMove::Stay,
         "",
         {"create Q:\\a\\b\\", "ask retry"}},
    };
    for (const Row& row : rows) {
        CAPTURE(row.what);
        FakeMoveServices services;
        const std::string folder = typedDatabaseFolder(row.typed);
        if (row.exists) {
            services.folders.push_back(folder);
        }
        if (row.holds) {
            services.databases.push_back(folder);
        }
        services.creatable = row.creatable;
        services.answer = row.answer;
        services.retry = row.retry;
        const DatabaseMoveDecision decision = decideDatabaseMove(row.setting, row.typed, services);
        CHECK(decision.accepted == row.accepted);
        CHECK(decision.move == row.move);
        if (decision.move != DatabaseMove::Stay || !decision.accepted) {
            CHECK(decision.folder == row.folder);
        }
        CHECK(services.calls == row.calls);
    }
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

TEST_CASE("drop-down rows: stored values outside the list show no row and are kept") {
    struct Row {
        int32_t stored;
        int titleRow;
        int doubleClickRow;
    };
    const Row rows[] = {{-1, -1, -1}, {0, -1, 0}, {1, 0, 1}, {3, 2, 3}, {4, 3, -1}, {5, -1, -1}};
    for (const Row& row : rows) {
        CAPTURE(row.stored);
        CHECK(titleStyleRow(row.stored) == row.titleRow);
        CHECK(doubleClickRow(row.stored) == row.doubleClickRow);
        // OK without a pick keeps the value; a pick stores its row.
        CHECK(titleStyleOfRow(-1, row.stored) == row.stored);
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

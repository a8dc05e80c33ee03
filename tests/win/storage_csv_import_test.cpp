// The CSV branch of the import driver on real files: the mapping hook decides which columns
// are read, the rows go into the list as it is after the hook (whose message loop may run
// other imports), and the result is reported even without an owner window.
#include "doctest.h"

#include <windows.h>

#include <string>
#include <vector>

#include "engine/reminder_list.h"
#include "fakes.h"
#include "storage/import_driver_win.h"
#include "storage_fakes.h"

namespace {

const char* const kRead = "entries have been read.";
const char* const kIgnored = "of them were ignored because exact copies existed.";
const char* const kUndated = "of them had no date that could be read.";

struct CsvImport {
    ScratchFolder folder;
    FakeEnvironment env;
    ReminderList list{env};
    RecordingPrompt prompt;
    MemoryFiles files;
    MemoryIni ini;
    FakeLocale locale = FakeLocale::german();
    int saves = 0;
    std::vector<std::string> headersSeen;

    CsvImport() {
        folder.write("contacts.csv", "\"First Name\",\"Last Name\",\"Birthday\"\r\n"
                                     "\"Anna\",\"Albers\",\"03.04.1970\"\r\n"
                                     "\"Ben\",\"Brandt\",\"\"\r\n"
                                     "\"Carl\",\"Claus\",\"31.13.1990\"\r\n"
                                     "\"Anna\",\"Albers\",\"03.04.1970\"\r\n");
        folder.write("more.csv", "\"Name\",\"Geburtstag\"\r\n"
                                 "\"Albers\",\"03.04.1970\"\r\n"
                                 "\"Gold\",\"07.08.77\"\r\n");
    }

    // A target whose mapping hook records the headers, takes the given columns and answers
    // `ok`; `during` runs inside it, as the dialog's message loop runs other work.
    ImportTarget target(int32_t name, int32_t date, bool ok, std::function<void()> during = {}) {
        ImportTarget t{list, StorageContext{folder.folder(), prompt, files, ini}, nullptr,
                       [this] { ++saves; }, nullptr};
        t.locale = &locale;
        t.chooseColumns = [this, name, date, ok, during](ImportTable& table, HWND owner) {
            CHECK(owner == nullptr);
            for (size_t i = 0; i < table.columnCount(); ++i) {
                headersSeen.push_back(table.header(i));
            }
            if (during) {
                during();
            }
            table.nameColumn = name;
            table.dateColumn = date;
            return ok;
        };
        return t;
    }

    std::vector<std::string> names() const {
        std::vector<std::string> out;
        for (const Entry& e : list.entries()) {
            out.push_back(e.name + " " + std::to_string(e.day) + "." + std::to_string(e.month) +
                          "." + std::to_string(e.year));
        }
        return out;
    }
    std::vector<std::string> messages() const {
        std::vector<std::string> out;
        for (const RecordingPrompt::Shown& s : prompt.shown) {
            out.push_back(s.caption + ": " + s.text);
        }
        return out;
    }
};

} // namespace

TEST_CASE("a CSV import reads the chosen columns and reports every row it read") {
    CsvImport c;
    ImportTarget target = c.target(1, 2, true);
    CHECK(importFile(target, nullptr, c.folder.path("contacts.csv")));
    CHECK(c.headersSeen == std::vector<std::string>{"First Name", "Last Name", "Birthday"});
    // The empty and the unreadable date are skipped, the copy of Albers is ignored.
    CHECK(c.names() == std::vector<std::string>{"Albers 3.4.1970"});
    CHECK(c.messages() == std::vector<std::string>{std::string("Import: 4 ") + kRead + "\n1 " +
                                                   kIgnored + "\n2 " + kUndated});
    CHECK(c.saves == 1);

    SUBCASE("Cancel adds nothing and says nothing") {
        ImportTarget cancelled = c.target(0, 2, false);
        CHECK(importFile(cancelled, nullptr, c.folder.path("contacts.csv")));
        CHECK(c.names() == std::vector<std::string>{"Albers 3.4.1970"});
        CHECK(c.messages().size() == 1);
    }
    SUBCASE("no column chosen makes no entry but counts the rows") {
        ImportTarget none = c.target(-1, -1, true);
        CHECK(importFile(none, nullptr, c.folder.path("contacts.csv")));
        CHECK(c.names() == std::vector<std::string>{"Albers 3.4.1970"});
        CHECK(c.messages().back() == std::string("Import: 4 ") + kRead + "\n4 " + kUndated);
    }
}

TEST_CASE("a CSV file that cannot be opened, or no mapping dialog, fails the import") {
    CsvImport c;
    ImportTarget missing = c.target(1, 2, true);
    CHECK_FALSE(importFile(missing, nullptr, c.folder.path("missing.csv")));
    ImportTarget noDialog{c.list, StorageContext{c.folder.folder(), c.prompt, c.files, c.ini},
                          nullptr, [&c] { ++c.saves; }, nullptr};
    noDialog.locale = &c.locale;
    CHECK_FALSE(importFile(noDialog, nullptr, c.folder.path("contacts.csv")));
    CHECK(c.headersSeen.empty());
    CHECK(c.list.size() == 0);
    CHECK(c.saves == 0);
    REQUIRE(c.prompt.shown.size() == 2);
    CHECK(c.prompt.shown[0].caption == "File Error, can't import File");
}

TEST_CASE("an import that arrives while the mapping dialog is open comes first, whole") {
    CsvImport c;
    // The second file's import runs inside the first one's dialog and completes there.
    ImportTarget inner = c.target(0, 1, true);
    ImportTarget outer =
        c.target(1, 2, true, [&] { CHECK(importFile(inner, nullptr, c.folder.path("more.csv"))); });
    CHECK(importFile(outer, nullptr, c.folder.path("contacts.csv")));
    // The first file's rows are added to the list as the second import left it: its Albers
    // is now a copy.
    CHECK(c.names() == std::vector<std::string>{"Albers 3.4.1970", "Gold 7.8.1977"});
    CHECK(c.messages() == std::vector<std::string>{std::string("Import: 2 ") + kRead,
                                                   std::string("Import: 4 ") + kRead + "\n2 " +
                                                       kIgnored + "\n2 " + kUndated});
    CHECK(c.saves == 2);
}

// The one size limit of the database text: counted exactly as the writer lays it out, and kept
// by the save and the backup export, which write nothing the readers would refuse.
#include "doctest.h"

#include <string>

#include "engine/reminder_list.h"
#include "fakes.h"
#include "storage/database.h"
#include "storage/database_text.h"
#include "storage/export_file.h"
#include "storage/file_input.h"
#include "storage/xml_tree.h"
#include "storage_fakes.h"

namespace {

std::string written(const ReminderList& list) {
    MemoryFiles files;
    RecordingPrompt prompt;
    DatabaseWriter writer(files, prompt, "x", false);
    writer.writeAll(list);
    writer.close();
    return files.files["x"];
}

// Two entries whose names together pass the limit by a few bytes: no more is held in memory.
void fillPastTheLimit(ReminderList& list) {
    const size_t half = static_cast<size_t>(kDatabaseMaxBytes / 2);
    list.addEntry(testEntry(std::string(half, 'a'), 1970, 1, 2));
    list.addEntry(testEntry(std::string(half, 'b'), 1971, 3, 4));
    REQUIRE(databaseTextBytes(list.entries()) > kDatabaseMaxBytes);
}

} // namespace

TEST_CASE("the limit is what the readers take back") {
    CHECK(kDatabaseMaxBytes == kXmlMaxText);
    CHECK(kDatabaseMaxBytes == kMaxEntryTextBytes);
}

TEST_CASE("the text's size is counted as the writer writes it") {
    FakeEnvironment env;
    ReminderList list(env);
    CHECK(databaseTextBytes(list.entries()) == written(list).size());

    Entry wide = testEntry("a<b<<c", 9999, 12, 31, -2147483647 - 1);
    wide.localAnchorDays = -32768;
    wide.timebaseMail = 65535;
    wide.yearUnknown = true;
    wide.localAnchorEnable = true;
    wide.timebaseAnchor.day = 65535;
    wide.timebaseAnchor.month = 10;
    wide.timebaseAnchor.year = 60000;
    Entry small = testEntry("", 1, 1, 1);
    small.timebaseAnchor.day = small.timebaseAnchor.month = small.timebaseAnchor.year = 0;
    list.addEntry(wide);
    list.addEntry(small);
    list.addEntry(testEntry(std::string(300, 'x') + "<", 2031, 3, 1, 8));
    for (int i = 0; i < 12; ++i) { // two-digit entry numbers
        list.addEntry(testEntry("n" + std::to_string(i), 1980 + i, 1 + i, 1 + i, i % 9));
    }
    CHECK(databaseTextBytes(list.entries()) == written(list).size());
    CHECK(entryTextBytes(list.at(0), 4000000000u) > entryTextBytes(list.at(0), 0));
}

TEST_CASE("a list past the limit is neither saved nor exported as a backup") {
    StorageFixture s;
    fillPastTheLimit(s.list);
    const std::string file = databaseFilePath(s.context.databaseSetting);
    s.files.files[file] = "the file as it was";
    CHECK_FALSE(saveDatabase(s.list, s.context));
    CHECK(s.files.files.at(file) == "the file as it was");
    REQUIRE(s.prompt.shown.size() == 1);
    CHECK_FALSE(s.prompt.shown[0].retryCancel);
    CHECK(s.prompt.shown[0].icon == UserPrompt::Icon::Warning);

    const DisplayTexts displayTexts;
    const FakeLocale locale;
    const TextContext texts{displayTexts, locale, s.env.now};
    CHECK_FALSE(exportEntries(s.list, nullptr, ExportFormat::CompressedBackup, "b.crd", s.files,
                              s.prompt, texts, s.env.now));
    CHECK(s.files.files.count("b.crd") == 0);
    CHECK(s.prompt.shown.size() == 2);

    // One entry fewer fits again.
    s.list.removeAt(1);
    CHECK(saveDatabase(s.list, s.context));
    CHECK(s.files.files.at(file).size() == databaseTextBytes(s.list.entries()));
}

// The entry file writers' replacement of their target: the "File Error" prompt on a failed
// create, write, flush or replace, Retry and Cancel, and the old file kept until the end.
#include "doctest.h"

#include <string>

#include "engine/reminder_list.h"
#include "fakes.h"
#include "storage/database.h"
#include "storage/std_file_output.h"
#include "storage_fakes.h"

namespace {

const char* const kAccessDenied =
    "There was an error while saving the database.\n\nError 5:\nAccess is denied.\n"
    "You can retry or cancel the save process.\nIf you choose cancel, some of your data might "
    "be lost.";

struct Save {
    FakeEnvironment env;
    ReminderList list{env};
    RecordingPrompt prompt;
    MemoryFiles files;
    const std::string target = "C:\\db.xml";

    Save() {
        Entry e = newEntry(env.now);
        e.name = "Anna";
        list.addEntry(e);
        files.files[target] = "old";
    }
    bool run() {
        DatabaseWriter writer(files, prompt, target, false);
        writer.writeAll(list);
        return writer.close();
    }
    std::string expected() {
        MemoryFiles clean;
        RecordingPrompt quiet;
        DatabaseWriter writer(clean, quiet, "x", false);
        writer.writeAll(list);
        writer.close();
        return clean.files["x"];
    }
};

} // namespace

TEST_CASE("entry file writer: each failing step gives the File Error prompt") {
    struct Row {
        const char* what;
        int MemoryFiles::*failure;
    };
    const Row rows[] = {{"create", &MemoryFiles::failCreates},
                        {"write", &MemoryFiles::failWrites},
                        {"flush or replace", &MemoryFiles::failCommits}};
    for (const Row& row : rows) {
        CAPTURE(row.what);
        SUBCASE("Retry writes everything again") {
            Save s;
            s.files.*row.failure = 2;
            s.prompt.retries = 2;
            CHECK(s.run());
            REQUIRE(s.prompt.shown.size() == 2);
            CHECK(s.prompt.shown[0].text == kAccessDenied);
            CHECK(s.prompt.shown[0].caption == "File Error");
            CHECK(s.prompt.shown[0].retryCancel);
            CHECK(s.prompt.shown[0].owner == nullptr);
            CHECK(s.files.files[s.target] == s.expected());
            CHECK(s.files.liveTemporaries == 0);
        }
        SUBCASE("Cancel keeps the old file and removes the temporary one") {
            Save s;
            s.files.*row.failure = 1;
            CHECK_FALSE(s.run());
            CHECK(s.prompt.shown.size() == 1);
            CHECK(s.files.files[s.target] == "old");
            CHECK(s.files.liveTemporaries == 0);
        }
    }
}

TEST_CASE("entry file writer: no temporary file is left while the prompt is open") {
    // Another save may run while the prompt waits (the window's timers go on).
    struct Watching : RecordingPrompt {
        MemoryFiles* files = nullptr;
        std::vector<int> live;
        bool askRetry(const std::string& text, const std::string& caption) override {
            live.push_back(files->liveTemporaries);
            return RecordingPrompt::askRetry(text, caption);
        }
    };
    for (int MemoryFiles::*failure : {&MemoryFiles::failWrites, &MemoryFiles::failCommits}) {
        Save s;
        Watching prompt;
        prompt.files = &s.files;
        prompt.retries = 1;
        s.files.*failure = 2;
        DatabaseWriter writer(s.files, prompt, s.target, false);
        writer.writeAll(s.list);
        CHECK_FALSE(writer.close());
        CHECK(prompt.live == std::vector<int>{0, 0});
        CHECK(s.files.files[s.target] == "old");
    }
}

TEST_CASE("entry file writer: the platform's error code and text go into the message") {
    Save s;
    s.files.failCreates = 1;
    s.files.errorCode = 32;
    CHECK_FALSE(s.run());
    REQUIRE(s.prompt.shown.size() == 1);
    CHECK(s.prompt.shown[0].text.find("\n\nError 32:\nError text 32\nYou can retry") !=
          std::string::npos);
}

TEST_CASE("entry file writer: nothing replaces the target before the end") {
    Save s;
    {
        DatabaseWriter writer(s.files, s.prompt, s.target, false);
        writer.beginEntries(1);
        writer.writeEntry(s.list.at(0));
        CHECK(s.files.files[s.target] == "old");
        // Given up without endEntries: the old file stays.
    }
    CHECK(s.files.files[s.target] == "old");
    CHECK(s.files.liveTemporaries == 0);

    SUBCASE("after Cancel at creation every operation does nothing") {
        s.files.failCreates = 1;
        DatabaseWriter writer(s.files, s.prompt, s.target, false);
        CHECK_FALSE(writer.ok());
        writer.writeAll(s.list);
        CHECK_FALSE(writer.close());
        CHECK(s.prompt.shown.size() == 1);
        CHECK(s.files.files[s.target] == "old");
    }
}

TEST_CASE("entry file writer on real files: temporary file beside the target, old file kept") {
    ScratchFolder folder;
    FakeEnvironment env;
    ReminderList list(env);
    list.addEntry(newEntry(env.now));
    RecordingPrompt prompt;
    StdFileOutputFactory files;
    const std::string target = folder.path("Reminder Dates.xml");
    folder.write("Reminder Dates.xml", "old content");
    {
        DatabaseWriter writer(files, prompt, target, false);
        writer.writeAll(list);
        CHECK(folder.exists("Reminder Dates.xml.tmp"));
        CHECK(folder.read("Reminder Dates.xml") == "old content");
        CHECK(writer.close());
    }
    CHECK(folder.names() == std::vector<std::string>{"Reminder Dates.xml"});
    CHECK(folder.read("Reminder Dates.xml").rfind("<Dates>\n", 0) == 0);

    SUBCASE("a leftover temporary file does not disturb the next save") {
        folder.write("Reminder Dates.xml.tmp", "half a file");
        DatabaseWriter writer(files, prompt, target, false);
        writer.writeAll(list);
        CHECK(writer.close());
        CHECK(folder.names() == std::vector<std::string>{"Reminder Dates.xml"});
        CHECK(prompt.shown.empty());
    }
    SUBCASE("a folder that does not exist: the prompt, and nothing is left behind") {
        DatabaseWriter writer(files, prompt, folder.path("missing/db.xml"), false);
        writer.writeAll(list);
        CHECK_FALSE(writer.close());
        REQUIRE(prompt.shown.size() == 1);
        CHECK(prompt.shown[0].caption == "File Error");
        CHECK(folder.names() == std::vector<std::string>{"Reminder Dates.xml"});
    }
}

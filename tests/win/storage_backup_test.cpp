// Version 1/2 backups through zlib's gzip layer on real files, with the program's strings.
#include "doctest.h"

#include <string>

#include "engine/reminder_list.h"
#include "fakes.h"
#include "storage/backup.h"
#include "storage/gzip_stream.h"
#include "storage_prompt_win.h"

TEST_CASE("gzopen on a real .crb file, gzip and plain") {
    FakeEnvironment env;
    ReminderList list(env);
    WinRecordingPrompt prompt;
    int window = 0;
    {
        GzipFileStream stream(TESTS_FIXTURES_DIR "/storage/v1_flags.crb");
        REQUIRE(stream.isOpen());
        REQUIRE(readLineBackup(list, prompt, &window, stream));
    }
    CHECK(list.size() == 4);
    {
        GzipFileStream stream(TESTS_FIXTURES_DIR "/storage/v2_anchor_crlf.crb");
        REQUIRE(stream.isOpen());
        REQUIRE(readLineBackup(list, prompt, &window, stream));
    }
    CHECK(list.size() == 7);
    REQUIRE(prompt.shown.size() == 2);
    CHECK(prompt.shown[0].text == "4 " + prompt.loadString(IDS_ENTRIES_READ));

    GzipFileStream missing(TESTS_FIXTURES_DIR "/storage/no such file.crb");
    CHECK_FALSE(missing.isOpen());
}

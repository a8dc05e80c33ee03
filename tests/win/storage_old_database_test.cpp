// The old-format database through the real profile functions: a real INI file, the
// Timebase write-back, the file kept, and a bare file name.
#include "doctest.h"

#include <windows.h>

#include <string>

#include "engine/reminder_list.h"
#include "fakes.h"
#include "storage/file_input.h"
#include "storage/old_database.h"
#include "storage/old_database_win.h"
#include "storage_prompt_win.h"

namespace {

const char* const kOldFile = "[People]\r\nEntries=3\r\nPerson0=Anna|3 4 1970\r\n"
                             "Person1=Ben|1 12 1985\r\nPerson2=Cleo|5 6 1500\r\n"
                             "[Late]\r\nPerson1=7\r\n[Dates]\r\nPerson0=8\r\n"
                             "[YearUnknown]\r\nPerson2=1\r\n[LocalAnchorSetting]\r\nPerson1=1\r\n"
                             "[Timebase]\r\nPerson1=5 5 2002\r\n"
                             "[AutomailTimebase]\r\nPerson1=2002\r\n";

std::string profileString(const std::string& file, const char* section, const char* key) {
    char buffer[256] = {};
    GetPrivateProfileStringA(section, key, "", buffer, sizeof buffer, file.c_str());
    return buffer;
}

struct Fixture {
    ScratchFolder folder;
    FakeEnvironment env;
    ReminderList list{env};
    WinRecordingPrompt prompt;
    WinIniAccess ini;
    int window = 0;
};

} // namespace

TEST_CASE("old-format database from a real INI file in the database folder") {
    Fixture f;
    f.folder.write("Tallymoon Database", kOldFile);
    const std::string file = f.folder.path("Tallymoon Database");
    REQUIRE(convertOldDatabase(f.list, f.ini, f.prompt, &f.window, "", file));
    REQUIRE(f.list.size() == 3);
    CHECK(f.list.at(0).name == "Anna");
    CHECK(f.list.at(0).type == 8);
    CHECK(f.list.at(1).localAnchorDays == 7);
    CHECK(f.list.at(1).localAnchorEnable);
    CHECK(f.list.at(1).timebaseMail == 2002);
    CHECK(f.list.at(1).timebaseAnchor.day == 5);
    CHECK(f.list.at(1).timebaseAnchor.hour == 18);
    CHECK(f.list.at(2).year == 1970);
    CHECK(f.list.at(2).yearUnknown);
    // The database folder's own file stays for its caller, with the written Timebase values
    // beside the ones it had and its other sections untouched.
    CHECK(f.folder.exists("Tallymoon Database"));
    CHECK(profileString(file, "Timebase", "Person0") == "20 3 2003");
    CHECK(profileString(file, "Timebase", "Person1") == "5 5 2002");
    CHECK(profileString(file, "Timebase", "Person2") == "20 3 2003");
    CHECK(profileString(file, "Late", "Person1") == "7");
    REQUIRE(f.prompt.shown.size() == 1);
    CHECK(f.prompt.shown[0].text == "3 " + f.prompt.loadString(IDS_ENTRIES_READ));
    CHECK(f.prompt.shown[0].caption == "Import");
}

TEST_CASE("old-format database imported from a path: Timebase written back, file kept") {
    Fixture f;
    f.folder.write("old.ini", kOldFile);
    const std::string file = f.folder.path("old.ini");
    REQUIRE(convertOldDatabase(f.list, f.ini, f.prompt, nullptr, file, "unused"));
    CHECK(f.folder.exists("old.ini"));
    CHECK(profileString(file, "Timebase", "Person0") == "20 3 2003");
    CHECK(profileString(file, "Timebase", "Person1") == "5 5 2002");
    CHECK(profileString(file, "Timebase", "Person2") == "20 3 2003");
    CHECK(f.prompt.shown.empty());

    SUBCASE("a bare file name is the file in the current folder") {
        char previous[MAX_PATH] = {};
        GetCurrentDirectoryA(sizeof previous, previous);
        REQUIRE(SetCurrentDirectoryA(f.folder.folder().c_str()));
        ReminderList other(f.env);
        const bool read = convertOldDatabase(other, f.ini, f.prompt, nullptr, "old.ini", "unused");
        SetCurrentDirectoryA(previous);
        CHECK(read);
        CHECK(other.size() == 3);
    }
    SUBCASE("no file: false, nothing written") {
        CHECK_FALSE(
            convertOldDatabase(f.list, f.ini, f.prompt, nullptr, f.folder.path("none.ini"), "x"));
        CHECK(f.folder.names() == std::vector<std::string>{"old.ini"});
    }
}

TEST_CASE("old-format database: a file beyond the size limit is not read or deleted") {
    Fixture f;
    const std::string file = f.folder.path("Tallymoon Database");
    f.folder.write("Tallymoon Database", kOldFile);
    uint64_t size = 0;
    REQUIRE(f.ini.size(file, size));
    CHECK(size == std::string(kOldFile).size());
    // A hole past the limit: no disk is used.
    {
        HANDLE h = CreateFileA(file.c_str(), GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr);
        REQUIRE(h != INVALID_HANDLE_VALUE);
        LARGE_INTEGER end;
        end.QuadPart = static_cast<LONGLONG>(kMaxInputFileBytes) + 1;
        CHECK(SetFilePointerEx(h, end, nullptr, FILE_BEGIN));
        CHECK(SetEndOfFile(h));
        CloseHandle(h);
    }
    REQUIRE(f.ini.size(file, size));
    CHECK(size == kMaxInputFileBytes + 1);
    CHECK_FALSE(convertOldDatabase(f.list, f.ini, f.prompt, &f.window, "", file));
    CHECK(f.list.empty());
    CHECK(f.folder.exists("Tallymoon Database"));
    CHECK(f.prompt.shown.empty());
}

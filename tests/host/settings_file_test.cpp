// The portable copy's settings file: what each kind of line reads as, what writing keeps and
// drops, and the whole record through a file text and back.
#include "doctest.h"

#include <string>
#include <vector>

#include "settings/settings_file.h"

namespace {

using Bytes = std::vector<uint8_t>;

std::optional<Bytes> valueOf(SettingsFile& file, const char* name) {
    Bytes data;
    if (!file.read(name, data)) {
        return std::nullopt;
    }
    return data;
}

Bytes textBytes(const std::string& text) {
    Bytes data(text.begin(), text.end());
    data.push_back(0);
    return data;
}

SettingsPlatform platform() {
    SettingsPlatform p;
    p.screenWidth = 1024;
    p.screenHeight = 768;
    p.platformVersion = 601;
    p.programFolder = "E:\\Tallymoon\\";
    p.localAppData = std::string("E:\\Tallymoon\\data\\");
    return p;
}

} // namespace

TEST_CASE("settings file: each line reads as its kind, a damaged one as missing") {
    const struct {
        const char* line;
        const char* name;
        std::optional<Bytes> data;
    } cases[] = {
        {"always on top=hex:01", "always on top", Bytes{1}},
        {"general warning=hex:1e,00,00,00", "general warning", Bytes{30, 0, 0, 0}},
        {"  Hot Warning = HEX: 05 , 00,00 ,00 ", "hot warning", Bytes{5, 0, 0, 0}},
        {"automail=hex:", "automail", Bytes{}},
        {"warning color=dword:00123456", "warning color", Bytes{0x56, 0x34, 0x12, 0}},
        {"editor sort func=dword:3", "editor sort func", Bytes{3, 0, 0, 0}},
        {"database=text:E:\\Reminder\\data\\", "database", textBytes("E:\\Reminder\\data\\")},
        {"feedback address=text: a=b:c ", "feedback address", textBytes(" a=b:c ")},
        {"database=text:", "database", textBytes("")},
        // Damaged: no kind, an unknown kind, bad digits, a byte of one digit, a trailing
        // comma, a number too long, no name, no equals sign.
        {"always on top=01", "always on top", std::nullopt},
        {"always on top=bin:01", "always on top", std::nullopt},
        {"always on top=hex:0g", "always on top", std::nullopt},
        {"general warning=hex:7,0,0,0", "general warning", std::nullopt},
        {"general warning=hex:07,", "general warning", std::nullopt},
        {"warning color=dword:123456789", "warning color", std::nullopt},
        {"warning color=dword:", "warning color", std::nullopt},
        {"=hex:01", "", std::nullopt},
        {"always on top", "always on top", std::nullopt},
    };
    for (const auto& c : cases) {
        CAPTURE(c.line);
        SettingsFile file(std::string("[Reminder]\r\n") + c.line + "\r\n");
        CHECK(valueOf(file, c.name) == c.data);
        CHECK(file.holdsValues() == c.data.has_value());
    }
}

TEST_CASE("settings file: writing keeps comments and other values, drops damaged lines") {
    SettingsFile file("; my settings\n"
                      "[Reminder]\n"
                      "autohide=dword:00000002\n"
                      "general warning=hex:zz\n"
                      "hot warning=hex:01,00,00,00\n"
                      "garbage without equals\n"
                      "\n"
                      "HOT WARNING=hex:09,00,00,00\n");
    CHECK(valueOf(file, "general warning") == std::nullopt);
    CHECK(valueOf(file, "hot warning") == Bytes{1, 0, 0, 0}); // the first line of a name counts

    file.write("hot warning", StoredKind::Binary, {3, 0, 0, 0});
    file.write("general warning", StoredKind::Binary, {14, 0, 0, 0});
    file.write("warning color", StoredKind::Dword, {0xff, 0, 0x10, 0});
    file.write("database", StoredKind::Text, textBytes("D:\\x\\"));
    CHECK(file.text() == "; my settings\r\n"
                         "[Reminder]\r\n"
                         "autohide=dword:00000002\r\n"
                         "hot warning=hex:03,00,00,00\r\n"
                         "\r\n"
                         "general warning=hex:0e,00,00,00\r\n"
                         "warning color=dword:001000ff\r\n"
                         "database=text:D:\\x\\\r\n");

    // What was written reads back from the written text.
    SettingsFile again(file.text());
    CHECK(valueOf(again, "general warning") == Bytes{14, 0, 0, 0});
    CHECK(valueOf(again, "warning color") == Bytes{0xff, 0, 0x10, 0});
    CHECK(valueOf(again, "autohide") == Bytes{2, 0, 0, 0});
    CHECK(again.text() == file.text());
}

TEST_CASE("settings file: a text ends at a line break, an odd-sized DWORD is written as bytes") {
    SettingsFile file("");
    CHECK_FALSE(file.holdsValues());
    file.write("database", StoredKind::Text, textBytes("C:\\a\r\nwarning color=dword:0"));
    file.write("version", StoredKind::Dword, {1, 2});
    CHECK(file.text() == "database=text:C:\\a\r\nversion=hex:01,02\r\n");
    SettingsFile again(file.text());
    CHECK(valueOf(again, "warning color") == std::nullopt);
    CHECK(valueOf(again, "database") == textBytes("C:\\a"));
}

TEST_CASE("settings file: the whole record through the file loads back, read-only values stay") {
    Settings saved;
    loadSettings(saved, platform(), nullptr);
    saved.alwaysOnTop = 0;
    saved.warningColor = 0x00336699;
    saved.todayColor = 0x00112233;
    saved.database = "E:\\Tallymoon\\elsewhere\\";
    saved.generalWarning = 21;
    saved.globalAnchor = -1;
    saved.windowWidth = 180;
    saved.positionX = 300;
    saved.positionY = 40;
    saved.editorSortFunc = 5;
    saved.automailSendDaysBefore = 3;

    SettingsFile file("; comment\r\n[Reminder]\r\ntitleinfo timebase=hex:f4,01,00,00\r\n");
    writeAllSettings(saved, file, 2004);
    writePositionAndWidth(saved, file);
    writeEditorSort(saved, file);
    const std::string text = file.text();
    CHECK(text.find("always on top=hex:00\r\n") != std::string::npos);
    CHECK(text.find("warning color=dword:00336699\r\n") != std::string::npos);
    CHECK(text.find("today color=hex:33,22,11,00\r\n") != std::string::npos);
    CHECK(text.find("database=text:E:\\Tallymoon\\elsewhere\\\r\n") != std::string::npos);
    CHECK(text.find("version=dword:000007d4\r\n") != std::string::npos);
    CHECK(text.find("automail=hex:00,00,00,00\r\n") != std::string::npos);

    SettingsFile reread(text);
    Settings loaded;
    loadSettings(loaded, platform(), &reread);
    CHECK(loaded.alwaysOnTop == 0);
    CHECK(loaded.warningColor == 0x00336699u);
    CHECK(loaded.todayColor == 0x00112233u); // "version" was written, so it is read
    CHECK(loaded.database == saved.database);
    CHECK(loaded.generalWarning == 21);
    CHECK(loaded.globalAnchor == -1);
    CHECK(loaded.windowWidth == 180);
    CHECK(loaded.positionX == 300);
    CHECK(loaded.positionY == 40);
    CHECK(loaded.editorSortFunc == 5);
    CHECK(loaded.automailSendDaysBefore == 3);
    CHECK(loaded.titleinfoTimebase == 500);
    CHECK(text.find("titleinfo timebase=hex:f4,01,00,00\r\n") != std::string::npos);
}

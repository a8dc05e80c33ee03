// The settings rules apart from the registry: defaults, loading, the on-screen and
// today-colour rules and the value orders of the saves, over an in-memory key.
#include "doctest.h"

#include <algorithm>
#include <map>
#include <string>

#include "mail/automail_blob.h"
#include "settings/settings.h"

namespace {

struct StoredValue {
    StoredKind kind = StoredKind::Binary;
    std::vector<uint8_t> data;
};

// An in-memory settings key that also records the order of writes.
class FakeKey : public SettingsStore {
  public:
    std::map<std::string, StoredValue> values;
    std::vector<std::string> written;

    bool read(const char* name, std::vector<uint8_t>& data) override {
        const auto it = values.find(name);
        if (it == values.end()) {
            return false;
        }
        data = it->second.data;
        return true;
    }
    void write(const char* name, StoredKind kind, const std::vector<uint8_t>& data) override {
        values[name] = {kind, data};
        written.push_back(name);
    }

    bool isText(const char* name) override {
        const auto it = values.find(name);
        return it != values.end() && it->second.kind == StoredKind::Text;
    }

    void setBytes(const char* name, std::vector<uint8_t> data) {
        values[name] = {StoredKind::Binary, std::move(data)};
    }
    void set32(const char* name, int32_t value) {
        const auto v = static_cast<uint32_t>(value);
        setBytes(name, {static_cast<uint8_t>(v), static_cast<uint8_t>(v >> 8),
                        static_cast<uint8_t>(v >> 16), static_cast<uint8_t>(v >> 24)});
    }
    void setText(const char* name, const std::string& text) {
        std::vector<uint8_t> data(text.begin(), text.end());
        data.push_back(0);
        values[name] = {StoredKind::Text, data};
    }
};

SettingsPlatform platform() {
    SettingsPlatform p;
    p.screenWidth = 1024;
    p.screenHeight = 768;
    p.platformVersion = 601;
    p.programFolder = "C:\\Program Files\\Tallymoon\\";
    p.localAppData = std::string("C:\\Users\\u\\AppData\\Local");
    return p;
}

} // namespace

TEST_CASE("settings: a missing key gives every default") {
    Settings s;
    s.generalWarning = 99; // loading replaces whatever was there
    loadSettings(s, platform(), nullptr);
    CHECK(s.alwaysOnTop == 1);
    CHECK(s.hideInactiveList == 1);
    CHECK(s.showByMouseclick == 0);
    CHECK(s.blinkToday == 1);
    CHECK(s.showInTaskbar == 0);
    CHECK(s.allowWidthResize == 0);
    CHECK(s.toolWindow == 0);
    CHECK(s.warningColor == 0x000000FFu);
    CHECK(s.todayColor == 0x000000FFu);
    CHECK(s.database == "C:\\Users\\u\\AppData\\Local");
    CHECK(s.generalWarning == 7);
    CHECK(s.hotWarning == 1);
    CHECK(s.positionX == 1024 - 150);
    CHECK(s.positionY == 20);
    CHECK(s.windowWidth == 120);
    CHECK(s.globalAnchor == 0);
    CHECK(s.leftDoubleClick == 2);
    CHECK(s.inactiveTitleStyle == 4);
    CHECK(s.autohide == 0);
    CHECK(s.titleinfoTimebase == 3000);
    CHECK(s.allowOutsideScreenMovement == 0);
    CHECK(s.editorSortFunc == 0);
    CHECK(s.automail.empty());
    CHECK(s.automailSendDaysBefore == 1);
}

TEST_CASE("settings: tool window default from the platform version") {
    const struct {
        uint32_t version;
        uint8_t toolWindow;
    } cases[] = {{0, 1}, {400, 1}, {410, 1}, {500, 1}, {501, 0}, {502, 0}, {601, 0}, {1000, 0}};
    for (const auto& c : cases) {
        CAPTURE(c.version);
        CHECK(toolWindowDefault(c.version) == c.toolWindow);
        SettingsPlatform p = platform();
        p.platformVersion = c.version;
        Settings s;
        loadSettings(s, p, nullptr);
        CHECK(s.toolWindow == c.toolWindow);
    }
}

TEST_CASE("settings: database default and the first-run rule for an old database") {
    SettingsPlatform p = platform();
    Settings s;

    p.localAppData.reset(); // shfolder.dll, its function or its call failed
    loadSettings(s, p, nullptr);
    CHECK(s.database == p.programFolder);

    p = platform();
    p.oldDatabaseBesideProgram = true;
    loadSettings(s, p, nullptr);
    CHECK(s.database == p.programFolder);

    // Only the first run looks for the old database.
    FakeKey key;
    loadSettings(s, p, &key);
    CHECK(s.database == *p.localAppData);
}

TEST_CASE("settings: stored values replace the defaults only at their field's size") {
    FakeKey key;
    key.setBytes("always on top", {0});
    key.setBytes("blink today", {0, 0, 0, 0}); // too big for a flag
    key.set32("general warning", 30);
    key.setBytes("hot warning", {5, 0}); // too small for a number
    key.setBytes("window width", {1, 2, 3, 4, 5});
    key.set32("warning color", 0x00123456);
    key.set32("titleinfo timebase", 500);
    key.set32("editor sort func", 3);
    key.set32("autohide", 2);
    key.setText("database", "D:\\data\\");
    Settings s;
    loadSettings(s, platform(), &key);
    CHECK(s.alwaysOnTop == 0);
    CHECK(s.blinkToday == 1);
    CHECK(s.generalWarning == 30);
    CHECK(s.hotWarning == 1);
    CHECK(s.windowWidth == 120);
    CHECK(s.warningColor == 0x00123456u);
    CHECK(s.titleinfoTimebase == 500);
    CHECK(s.editorSortFunc == 3);
    CHECK(s.autohide == 2);
    CHECK(s.database == "D:\\data\\");
}

TEST_CASE("settings: database text must fit its 260-byte buffer") {
    const struct {
        size_t length;
        bool terminated;
        bool accepted;
    } cases[] = {{259, true, true},  {259, false, true}, {260, false, false},
                 {260, true, false}, {3, true, true},    {0, true, false}, // an empty text
                 {0, false, false}}; // a value of no bytes at all
    for (const auto& c : cases) {
        CAPTURE(c.length);
        CAPTURE(c.terminated);
        FakeKey key;
        std::string text = c.length >= 3 ? "D:\\" + std::string(c.length - 3, 'x') : "";
        std::vector<uint8_t> data(text.begin(), text.end());
        if (c.terminated) {
            data.push_back(0);
        }
        key.values["database"] = {StoredKind::Text, data};
        Settings s;
        loadSettings(s, platform(), &key);
        CHECK(s.database == (c.accepted ? text : *platform().localAppData));
    }
}

TEST_CASE("settings: the feedback address is read, never written") {
    const struct {
        const char* stored; // null: no value
        std::string expected;
    } cases[] = {{nullptr, kDefaultFeedbackAddress},
                 {"", kDefaultFeedbackAddress},
                 {"team@example.org", "team@example.org"}};
    for (const auto& c : cases) {
        CAPTURE(c.stored);
        FakeKey key;
        if (c.stored != nullptr) {
            key.setText("feedback address", c.stored);
        }
        Settings s;
        loadSettings(s, platform(), &key);
        CHECK(s.feedbackAddress == c.expected);
        writeAllSettings(s, key, 2004);
        CHECK(std::count(key.written.begin(), key.written.end(), "feedback address") == 0);
    }
}

TEST_CASE("settings: a database folder that is relative or not a text is the default") {
    const struct {
        const char* stored;
        bool text;
        bool kept;
    } cases[] = {
        {"D:\\Data\\", true, true},
        {"D:\\Data", true, true}, // an absolute folder without its backslash: its parent, as ever
        {"d:/Data/", true, true},
        {"\\\\server\\share\\dates\\", true, true},
        {"Data\\", true, false},
        {"Data", true, false},
        {"D:Data\\", true, false}, // relative to the drive's current folder
        {"\\Data\\", true, false}, // relative to the current drive
        {"\\\\", true, false},
        {"D:\\Data\\", false, false}, // stored as binary or a number
    };
    for (const auto& c : cases) {
        CAPTURE(c.stored);
        CAPTURE(c.text);
        FakeKey key;
        key.setText("database", c.stored);
        if (!c.text) {
            key.values["database"].kind = StoredKind::Binary;
        }
        Settings s;
        loadSettings(s, platform(), &key);
        CHECK(s.database == (c.kept ? std::string(c.stored) : *platform().localAppData));
    }
}

TEST_CASE("settings: the window width is kept between the frame's narrowest and the screen") {
    const struct {
        int32_t stored;
        int dpi;
        int32_t loaded;
    } cases[] = {{180, 96, 180},
                 {0, 96, 50},
                 {-1, 96, 50},
                 {49, 96, 50},
                 {50, 96, 50},
                 {1024, 96, 1024},
                 {1025, 96, 1024},
                 {2147483647, 96, 1024},
                 {-2147483647 - 1, 96, 50},
                 // A width stored without its resolution is a 96-DPI width: scaled, then kept
                 // in the range at the screen's resolution.
                 {60, 192, 120},
                 {40, 192, 100}};
    for (const auto& c : cases) {
        CAPTURE(c.stored);
        CAPTURE(c.dpi);
        FakeKey key;
        key.set32("window width", c.stored);
        SettingsPlatform p = platform();
        p.dpi = c.dpi;
        Settings s;
        loadSettings(s, p, &key);
        CHECK(s.windowWidth == c.loaded);
    }
}

TEST_CASE("settings: day counts and the title period are brought into range") {
    const struct {
        const char* name;
        int32_t Settings::*field;
        int32_t stored;
        int32_t loaded;
    } cases[] = {
        {"general warning", &Settings::generalWarning, 0, 0},
        {"general warning", &Settings::generalWarning, 350, 350},
        {"general warning", &Settings::generalWarning, 351, 350},
        {"general warning", &Settings::generalWarning, 2147483647, 350},
        {"general warning", &Settings::generalWarning, -1, 0},
        {"general warning", &Settings::generalWarning, -2147483647 - 1, 0},
        {"hot warning", &Settings::hotWarning, 400, 350},
        {"hot warning", &Settings::hotWarning, -5, 0},
        {"automail send days before", &Settings::automailSendDaysBefore, 100000, 350},
        {"automail send days before", &Settings::automailSendDaysBefore, -3, 0},
        {"global anchor", &Settings::globalAnchor, -1, -1},
        {"global anchor", &Settings::globalAnchor, -2147483647 - 1, -1},
        {"global anchor", &Settings::globalAnchor, 0, 0},
        {"global anchor", &Settings::globalAnchor, 351, 350},
        {"titleinfo timebase", &Settings::titleinfoTimebase, 0, 3000},
        {"titleinfo timebase", &Settings::titleinfoTimebase, -100, 3000},
        {"titleinfo timebase", &Settings::titleinfoTimebase, 10, 100},
        {"titleinfo timebase", &Settings::titleinfoTimebase, 100, 100},
        {"titleinfo timebase", &Settings::titleinfoTimebase, 2147483647, 2147483647},
    };
    for (const auto& c : cases) {
        CAPTURE(c.name);
        CAPTURE(c.stored);
        FakeKey key;
        key.set32(c.name, c.stored);
        Settings s;
        loadSettings(s, platform(), &key);
        CHECK(s.*c.field == c.loaded);
    }
}

TEST_CASE("settings: today colour follows the warning colour for old versions") {
    const struct {
        const char* what;
        bool hasVersion;
        int32_t version;
        uint32_t today;
    } cases[] = {
        {"no version", false, 0, 0x0000AA00},
        {"version 1999", true, 1999, 0x0000AA00},
        {"version 2000", true, 2000, 0x00BB0000},
        {"version 2004", true, 2004, 0x00BB0000},
    };
    for (const auto& c : cases) {
        CAPTURE(c.what);
        FakeKey key;
        key.set32("warning color", 0x0000AA00);
        key.set32("today color", 0x00BB0000);
        if (c.hasVersion) {
            key.set32("version", c.version);
        }
        Settings s;
        loadSettings(s, platform(), &key);
        CHECK(s.todayColor == c.today);
    }
    CHECK_FALSE(storedTodayColorApplies(std::nullopt));
    CHECK(storedTodayColorApplies(2000));
}

TEST_CASE("settings: the list window is kept on the screen") {
    const ScreenArea screen{0, 0, 1024, 768};
    const struct {
        WindowPosition stored;
        WindowPosition kept;
    } cases[] = {
        {{-50, 100}, {30, 100}},  {{1024 - 50, 100}, {1024 - 130, 100}},
        {{924, 100}, {924, 100}}, // x + 100 == width stays
        {{925, 100}, {894, 100}}, {{0, 0}, {0, 0}},
        {{100, -1}, {100, 20}},   {{100, 738}, {100, 738}}, // y + 30 == height stays
        {{100, 739}, {100, 668}}, {{-5000, 5000}, {30, 668}},
    };
    for (const auto& c : cases) {
        CAPTURE(c.stored.x);
        CAPTURE(c.stored.y);
        const WindowPosition kept = keepOnScreen(c.stored, screen, 96);
        CHECK(kept.x == c.kept.x);
        CHECK(kept.y == c.kept.y);
    }
    // A work area that does not start at the origin.
    const WindowPosition kept = keepOnScreen({-10, 10}, {1024, 40, 2048, 800}, 96);
    CHECK(kept.x == 1054);
    CHECK(kept.y == 60);
    // At 144 DPI every length is half as long again.
    const WindowPosition high = keepOnScreen({1536 - 100, 1152 - 40}, {0, 0, 1536, 1152}, 144);
    CHECK(high.x == 1536 - 195);
    CHECK(high.y == 1152 - 150);
}

TEST_CASE("settings: the default place and width scale with the screen's resolution") {
    SettingsPlatform at144 = platform();
    at144.dpi = 144;
    Settings s;
    applyDefaults(s, at144);
    CHECK(s.windowWidth == 180);
    CHECK(s.positionX == at144.screenWidth - 225);
    applyDefaults(s, platform());
    CHECK(s.windowWidth == 120);
    CHECK(s.positionX == platform().screenWidth - 150);
}

TEST_CASE("settings: a stored width scales from the resolution it was saved at") {
    struct Row {
        const char* what;
        int32_t width;
        std::optional<int32_t> savedDpi;
        int32_t dpi;
        int32_t loaded;
    };
    const Row rows[] = {
        {"saved and read at 96", 200, 96, 96, 200},
        {"saved at 96, read at 144", 200, 96, 144, 300},
        {"saved at 144, read at 96", 300, 144, 96, 200},
        {"saved at 144, read at 144", 301, 144, 144, 301},
        {"an old width without its resolution counts as 96", 200, std::nullopt, 144, 300},
        {"an old width read at 96 stays", 201, std::nullopt, 96, 201},
        {"a resolution no screen has counts as 96", 200, 0, 144, 300},
        {"rounded to the nearest pixel", 101, 96, 120, 126},
    };
    for (const Row& row : rows) {
        CAPTURE(row.what);
        FakeKey key;
        key.set32("window width", row.width);
        if (row.savedDpi) {
            key.set32("window width dpi", *row.savedDpi);
        }
        SettingsPlatform at = platform();
        at.dpi = row.dpi;
        Settings s;
        loadSettings(s, at, &key);
        CHECK(s.windowWidth == row.loaded);
        // Written back with the resolution it is in now.
        FakeKey written;
        writePositionAndWidth(s, written);
        Settings again;
        loadSettings(again, at, &written);
        CHECK(again.windowWidth == row.loaded);
    }
}

TEST_CASE("settings: loading applies the clamp unless outside movement is allowed") {
    for (int32_t allowOutside : {0, 1}) {
        CAPTURE(allowOutside);
        FakeKey key;
        key.set32("position x", -50);
        key.set32("position y", 768 - 10);
        key.set32("allow outside screen movement", allowOutside);
        Settings s;
        loadSettings(s, platform(), &key);
        CHECK(s.positionX == (allowOutside ? -50 : 30));
        CHECK(s.positionY == (allowOutside ? 758 : 668));
    }
}

TEST_CASE("settings: automail recipients load from the blob") {
    RecipientList list;
    MailRecipient r;
    r.name = "Anna";
    r.address = "SMTP:anna@example.org";
    list.items = {r, r};
    FakeKey key;
    std::vector<uint8_t> blob = encodeAutomail(list);
    SUBCASE("whole") {
        key.setBytes("automail", blob);
        Settings s;
        loadSettings(s, platform(), &key);
        CHECK(s.automail.count() == 2);
    }
    SUBCASE("cut inside the second record") {
        blob.resize(blob.size() - 2);
        key.setBytes("automail", blob);
        Settings s;
        loadSettings(s, platform(), &key);
        REQUIRE(s.automail.count() == 1);
        CHECK(s.automail.items[0].name == "Anna");
    }
    SUBCASE("empty value") {
        key.setBytes("automail", {});
        Settings s;
        loadSettings(s, platform(), &key);
        CHECK(s.automail.empty());
    }
}

TEST_CASE("settings: save all writes its values in order with their types and sizes") {
    Settings s;
    loadSettings(s, platform(), nullptr);
    s.database = "D:\\db\\";
    FakeKey key;
    writeAllSettings(s, key, 2004);
    const struct {
        const char* name;
        StoredKind kind;
        size_t size;
    } expected[] = {
        {"version", StoredKind::Dword, 4},
        {"always on top", StoredKind::Binary, 1},
        {"hide inactive list", StoredKind::Binary, 1},
        {"show by mouseclick", StoredKind::Binary, 1},
        {"blink today", StoredKind::Binary, 1},
        {"show in taskbar", StoredKind::Binary, 1},
        {"general warning", StoredKind::Binary, 4},
        {"hot warning", StoredKind::Binary, 4},
        {"warning color", StoredKind::Dword, 4},
        {"database", StoredKind::Text, 7},
        {"global anchor", StoredKind::Binary, 4},
        {"today color", StoredKind::Binary, 4},
        {"left double click", StoredKind::Binary, 4},
        {"allow width resize", StoredKind::Binary, 1},
        {"inactive title style", StoredKind::Binary, 4},
        {"tool window", StoredKind::Binary, 1},
        {"automail send days before", StoredKind::Binary, 4},
        {"automail", StoredKind::Binary, 4},
    };
    REQUIRE(key.written.size() == std::size(expected));
    for (size_t i = 0; i < std::size(expected); ++i) {
        CAPTURE(expected[i].name);
        CHECK(key.written[i] == expected[i].name);
        const StoredValue& v = key.values[expected[i].name];
        CHECK(v.kind == expected[i].kind);
        CHECK(v.data.size() == expected[i].size);
    }
    CHECK(key.values["version"].data == std::vector<uint8_t>{0xD4, 0x07, 0, 0});
    CHECK(key.values["database"].data.back() == 0);

    FakeKey unknownVersion;
    writeAllSettings(s, unknownVersion, std::nullopt);
    CHECK(unknownVersion.values.count("version") == 0);
    CHECK(unknownVersion.written.size() == std::size(expected) - 1);
}

TEST_CASE("settings: partial saves write only their values") {
    Settings s;
    FakeKey key;
    writePosition(s, key);
    CHECK(key.written == std::vector<std::string>{"position x", "position y"});
    key.written.clear();
    writePositionAndWidth(s, key);
    CHECK(key.written ==
          std::vector<std::string>{"position x", "position y", "window width", "window width dpi"});
    key.written.clear();
    writeEditorSort(s, key);
    CHECK(key.written == std::vector<std::string>{"editor sort func"});
    CHECK(key.values["editor sort func"].kind == StoredKind::Dword);
}

TEST_CASE("settings: what save all writes loads back unchanged") {
    Settings s;
    loadSettings(s, platform(), nullptr);
    s.alwaysOnTop = 0;
    s.hideInactiveList = 0;
    s.showByMouseclick = 1;
    s.blinkToday = 0;
    s.showInTaskbar = 1;
    s.allowWidthResize = 1;
    s.toolWindow = 1;
    s.warningColor = 0x00010203;
    s.todayColor = 0x00040506;
    s.database = "E:\\somewhere\\";
    s.generalWarning = 21;
    s.hotWarning = 3;
    s.globalAnchor = -1;
    s.leftDoubleClick = 3;
    s.inactiveTitleStyle = 2;
    s.automailSendDaysBefore = 0;
    MailRecipient r;
    r.name = "Anna";
    r.recipClass = kMapiBcc;
    s.automail.items.push_back(r);
    FakeKey key;
    writeAllSettings(s, key, 2004);
    Settings back;
    loadSettings(back, platform(), &key);
    CHECK(back.alwaysOnTop == 0);
    CHECK(back.hideInactiveList == 0);
    CHECK(back.showByMouseclick == 1);
    CHECK(back.blinkToday == 0);
    CHECK(back.showInTaskbar == 1);
    CHECK(back.allowWidthResize == 1);
    CHECK(back.toolWindow == 1);
    CHECK(back.warningColor == 0x00010203u);
    CHECK(back.todayColor == 0x00040506u);
    CHECK(back.database == "E:\\somewhere\\");
    CHECK(back.generalWarning == 21);
    CHECK(back.hotWarning == 3);
    CHECK(back.globalAnchor == -1);
    CHECK(back.leftDoubleClick == 3);
    CHECK(back.inactiveTitleStyle == 2);
    CHECK(back.automailSendDaysBefore == 0);
    REQUIRE(back.automail.count() == 1);
    CHECK(back.automail.items[0].recipClass == kMapiBcc);
}

TEST_CASE("settings: version number and program folder from texts") {
    const struct {
        const char* text;
        std::optional<int32_t> number;
    } versions[] = {
        {"2, 4, 3, 0", 2004}, {"2.4.3.0", 2004},  {"3, 12", 3012},
        {"7", 7000},          {"", std::nullopt}, {"beta", std::nullopt},
    };
    for (const auto& v : versions) {
        CAPTURE(v.text);
        CHECK(versionNumberFromText(v.text) == v.number);
    }
    const struct {
        const char* path;
        const char* folder;
    } paths[] = {
        {"C:\\Program Files\\Tallymoon\\reminder.exe", "C:\\Program Files\\Tallymoon\\"},
        {"C:\\reminder.exe", "C:\\"},
        {"Z:/work/bin/win_tests.exe", "Z:/work/bin/"},
        {"C:reminder.exe", "C:"},
        {"reminder.exe", ""},
    };
    for (const auto& p : paths) {
        CHECK(folderOfPath(p.path) == p.folder);
    }
}

// The settings record against the real registry key HKCU "Software\Quillon\Reminder":
// defaults, the stored types and sizes, values the program never writes, and the load rules.
#include "doctest.h"

#include <windows.h>

#include <shlobj.h>

#include <cstring>
#include <string>
#include <vector>

#include "child_program.h"
#include "mail/automail_blob.h"
#include "settings/settings.h"

namespace {

struct Stored {
    bool exists = false;
    DWORD type = REG_NONE;
    std::vector<uint8_t> data;
};

void deleteKey() {
    RegDeleteKeyA(HKEY_CURRENT_USER, kSettingsKeyPath);
}

bool keyExists() {
    HKEY key = nullptr;
    if (RegOpenKeyExA(HKEY_CURRENT_USER, kSettingsKeyPath, 0, KEY_READ, &key) != ERROR_SUCCESS) {
        return false;
    }
    RegCloseKey(key);
    return true;
}

Stored query(const char* name) {
    Stored s;
    HKEY key = nullptr;
    if (RegOpenKeyExA(HKEY_CURRENT_USER, kSettingsKeyPath, 0, KEY_READ, &key) != ERROR_SUCCESS) {
        return s;
    }
    DWORD size = 0;
    if (RegQueryValueExA(key, name, nullptr, &s.type, nullptr, &size) == ERROR_SUCCESS) {
        s.data.resize(size);
        s.exists = RegQueryValueExA(key, name, nullptr, &s.type, size ? s.data.data() : nullptr,
                                    &size) == ERROR_SUCCESS;
        s.data.resize(size);
    }
    RegCloseKey(key);
    return s;
}

DWORD valueCount() {
    HKEY key = nullptr;
    DWORD count = 0;
    if (RegOpenKeyExA(HKEY_CURRENT_USER, kSettingsKeyPath, 0, KEY_READ, &key) == ERROR_SUCCESS) {
        RegQueryInfoKeyA(key, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, &count, nullptr,
                         nullptr, nullptr, nullptr);
        RegCloseKey(key);
    }
    return count;
}

void store(const char* name, DWORD type, const void* data, DWORD size) {
    HKEY key = nullptr;
    REQUIRE(RegCreateKeyExA(HKEY_CURRENT_USER, kSettingsKeyPath, 0, nullptr, 0, KEY_WRITE, nullptr,
                            &key, nullptr) == ERROR_SUCCESS);
    RegSetValueExA(key, name, 0, type, static_cast<const BYTE*>(data), size);
    RegCloseKey(key);
}

void storeDword(const char* name, DWORD value) {
    store(name, REG_DWORD, &value, 4);
}
void storeBinary32(const char* name, int32_t value) {
    store(name, REG_BINARY, &value, 4);
}

void deleteValue(const char* name) {
    HKEY key = nullptr;
    if (RegOpenKeyExA(HKEY_CURRENT_USER, kSettingsKeyPath, 0, KEY_WRITE, &key) == ERROR_SUCCESS) {
        RegDeleteValueA(key, name);
        RegCloseKey(key);
    }
}

uint32_t asU32(const Stored& s) {
    uint32_t v = 0;
    if (s.data.size() == 4) {
        std::memcpy(&v, s.data.data(), 4);
    }
    return v;
}

int32_t screenWidth() {
    return GetSystemMetrics(SM_CXSCREEN);
}
int32_t screenHeight() {
    return GetSystemMetrics(SM_CYSCREEN);
}

Settings loaded() {
    Settings s;
    loadSettingsFromRegistry(s);
    return s;
}

// Each test starts from a registry without the key.
struct FreshKey {
    FreshKey() { deleteKey(); }
    ~FreshKey() { deleteKey(); }
};

uint32_t expectedPlatformVersion() {
    OSVERSIONINFOA info = {};
    info.dwOSVersionInfoSize = sizeof info;
    GetVersionExA(&info);
    return info.dwMajorVersion * 100 + info.dwMinorVersion;
}

std::string localAppData() {
    char folder[MAX_PATH] = {};
    SHGetFolderPathA(nullptr, CSIDL_LOCAL_APPDATA, nullptr, 0, folder);
    return folder;
}

} // namespace

TEST_CASE_FIXTURE(FreshKey, "settings registry: a missing key gives every default") {
    const Settings s = loaded();
    CHECK_FALSE(keyExists()); // loading never creates the key
    CHECK(s.alwaysOnTop == 1);
    CHECK(s.hideInactiveList == 1);
    CHECK(s.showByMouseclick == 0);
    CHECK(s.blinkToday == 1);
    CHECK(s.showInTaskbar == 0);
    CHECK(s.allowWidthResize == 0);
    CHECK(s.toolWindow == (expectedPlatformVersion() < 501 ? 1 : 0));
    CHECK(s.warningColor == 0x000000FFu);
    CHECK(s.todayColor == 0x000000FFu);
    CHECK(s.database == localAppData());
    CHECK(s.database.back() != '\\');
    CHECK(s.generalWarning == 7);
    CHECK(s.hotWarning == 1);
    CHECK(s.positionX == screenWidth() - 150);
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
    CHECK(&settings() == &settings());
}

TEST_CASE_FIXTURE(FreshKey, "settings registry: every value round-trips with its type and size") {
    Settings s = loaded();
    s.alwaysOnTop = 0;
    s.hideInactiveList = 0;
    s.showByMouseclick = 1;
    s.blinkToday = 0;
    s.showInTaskbar = 1;
    s.allowWidthResize = 1;
    s.toolWindow = 1;
    s.warningColor = 0x00112233;
    s.todayColor = 0x00445566;
    s.database = "C:\\Tallymoon data\\";
    s.generalWarning = 30;
    s.hotWarning = 4;
    s.globalAnchor = -1;
    s.leftDoubleClick = 1;
    s.inactiveTitleStyle = 3;
    s.automailSendDaysBefore = 350;
    MailRecipient r;
    r.name = "Anna";
    r.address = "SMTP:anna@example.org";
    r.recipClass = kMapiCc;
    r.entryId = {0, 1, 2};
    s.automail.items.push_back(r);
    s.saveAll();
    s.savePositionAndWidth(200, 300, 140);
    s.saveEditorSort(5);

    const struct {
        const char* name;
        DWORD type;
        size_t size;
        uint32_t value; // for 4-byte values; the byte for flags
    } expected[] = {
        {"version", REG_DWORD, 4, 2004},
        {"always on top", REG_BINARY, 1, 0},
        {"hide inactive list", REG_BINARY, 1, 0},
        {"show by mouseclick", REG_BINARY, 1, 1},
        {"blink today", REG_BINARY, 1, 0},
        {"show in taskbar", REG_BINARY, 1, 1},
        {"allow width resize", REG_BINARY, 1, 1},
        {"tool window", REG_BINARY, 1, 1},
        {"warning color", REG_DWORD, 4, 0x00112233},
        {"today color", REG_BINARY, 4, 0x00445566},
        {"general warning", REG_BINARY, 4, 30},
        {"hot warning", REG_BINARY, 4, 4},
        {"position x", REG_BINARY, 4, 200},
        {"position y", REG_BINARY, 4, 300},
        {"window width", REG_BINARY, 4, 140},
        {"global anchor", REG_BINARY, 4, 0xFFFFFFFFu},
        {"left double click", REG_BINARY, 4, 1},
        {"inactive title style", REG_BINARY, 4, 3},
        {"editor sort func", REG_DWORD, 4, 5},
        {"automail send days before", REG_BINARY, 4, 350},
    };
    for (const auto& e : expected) {
        CAPTURE(e.name);
        const Stored v = query(e.name);
        REQUIRE(v.exists);
        CHECK(v.type == e.type);
        REQUIRE(v.data.size() == e.size);
        CHECK((e.size == 1 ? v.data[0] : asU32(v)) == e.value);
    }
    const Stored database = query("database");
    CHECK(database.type == REG_SZ);
    CHECK(database.data.size() == s.database.size() + 1);
    const Stored automail = query("automail");
    CHECK(automail.type == REG_BINARY);
    CHECK(automail.data == encodeAutomail(s.automail));
    // Nothing else is written; the read-only values are not among them. (The two beyond the
    // table, and the width's resolution.)
    CHECK(valueCount() == std::size(expected) + 3);

    const Settings back = loaded();
    CHECK(back.alwaysOnTop == 0);
    CHECK(back.hideInactiveList == 0);
    CHECK(back.showByMouseclick == 1);
    CHECK(back.blinkToday == 0);
    CHECK(back.showInTaskbar == 1);
    CHECK(back.allowWidthResize == 1);
    CHECK(back.toolWindow == 1);
    CHECK(back.warningColor == 0x00112233u);
    CHECK(back.todayColor == 0x00445566u);
    CHECK(back.database == "C:\\Tallymoon data\\");
    CHECK(back.generalWarning == 30);
    CHECK(back.hotWarning == 4);
    CHECK(back.positionX == 200);
    CHECK(back.positionY == 300);
    CHECK(back.windowWidth == 140);
    CHECK(back.globalAnchor == -1);
    CHECK(back.leftDoubleClick == 1);
    CHECK(back.inactiveTitleStyle == 3);
    CHECK(back.editorSortFunc == 5);
    CHECK(back.automailSendDaysBefore == 350);
    REQUIRE(back.automail.count() == 1);
    CHECK(back.automail.items[0].name == "Anna");
    CHECK(back.automail.items[0].address == "SMTP:anna@example.org");
    CHECK(back.automail.items[0].recipClass == kMapiCc);
    CHECK(back.automail.items[0].entryId == std::vector<uint8_t>{0, 1, 2});
}

TEST_CASE_FIXTURE(FreshKey, "settings registry: no recipients are stored as four zero bytes") {
    Settings s = loaded();
    s.saveAll();
    const Stored automail = query("automail");
    CHECK(automail.type == REG_BINARY);
    CHECK(automail.data == std::vector<uint8_t>{0, 0, 0, 0});
    CHECK(loaded().automail.empty());
}

TEST_CASE_FIXTURE(FreshKey, "settings registry: values the program never writes survive saves") {
    storeDword("titleinfo timebase", 1234);
    storeBinary32("autohide", 2);
    storeDword("allow outside screen movement", 1);
    Settings s = loaded();
    CHECK(s.titleinfoTimebase == 1234);
    CHECK(s.autohide == 2);
    CHECK(s.allowOutsideScreenMovement == 1);
    s.titleinfoTimebase = 99; // in-memory changes are never written
    s.autohide = 3;
    s.allowOutsideScreenMovement = 0;
    for (int round = 0; round < 3; ++round) {
        s.saveAll();
        s.savePosition(10 + round, 20);
        s.savePositionAndWidth(30, 40 + round, 150);
        s.saveEditorSort(round + 1);
    }
    const Stored timebase = query("titleinfo timebase");
    const Stored autohide = query("autohide");
    const Stored outside = query("allow outside screen movement");
    CHECK(timebase.type == REG_DWORD);
    CHECK(asU32(timebase) == 1234);
    CHECK(autohide.type == REG_BINARY);
    CHECK(asU32(autohide) == 2);
    CHECK(outside.type == REG_DWORD);
    CHECK(asU32(outside) == 1);
    const Settings back = loaded();
    CHECK(back.titleinfoTimebase == 1234);
    CHECK(back.autohide == 2);
    CHECK(back.allowOutsideScreenMovement == 1);
}

TEST_CASE_FIXTURE(FreshKey, "settings registry: without version today colour is warning colour") {
    storeDword("warning color", 0x00123456);
    storeBinary32("today color", 0x00ABCDEF);
    CHECK(loaded().todayColor == 0x00123456u);
    storeDword("version", 1999);
    CHECK(loaded().todayColor == 0x00123456u);
    storeDword("version", 2004);
    CHECK(loaded().todayColor == 0x00ABCDEFu);
}

TEST_CASE_FIXTURE(FreshKey, "settings registry: stored values of another size keep defaults") {
    storeDword("always on top", 0); // 4 bytes for a flag
    const uint16_t shortNumber = 9;
    store("general warning", REG_BINARY, &shortNumber, 2);
    store("database", REG_SZ, std::string(300, 'x').c_str(), 301);
    const Settings s = loaded();
    CHECK(s.alwaysOnTop == 1);
    CHECK(s.generalWarning == 7);
    CHECK(s.database == localAppData());
}

TEST_CASE_FIXTURE(FreshKey, "settings registry: an empty database value keeps the default folder") {
    for (DWORD size : {0ul, 1ul}) {
        CAPTURE(size);
        store("database", REG_SZ, "", size);
        CHECK(loaded().database == localAppData());
    }
}

TEST_CASE_FIXTURE(FreshKey, "settings registry: values outside their ranges are brought in") {
    storeBinary32("general warning", 2147483647);
    storeBinary32("hot warning", -40);
    storeBinary32("global anchor", -7);
    storeBinary32("automail send days before", 1000);
    storeDword("titleinfo timebase", 0);
    Settings s = loaded();
    CHECK(s.generalWarning == 350);
    CHECK(s.hotWarning == 0);
    CHECK(s.globalAnchor == -1);
    CHECK(s.automailSendDaysBefore == 350);
    CHECK(s.titleinfoTimebase == 3000);
    // The value the program never writes stays as stored.
    s.saveAll();
    CHECK(asU32(query("titleinfo timebase")) == 0);
    CHECK(static_cast<int32_t>(asU32(query("general warning"))) == 350);
}

TEST_CASE_FIXTURE(FreshKey, "settings registry: the list window is kept on the screen") {
    const int32_t w = screenWidth();
    const int32_t h = screenHeight();
    const struct {
        int32_t x, y, allowOutside;
        int32_t keptX, keptY;
    } cases[] = {
        {-50, 100, 0, 30, 100},
        {w - 50, 100, 0, w - 130, 100},
        {100, -10, 0, 100, 20},
        {100, h - 10, 0, 100, h - 100},
        {200, 200, 0, 200, 200},
        {-50, 100, 1, -50, 100},
        {w - 50, h - 10, 1, w - 50, h - 10},
    };
    for (const auto& c : cases) {
        CAPTURE(c.x);
        CAPTURE(c.y);
        CAPTURE(c.allowOutside);
        storeBinary32("position x", c.x);
        storeBinary32("position y", c.y);
        storeDword("allow outside screen movement", static_cast<DWORD>(c.allowOutside));
        const Settings s = loaded();
        CHECK(s.positionX == c.keptX);
        CHECK(s.positionY == c.keptY);
    }
}

TEST_CASE_FIXTURE(FreshKey, "settings registry: partial saves write only their values") {
    Settings s = loaded();
    s.savePosition(11, 12);
    CHECK(valueCount() == 2);
    CHECK(asU32(query("position x")) == 11);
    CHECK(asU32(query("position y")) == 12);
    CHECK(s.positionX == 11);
    s.savePositionAndWidth(21, 22, 160);
    CHECK(valueCount() == 4);
    CHECK(asU32(query("window width")) == 160);
    CHECK(asU32(query("window width dpi")) == static_cast<uint32_t>(s.dpi));
    CHECK(s.windowWidth == 160);
}

TEST_CASE_FIXTURE(FreshKey, "settings registry: an unchanged editor sort writes nothing") {
    Settings s = loaded();
    s.saveEditorSort(0); // equal to the default
    CHECK_FALSE(keyExists());
    s.saveEditorSort(4);
    CHECK(asU32(query("editor sort func")) == 4);
    deleteValue("editor sort func");
    s.saveEditorSort(4);
    CHECK_FALSE(query("editor sort func").exists);
    s.saveEditorSort(2);
    CHECK(asU32(query("editor sort func")) == 2);
    CHECK(s.editorSortFunc == 2);
}

// Run only in a copy of this program beside a "Tallymoon Database" folder.
TEST_CASE("settings child: first run beside an old database" * doctest::skip()) {
    deleteKey();
    CHECK(loaded().database == thisProgramFolder());
    storeDword("version", 2004); // once the key exists the old database is not looked for
    CHECK(loaded().database == localAppData());
    deleteKey();
}

TEST_CASE_FIXTURE(FreshKey, "settings registry: first run uses the folder of an old database") {
    TempFolder child;
    REQUIRE(child.ok());
    REQUIRE(CreateDirectoryA((child.path() + "Tallymoon Database").c_str(), nullptr));
    CHECK(runTestCaseInCopy(child.path(), "settings child: first run beside an old database") == 0);
}

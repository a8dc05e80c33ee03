// Defaults, loading order, the on-screen and today-colour rules and the value orders of the
// save operations, over an abstract settings key.
#include "settings/settings.h"

#include <cctype>
#include <cstdint>
#include <cstring>

#include "base/dpi_scale.h"
#include "mail/automail_blob.h"

namespace {

std::vector<uint8_t> littleEndian(uint32_t value) {
    return {static_cast<uint8_t>(value), static_cast<uint8_t>(value >> 8),
            static_cast<uint8_t>(value >> 16), static_cast<uint8_t>(value >> 24)};
}

uint32_t fromLittleEndian(const std::vector<uint8_t>& data) {
    return static_cast<uint32_t>(data[0]) | static_cast<uint32_t>(data[1]) << 8 |
           static_cast<uint32_t>(data[2]) << 16 | static_cast<uint32_t>(data[3]) << 24;
}

// Reads a value only when it has exactly the field's size.
void readFlag(SettingsStore& key, const char* name, uint8_t& field) {
    std::vector<uint8_t> data;
    if (key.read(name, data) && data.size() == 1) {
        field = data[0];
    }
}

void readU32(SettingsStore& key, const char* name, uint32_t& field) {
    std::vector<uint8_t> data;
    if (key.read(name, data) && data.size() == 4) {
        field = fromLittleEndian(data);
    }
}

void readI32(SettingsStore& key, const char* name, int32_t& field) {
    uint32_t value = static_cast<uint32_t>(field);
    readU32(key, name, value);
    field = static_cast<int32_t>(value);
}

// The text must fit the database buffer with its terminator; it ends at its first zero.
void readDatabase(SettingsStore& key, std::string& field) {
    std::vector<uint8_t> data;
    if (!key.read("database", data) || data.empty() || data.size() > kDatabaseBufferSize ||
        !key.isText("database")) {
        return;
    }
    const char* text = reinterpret_cast<const char*>(data.data());
    const size_t length = strnlen(text, data.size());
    // An empty text names no folder: it would put the database in the current folder.
    if (length == 0 || length >= kDatabaseBufferSize) {
        return;
    }
    // Neither does a relative one: two starts from two folders would use two files.
    const std::string value(text, length);
    if (!isAbsoluteDatabaseText(value)) {
        return;
    }
    field = value;
}

// A text of at most 259 characters up to its first zero; an empty one keeps the field.
void readShortText(SettingsStore& key, const char* name, std::string& field) {
    std::vector<uint8_t> data;
    if (!key.read(name, data) || data.empty() || data.size() > kDatabaseBufferSize) {
        return;
    }
    const char* text = reinterpret_cast<const char*>(data.data());
    const size_t length = strnlen(text, data.size());
    if (length > 0 && length < kDatabaseBufferSize) {
        field.assign(text, length);
    }
}

void readAutomail(SettingsStore& key, RecipientList& field) {
    std::vector<uint8_t> data;
    if (key.read("automail", data) && !data.empty()) {
        field = decodeAutomail(data).recipients;
    }
}

void writeFlag(SettingsStore& key, const char* name, uint8_t value) {
    key.write(name, StoredKind::Binary, {value});
}

void writeBinary32(SettingsStore& key, const char* name, uint32_t value) {
    key.write(name, StoredKind::Binary, littleEndian(value));
}

void writeBinary32(SettingsStore& key, const char* name, int32_t value) {
    writeBinary32(key, name, static_cast<uint32_t>(value));
}

void writeDword(SettingsStore& key, const char* name, uint32_t value) {
    key.write(name, StoredKind::Dword, littleEndian(value));
}

void writeText(SettingsStore& key, const char* name, const std::string& text) {
    std::vector<uint8_t> data(text.begin(), text.end());
    data.push_back(0);
    key.write(name, StoredKind::Text, data);
}

} // namespace

Settings::~Settings() {
    freeRecipients(automail);
}

uint8_t toolWindowDefault(uint32_t platformVersion) {
    return platformVersion < 501 ? 1 : 0;
}

void applyDefaults(Settings& record, const SettingsPlatform& platform) {
    Settings defaults;
    defaults.toolWindow = toolWindowDefault(platform.platformVersion);
    defaults.positionX = platform.screenWidth - scaleForDpi(150, platform.dpi);
    defaults.windowWidth = scaleForDpi(defaults.windowWidth, platform.dpi);
    defaults.dpi = platform.dpi;
    defaults.database = platform.localAppData ? *platform.localAppData : platform.programFolder;
    record = defaults;
}

int32_t widthAtDpi(int32_t storedWidth, std::optional<int32_t> savedDpi, int32_t dpi) {
    // A resolution outside what screens use is no resolution: taken as 96.
    const int64_t from = savedDpi && *savedDpi >= 48 && *savedDpi <= 960 ? *savedDpi : 96;
    if (dpi <= 0 || from == dpi) {
        return storedWidth;
    }
    return static_cast<int32_t>((int64_t{storedWidth} * dpi + from / 2) / from);
}

WindowPosition keepOnScreen(WindowPosition position, const ScreenArea& area, int dpi) {
    if (position.x + scaleForDpi(100, dpi) > area.right) {
        position.x = area.right - scaleForDpi(130, dpi);
    } else if (position.x < area.left) {
        position.x = area.left + scaleForDpi(30, dpi);
    }
    if (position.y + scaleForDpi(30, dpi) > area.bottom) {
        position.y = area.bottom - scaleForDpi(100, dpi);
    } else if (position.y < area.top) {
        position.y = area.top + scaleForDpi(20, dpi);
    }
    return position;
}

namespace {

int32_t clampDays(int32_t days, int32_t lowest) {
    return days < lowest ? lowest : days > kMaxSettingDays ? kMaxSettingDays : days;
}

} // namespace

void keepSettingsInRange(Settings& record) {
    record.generalWarning = clampDays(record.generalWarning, 0);
    record.hotWarning = clampDays(record.hotWarning, 0);
    record.automailSendDaysBefore = clampDays(record.automailSendDaysBefore, 0);
    // Any negative anchor means forever; -1 is how forever is stored.
    record.globalAnchor = clampDays(record.globalAnchor, -1);
    if (record.titleinfoTimebase <= 0) {
        record.titleinfoTimebase = Settings().titleinfoTimebase;
    } else if (record.titleinfoTimebase < kMinTitleinfoTimebase) {
        record.titleinfoTimebase = kMinTitleinfoTimebase;
    }
}

int32_t windowWidthInRange(int32_t width, int32_t screenWidth, int dpi) {
    const int32_t narrowest = scaleForDpi(kMinWindowWidth, dpi);
    if (screenWidth > narrowest && width > screenWidth) {
        return screenWidth;
    }
    return width < narrowest ? narrowest : width;
}

bool isAbsoluteDatabaseText(const std::string& text) {
    const auto slash = [](char c) { return c == '\\' || c == '/'; };
    if (text.size() >= 3 && std::isalpha(static_cast<unsigned char>(text[0])) && text[1] == ':' &&
        slash(text[2])) {
        return true;
    }
    return text.size() >= 3 && slash(text[0]) && slash(text[1]) && !slash(text[2]);
}

bool storedTodayColorApplies(std::optional<int32_t> storedVersion) {
    return storedVersion && *storedVersion >= 2000;
}

std::optional<int32_t> versionNumberFromText(const std::string& productVersion) {
    int32_t numbers[2] = {0, 0};
    int found = 0;
    size_t i = 0;
    while (found < 2 && i < productVersion.size()) {
        if (!std::isdigit(static_cast<unsigned char>(productVersion[i]))) {
            ++i;
            continue;
        }
        int32_t value = 0;
        while (i < productVersion.size() &&
               std::isdigit(static_cast<unsigned char>(productVersion[i]))) {
            if (value < 100000) {
                value = value * 10 + (productVersion[i] - '0');
            }
            ++i;
        }
        numbers[found++] = value;
    }
    if (found == 0) {
        return std::nullopt;
    }
    return numbers[0] * 1000 + numbers[1];
}

std::string folderOfPath(const std::string& path) {
    const size_t slash = path.find_last_of("\\/");
    if (slash != std::string::npos) {
        return path.substr(0, slash + 1);
    }
    if (path.size() >= 2 && path[1] == ':') {
        return path.substr(0, 2);
    }
    return std::string();
}

void loadSettings(Settings& record, const SettingsPlatform& platform, SettingsStore* key) {
    applyDefaults(record, platform);
    if (key == nullptr) {
        if (platform.oldDatabaseBesideProgram) {
            record.database = platform.programFolder;
        }
        return;
    }
    SettingsStore& k = *key;
    readFlag(k, "always on top", record.alwaysOnTop);
    readFlag(k, "hide inactive list", record.hideInactiveList);
    readFlag(k, "show by mouseclick", record.showByMouseclick);
    readFlag(k, "blink today", record.blinkToday);
    readFlag(k, "show in taskbar", record.showInTaskbar);
    readFlag(k, "allow width resize", record.allowWidthResize);
    readFlag(k, "tool window", record.toolWindow);
    readI32(k, "general warning", record.generalWarning);
    readI32(k, "hot warning", record.hotWarning);
    readI32(k, "position x", record.positionX);
    readI32(k, "position y", record.positionY);
    readI32(k, "global anchor", record.globalAnchor);
    readI32(k, "left double click", record.leftDoubleClick);
    std::vector<uint8_t> widthData;
    if (k.read("window width", widthData) && widthData.size() == 4) {
        std::optional<int32_t> savedDpi;
        std::vector<uint8_t> dpiData;
        if (k.read("window width dpi", dpiData) && dpiData.size() == 4) {
            savedDpi = static_cast<int32_t>(fromLittleEndian(dpiData));
        }
        record.windowWidth =
            widthAtDpi(static_cast<int32_t>(fromLittleEndian(widthData)), savedDpi, platform.dpi);
    }
    readI32(k, "inactive title style", record.inactiveTitleStyle);
    readI32(k, "automail send days before", record.automailSendDaysBefore);
    readU32(k, "warning color", record.warningColor);
    std::optional<int32_t> version;
    std::vector<uint8_t> versionData;
    if (k.read("version", versionData) && versionData.size() == 4) {
        version = static_cast<int32_t>(fromLittleEndian(versionData));
    }
    readI32(k, "titleinfo timebase", record.titleinfoTimebase);
    readI32(k, "autohide", record.autohide);
    readI32(k, "allow outside screen movement", record.allowOutsideScreenMovement);
    readI32(k, "editor sort func", record.editorSortFunc);
    if (storedTodayColorApplies(version)) {
        readU32(k, "today color", record.todayColor);
    } else {
        record.todayColor = record.warningColor;
    }
    readAutomail(k, record.automail);
    readDatabase(k, record.database);
    readShortText(k, "feedback address", record.feedbackAddress);
    keepSettingsInRange(record);
    record.windowWidth = windowWidthInRange(record.windowWidth, platform.screenWidth, platform.dpi);
    if (record.allowOutsideScreenMovement == 0) {
        const WindowPosition kept =
            keepOnScreen({record.positionX, record.positionY},
                         {0, 0, platform.screenWidth, platform.screenHeight}, platform.dpi);
        record.positionX = kept.x;
        record.positionY = kept.y;
    }
}

void writeAllSettings(const Settings& record, SettingsStore& key, std::optional<int32_t> version) {
    if (version) {
        writeDword(key, "version", static_cast<uint32_t>(*version));
    }
    writeFlag(key, "always on top", record.alwaysOnTop);
    writeFlag(key, "hide inactive list", record.hideInactiveList);
    writeFlag(key, "show by mouseclick", record.showByMouseclick);
    writeFlag(key, "blink today", record.blinkToday);
    writeFlag(key, "show in taskbar", record.showInTaskbar);
    writeBinary32(key, "general warning", record.generalWarning);
    writeBinary32(key, "hot warning", record.hotWarning);
    writeDword(key, "warning color", record.warningColor);
    writeText(key, "database", record.database);
    writeBinary32(key, "global anchor", record.globalAnchor);
    writeBinary32(key, "today color", record.todayColor);
    writeBinary32(key, "left double click", record.leftDoubleClick);
    writeFlag(key, "allow width resize", record.allowWidthResize);
    writeBinary32(key, "inactive title style", record.inactiveTitleStyle);
    writeFlag(key, "tool window", record.toolWindow);
    writeBinary32(key, "automail send days before", record.automailSendDaysBefore);
    key.write("automail", StoredKind::Binary, encodeAutomail(record.automail));
}

void writePosition(const Settings& record, SettingsStore& key) {
    writeBinary32(key, "position x", record.positionX);
    writeBinary32(key, "position y", record.positionY);
}

void writePositionAndWidth(const Settings& record, SettingsStore& key) {
    writePosition(record, key);
    writeBinary32(key, "window width", record.windowWidth);
    writeBinary32(key, "window width dpi", record.dpi);
}

void writeEditorSort(const Settings& record, SettingsStore& key) {
    writeDword(key, "editor sort func", static_cast<uint32_t>(record.editorSortFunc));
}

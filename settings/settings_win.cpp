// The settings record over the registry: the accessor, the platform facts loading needs and
// the four save operations.
#include <windows.h>

#include <shlobj.h>

#include "base/handles_win.h"
#include "base/platform_version_win.h"
#include "settings/settings.h"

namespace {

constexpr const char* kOldDatabaseName = "Tallymoon Database";

// The settings key as a store; with no key every write fails silently.
class RegistryStore : public SettingsStore {
  public:
    explicit RegistryStore(HKEY key) : key_(key) {}

    bool read(const char* name, std::vector<uint8_t>& data) override {
        DWORD size = 0;
        if (key_ == nullptr ||
            RegQueryValueExA(key_, name, nullptr, nullptr, nullptr, &size) != ERROR_SUCCESS) {
            return false;
        }
        data.assign(size, 0);
        if (size == 0) {
            return true;
        }
        if (RegQueryValueExA(key_, name, nullptr, nullptr, data.data(), &size) != ERROR_SUCCESS ||
            size > data.size()) {
            return false;
        }
        data.resize(size);
        return true;
    }

    void write(const char* name, StoredKind kind, const std::vector<uint8_t>& data) override {
        if (key_ == nullptr) {
            return;
        }
        const DWORD type = kind == StoredKind::Dword  ? REG_DWORD
                           : kind == StoredKind::Text ? REG_SZ
                                                      : REG_BINARY;
        RegSetValueExA(key_, name, 0, type, data.data(), static_cast<DWORD>(data.size()));
    }

    bool isText(const char* name) override {
        DWORD type = REG_NONE;
        return key_ != nullptr &&
               RegQueryValueExA(key_, name, nullptr, &type, nullptr, nullptr) == ERROR_SUCCESS &&
               (type == REG_SZ || type == REG_EXPAND_SZ);
    }

  private:
    HKEY key_;
};

std::string programPath() {
    char path[MAX_PATH + 1] = {};
    const DWORD length = GetModuleFileNameA(nullptr, path, MAX_PATH);
    return std::string(path, length < MAX_PATH ? length : MAX_PATH);
}

// The local application-data folder through "shfolder.dll" (which stays loaded); nothing
// when the library, its function or the call fails.
std::optional<std::string> localAppDataFolder() {
    HMODULE shfolder = LoadLibraryA("shfolder.dll");
    if (shfolder == nullptr) {
        return std::nullopt;
    }
    FARPROC proc = GetProcAddress(shfolder, "SHGetFolderPathA");
    if (proc == nullptr) {
        return std::nullopt;
    }
    using GetFolderPath = HRESULT(WINAPI*)(HWND, int, HANDLE, DWORD, LPSTR);
    auto getFolderPath = reinterpret_cast<GetFolderPath>(reinterpret_cast<void (*)()>(proc));
    char folder[MAX_PATH + 1] = {};
    if (FAILED(getFolderPath(nullptr, CSIDL_LOCAL_APPDATA, nullptr, 0, folder))) {
        return std::nullopt;
    }
    folder[MAX_PATH - 1] = '\0';
    if (folder[0] == '\0') {
        return std::nullopt; // no folder: the program's folder serves instead
    }
    return std::string(folder);
}

SettingsPlatform platformFacts() {
    SettingsPlatform p;
    p.screenWidth = GetSystemMetrics(SM_CXSCREEN);
    p.screenHeight = GetSystemMetrics(SM_CYSCREEN);
    p.platformVersion = platformVersion();
    if (HDC screen = GetDC(nullptr)) {
        p.dpi = GetDeviceCaps(screen, LOGPIXELSY);
        ReleaseDC(nullptr, screen);
    }
    p.programFolder = folderOfPath(programPath());
    p.localAppData = localAppDataFolder();
    const std::string old = p.programFolder + kOldDatabaseName;
    p.oldDatabaseBesideProgram = GetFileAttributesA(old.c_str()) != INVALID_FILE_ATTRIBUTES;
    return p;
}

// Reads one string of the first translation of a version resource.
std::string versionString(const std::vector<char>& info, const char* name) {
    struct Translation {
        WORD language;
        WORD codePage;
    };
    void* block = nullptr;
    UINT size = 0;
    if (!VerQueryValueA(info.data(), "\\VarFileInfo\\Translation", &block, &size) ||
        size < sizeof(Translation)) {
        return std::string();
    }
    const Translation* first = static_cast<const Translation*>(block);
    char path[64];
    wsprintfA(path, "\\StringFileInfo\\%04x%04x\\%s", first->language, first->codePage, name);
    char* text = nullptr;
    if (!VerQueryValueA(info.data(), path, reinterpret_cast<void**>(&text), &size) ||
        text == nullptr || size == 0) {
        return std::string();
    }
    return std::string(text, strnlen(text, size));
}

// The program's version number (2004 for product version 2.4) from the version resource of
// the running module: its ProductVersion text, else its fixed product version.
std::optional<int32_t> programVersionNumber() {
    const std::string path = programPath();
    DWORD handle = 0;
    const DWORD size = GetFileVersionInfoSizeA(path.c_str(), &handle);
    if (size == 0) {
        return std::nullopt;
    }
    std::vector<char> info(size);
    if (!GetFileVersionInfoA(path.c_str(), 0, size, info.data())) {
        return std::nullopt;
    }
    if (std::optional<int32_t> n = versionNumberFromText(versionString(info, "ProductVersion"))) {
        return n;
    }
    void* block = nullptr;
    UINT length = 0;
    if (VerQueryValueA(info.data(), "\\", &block, &length) && length >= sizeof(VS_FIXEDFILEINFO)) {
        const VS_FIXEDFILEINFO* fixed = static_cast<const VS_FIXEDFILEINFO*>(block);
        return static_cast<int32_t>(HIWORD(fixed->dwProductVersionMS) * 1000 +
                                    LOWORD(fixed->dwProductVersionMS));
    }
    return std::nullopt;
}

Settings loadedRecord() {
    Settings record;
    loadSettingsFromRegistry(record);
    return record;
}

// Asks for the record while the program initialises, before its entry point runs.
struct LoadAtStart {
    LoadAtStart() { settings(); }
} gLoadAtStart;

} // namespace

uint32_t platformVersion() {
    OSVERSIONINFOEXA extended{};
    extended.dwOSVersionInfoSize = sizeof extended;
    if (GetVersionExA(reinterpret_cast<OSVERSIONINFOA*>(&extended))) {
        return extended.dwMajorVersion * 100 + extended.dwMinorVersion;
    }
    OSVERSIONINFOA basic{};
    basic.dwOSVersionInfoSize = sizeof basic;
    if (GetVersionExA(&basic)) {
        return basic.dwMajorVersion * 100 + basic.dwMinorVersion;
    }
    return 0;
}

Settings& settings() {
    static Settings record = loadedRecord();
    return record;
}

void loadSettingsFromRegistry(Settings& record) {
    RegistryKey key;
    if (key.open(HKEY_CURRENT_USER, kSettingsKeyPath)) {
        RegistryStore store(key.get());
        loadSettings(record, platformFacts(), &store);
    } else {
        loadSettings(record, platformFacts(), nullptr);
    }
}

void Settings::saveAll() {
    static const std::optional<int32_t> version = programVersionNumber();
    RegistryKey key;
    key.create(HKEY_CURRENT_USER, kSettingsKeyPath);
    RegistryStore store(key.get());
    writeAllSettings(*this, store, version);
}

void Settings::savePosition(int32_t x, int32_t y) {
    positionX = x;
    positionY = y;
    RegistryKey key;
    if (!key.create(HKEY_CURRENT_USER, kSettingsKeyPath)) {
        return;
    }
    RegistryStore store(key.get());
    writePosition(*this, store);
}

void Settings::savePositionAndWidth(int32_t x, int32_t y, int32_t width) {
    positionX = x;
    positionY = y;
    windowWidth = width;
    RegistryKey key;
    if (!key.create(HKEY_CURRENT_USER, kSettingsKeyPath)) {
        return;
    }
    RegistryStore store(key.get());
    writePositionAndWidth(*this, store);
}

void Settings::saveEditorSort(int32_t value) {
    if (value == editorSortFunc) {
        return;
    }
    editorSortFunc = value;
    RegistryKey key;
    if (!key.create(HKEY_CURRENT_USER, kSettingsKeyPath)) {
        return;
    }
    RegistryStore store(key.get());
    writeEditorSort(*this, store);
}

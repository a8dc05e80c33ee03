// The settings record over the registry, or over reminder.ini when that file stands beside the
// program (a portable copy, which then touches no registry key): the accessor, the platform
// facts loading needs and the four save operations.
#include <windows.h>

#include <shlobj.h>

#include "base/handles_win.h"
#include "base/platform_version_win.h"
#include "settings/settings.h"
#include "settings/settings_file.h"

namespace {

constexpr const char* kOldDatabaseName = "Tallymoon Database";
// The default database folder of a portable copy, beside the program.
constexpr const char* kPortableDataFolder = "data\\";
// A settings file longer than this is not one the program wrote: it is neither read nor written.
constexpr DWORD kMaxSettingsFileSize = 1 << 20;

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

// The local application-data folder: the one the system names in LOCALAPPDATA (from Windows
// Vista on) when that folder exists, else through "shfolder.dll" (which stays loaded, and
// loads the shell with it: a start that can do without spares that); nothing when the
// library, its function or the call fails.
std::optional<std::string> localAppDataFolder() {
    char named[MAX_PATH + 1] = "";
    const DWORD namedLength = GetEnvironmentVariableA("LOCALAPPDATA", named, MAX_PATH);
    if (namedLength > 0 && namedLength < MAX_PATH) {
        const DWORD attributes = GetFileAttributesA(named);
        if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
            return std::string(named, namedLength);
        }
    }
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

// The path of reminder.ini beside the program when that file exists, else empty. Decided once:
// the copy stays portable or not for the whole run.
const std::string& portableSettingsPath() {
    static const std::string path = [] {
        const std::string file = folderOfPath(programPath()) + kPortableSettingsFileName;
        const DWORD attributes = GetFileAttributesA(file.c_str());
        const bool isFile =
            attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
        return isFile ? file : std::string();
    }();
    return path;
}

bool isPortable() {
    return !portableSettingsPath().empty();
}

// The settings file's text: empty when the file is gone, nothing when it is there but cannot
// be read (then it is not written either, which would lose the values it holds).
std::optional<std::string> readSettingsFile() {
    KernelHandle file(CreateFileA(portableSettingsPath().c_str(), GENERIC_READ,
                                  FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                                  FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file.valid()) {
        const DWORD error = GetLastError();
        if (error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND) {
            return std::string();
        }
        return std::nullopt;
    }
    const DWORD size = GetFileSize(file.get(), nullptr);
    if (size == INVALID_FILE_SIZE || size > kMaxSettingsFileSize) {
        return std::nullopt;
    }
    std::string text(size, '\0');
    DWORD read = 0;
    if (!text.empty() &&
        !ReadFile(file.get(), &text[0], static_cast<DWORD>(text.size()), &read, nullptr)) {
        return std::nullopt;
    }
    text.resize(read);
    return text;
}

// Writes the whole text beside the file and then puts it in the file's place, so that a
// failed write leaves the old settings whole. A failure is silent (a read-only stick keeps
// the changes for this run only).
void writeSettingsFile(const std::string& text) {
    const std::string& path = portableSettingsPath();
    const std::string next = path + ".new";
    {
        KernelHandle file(CreateFileA(next.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                      FILE_ATTRIBUTE_NORMAL, nullptr));
        if (!file.valid()) {
            return;
        }
        DWORD written = 0;
        if (!WriteFile(file.get(), text.data(), static_cast<DWORD>(text.size()), &written,
                       nullptr) ||
            written != text.size()) {
            file.reset();
            DeleteFileA(next.c_str());
            return;
        }
    }
    if (!MoveFileExA(next.c_str(), path.c_str(),
                     MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        DeleteFileA(next.c_str());
    }
}

// Runs one save over the settings file or the settings key. `whenNoKey`: whether the save
// still runs (and lets its writes fail) when the key cannot be opened or created.
template <typename Save> void saveSettings(bool whenNoKey, Save save) {
    if (isPortable()) {
        const std::optional<std::string> text = readSettingsFile();
        if (!text) {
            return;
        }
        SettingsFile file(*text);
        save(file);
        writeSettingsFile(file.text());
        return;
    }
    RegistryKey key;
    if (!key.create(HKEY_CURRENT_USER, kSettingsKeyPath) && !whenNoKey) {
        return;
    }
    RegistryStore store(key.get());
    save(store);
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
    if (isPortable()) {
        // The data of a portable copy travels with it.
        p.localAppData = p.programFolder + kPortableDataFolder;
    }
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
    if (isPortable()) {
        SettingsFile file(readSettingsFile().value_or(std::string()));
        // A file without values (as the portable zip ships it) is the first run.
        loadSettings(record, platformFacts(), file.holdsValues() ? &file : nullptr);
        const std::string dataFolder = folderOfPath(programPath()) + kPortableDataFolder;
        if (record.database == dataFolder) {
            CreateDirectoryA(dataFolder.c_str(), nullptr); // the database is saved there
        }
        return;
    }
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
    saveSettings(true, [this](SettingsStore& store) { writeAllSettings(*this, store, version); });
}

void Settings::savePosition(int32_t x, int32_t y) {
    positionX = x;
    positionY = y;
    saveSettings(false, [this](SettingsStore& store) { writePosition(*this, store); });
}

void Settings::savePositionAndWidth(int32_t x, int32_t y, int32_t width) {
    positionX = x;
    positionY = y;
    windowWidth = width;
    saveSettings(false, [this](SettingsStore& store) { writePositionAndWidth(*this, store); });
}

void Settings::saveEditorSort(int32_t value) {
    if (value == editorSortFunc) {
        return;
    }
    editorSortFunc = value;
    saveSettings(false, [this](SettingsStore& store) { writeEditorSort(*this, store); });
}

// The one settings record of reminder, its defaults and the rules of loading and saving it.
//
// The record lives for the whole run and is reached through settings(); it is loaded from
// the registry key HKEY_CURRENT_USER "Software\Quillon\Reminder" on the first call, which
// happens while the program initialises (a portable copy, with reminder.ini beside the
// program, uses that file instead of the key, for loading and every save). Fields are named after
// their registry values. Changes stay in memory until one of the save operations writes them.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "mail/mapi.h"

constexpr const char* kSettingsKeyPath = "Software\\Quillon\\Reminder";
// The buffer the "database" folder is read into, terminator included.
constexpr size_t kDatabaseBufferSize = 260;
// Where the inquiry form mails its answers unless "feedback address" says otherwise.
constexpr const char* kDefaultFeedbackAddress = "inquiry@tallymoon.example";

class Settings {
  public:
    Settings() = default;
    virtual ~Settings();

    uint8_t alwaysOnTop = 1;            // "always on top"
    uint8_t hideInactiveList = 1;       // "hide inactive list"
    uint8_t showByMouseclick = 0;       // "show by mouseclick"
    uint8_t blinkToday = 1;             // "blink today"
    uint8_t showInTaskbar = 0;          // "show in taskbar"
    uint8_t allowWidthResize = 0;       // "allow width resize"
    uint8_t toolWindow = 1;             // "tool window"; default from the platform version
    uint32_t warningColor = 0x000000FF; // "warning color", COLORREF
    uint32_t todayColor = 0x000000FF;   // "today color", COLORREF
    std::string database;               // "database", at most 259 characters
    int32_t generalWarning = 7;         // "general warning"
    int32_t hotWarning = 1;             // "hot warning"
    int32_t positionX = 0;              // "position x"; default screen width - 150
    int32_t positionY = 20;             // "position y"
    int32_t windowWidth = 120;          // "window width", in pixels of the screen's dpi
    // The screen's resolution when the record was loaded: "window width" is written with it
    // as "window width dpi", so that a width saved at another resolution scales when read.
    int32_t dpi = 96;
    int32_t globalAnchor = 0;               // "global anchor": -1 forever, 0 not at all, 1..350
    int32_t leftDoubleClick = 2;            // "left double click"
    int32_t inactiveTitleStyle = 4;         // "inactive title style"
    int32_t autohide = 0;                   // "autohide", only read
    int32_t titleinfoTimebase = 3000;       // "titleinfo timebase", only read
    int32_t allowOutsideScreenMovement = 0; // "allow outside screen movement", only read
    int32_t editorSortFunc = 0;             // "editor sort func"
    RecipientList automail;                 // "automail"
    int32_t automailSendDaysBefore = 1;     // "automail send days before"
    // "feedback address", only read: the inquiry form's recipient, at most 259 characters.
    std::string feedbackAddress = kDefaultFeedbackAddress;

    // The save operations write to the registry key (created when missing). A key that
    // cannot be opened keeps the change in memory only. Implemented by the platform layer.

    // Every value marked for it, "version" first; "automail" last.
    void saveAll();
    // Stores x and y, then writes "position x" and "position y".
    void savePosition(int32_t x, int32_t y);
    // Stores the three, then writes "position x", "position y", "window width".
    void savePositionAndWidth(int32_t x, int32_t y, int32_t width);
    // Stores and writes "editor sort func" unless the value is unchanged.
    void saveEditorSort(int32_t value);
};

// The single record, created and loaded from the registry on the first call. Platform layer.
Settings& settings();

// Loads a record as the first call of settings() does: from the registry, or from the file
// reminder.ini beside the program when one stands there (settings_file.h); for tests.
void loadSettingsFromRegistry(Settings& record);

// --- Portable rules, shared by the registry code and the tests ---

// What loading asks of the platform.
struct SettingsPlatform {
    int32_t screenWidth = 0;
    int32_t screenHeight = 0;
    uint32_t platformVersion = 0;            // major * 100 + minor; 0 when unknown
    int32_t dpi = 96;                        // the screen's; the default place and width scale
    std::string programFolder;               // drive and directory of the program, ending with '\'
    std::optional<std::string> localAppData; // the local application-data folder, if known
    bool oldDatabaseBesideProgram = false;   // "Tallymoon Database" in programFolder
};

// 1 below platform version 501 (and when the version is unknown), else 0.
uint8_t toolWindowDefault(uint32_t platformVersion);

// Every field with its default for this platform; no recipients.
void applyDefaults(Settings& record, const SettingsPlatform& platform);

struct ScreenArea {
    int32_t left = 0;
    int32_t top = 0;
    int32_t right = 0;
    int32_t bottom = 0;
};

struct WindowPosition {
    int32_t x = 0;
    int32_t y = 0;
};

// A stored "window width" in pixels of the screen at savedDpi (96 for a width stored without
// its resolution, as older versions did), in pixels of the screen at dpi.
int32_t widthAtDpi(int32_t storedWidth, std::optional<int32_t> savedDpi, int32_t dpi);

// Brings a stored list-window position back onto the area: an x whose first 100 pixels
// reach past the right edge moves to right - 130, one left of the area to left + 30; a y
// whose first 30 pixels reach past the bottom moves to bottom - 100, one above to top + 20.
// The lengths are those of a 96-DPI screen, scaled to dpi.
WindowPosition keepOnScreen(WindowPosition position, const ScreenArea& area, int dpi);

// The largest number of days the options sheet offers for "general warning", "hot warning",
// "global anchor" and "automail send days before".
constexpr int32_t kMaxSettingDays = 350;
// The shortest period of the alternating title summary, in milliseconds.
constexpr int32_t kMinTitleinfoTimebase = 100;

// Brings values read from outside into the ranges the program works with: the three day
// counts into 0..350 (a "global anchor" below 0 is -1, forever, one above 350 is 350), a
// "titleinfo timebase" of 0 or less to its default 3000, one below 100 ms to 100.
void keepSettingsInRange(Settings& record);

// The narrowest list window the frame allows (design pixels, scaled for the DPI), as the list
// window's minimum track width; the widest is the screen's width.
constexpr int32_t kMinWindowWidth = 50;
// The "window width" brought into that range (a screen width of 0 sets no upper bound).
int32_t windowWidthInRange(int32_t width, int32_t screenWidth, int dpi);

// Whether a "database" text names a folder by an absolute path: a drive letter, colon and
// backslash, or a network path; any other text would be resolved against the current folder.
bool isAbsoluteDatabaseText(const std::string& text);

// Whether a stored "today color" is used: only when "version" was read and is 2000 or more
// (older versions had no today colour of their own; it then follows "warning color").
bool storedTodayColorApplies(std::optional<int32_t> storedVersion);

// major * 1000 + minor from the first two numbers of a product version text such as
// "2, 4, 3, 0" or "2.4.3.0"; nullopt when the text holds no number.
std::optional<int32_t> versionNumberFromText(const std::string& productVersion);

// Drive and directory of a file path, ending with its last backslash (or slash).
std::string folderOfPath(const std::string& path);

// How a registry value is stored.
enum class StoredKind { Binary, Dword, Text };

// One open settings key. Implemented over the registry and by test fakes.
class SettingsStore {
  public:
    virtual ~SettingsStore() = default;
    // The whole value; false when it does not exist (or cannot be read).
    virtual bool read(const char* name, std::vector<uint8_t>& data) = 0;
    // Writes one value; a failure is silent.
    virtual void write(const char* name, StoredKind kind, const std::vector<uint8_t>& data) = 0;
    // Whether the value is stored as a text (a store that keeps no types: always).
    virtual bool isText(const char* /*name*/) { return true; }
};

// Fills the record as the first access does: defaults, then (when key is not null) the
// stored values, brought into range (keepSettingsInRange). A missing key is the first run:
// only the old-database rule applies. A value that is missing or of another size than its
// field leaves the default, and so does an empty "database" text.
void loadSettings(Settings& record, const SettingsPlatform& platform, SettingsStore* key);

// The values of save all in their order; "version" is written only when known.
void writeAllSettings(const Settings& record, SettingsStore& key, std::optional<int32_t> version);
void writePosition(const Settings& record, SettingsStore& key);
void writePositionAndWidth(const Settings& record, SettingsStore& key);
void writeEditorSort(const Settings& record, SettingsStore& key);

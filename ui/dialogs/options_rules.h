// The options sheet's rules apart from its dialogs: the values its pages edit, the rows of its
// drop-down lists, the steps that decide where the database goes when the Save page's folder
// changes, and when the old-format database file may be deleted.
#pragma once

#include <cstdint>
#include <string>

#include "mail/mapi.h"

class Settings;

// What the six pages edit, taken from the settings when the sheet opens and written back only
// after OK. The sheet never writes the settings it does not edit: the list window may save its
// position while the sheet is open.
struct OptionsValues {
    int32_t generalWarning = 0;
    int32_t hotWarning = 0;
    uint32_t warningColor = 0;
    uint32_t todayColor = 0;
    uint8_t hideInactiveList = 0;
    int32_t inactiveTitleStyle = 0;
    uint8_t showByMouseclick = 0;
    uint8_t alwaysOnTop = 0;
    uint8_t blinkToday = 0;
    uint8_t showInTaskbar = 0;
    uint8_t allowWidthResize = 0;
    uint8_t toolWindow = 0;
    int32_t globalAnchor = 0;
    int32_t leftDoubleClick = 0;
    RecipientList automail;
    int32_t automailSendDaysBefore = 0;
};

OptionsValues optionsValuesOf(const Settings& settings);
// Writes the edited values into the record; "database" and every other value stay as they are.
void applyOptionsValues(const OptionsValues& values, Settings& settings);

// The rows of the Look page's title styles (styles 1 to 4) and of the Mouse page's double-click
// actions (0 to 3). A stored value outside the list shows no row. OK without a row picked keeps
// a stored double-click action; a title style outside 1 to 4 becomes 0 then.
int titleStyleRow(int32_t style);
int32_t titleStyleOfRow(int row, int32_t stored);
int doubleClickRow(int32_t action);
int32_t doubleClickOfRow(int row, int32_t stored);

// The Anchor page: "global anchor" -1 is forever; otherwise the days, 0 to 350.
int32_t globalAnchorOf(bool forever, int32_t days);

// The folder the Save page shows for a "database" setting: its directory part, where the
// database file is (a setting without a trailing backslash names the file's folder's parent).
std::string shownDatabaseFolder(const std::string& databaseSetting);

// A folder typed into the Save page: at most 259 characters, ending with a backslash. An empty
// text stays empty (it names no folder).
std::string typedDatabaseFolder(const std::string& text);

// Whether two paths name the same folder or file: paths of the platform compare without regard to
// the case of ASCII letters.
bool samePath(const std::string& a, const std::string& b);

// A folder as typed, made the absolute folder it names: "/" read as "\", a relative path taken
// from currentFolder (absolute, as the platform gives it), a path from the drive's root ("\x")
// on currentFolder's drive, a drive without a separator ("D:x") from that drive's root; "." and
// ".." segments taken, doubled separators read as one (but the two of a network path), and one
// backslash at the end; at most 259 characters. An empty text stays empty.
std::string absoluteFolder(const std::string& text, const std::string& currentFolder);

// A path as a message box shows it: a box grows with a line it cannot break, and a path has no
// blanks to break at, so a path longer than 80 characters keeps its first 20 and its last 57
// with "..." between them.
std::string pathForMessage(const std::string& path);

// Whether two folders are the same once both are absolute (absoluteFolder): retyping the folder
// in use in another letter case, with "/" or without the last backslash, is no change.
bool sameFolder(const std::string& a, const std::string& b, const std::string& currentFolder);

// The answers of the Database Path dialog (dialog 166), as its end codes.
enum class DatabasePathAnswer : int { Overwrite = 11, Use = 12, Merge = 13, Cancel = 14 };

// What the folder change does with the database once the sheet has closed with OK.
enum class DatabaseMove {
    Stay,    // "database" unchanged
    Switch,  // "database" = the new folder; the list is saved there (Overwrite too)
    Replace, // "database" = the new folder; the list is emptied and loaded from there (Use)
    Merge,   // "database" = the new folder; its database is loaded into the list
};

// What deciding asks of the platform (the file system and the two questions).
class DatabaseMoveServices {
  public:
    virtual ~DatabaseMoveServices() = default;
    virtual bool folderExists(const std::string& folder) = 0;
    // A file "Reminder Dates.xml" in the folder.
    virtual bool holdsDatabase(const std::string& folder) = 0;
    // Creates the folder, one level (its parent must exist); true when it now exists.
    virtual bool createFolder(const std::string& folder) = 0;
    virtual DatabasePathAnswer askDatabasePath() = 0;
    // Whether the folder's database file can be read to its end (to be used or merged).
    virtual bool readsWhole(const std::string& folder) = 0;
    // Tells the user that it cannot, and that it is left as it is.
    virtual void tellNotReadable(const std::string& folder) = 0;
    // "The path you specified does not exist and can't be created.": true for Retry.
    virtual bool askRetry() = 0;
    // The folder relative paths are taken from (the program's current folder).
    virtual std::string currentFolder() = 0;
    // Writes the list's database file into the folder (the File Error prompt while it fails);
    // true when the file is there.
    virtual bool saveIn(const std::string& folder) = 0;
    // Whether the database file in the folder can be written (without writing it).
    virtual bool canSaveIn(const std::string& folder) = 0;
    // Tells the user that the database stays where it is: the folder's file cannot be written.
    virtual void tellNotWritable(const std::string& folder) = 0;
};

struct DatabaseMoveDecision {
    bool accepted = true; // false: OK is refused, the sheet stays open on the Save page
    DatabaseMove move = DatabaseMove::Stay;
    std::string folder; // the new "database" for every move but Stay
};

// The Save page's OK for the typed text against the current setting: the same folder stays; a
// folder that holds a database asks what to do with it (Cancel refuses OK; a database that
// cannot be read whole is not used or merged, since saving would then replace it with what
// was read: OK is refused); an existing one is taken; a missing one is created, and when that
// fails the user retries (refusing OK) or goes on with the folder unchanged. The setting moves
// only to a folder where the database file is written: the list is written there at once for
// a switch, the right to write is checked for Use and Merge (which read that file first); when
// it cannot be written, the user is told and OK is refused.
DatabaseMoveDecision decideDatabaseMove(const std::string& databaseSetting,
                                        const std::string& typedText,
                                        DatabaseMoveServices& services);

// Whether OK deletes the old-format database file of the folder the database was in: only when
// that file's entries are in the list, because it was converted at start (convertedAtStart is
// its path then, empty otherwise) and the list was not replaced by another database. A file
// that was never converted is left alone.
bool deletesOldDatabase(const std::string& oldDatabaseFile, const std::string& convertedAtStart,
                        DatabaseMove move);

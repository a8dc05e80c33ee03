// The options sheet's values, rows, database-move steps and old-database rule.
#include "ui/dialogs/options_rules.h"

#include <vector>

#include "settings/settings.h"
#include "storage/database.h"

namespace {

constexpr size_t kMaxFolderChars = kDatabaseBufferSize - 1;

char lowerAscii(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

} // namespace

OptionsValues optionsValuesOf(const Settings& s) {
    OptionsValues v;
    v.generalWarning = s.generalWarning;
    v.hotWarning = s.hotWarning;
    v.warningColor = s.warningColor;
    v.todayColor = s.todayColor;
    v.hideInactiveList = s.hideInactiveList;
    v.inactiveTitleStyle = s.inactiveTitleStyle;
    v.showByMouseclick = s.showByMouseclick;
    v.alwaysOnTop = s.alwaysOnTop;
    v.blinkToday = s.blinkToday;
    v.showInTaskbar = s.showInTaskbar;
    v.allowWidthResize = s.allowWidthResize;
    v.toolWindow = s.toolWindow;
    v.globalAnchor = s.globalAnchor;
    v.leftDoubleClick = s.leftDoubleClick;
    v.automail = copyRecipients(s.automail);
    v.automailSendDaysBefore = s.automailSendDaysBefore;
    return v;
}

void applyOptionsValues(const OptionsValues& v, Settings& s) {
    s.generalWarning = v.generalWarning;
    s.hotWarning = v.hotWarning;
    s.warningColor = v.warningColor;
    s.todayColor = v.todayColor;
    s.hideInactiveList = v.hideInactiveList;
    s.inactiveTitleStyle = v.inactiveTitleStyle;
    s.showByMouseclick = v.showByMouseclick;
    s.alwaysOnTop = v.alwaysOnTop;
    s.blinkToday = v.blinkToday;
    s.showInTaskbar = v.showInTaskbar;
    s.allowWidthResize = v.allowWidthResize;
    s.toolWindow = v.toolWindow;
    s.globalAnchor = v.globalAnchor;
    s.leftDoubleClick = v.leftDoubleClick;
    s.automail = copyRecipients(v.automail);
    s.automailSendDaysBefore = v.automailSendDaysBefore;
}

int titleStyleRow(int32_t style) {
    return style >= 1 && style <= 4 ? static_cast<int>(style - 1) : -1;
}

int32_t titleStyleOfRow(int row, int32_t stored) {
    if (row >= 0 && row <= 3) {
        return row + 1;
    }
    return titleStyleRow(stored) >= 0 ? stored : 0;
}

int doubleClickRow(int32_t action) {
    return action >= 0 && action <= 3 ? static_cast<int>(action) : -1;
}

int32_t doubleClickOfRow(int row, int32_t stored) {
    return row >= 0 && row <= 3 ? row : stored;
}

int32_t globalAnchorOf(bool forever, int32_t days) {
    if (forever) {
        return -1;
    }
    return days < 0 ? 0 : days > kMaxSettingDays ? kMaxSettingDays : days;
}

std::string shownDatabaseFolder(const std::string& databaseSetting) {
    return databaseFolder(databaseSetting);
}

std::string typedDatabaseFolder(const std::string& text) {
    std::string folder = text.substr(0, kMaxFolderChars);
    if (!folder.empty() && folder.back() != '\\') {
        folder += '\\';
    }
    return folder;
}

bool samePath(const std::string& a, const std::string& b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (size_t i = 0; i < a.size(); ++i) {
        if (lowerAscii(a[i]) != lowerAscii(b[i])) {
            return false;
        }
    }
    return true;
}

namespace {

// A path split at its separators, with its root ("C:\", "\\" or "") apart.
struct PathParts {
    std::string root;
    std::vector<std::string> segments;
};

PathParts splitPath(const std::string& path) {
    PathParts parts;
    size_t start = 0;
    if (path.size() >= 2 && path[0] == '\\' && path[1] == '\\') {
        parts.root = "\\\\";
        start = 2;
    } else if (path.size() >= 2 && path[1] == ':') {
        parts.root = path.substr(0, 2) + "\\";
        start = 2;
    } else if (!path.empty() && path[0] == '\\') {
        parts.root = "\\";
    }
    std::string segment;
    for (size_t i = start; i <= path.size(); ++i) {
        if (i < path.size() && path[i] != '\\') {
            segment += path[i];
            continue;
        }
        if (segment == "..") {
            if (!parts.segments.empty()) {
                parts.segments.pop_back();
            }
        } else if (!segment.empty() && segment != ".") {
            parts.segments.push_back(segment);
        }
        segment.clear();
    }
    return parts;
}

} // namespace

std::string absoluteFolder(const std::string& text, const std::string& currentFolder) {
    std::string path = text;
    for (char& c : path) {
        if (c == '/') {
            c = '\\';
        }
    }
    if (path.empty()) {
        return path;
    }
    const PathParts current = splitPath(currentFolder);
    const bool hasDrive = path.size() >= 2 && path[1] == ':';
    const bool network = path.size() >= 2 && path[0] == '\\' && path[1] == '\\';
    if (!hasDrive && !network && !current.root.empty()) {
        // From the current drive's root, or from the current folder.
        path = path[0] == '\\' ? current.root.substr(0, current.root.size() - 1) + path
                               : currentFolder + "\\" + path;
    }
    const PathParts parts = splitPath(path);
    std::string folder = parts.root;
    for (const std::string& segment : parts.segments) {
        folder += segment + "\\";
    }
    return typedDatabaseFolder(folder);
}

std::string pathForMessage(const std::string& path) {
    constexpr size_t kMost = 80;
    constexpr size_t kHead = 20;
    if (path.size() <= kMost) {
        return path;
    }
    return path.substr(0, kHead) + "..." + path.substr(path.size() - (kMost - kHead - 3));
}

bool sameFolder(const std::string& a, const std::string& b, const std::string& currentFolder) {
    return samePath(absoluteFolder(a, currentFolder), absoluteFolder(b, currentFolder));
}

namespace {

DatabaseMoveDecision decideMove(const std::string& databaseSetting, const std::string& typedText,
                                DatabaseMoveServices& services) {
    DatabaseMoveDecision decision;
    const std::string current = services.currentFolder();
    const std::string folder = absoluteFolder(typedText, current);
    if (folder.empty() || sameFolder(folder, shownDatabaseFolder(databaseSetting), current)) {
        return decision;
    }
    decision.folder = folder;
    if (services.folderExists(folder)) {
        if (!services.holdsDatabase(folder)) {
            decision.move = DatabaseMove::Switch;
            return decision;
        }
        switch (services.askDatabasePath()) {
        case DatabasePathAnswer::Overwrite:
            decision.move = DatabaseMove::Switch;
            break;
        case DatabasePathAnswer::Use:
            decision.move = DatabaseMove::Replace;
            break;
        case DatabasePathAnswer::Merge:
            decision.move = DatabaseMove::Merge;
            break;
        case DatabasePathAnswer::Cancel:
            decision.accepted = false;
            break;
        }
        const bool reads =
            decision.move != DatabaseMove::Replace && decision.move != DatabaseMove::Merge;
        if (!reads && !services.readsWhole(folder)) {
            services.tellNotReadable(folder);
            decision.accepted = false;
            decision.move = DatabaseMove::Stay;
        }
        return decision;
    }
    if (services.createFolder(folder)) {
        decision.move = DatabaseMove::Switch;
        return decision;
    }
    if (services.askRetry()) {
        decision.accepted = false;
    }
    decision.folder.clear();
    return decision;
}

} // namespace

DatabaseMoveDecision decideDatabaseMove(const std::string& databaseSetting,
                                        const std::string& typedText,
                                        DatabaseMoveServices& services) {
    DatabaseMoveDecision decision = decideMove(databaseSetting, typedText, services);
    if (!decision.accepted || decision.move == DatabaseMove::Stay) {
        return decision;
    }
    const bool written = decision.move == DatabaseMove::Switch
                             ? services.saveIn(decision.folder)
                             : services.canSaveIn(decision.folder);
    if (!written) {
        services.tellNotWritable(decision.folder);
        decision = DatabaseMoveDecision{};
        decision.accepted = false;
    }
    return decision;
}

bool deletesOldDatabase(const std::string& oldDatabaseFile, const std::string& convertedAtStart,
                        DatabaseMove move) {
    return !convertedAtStart.empty() && samePath(oldDatabaseFile, convertedAtStart) &&
           move != DatabaseMove::Replace;
}

// The options sheet's values, rows, database-move steps and old-database rule.
#include "ui/dialogs/options_rules.h"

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

DatabaseMoveDecision decideDatabaseMove(const std::string& databaseSetting,
                                        const std::string& typedText,
                                        DatabaseMoveServices& services) {
    DatabaseMoveDecision decision;
    const std::string folder = typedDatabaseFolder(typedText);
    if (folder.empty() || samePath(folder, shownDatabaseFolder(databaseSetting))) {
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

bool deletesOldDatabase(const std::string& oldDatabaseFile, const std::string& convertedAtStart,
                        DatabaseMove move) {
    return !convertedAtStart.empty() && samePath(oldDatabaseFile, convertedAtStart) &&
           move != DatabaseMove::Replace;
}

// The table of help pages of the dialogs and property pages.
#include "ui/dialogs/help_topics.h"

#include "ui/resources/resource.h"

namespace {

struct HelpTopic {
    int layoutId;
    const char* topic;
};

constexpr HelpTopic kTopics[] = {
    {IDD_ENTRY_GENERAL, "entries.html#editor"},
    {IDD_ENTRY_ANCHOR, "anchors.html#own"},
    {IDD_CALENDAR, "entries.html#calendar"},
    {IDD_EXPORT_DIALOG, "list_editor.html#export"},
    {IDD_LIST_EDITOR, "list_editor.html"},
    {IDD_IMPORT_MAPPING, "import_export.html#mapping"},
    {IDD_ABOUT_BOX, "about.html"},
    {IDD_INQUIRY_FORM, "about.html#inquiry"},
    {IDD_OPTIONS_LIST, "options.html#list"},
    {IDD_OPTIONS_LOOK, "options.html#look"},
    {IDD_OPTIONS_SAVE, "database_folder.html"},
    {IDD_OPTIONS_ANCHOR, "options.html#anchor"},
    {IDD_OPTIONS_MOUSE, "options.html#mouse"},
    {IDD_OPTIONS_MAIL, "options.html#mail"},
    {IDD_DATABASE_PATH, "database_folder.html#found"},
};

bool isPlainName(const std::string& name) {
    if (name.empty()) {
        return false;
    }
    for (char c : name) {
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'))) {
            return false;
        }
    }
    return true;
}

} // namespace

std::string helpTopicOf(int layoutId) {
    for (const HelpTopic& t : kTopics) {
        if (t.layoutId == layoutId) {
            return t.topic;
        }
    }
    return kHelpStartTopic;
}

std::string helpTopicPath(const std::string& languageFolder, const std::string& topic) {
    return "/" + (isPlainName(languageFolder) ? languageFolder : std::string("en")) + "/" + topic;
}

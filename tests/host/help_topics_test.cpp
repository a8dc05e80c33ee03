// The help pages of the dialogs: every dialog and page has one, it is in the help in both
// languages with the place its topic names, and anything else opens the start page.
#include "doctest.h"

#include <fstream>
#include <sstream>
#include <string>

#include "ui/dialogs/help_topics.h"
#include "ui/resources/resource.h"

namespace {

std::string helpPage(const std::string& language, const std::string& page) {
    std::ifstream file(std::string(TESTS_FIXTURES_DIR) + "/../../help/" + language + "/" + page);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

} // namespace

TEST_CASE("help topics: each dialog's page stands in both languages, with its place") {
    const int layouts[] = {IDD_ENTRY_GENERAL, IDD_ENTRY_ANCHOR, IDD_CALENDAR,
                           IDD_EXPORT_DIALOG, IDD_LIST_EDITOR,  IDD_IMPORT_MAPPING,
                           IDD_ABOUT_BOX,     IDD_INQUIRY_FORM, IDD_OPTIONS_LIST,
                           IDD_OPTIONS_LOOK,  IDD_OPTIONS_SAVE, IDD_OPTIONS_ANCHOR,
                           IDD_OPTIONS_MOUSE, IDD_OPTIONS_MAIL, IDD_DATABASE_PATH};
    for (int layout : layouts) {
        CAPTURE(layout);
        const std::string topic = helpTopicOf(layout);
        CHECK(topic != kHelpStartTopic);
        const size_t hash = topic.find('#');
        const std::string page = topic.substr(0, hash);
        for (const char* language : {"en", "de"}) {
            CAPTURE(language);
            const std::string text = helpPage(language, page);
            REQUIRE_FALSE(text.empty());
            if (hash != std::string::npos) {
                CHECK(text.find("id=\"" + topic.substr(hash + 1) + "\"") != std::string::npos);
            }
        }
    }
    CHECK(helpTopicOf(0) == kHelpStartTopic);
    CHECK(helpTopicOf(99999) == kHelpStartTopic);
    CHECK_FALSE(helpPage("en", kHelpStartTopic).empty());
    CHECK_FALSE(helpPage("de", kHelpStartTopic).empty());
}

TEST_CASE("help topics: the path names the language's folder, an odd one falls back to en") {
    CHECK(helpTopicPath("de", "options.html#look") == "/de/options.html#look");
    CHECK(helpTopicPath("en", kHelpStartTopic) == "/en/index.html");
    CHECK(helpTopicPath("", kHelpStartTopic) == "/en/index.html");
    CHECK(helpTopicPath("..\\x", kHelpStartTopic) == "/en/index.html");
}

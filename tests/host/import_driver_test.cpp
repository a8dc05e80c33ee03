// The import driver's choice of reader and its quote removal.
#include "doctest.h"

#include "storage/import_driver.h"

TEST_CASE("the reader follows the first four characters of the extension") {
    struct Row {
        const char* path;
        ImportKind kind;
    };
    const Row rows[] = {
        {"C:\\a\\list.crb", ImportKind::LineBackup},
        {"C:\\a\\data.crbx", ImportKind::LineBackup},
        {"C:\\a\\LIST.CSV", ImportKind::Csv},
        {"C:\\a\\Reminder Dates.xml", ImportKind::Database},
        {"C:\\a\\backup.Crd", ImportKind::CompressedDatabase},
        {"C:\\a\\list.xml.bak", ImportKind::OldDatabase},
        {"C:\\a\\Tallymoon Database", ImportKind::OldDatabase},
        {"C:\\a.b\\Tallymoon Database", ImportKind::OldDatabase}, // a point in a folder name
        {"C:\\a\\file.cr", ImportKind::OldDatabase},
        {"", ImportKind::OldDatabase},
    };
    for (const Row& r : rows) {
        CAPTURE(std::string(r.path));
        CHECK(importKindOf(r.path) == r.kind);
    }
}

TEST_CASE("one pair of surrounding quotes is removed") {
    CHECK(unquotedPath("\"C:\\my files\\a.xml\"") == "C:\\my files\\a.xml");
    CHECK(unquotedPath("C:\\a.xml") == "C:\\a.xml");
    CHECK(unquotedPath("\"C:\\a.xml") == "\"C:\\a.xml");
    CHECK(unquotedPath("\"") == "\"");
    CHECK(unquotedPath("\"\"") == "");
}

TEST_CASE("open-file dialog types") {
    const std::string filter = importFileFilter();
    // Six pairs, each part zero-terminated, then the closing zero.
    size_t zeros = 0;
    for (char c : filter) {
        zeros += c == '\0' ? 1 : 0;
    }
    CHECK(zeros == 13);
    CHECK(filter.rfind("*.crb;*.crd;*.csv;*.xml;Tallymoon Database") != std::string::npos);
    CHECK(std::string(filter.c_str()) == "Compressed Backup (v1/v2) (*.crb)");
}

// The import driver's choice of reader, its quote removal, and its texts in the user's
// language: the open-file dialog types and the fixed message texts.
#include "doctest.h"

#include <map>
#include <string>
#include <vector>

#include "storage/import_driver.h"
#include "storage/storage_text_ids.h"

namespace {

// String-table texts by id; empty for any other id.
class TablePrompt : public UserPrompt {
  public:
    explicit TablePrompt(std::map<uint32_t, std::string> texts) : texts_(std::move(texts)) {}
    std::string loadString(uint32_t id) const override {
        const auto found = texts_.find(id);
        return found != texts_.end() ? found->second : std::string();
    }
    bool askRetry(const std::string&, const std::string&) override { return false; }
    void showMessage(WindowRef, const std::string&, const std::string&, Icon) override {}

  private:
    std::map<uint32_t, std::string> texts_;
};

} // namespace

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
        {"C:\\a\\contacts.vcf", ImportKind::VCard},
        {"C:\\a\\Contacts.VCF", ImportKind::VCard},
        {"C:\\a\\contacts.vcard", ImportKind::OldDatabase},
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

TEST_CASE("open-file dialog types: descriptions in the user's language, the same patterns") {
    const char* const patterns[] = {"*.crb",
                                    "*.crd",
                                    "*.csv",
                                    "Tallymoon Database",
                                    "*.xml",
                                    "*.vcf",
                                    "*.crb;*.crd;*.csv;*.xml;*.vcf;Tallymoon Database"};
    const std::vector<std::string> english = {
        "Compressed Backup (v1/v2) (*.crb)",
        "Compressed Backup (v3) (*.crd)",
        "Comma Seperated Value (*.csv)",
        "Tallymoon Database",
        "Database (*.xml)",
        "vCard (*.vcf)",
        "All supported file types (*.crb,*.crd,*.csv,*.xml,*.vcf)"};
    const std::vector<std::string> german = {
        "Komprimiert 1", "Komprimiert 3", "CSV-Werte", "Alte Datenbank",
        "Datenbank",     "Visitenkarten", "Alle"};
    TablePrompt germanTable({{IDS_FILTER_LINE_BACKUP, german[0]},
                             {IDS_FILTER_COMPRESSED_BACKUP, german[1]},
                             {IDS_FILTER_CSV, german[2]},
                             {IDS_FILTER_OLD_DATABASE, german[3]},
                             {IDS_FILTER_DATABASE, german[4]},
                             {IDS_FILTER_VCARD, german[5]},
                             {IDS_FILTER_ALL_TYPES, german[6]}});
    // A table without the texts keeps the English descriptions.
    std::vector<std::string> partly = english;
    partly[2] = german[2];
    TablePrompt oneText({{IDS_FILTER_CSV, german[2]}});
    struct Case {
        const char* what;
        const TablePrompt& texts;
        const std::vector<std::string>& descriptions;
    };
    const TablePrompt none({});
    const Case cases[] = {{"no texts", none, english},
                          {"German texts", germanTable, german},
                          {"one text", oneText, partly}};
    for (const Case& c : cases) {
        CAPTURE(std::string(c.what));
        const std::string filter = importFileFilter(c.texts);
        // Seven pairs, each part zero-terminated, then the closing zero.
        REQUIRE(filter.size() >= 2);
        CHECK(filter.substr(filter.size() - 2) == std::string(2, '\0'));
        std::vector<std::string> parts;
        for (size_t at = 0; at < filter.size() - 1; at = filter.find('\0', at) + 1) {
            parts.emplace_back(filter.c_str() + at);
        }
        REQUIRE(parts.size() == 14);
        for (size_t i = 0; i < 7; ++i) {
            CAPTURE(i);
            CHECK(parts[2 * i] == c.descriptions[i]);
            CHECK(parts[2 * i + 1] == patterns[i]);
        }
    }
}

TEST_CASE("fixed English message texts and captions are shown from the string table") {
    const TablePrompt german({{IDS_FILE_ERROR_CAPTION, "Dateifehler"},
                              {IDS_IMPORT_CAPTION, "Datenimport"},
                              {IDS_IMPORT_FAILED_CAPTION, "Import fehlgeschlagen"},
                              {IDS_ERROR_CAPTION, "Fehler"},
                              {IDS_WRONG_MAGIC, "Falsche Kennung"},
                              {IDS_UNKNOWN_VERSION, "Unbekannte Version"}});
    struct Case {
        const char* english;
        const char* shown;
    };
    const Case cases[] = {
        {kFileErrorCaption, "Dateifehler"},
        {kImportCaption, "Datenimport"},
        {"File Error, can't import File", "Import fehlgeschlagen"},
        {"error", "Fehler"},
        {"wrong magic", "Falsche Kennung"},
        {"don't know that version", "Unbekannte Version"},
        // Composed texts and near misses stay as they are.
        {"1 entries have been read.", "1 entries have been read."},
        {"Error", "Error"},
        {"import", "import"},
        {"", ""},
    };
    const TablePrompt none({});
    for (const Case& c : cases) {
        CAPTURE(std::string(c.english));
        CHECK(localizedText(german, c.english) == c.shown);
        CHECK(localizedText(none, c.english) == c.english); // a table without the string
    }
}

// Quote removal, the extension rule and the open-file dialog types of the import driver.
#include "storage/import_driver.h"

#include <cctype>

#include "storage/storage_text_ids.h"

std::string unquotedPath(const std::string& path) {
    if (path.size() >= 2 && path.front() == '"' && path.back() == '"') {
        return path.substr(1, path.size() - 2);
    }
    return path;
}

ImportKind importKindOf(const std::string& path) {
    const size_t nameStart = path.find_last_of("\\/");
    const std::string name = nameStart == std::string::npos ? path : path.substr(nameStart + 1);
    const size_t dot = name.find_last_of('.');
    std::string extension = dot == std::string::npos ? std::string() : name.substr(dot, 4);
    for (char& c : extension) {
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    struct Row {
        const char* extension;
        ImportKind kind;
    };
    static const Row kRows[] = {
        {".crb", ImportKind::LineBackup}, {".csv", ImportKind::Csv},
        {".xml", ImportKind::Database},   {".crd", ImportKind::CompressedDatabase},
        {".vcf", ImportKind::VCard},
    };
    for (const Row& row : kRows) {
        if (extension == row.extension) {
            return row.kind;
        }
    }
    return ImportKind::OldDatabase;
}

std::string importFileFilter(const UserPrompt& texts) {
    struct Type {
        uint32_t id;
        const char* english;
        const char* pattern;
    };
    static const Type kTypes[] = {
        {IDS_FILTER_LINE_BACKUP, "Compressed Backup (v1/v2) (*.crb)", "*.crb"},
        {IDS_FILTER_COMPRESSED_BACKUP, "Compressed Backup (v3) (*.crd)", "*.crd"},
        {IDS_FILTER_CSV, "Comma Seperated Value (*.csv)", "*.csv"},
        {IDS_FILTER_OLD_DATABASE, "Tallymoon Database", "Tallymoon Database"},
        {IDS_FILTER_DATABASE, "Database (*.xml)", "*.xml"},
        {IDS_FILTER_VCARD, "vCard (*.vcf)", "*.vcf"},
        {IDS_FILTER_ALL_TYPES, "All supported file types (*.crb,*.crd,*.csv,*.xml,*.vcf)",
         "*.crb;*.crd;*.csv;*.xml;*.vcf;Tallymoon Database"},
    };
    std::string filter;
    for (const Type& type : kTypes) {
        const std::string description = texts.loadString(type.id);
        filter += description.empty() ? type.english : description;
        filter += '\0';
        filter += type.pattern;
        filter += '\0';
    }
    filter += '\0';
    return filter;
}

// Quote removal, the extension rule and the open-file dialog types of the import driver.
#include "storage/import_driver.h"

#include <cctype>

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
        {".crb", ImportKind::LineBackup},
        {".csv", ImportKind::Csv},
        {".xml", ImportKind::Database},
        {".crd", ImportKind::CompressedDatabase},
    };
    for (const Row& row : kRows) {
        if (extension == row.extension) {
            return row.kind;
        }
    }
    return ImportKind::OldDatabase;
}

std::string importFileFilter() {
    static const char* const kTypes[][2] = {
        {"Compressed Backup (v1/v2) (*.crb)", "*.crb"},
        {"Compressed Backup (v3) (*.crd)", "*.crd"},
        {"Comma Seperated Value (*.csv)", "*.csv"},
        {"Tallymoon Database", "Tallymoon Database"},
        {"Database (*.xml)", "*.xml"},
        {"All supported file types (*.crb,*.crd,*.csv,*.xml)", "*.crb;*.crd;*.csv;*.xml;Tallymoon Database"},
    };
    std::string filter;
    for (const auto& type : kTypes) {
        filter += type[0];
        filter += '\0';
        filter += type[1];
        filter += '\0';
    }
    filter += '\0';
    return filter;
}

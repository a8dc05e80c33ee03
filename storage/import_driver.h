// The import driver's portable rules: quotes around a path and the reader chosen by the
// file's extension.
#pragma once

#include <string>

#include "storage/prompt.h"

enum class ImportKind {
    LineBackup,         // ".crb": version 1/2 backup through the gzip layer
    Csv,                // ".csv"
    Database,           // ".xml"
    CompressedDatabase, // ".crd": version 3 backup
    VCard,              // ".vcf"
    OldDatabase,        // anything else: the old INI database
};

// The path without one pair of double quotes around it (only when it begins and ends with one).
std::string unquotedPath(const std::string& path);

// By the first four characters of the extension (from the file name's last "." on), ignoring
// case; ".crbx" is a ".crb", "list.xml.bak" an old database.
ImportKind importKindOf(const std::string& path);

// Filter of the open-file dialog: seven types, pairs of description and pattern, each ended by
// a zero byte, the whole ended by another. The descriptions are string-table texts of texts
// (ids IDS_FILTER_*), in the user's language; one the table lacks stays English.
std::string importFileFilter(const UserPrompt& texts);
// The preselected type (1-based): all supported types.
constexpr unsigned kImportFilterAllTypes = 7;

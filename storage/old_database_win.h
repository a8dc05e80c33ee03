// The old-format database's INI access through the platform's profile functions.
#pragma once

#include "storage/old_database.h"

// Paths are made absolute first: the profile functions would otherwise look for a bare
// file name in the Windows folder.
class WinIniAccess : public IniAccess {
  public:
    bool exists(const std::string& path) override;
    bool size(const std::string& path, uint64_t& bytes) override;
    std::string read(const std::string& path, const std::string& section,
                     const std::string& key) override;
    std::vector<std::string> keys(const std::string& path, const std::string& section) override;
    void writeKeys(const std::string& path, const std::string& section,
                   const std::vector<std::pair<std::string, std::string>>& values) override;
    void remove(const std::string& path) override;
};

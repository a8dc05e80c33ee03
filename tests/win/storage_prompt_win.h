// The recording prompt with the program's own string table (LoadStringA), for the Windows
// storage tests.
#pragma once

#include <windows.h>

#include <cstdlib>
#include <cstring>

#include "storage/prompt_win.h"
#include "storage_fakes.h"

class WinRecordingPrompt : public RecordingPrompt {
  public:
    std::string loadString(uint32_t id) const override { return strings_.loadString(id); }

  private:
    WinUserPrompt strings_;
};

inline bool germanStorageRun() {
    const char* lang = std::getenv("TALLYMOON_LANG");
    return lang != nullptr && std::strcmp(lang, "de") == 0;
}

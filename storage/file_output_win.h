// Win32 file output of the entry writers: CreateFileA on a temporary file beside the target,
// WriteFile, FlushFileBuffers and MoveFileExA over the target; FormatMessageA for error texts.
#pragma once

#include "storage/file_output.h"

class WinFileOutputFactory : public FileOutputFactory {
public:
    std::unique_ptr<FileOutput> open(const std::string& targetPath) override;
};

// The platform's text for an error code (FormatMessageA, system messages, as returned).
std::string windowsErrorText(uint32_t code);

// Win32 file output of the entry writers: CreateFileA on a temporary file beside the target,
// WriteFile, FlushFileBuffers and MoveFileExA over the target; lastErrorText for error texts.
#pragma once

#include "storage/file_output.h"

class WinFileOutputFactory : public FileOutputFactory {
  public:
    std::unique_ptr<FileOutput> open(const std::string& targetPath) override;
    // A Win32 thread that writes the parts of a long text while the next ones are built.
    std::unique_ptr<JobThread> jobThread() override;
};

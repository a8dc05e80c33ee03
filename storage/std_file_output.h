// File output through the C library, for the native tools and tests: the temporary file is
// renamed over the target, which replaces it in one step on POSIX systems (elsewhere the
// target is removed first). The Windows program uses the Win32 output (file_output_win.h).
#pragma once

#include "storage/file_output.h"

class StdFileOutputFactory : public FileOutputFactory {
  public:
    std::unique_ptr<FileOutput> open(const std::string& targetPath) override;
    // A std::thread where the library has one (not in the Windows builds).
    std::unique_ptr<JobThread> jobThread() override;
};

// Where the entry writers' bytes go: one replacement of a target file through a temporary
// file beside it, so the target is either the complete old or the complete new file.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

// One attempt at replacing a target. The sequence is create, write..., commit; discard
// may come at any point and also after a failed step. Errors are the platform's codes.
class FileOutput {
  public:
    virtual ~FileOutput() = default;
    // Creates (or empties) the temporary file in the target's folder. False on failure.
    virtual bool create() = 0;
    // Appends bytes to the temporary file; false when fewer bytes were written.
    virtual bool write(const char* data, size_t size) = 0;
    // Flushes the temporary file and puts it in the target's place. False on failure;
    // the target then is as it was before.
    virtual bool commit() = 0;
    // Closes and removes the temporary file, if there is one.
    virtual void discard() = 0;
    // Error code of the last failed step, and the platform's text for a code.
    virtual uint32_t lastError() const = 0;
    virtual std::string errorText(uint32_t code) const = 0;
};

// A thread of its own that runs one job at a time, so that a writer can build its next bytes
// while the last ones are written. Going, it waits for the job that runs.
class JobThread {
  public:
    virtual ~JobThread() = default;
    // Runs job on the thread. The job started before must have been waited for.
    virtual void start(std::function<void()> job) = 0;
    // Returns once the started job has run; at once when none was started.
    virtual void wait() = 0;
};

// Makes the output for a target path (Win32 in the program, stdio in native tools/tests).
class FileOutputFactory {
  public:
    virtual ~FileOutputFactory() = default;
    virtual std::unique_ptr<FileOutput> open(const std::string& targetPath) = 0;
    // A thread that may call the output's write while its writer goes on; null when none
    // can be had, and the writes then run on the writer's thread.
    virtual std::unique_ptr<JobThread> jobThread() { return nullptr; }
};

// Name of the temporary file used for a target: the target's name with ".tmp" appended,
// in the same folder (a leftover one from an interrupted save is simply replaced).
std::string temporaryPathFor(const std::string& targetPath);

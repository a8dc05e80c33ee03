// Temporary file, flush and replace through the Win32 file functions.
#include "storage/file_output_win.h"

#include <windows.h>

#include "base/error_text_win.h"
#include "base/handles_win.h"

namespace {

class WinFileOutput : public FileOutput {
  public:
    explicit WinFileOutput(const std::string& target)
        : target_(target), temp_(temporaryPathFor(target)) {}
    ~WinFileOutput() override { discard(); }

    bool create() override {
        file_.reset();
        // A read-only target is not to be replaced, as it could not be overwritten either
        // (MoveFileExA alone does not refuse it everywhere).
        const DWORD attributes = GetFileAttributesA(target_.c_str());
        if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY) != 0) {
            error_ = ERROR_ACCESS_DENIED;
            return false;
        }
        // Readers may look at the file while it is written; it is kept out of the index.
        file_.reset(CreateFileA(temp_.c_str(), GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ,
                                nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NOT_CONTENT_INDEXED,
                                nullptr));
        if (!file_) {
            return fail();
        }
        hasTemp_ = true;
        return true;
    }

    bool write(const char* data, size_t size) override {
        if (!file_) {
            error_ = ERROR_INVALID_HANDLE;
            return false;
        }
        while (size > 0) {
            const DWORD chunk = size > kChunk ? kChunk : static_cast<DWORD>(size);
            DWORD written = 0;
            if (!WriteFile(file_.get(), data, chunk, &written, nullptr)) {
                return fail();
            }
            if (written != chunk) {
                error_ = ERROR_DISK_FULL;
                return false;
            }
            data += chunk;
            size -= chunk;
        }
        return true;
    }

    bool commit() override {
        if (!file_) {
            error_ = ERROR_INVALID_HANDLE;
            return false;
        }
        const bool flushed = FlushFileBuffers(file_.get()) != 0 || fail();
        const bool closed = file_.close() || fail();
        if (!flushed || !closed) {
            return false;
        }
        if (!MoveFileExA(temp_.c_str(), target_.c_str(),
                         MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
            return fail();
        }
        hasTemp_ = false;
        return true;
    }

    void discard() override {
        file_.reset();
        if (hasTemp_) {
            DeleteFileA(temp_.c_str());
            hasTemp_ = false;
        }
    }

    uint32_t lastError() const override { return error_; }
    std::string errorText(uint32_t code) const override { return lastErrorText(code); }

  private:
    static constexpr DWORD kChunk = 1u << 24;

    bool fail() {
        error_ = GetLastError();
        return false;
    }

    std::string target_;
    std::string temp_;
    KernelHandle file_;
    bool hasTemp_ = false;
    uint32_t error_ = 0;
};

// One thread for the writer's whole run: an event starts each job, another tells it ran.
class WinJobThread : public JobThread {
  public:
    // False when the thread or an event could not be made; the writer then writes itself.
    bool begin() {
        go_.reset(CreateEventA(nullptr, FALSE, FALSE, nullptr));
        done_.reset(CreateEventA(nullptr, FALSE, FALSE, nullptr));
        if (go_ && done_) {
            thread_.reset(CreateThread(nullptr, 0, run, this, 0, nullptr));
        }
        return thread_.valid();
    }
    ~WinJobThread() override {
        if (thread_) {
            wait();
            job_ = nullptr; // an empty job ends the thread
            SetEvent(go_.get());
            WaitForSingleObject(thread_.get(), INFINITE);
        }
    }

    void start(std::function<void()> job) override {
        job_ = std::move(job);
        running_ = true;
        SetEvent(go_.get());
    }

    void wait() override {
        if (running_) {
            WaitForSingleObject(done_.get(), INFINITE);
            running_ = false;
        }
    }

  private:
    static DWORD WINAPI run(LPVOID parameter) {
        auto* self = static_cast<WinJobThread*>(parameter);
        for (;;) {
            WaitForSingleObject(self->go_.get(), INFINITE);
            if (!self->job_) {
                return 0;
            }
            self->job_();
            SetEvent(self->done_.get());
        }
    }

    KernelHandle go_;
    KernelHandle done_;
    KernelHandle thread_;
    std::function<void()> job_;
    bool running_ = false; // touched by the writer's thread only
};

} // namespace

std::unique_ptr<JobThread> WinFileOutputFactory::jobThread() {
    auto thread = std::make_unique<WinJobThread>();
    if (!thread->begin()) {
        return nullptr;
    }
    return thread;
}

std::unique_ptr<FileOutput> WinFileOutputFactory::open(const std::string& targetPath) {
    return std::make_unique<WinFileOutput>(targetPath);
}

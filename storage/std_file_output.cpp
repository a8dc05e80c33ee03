// stdio implementation of the temporary-file-and-rename output.
#include "storage/std_file_output.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#ifndef _WIN32
#include <condition_variable>
#include <mutex>
#include <thread>
#endif

namespace {

class StdFileOutput : public FileOutput {
  public:
    explicit StdFileOutput(const std::string& target)
        : target_(target), temp_(temporaryPathFor(target)) {}
    ~StdFileOutput() override { discard(); }

    bool create() override {
        closeFile();
        file_ = std::fopen(temp_.c_str(), "wb");
        hasTemp_ = file_ != nullptr;
        return hasTemp_ || fail();
    }

    bool write(const char* data, size_t size) override {
        if (file_ == nullptr) {
            error_ = EBADF;
            return false;
        }
        return std::fwrite(data, 1, size, file_) == size || fail();
    }

    bool commit() override {
        if (file_ == nullptr) {
            error_ = EBADF;
            return false;
        }
        const bool flushed = std::fflush(file_) == 0 || fail();
        std::FILE* f = file_;
        file_ = nullptr;
        const bool closed = std::fclose(f) == 0 || fail();
        if (!flushed || !closed) {
            return false;
        }
        if (std::rename(temp_.c_str(), target_.c_str()) != 0) {
            // A C library whose rename does not replace (Windows): remove first. The window
            // in between is why the program itself uses the Win32 output there.
            if (std::remove(target_.c_str()) != 0 ||
                std::rename(temp_.c_str(), target_.c_str()) != 0) {
                return fail();
            }
        }
        hasTemp_ = false;
        return true;
    }

    void discard() override {
        closeFile();
        if (hasTemp_) {
            std::remove(temp_.c_str());
            hasTemp_ = false;
        }
    }

    uint32_t lastError() const override { return error_; }
    std::string errorText(uint32_t code) const override {
        return std::strerror(static_cast<int>(code));
    }

  private:
    bool fail() {
        error_ = static_cast<uint32_t>(errno);
        return false;
    }
    void closeFile() {
        if (file_ != nullptr) {
            std::fclose(file_);
            file_ = nullptr;
        }
    }

    std::string target_;
    std::string temp_;
    std::FILE* file_ = nullptr;
    bool hasTemp_ = false;
    uint32_t error_ = 0;
};

#ifndef _WIN32
// One thread for the writer's whole run, woken for each job.
class StdJobThread : public JobThread {
  public:
    StdJobThread() : thread_([this] { run(); }) {}
    ~StdJobThread() override {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            stopping_ = true;
        }
        changed_.notify_all();
        thread_.join();
    }

    void start(std::function<void()> job) override {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            job_ = std::move(job);
        }
        changed_.notify_all();
    }

    void wait() override {
        std::unique_lock<std::mutex> lock(mutex_);
        changed_.wait(lock, [this] { return !job_; });
    }

  private:
    void run() {
        std::unique_lock<std::mutex> lock(mutex_);
        for (;;) {
            changed_.wait(lock, [this] { return stopping_ || job_; });
            if (!job_) {
                return;
            }
            lock.unlock();
            job_();
            lock.lock();
            job_ = nullptr;
            changed_.notify_all();
        }
    }

    std::mutex mutex_;
    std::condition_variable changed_;
    std::function<void()> job_;
    bool stopping_ = false;
    std::thread thread_; // last: started once everything it uses is in place
};
#endif

} // namespace

std::unique_ptr<JobThread> StdFileOutputFactory::jobThread() {
#ifdef _WIN32
    return nullptr; // this C library has no std::thread; the program uses the Win32 output
#else
    return std::make_unique<StdJobThread>();
#endif
}

std::unique_ptr<FileOutput> StdFileOutputFactory::open(const std::string& targetPath) {
    return std::make_unique<StdFileOutput>(targetPath);
}

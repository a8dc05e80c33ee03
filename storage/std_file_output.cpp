// stdio implementation of the temporary-file-and-rename output.
#include "storage/std_file_output.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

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

} // namespace

std::unique_ptr<FileOutput> StdFileOutputFactory::open(const std::string& targetPath) {
    return std::make_unique<StdFileOutput>(targetPath);
}

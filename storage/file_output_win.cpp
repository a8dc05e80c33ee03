// Temporary file, flush and replace through the Win32 file functions.
#include "storage/file_output_win.h"

#include <windows.h>

namespace {

class WinFileOutput : public FileOutput {
public:
    explicit WinFileOutput(const std::string& target)
        : target_(target), temp_(temporaryPathFor(target)) {}
    ~WinFileOutput() override { discard(); }

    bool create() override {
        closeHandle();
        // A read-only target is not to be replaced, as it could not be overwritten either
        // (MoveFileExA alone does not refuse it everywhere).
        const DWORD attributes = GetFileAttributesA(target_.c_str());
        if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY) != 0) {
            error_ = ERROR_ACCESS_DENIED;
            return false;
        }
        // Readers may look at the file while it is written; it is kept out of the index.
        file_ = CreateFileA(temp_.c_str(), GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ, nullptr,
                            CREATE_ALWAYS, FILE_ATTRIBUTE_NOT_CONTENT_INDEXED, nullptr);
        if (file_ == INVALID_HANDLE_VALUE) {
            return fail();
        }
        hasTemp_ = true;
        return true;
    }

    bool write(const char* data, size_t size) override {
        if (file_ == INVALID_HANDLE_VALUE) {
            error_ = ERROR_INVALID_HANDLE;
            return false;
        }
        while (size > 0) {
            const DWORD chunk = size > kChunk ? kChunk : static_cast<DWORD>(size);
            DWORD written = 0;
            if (!WriteFile(file_, data, chunk, &written, nullptr)) {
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
        if (file_ == INVALID_HANDLE_VALUE) {
            error_ = ERROR_INVALID_HANDLE;
            return false;
        }
        const bool flushed = FlushFileBuffers(file_) != 0 || fail();
        const HANDLE h = file_;
        file_ = INVALID_HANDLE_VALUE;
        const bool closed = CloseHandle(h) != 0 || fail();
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
        closeHandle();
        if (hasTemp_) {
            DeleteFileA(temp_.c_str());
            hasTemp_ = false;
        }
    }

    uint32_t lastError() const override { return error_; }
    std::string errorText(uint32_t code) const override { return windowsErrorText(code); }

private:
    static constexpr DWORD kChunk = 1u << 24;

    bool fail() {
        error_ = GetLastError();
        return false;
    }
    void closeHandle() {
        if (file_ != INVALID_HANDLE_VALUE) {
            CloseHandle(file_);
            file_ = INVALID_HANDLE_VALUE;
        }
    }

    std::string target_;
    std::string temp_;
    HANDLE file_ = INVALID_HANDLE_VALUE;
    bool hasTemp_ = false;
    uint32_t error_ = 0;
};

} // namespace

std::unique_ptr<FileOutput> WinFileOutputFactory::open(const std::string& targetPath) {
    return std::make_unique<WinFileOutput>(targetPath);
}

std::string windowsErrorText(uint32_t code) {
    char buffer[1024] = {};
    const DWORD length =
        FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, code, 0,
                       buffer, sizeof buffer, nullptr);
    return std::string(buffer, length < sizeof buffer ? length : 0);
}

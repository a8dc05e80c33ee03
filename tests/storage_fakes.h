// Test doubles for the storage code's platform services: a recording prompt, file outputs
// in memory with failures on request, an INI file in memory; a folder for real files.
#pragma once

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "engine/reminder_list.h"
#include "fakes.h"
#include "storage/database.h"
#include "storage/file_output.h"
#include "storage/old_database.h"
#include "storage/prompt.h"
#include "storage/storage_text_ids.h"

// Records every prompt; answers Retry as long as retries are left, then Cancel.
class RecordingPrompt : public UserPrompt {
  public:
    struct Shown {
        std::string text;
        std::string caption;
        WindowRef owner;
        bool retryCancel;
        Icon icon;
    };
    std::vector<Shown> shown;
    int retries = 0;
    // Runs inside the next Retry/Cancel prompt, as the platform's message loop would run
    // other work while the box is open.
    std::function<void()> whilePrompting;

    std::string loadString(uint32_t id) const override {
        switch (id) {
        case IDS_ENTRIES_READ:
            return "entries have been read.";
        case IDS_ENTRIES_IGNORED:
            return "of them were ignored because exact copies existed.";
        case IDS_ENTRIES_UNDATED:
            return "of them had no date that could be read.";
        case IDS_SAVE_ERROR:
            return "There was an error while saving the database.";
        case IDS_SAVE_RETRY_HINT:
            return "You can retry or cancel the save process.\nIf you choose cancel, some of "
                   "your data might be lost.";
        default:
            return "";
        }
    }
    bool askRetry(const std::string& text, const std::string& caption) override {
        shown.push_back({text, caption, nullptr, true, Icon::Error});
        if (whilePrompting) {
            auto work = std::move(whilePrompting);
            whilePrompting = nullptr;
            work();
        }
        if (retries > 0) {
            --retries;
            return true;
        }
        return false;
    }
    void showMessage(WindowRef owner, const std::string& text, const std::string& caption,
                     Icon icon) override {
        shown.push_back({text, caption, owner, false, icon});
    }
};

// Committed files by target path; failures of the next creates, writes or commits on request.
class MemoryFiles : public FileOutputFactory {
  public:
    std::map<std::string, std::string> files;
    int failCreates = 0;
    int failWrites = 0; // a failing write stores half of its bytes
    int passWrites = 0; // writes that succeed before the failing ones
    int failCommits = 0;
    uint32_t errorCode = 5;
    int liveTemporaries = 0;
    // With a job thread whose jobs run only when they are waited for: bytes changed or an
    // order broken after a part was handed over show in the file.
    bool lateJobs = false;
    int jobsRun = 0;
    int startsUnwaited = 0; // jobs started while the one before had not been waited for

    std::unique_ptr<FileOutput> open(const std::string& target) override {
        return std::make_unique<Output>(*this, target);
    }
    std::unique_ptr<JobThread> jobThread() override {
        return lateJobs ? std::make_unique<LateJobs>(*this) : nullptr;
    }

  private:
    class LateJobs : public JobThread {
      public:
        explicit LateJobs(MemoryFiles& owner) : owner_(owner) {}
        ~LateJobs() override { wait(); }
        void start(std::function<void()> job) override {
            if (job_) {
                ++owner_.startsUnwaited;
            }
            job_ = std::move(job);
        }
        void wait() override {
            if (job_) {
                std::exchange(job_, nullptr)();
                ++owner_.jobsRun;
            }
        }

      private:
        MemoryFiles& owner_;
        std::function<void()> job_;
    };

    class Output : public FileOutput {
      public:
        Output(MemoryFiles& owner, std::string target)
            : owner_(owner), target_(std::move(target)) {}
        ~Output() override { discard(); }
        bool create() override {
            discard();
            if (owner_.failCreates > 0) {
                --owner_.failCreates;
                return false;
            }
            open_ = true;
            ++owner_.liveTemporaries;
            temp_.clear();
            return true;
        }
        bool write(const char* data, size_t size) override {
            if (!open_) {
                return false;
            }
            if (owner_.passWrites > 0) {
                --owner_.passWrites;
            } else if (owner_.failWrites > 0) {
                --owner_.failWrites;
                temp_.append(data, size / 2);
                return false;
            }
            temp_.append(data, size);
            return true;
        }
        bool commit() override {
            if (!open_ || owner_.failCommits > 0) {
                if (open_) {
                    --owner_.failCommits;
                }
                return false;
            }
            owner_.files[target_] = temp_;
            open_ = false;
            --owner_.liveTemporaries;
            return true;
        }
        void discard() override {
            if (open_) {
                open_ = false;
                --owner_.liveTemporaries;
            }
        }
        uint32_t lastError() const override { return owner_.errorCode; }
        std::string errorText(uint32_t code) const override {
            return code == 5 ? "Access is denied." : "Error text " + std::to_string(code);
        }

      private:
        MemoryFiles& owner_;
        std::string target_;
        std::string temp_;
        bool open_ = false;
    };
};

// INI files in memory: sections and keys compared without letter case, as the platform does.
class MemoryIni : public IniAccess {
  public:
    using Section = std::vector<std::pair<std::string, std::string>>;
    std::map<std::string, std::map<std::string, Section>> files; // path -> lower section -> keys
    std::vector<std::string> removed;
    int writes = 0; // calls of writeKeys: each one rewrites the whole file

    void set(const std::string& path, const std::string& section, const std::string& key,
             const std::string& value) {
        Section& s = files[path][lower(section)];
        for (auto& kv : s) {
            if (lower(kv.first) == lower(key)) {
                kv.second = value;
                return;
            }
        }
        s.emplace_back(key, value);
    }
    std::string get(const std::string& path, const std::string& section, const std::string& key) {
        return read(path, section, key);
    }

    bool exists(const std::string& path) override { return files.count(path) != 0; }
    // Every file is small unless a size is set here.
    std::map<std::string, uint64_t> sizes;
    bool size(const std::string& path, uint64_t& bytes) override {
        const auto it = sizes.find(path);
        bytes = it == sizes.end() ? 1024 : it->second;
        return true;
    }
    std::string read(const std::string& path, const std::string& section,
                     const std::string& key) override {
        const Section* s = find(path, section);
        if (s != nullptr) {
            for (const auto& kv : *s) {
                if (lower(kv.first) == lower(key)) {
                    return kv.second.substr(0, 1023);
                }
            }
        }
        return "";
    }
    std::vector<std::string> keys(const std::string& path, const std::string& section) override {
        std::vector<std::string> names;
        if (const Section* s = find(path, section)) {
            for (const auto& kv : *s) {
                names.push_back(kv.first);
            }
        }
        return names;
    }
    void writeKeys(const std::string& path, const std::string& section,
                   const std::vector<std::pair<std::string, std::string>>& values) override {
        ++writes;
        for (const auto& [key, value] : values) {
            set(path, section, key, value);
        }
    }
    void remove(const std::string& path) override {
        files.erase(path);
        removed.push_back(path);
    }

  private:
    static std::string lower(std::string s) {
        std::transform(s.begin(), s.end(), s.begin(),
                       [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        return s;
    }
    const Section* find(const std::string& path, const std::string& section) const {
        const auto f = files.find(path);
        if (f == files.end()) {
            return nullptr;
        }
        const auto s = f->second.find(lower(section));
        return s == f->second.end() ? nullptr : &s->second;
    }
};

// A fresh folder for real files, removed with everything in it at the end of the test.
class ScratchFolder {
  public:
    ScratchFolder() {
        std::random_device random;
        dir_ = std::filesystem::temp_directory_path() /
               ("tallymoon-test-" + std::to_string(random()) + std::to_string(random()));
        std::filesystem::create_directories(dir_);
    }
    ~ScratchFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(dir_, ignored);
    }
    std::string path(const std::string& name) const { return (dir_ / name).string(); }
    // The folder with the platform's separator at the end.
    std::string folder() const { return path(""); }

    void write(const std::string& name, const std::string& bytes) const {
        std::ofstream(path(name), std::ios::binary) << bytes;
    }
    std::string read(const std::string& name) const {
        std::ifstream in(path(name), std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }
    bool exists(const std::string& name) const { return std::filesystem::exists(path(name)); }
    std::vector<std::string> names() const {
        std::vector<std::string> out;
        for (const auto& e : std::filesystem::directory_iterator(dir_)) {
            out.push_back(e.path().filename().string());
        }
        std::sort(out.begin(), out.end());
        return out;
    }

  private:
    std::filesystem::path dir_;
};

#ifdef TESTS_FIXTURES_DIR
inline std::string readFixture(const std::string& name) {
    std::ifstream in(std::string(TESTS_FIXTURES_DIR "/storage/") + name, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}
#endif

// An entry list over the in-memory services, with the database folder "C:\Data\".
struct StorageFixture {
    FakeEnvironment env;
    ReminderList list{env};
    RecordingPrompt prompt;
    MemoryFiles files;
    MemoryIni ini;
    StorageContext context{"C:\\Data\\", prompt, files, ini};
    int window = 0;
};

// The entry writers on real files: the temporary file beside the target, replacement with
// MoveFileExA, a read-only or locked target, a failed write, and the message texts.
#include "doctest.h"

#include <windows.h>

#include <string>

#include "base/error_text_win.h"
#include "engine/reminder_list.h"
#include "fakes.h"
#include "storage/database.h"
#include "storage/file_output_win.h"
#include "storage_prompt_win.h"

namespace {

// The real Win32 output, with the first write failing after half of its bytes.
class FailingWrites : public FileOutputFactory {
  public:
    int passes = 0; // writes that succeed before the failing ones
    int failures = 1;
    std::unique_ptr<FileOutput> open(const std::string& target) override {
        return std::make_unique<Output>(*this, real_.open(target));
    }
    std::unique_ptr<JobThread> jobThread() override { return real_.jobThread(); }

  private:
    class Output : public FileOutput {
      public:
        Output(FailingWrites& owner, std::unique_ptr<FileOutput> real)
            : owner_(owner), real_(std::move(real)) {}
        bool create() override { return real_->create(); }
        bool write(const char* data, size_t size) override {
            if (owner_.passes > 0) {
                --owner_.passes;
            } else if (owner_.failures > 0) {
                --owner_.failures;
                real_->write(data, size / 2);
                error_ = ERROR_DISK_FULL;
                return false;
            }
            error_ = 0;
            return real_->write(data, size);
        }
        bool commit() override { return real_->commit(); }
        void discard() override { real_->discard(); }
        uint32_t lastError() const override { return error_ ? error_ : real_->lastError(); }
        std::string errorText(uint32_t code) const override { return real_->errorText(code); }

      private:
        FailingWrites& owner_;
        std::unique_ptr<FileOutput> real_;
        uint32_t error_ = 0;
    };
    WinFileOutputFactory real_;
};

// Answers the first prompt by letting the target go (closing a handle), then Retry.
class ReleasingPrompt : public WinRecordingPrompt {
  public:
    HANDLE held = INVALID_HANDLE_VALUE;
    bool askRetry(const std::string& text, const std::string& caption) override {
        RecordingPrompt::askRetry(text, caption);
        if (held != INVALID_HANDLE_VALUE) {
            CloseHandle(held);
            held = INVALID_HANDLE_VALUE;
            return true;
        }
        return false;
    }
};

struct Fixture {
    ScratchFolder folder;
    FakeEnvironment env;
    ReminderList list{env};
    WinRecordingPrompt prompt;
    const std::string target = folder.path("Reminder Dates.xml");

    Fixture() {
        Entry e = newEntry(env.now);
        e.name = "Anna";
        list.addEntry(e);
        folder.write("Reminder Dates.xml", "old database");
    }
    bool save(FileOutputFactory& files, UserPrompt& p) {
        DatabaseWriter writer(files, p, target, false);
        writer.writeAll(list);
        return writer.close();
    }
};

} // namespace

TEST_CASE("Win32 output: the target is replaced whole, and only at the end") {
    Fixture f;
    WinFileOutputFactory files;
    {
        DatabaseWriter writer(files, f.prompt, f.target, false);
        writer.writeAll(f.list);
        // Written but not yet closed: the old file is whole and readable beside the new one.
        CHECK(f.folder.read("Reminder Dates.xml") == "old database");
        CHECK(f.folder.exists("Reminder Dates.xml.tmp"));
        CHECK(writer.close());
    }
    CHECK(f.folder.names() == std::vector<std::string>{"Reminder Dates.xml"});
    CHECK(f.folder.read("Reminder Dates.xml").rfind("<Dates>\n\t<Entries>1</Entries>\n", 0) == 0);
    CHECK(f.prompt.shown.empty());
}

TEST_CASE("Win32 output: a failed write keeps the old file") {
    Fixture f;
    FailingWrites files;
    CHECK_FALSE(f.save(files, f.prompt));
    REQUIRE(f.prompt.shown.size() == 1);
    CHECK(f.prompt.shown[0].caption == "File Error");
    CHECK(f.prompt.shown[0].text.find("\n\nError 112:\n" + lastErrorText(112)) !=
          std::string::npos);
    CHECK(f.folder.read("Reminder Dates.xml") == "old database");
    CHECK(f.folder.names() == std::vector<std::string>{"Reminder Dates.xml"});

    SUBCASE("Retry writes the whole file again") {
        f.prompt.shown.clear();
        f.prompt.retries = 1;
        files.failures = 1;
        CHECK(f.save(files, f.prompt));
        CHECK(f.prompt.shown.size() == 1);
        MemoryFiles memory;
        RecordingPrompt quiet;
        DatabaseWriter expected(memory, quiet, "x", false);
        expected.writeAll(f.list);
        expected.close();
        CHECK(f.folder.read("Reminder Dates.xml") == memory.files["x"]);
        CHECK(f.folder.names() == std::vector<std::string>{"Reminder Dates.xml"});
    }
}

TEST_CASE("Win32 output: a long list is written in parts behind the writer, byte for byte") {
    Fixture f;
    // About 4 MB: the text goes out in several parts, written on the output's own thread.
    for (int i = 0; i < 8000; ++i) {
        Entry e = newEntry(f.env.now);
        e.name = "Entry " + std::to_string(i) + " " + std::string(i % 300, 'x');
        f.list.addEntry(e);
    }
    MemoryFiles memory;
    RecordingPrompt quiet;
    {
        DatabaseWriter expected(memory, quiet, "x", false);
        expected.writeAll(f.list);
        expected.close();
    }
    REQUIRE(memory.files["x"].size() > 3 * (size_t{1} << 20));
    WinFileOutputFactory files;
    REQUIRE(files.jobThread() != nullptr);
    {
        DatabaseWriter writer(files, f.prompt, f.target, false, EntryFileWriter::OnFailure::Report);
        writer.writeAll(f.list);
        CHECK(writer.close());
    }
    CHECK(f.folder.read("Reminder Dates.xml") == memory.files["x"]);
    CHECK(f.folder.names() == std::vector<std::string>{"Reminder Dates.xml"});

    SUBCASE("the second part fails on the thread: the step's text, and the file stays") {
        f.folder.write("Reminder Dates.xml", "old database");
        FailingWrites failing;
        failing.passes = 1;
        DatabaseWriter writer(failing, f.prompt, f.target, false,
                              EntryFileWriter::OnFailure::Report);
        writer.writeAll(f.list);
        CHECK_FALSE(writer.close());
        CHECK(writer.failureText().find("\n\nError 112:\n" + lastErrorText(112)) !=
              std::string::npos);
        CHECK(f.folder.read("Reminder Dates.xml") == "old database");
        CHECK(f.folder.names() == std::vector<std::string>{"Reminder Dates.xml"});
    }
}

TEST_CASE("Win32 output: a read-only target gives the File Error message") {
    Fixture f;
    REQUIRE(SetFileAttributesA(f.target.c_str(), FILE_ATTRIBUTE_READONLY));
    WinFileOutputFactory files;
    CHECK_FALSE(f.save(files, f.prompt));
    REQUIRE(f.prompt.shown.size() == 1);
    const std::string expected = f.prompt.loadString(IDS_SAVE_ERROR) + "\n\nError 5:\n" +
                                 lastErrorText(5) + "\n" + f.prompt.loadString(IDS_SAVE_RETRY_HINT);
    CHECK(f.prompt.shown[0].text == expected);
    CHECK(f.prompt.shown[0].caption == "File Error");
    CHECK(f.prompt.shown[0].retryCancel);
    CHECK(f.folder.read("Reminder Dates.xml") == "old database");
    CHECK(f.folder.names() == std::vector<std::string>{"Reminder Dates.xml"});
    SetFileAttributesA(f.target.c_str(), FILE_ATTRIBUTE_NORMAL);

    if (germanStorageRun()) {
        CHECK(expected.rfind("Beim Speichern der Datenbank ist ein Fehler aufgetreten.", 0) == 0);
    } else {
        CHECK(expected.rfind("There was an error while saving the database.\n\nError 5:\n", 0) ==
              0);
        CHECK(expected.find("\nYou can retry or cancel the save process.\nIf you choose cancel, "
                            "some of your data might be lost.") != std::string::npos);
    }
}

TEST_CASE("Win32 output: a target held open by another program, then Retry") {
    Fixture f;
    ReleasingPrompt prompt;
    // Open without FILE_SHARE_DELETE: the target cannot be replaced while this is open.
    prompt.held = CreateFileA(f.target.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
                              nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    REQUIRE(prompt.held != INVALID_HANDLE_VALUE);
    WinFileOutputFactory files;
    CHECK(f.save(files, prompt));
    CHECK(prompt.shown.size() == 1);
    CHECK(f.folder.read("Reminder Dates.xml").rfind("<Dates>\n", 0) == 0);
    CHECK(f.folder.names() == std::vector<std::string>{"Reminder Dates.xml"});
}

TEST_CASE("Win32 output: the CSV export and the backup take the same way") {
    Fixture f;
    WinFileOutputFactory files;
    {
        DatabaseWriter writer(files, f.prompt, f.folder.path("backup.crd"), true);
        writer.writeAll(f.list);
        CHECK(writer.close());
    }
    CHECK(f.folder.read("backup.crd").substr(0, 3) == "cRD");
    CHECK(f.folder.names() == std::vector<std::string>{"Reminder Dates.xml", "backup.crd"});
}

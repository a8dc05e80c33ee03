// The base of every writer of entries to a file (database, backup, CSV): the output with
// its ok flag, and the "File Error" Retry/Cancel prompt when the file cannot be written.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/entry.h"
#include "storage/file_output.h"
#include "storage/prompt.h"

class ReminderList;

// A writer lives for one file: opened, filled (beginEntries, writeEntry..., endEntries),
// closed. Every byte goes to a temporary file beside the target, and the target is replaced
// only at close, once everything is written and flushed; until then the old file stays as it
// was. A failed create, write, flush or replace shows the "File Error" prompt: Retry writes
// everything again, Cancel clears the ok flag, removes the temporary file and keeps the old
// target. Once the flag is clear every operation does nothing.
class EntryFileWriter {
  public:
    // What a failed step does: show the prompt and write the kept bytes again on Retry, or
    // give up at once and leave the prompt to the caller (failureText), who writes anew.
    enum class OnFailure { Prompt, Report };

    // Creates the temporary file for path, with the prompt on failure. The factory and the
    // prompt must outlive the writer.
    EntryFileWriter(FileOutputFactory& files, UserPrompt& prompt, const std::string& path,
                    OnFailure onFailure = OnFailure::Prompt);
    // Closes the writer (see close).
    virtual ~EntryFileWriter();
    EntryFileWriter(const EntryFileWriter&) = delete;
    EntryFileWriter& operator=(const EntryFileWriter&) = delete;

    void beginEntries(int32_t count);
    void writeEntry(const Entry& entry);
    void endEntries();
    // beginEntries with the list's size, writeEntry for each entry in order, endEntries.
    void writeAll(const ReminderList& list);

    // Puts the written file in the target's place. Without a preceding endEntries nothing
    // replaces the target. True when the target now holds every byte written.
    bool close();
    bool ok() const { return ok_; }
    // With OnFailure::Report: the prompt's text for the step that failed; empty otherwise.
    const std::string& failureText() const { return failureText_; }

  protected:
    virtual void onBegin(int32_t count) = 0;
    virtual void onEntry(const Entry& entry) = 0;
    virtual void onEnd() = 0;

    // Writes bytes to the file; with OnFailure::Prompt they are also kept for writing again
    // after a Retry (with Report the caller writes anew, so nothing is kept).
    void emit(std::string bytes);
    void emit(const char* data, size_t size);
    // A part of a longer text, for a writer that keeps no bytes: it is written on the
    // factory's job thread while the caller builds the next part, in order with every other
    // byte. Gives back an empty string, with the room of an earlier part, to build the next
    // part in. Without a job thread (or when bytes are kept) the part is written at once.
    std::string emitBehind(std::string part);
    bool keepsBytes() const { return onFailure_ == OnFailure::Prompt; }
    // Inside writeAll: the calls run beginEntries, every entry, endEntries, and nothing else
    // comes between them, so a writer may send its bytes on before the end.
    bool writingWholeList() const { return wholeList_; }
    // Clears the ok flag without a prompt (the writer itself could not build its bytes).
    void abandon();

  private:
    // Waits for the part being written behind; a failed write takes the failure path of any
    // other write. Returns the ok flag.
    bool finishBehind();
    bool create();
    bool writeKept();
    // Shows the prompt for the failed step; Retry redoes everything (with commit when asked),
    // Cancel gives up. True when the output is whole again.
    bool recover(bool withCommit);
    void giveUp();

    FileOutputFactory& files_;
    UserPrompt& prompt_;
    std::unique_ptr<FileOutput> output_;
    // Declared after the output, so that the thread has ended before the output goes.
    std::unique_ptr<JobThread> jobs_;
    std::string behindBytes_; // the part the job thread writes; untouched here until it has
    bool askedForJobs_ = false;
    bool behind_ = false;  // a part is being written behind
    bool behindOk_ = true; // set by the job thread, read once it has been waited for
    std::string kept_;
    std::string failureText_;
    OnFailure onFailure_;
    bool ok_ = false;
    bool ended_ = false;
    bool closed_ = false;
    bool wholeList_ = false;
};

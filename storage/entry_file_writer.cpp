// The shared open/write/replace sequence of the entry writers and its Retry/Cancel prompt.
#include "storage/entry_file_writer.h"

#include "engine/reminder_list.h"

std::string temporaryPathFor(const std::string& targetPath) {
    return targetPath + ".tmp";
}

EntryFileWriter::EntryFileWriter(FileOutputFactory& files, UserPrompt& prompt,
                                 const std::string& path, OnFailure onFailure)
    : files_(files), prompt_(prompt), output_(files.open(path)), onFailure_(onFailure) {
    ok_ = true;
    if (!create()) {
        ok_ = recover(false);
    }
}

EntryFileWriter::~EntryFileWriter() {
    close();
}

void EntryFileWriter::beginEntries(int32_t count) {
    if (ok_) {
        onBegin(count);
    }
}

void EntryFileWriter::writeEntry(const Entry& entry) {
    if (ok_) {
        onEntry(entry);
    }
}

void EntryFileWriter::endEntries() {
    if (ok_) {
        onEnd();
        ended_ = true;
    }
}

void EntryFileWriter::writeAll(const ReminderList& list) {
    wholeList_ = true;
    beginEntries(static_cast<int32_t>(list.size()));
    for (const Entry& entry : list.entries()) {
        writeEntry(entry);
    }
    endEntries();
    wholeList_ = false;
}

bool EntryFileWriter::close() {
    if (closed_) {
        return ok_;
    }
    closed_ = true;
    finishBehind();
    if (ok_ && !ended_) {
        ok_ = false;
    }
    if (!ok_) {
        giveUp();
        return false;
    }
    if (!output_->commit() && !recover(true)) {
        return false;
    }
    kept_.clear();
    kept_.shrink_to_fit();
    return true;
}

void EntryFileWriter::emit(std::string bytes) {
    if (!finishBehind()) {
        return;
    }
    if (!keepsBytes()) {
        emit(bytes.data(), bytes.size());
        return;
    }
    const size_t from = kept_.size();
    if (kept_.empty()) {
        kept_ = std::move(bytes);
    } else {
        kept_ += bytes;
    }
    if (!output_->write(kept_.data() + from, kept_.size() - from)) {
        ok_ = recover(false);
    }
}

void EntryFileWriter::emit(const char* data, size_t size) {
    if (keepsBytes()) {
        emit(std::string(data, size));
        return;
    }
    if (finishBehind() && !output_->write(data, size)) {
        ok_ = recover(false);
    }
}

std::string EntryFileWriter::emitBehind(std::string part) {
    if (keepsBytes() || !finishBehind()) {
        emit(std::move(part));
        return {};
    }
    if (!askedForJobs_) {
        askedForJobs_ = true;
        jobs_ = files_.jobThread();
    }
    if (!jobs_) {
        emit(part.data(), part.size());
        part.clear();
        return part;
    }
    std::string spare = std::move(behindBytes_);
    spare.clear();
    behindBytes_ = std::move(part);
    behind_ = true;
    jobs_->start([this] { behindOk_ = output_->write(behindBytes_.data(), behindBytes_.size()); });
    return spare;
}

bool EntryFileWriter::finishBehind() {
    if (behind_) {
        jobs_->wait();
        behind_ = false;
        if (!behindOk_ && ok_) {
            ok_ = recover(false);
        }
    }
    return ok_;
}

void EntryFileWriter::abandon() {
    finishBehind();
    ok_ = false;
    giveUp();
}

bool EntryFileWriter::create() {
    return output_->create();
}

bool EntryFileWriter::writeKept() {
    return kept_.empty() || output_->write(kept_.data(), kept_.size());
}

bool EntryFileWriter::recover(bool withCommit) {
    for (;;) {
        const uint32_t code = output_->lastError();
        const std::string text = fileErrorText(prompt_, code, output_->errorText(code));
        // The half-written file goes before the prompt: whatever runs while it is open
        // (another save) finds no temporary file of this writer in its way.
        output_->discard();
        if (onFailure_ == OnFailure::Report) {
            failureText_ = text;
            giveUp();
            return false;
        }
        if (!prompt_.askRetry(text, kFileErrorCaption)) {
            giveUp();
            return false;
        }
        if (create() && writeKept() && (!withCommit || output_->commit())) {
            return true;
        }
    }
}

void EntryFileWriter::giveUp() {
    ok_ = false;
    output_->discard();
    kept_.clear();
    kept_.shrink_to_fit();
}

// The reminder mail's worker thread: owns its copies of the mail and sends it.
#include "mail/automail.h"

#include <memory>

#include "base/handles_win.h"
#include "mail/mapi_win.h"

namespace {

// Everything one mail thread uses; the thread deletes it when the send is done.
struct MailJob {
    std::string subject;
    std::string body;
    RecipientList recipients;
    std::vector<MapiRecipDesc> records; // views into recipients
    MapiMessage message{};
};

std::unique_ptr<MailJob> makeJob(const std::string& subject, const std::string& body,
                                 const RecipientList& recipients) {
    auto job = std::make_unique<MailJob>();
    job->subject = subject;
    job->body = body;
    job->recipients = copyRecipients(recipients);
    job->records = mapiRecords(job->recipients);

    MapiMessage& m = job->message;
    m.ulReserved = 0;
    m.lpszSubject = job->subject.data();
    m.lpszNoteText = job->body.data();
    m.lpszMessageType = nullptr;
    m.lpszDateReceived = nullptr;
    m.lpszConversationID = nullptr;
    m.flFlags = 0;
    m.lpOriginator = nullptr;
    m.nRecipCount = static_cast<ULONG>(job->records.size());
    m.lpRecips = job->records.data();
    m.nFileCount = 0;
    m.lpFiles = nullptr;
    return job;
}

DWORD WINAPI mailThread(LPVOID parameter) {
    std::unique_ptr<MailJob> job(static_cast<MailJob*>(parameter));
    mapiSendWithoutDialog(job->message); // a failed send is not reported
    freeRecipients(job->recipients);
    return 0;
}

} // namespace

void sendReminderMail(const std::string& subject, const std::string& body,
                      const RecipientList& recipients) {
    // A recipient without an address or of an unknown class is left out; none left: no mail.
    const RecipientList sendable = sendableRecipients(recipients);
    if (sendable.empty()) {
        return;
    }
    std::unique_ptr<MailJob> job = makeJob(subject, body, sendable);
    const KernelHandle thread(CreateThread(nullptr, 0, mailThread, job.get(), 0, nullptr));
    if (!thread) {
        return; // the job is freed here; the mail is lost like any failed send
    }
    job.release(); // owned by the thread now
}

// The Simple MAPI binding and the reminder mail threads against the stand-in mapi32.dll
// (beside this program; Wine uses it with the override mapi32=n), which records every call
// into the file named by TALLYMOON_MAPI_LOG.
#include "doctest.h"

#include <windows.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "child_program.h"
#include "mail/automail.h"
#include "mail/mapi.h"

namespace {

struct CallRecord {
    std::string kind;
    std::map<std::string, std::string> fields;

    const std::string& operator[](const char* name) const {
        static const std::string missing = "<missing>";
        const auto it = fields.find(name);
        return it == fields.end() ? missing : it->second;
    }
};

std::string unescape(const std::string& text) {
    if (text == "\\N") {
        return "<null>";
    }
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\\' || i + 1 == text.size()) {
            out += text[i];
            continue;
        }
        const char c = text[++i];
        out += c == 'n' ? '\n' : c == 'r' ? '\r' : c == 't' ? '\t' : c;
    }
    return out;
}

std::vector<CallRecord> readLog(const std::string& path) {
    std::vector<CallRecord> records;
    std::ifstream in(path, std::ios::binary);
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream parts(line);
        CallRecord r;
        std::getline(parts, r.kind, '\t');
        std::string part;
        while (std::getline(parts, part, '\t')) {
            const size_t equals = part.find('=');
            r.fields[part.substr(0, equals)] = unescape(part.substr(equals + 1));
        }
        records.push_back(r);
    }
    return records;
}

std::vector<CallRecord> ofKind(const std::vector<CallRecord>& all, const char* kind) {
    std::vector<CallRecord> out;
    std::copy_if(all.begin(), all.end(), std::back_inserter(out),
                 [&](const CallRecord& r) { return r.kind == kind; });
    return out;
}

void setVariable(const char* name, const char* value) {
    SetEnvironmentVariableA(name, value);
}

// Each test starts without a session and with a log file of its own, and ends without one.
struct MailFixture {
    TempFolder folder;
    std::string log;

    MailFixture() {
        setVariable("TALLYMOON_MAPI_LOG", nullptr);
        mapiLogoff();
        for (const char* v :
             {"TALLYMOON_MAPI_LOGON", "TALLYMOON_MAPI_ADDRESS", "TALLYMOON_MAPI_SEND_DELAY"}) {
            setVariable(v, nullptr);
        }
        log = folder.path() + "mapi.log";
        setVariable("TALLYMOON_MAPI_LOG", log.c_str());
    }
    ~MailFixture() {
        mapiLogoff();
        setVariable("TALLYMOON_MAPI_LOG", nullptr);
    }
    std::vector<CallRecord> recorded() const { return readLog(log); }
};

MailRecipient recipient(uint32_t recipClass, const char* name, const char* address,
                        std::vector<uint8_t> entryId = {}) {
    MailRecipient r;
    r.recipClass = recipClass;
    r.name = name;
    r.address = address;
    r.entryId = std::move(entryId);
    return r;
}

RecipientList threeRecipients() {
    RecipientList list;
    list.items.push_back(recipient(kMapiTo, "Anna", "SMTP:anna@example.org", {0x01, 0xA0}));
    list.items.push_back(recipient(kMapiCc, "Bert", "SMTP:bert@example.org"));
    // No address: the address book's entry id names her.
    list.items.push_back(recipient(kMapiBcc, "Carla", "", {0x07}));
    return list;
}

// The records that follow each call of the kind, up to the next call.
std::vector<std::vector<CallRecord>> recipientsOf(const std::vector<CallRecord>& all,
                                                  const char* kind, const char* recipientKind) {
    std::vector<std::vector<CallRecord>> out;
    bool inside = false;
    for (const CallRecord& r : all) {
        if (r.kind == kind) {
            out.emplace_back();
            inside = true;
        } else if (inside && r.kind == recipientKind) {
            out.back().push_back(r);
        } else {
            inside = false;
        }
    }
    return out;
}

void checkNoOverlap(const std::vector<CallRecord>& calls) {
    for (const CallRecord& c : calls) {
        if (c.fields.count("overlap")) {
            CAPTURE(c.kind);
            CHECK(c["overlap"] == "0");
        }
    }
}

} // namespace

TEST_CASE_FIXTURE(MailFixture, "mapi: the stand-in binds and one session serves the process") {
    REQUIRE(loadMapi());
    CHECK(loadMapi());
    char path[MAX_PATH] = {};
    GetModuleFileNameA(GetModuleHandleA("mapi32.dll"), path, MAX_PATH);
    CHECK(lstrcmpiA(path, (thisProgramFolder() + "mapi32.dll").c_str()) == 0);
    const uintptr_t session = mapiLogon(0);
    CHECK(session != 0);
    CHECK(mapiLogon(0) == session);
    mapiLogoff();
    mapiLogoff();
    const std::vector<CallRecord> calls = recorded();
    REQUIRE(calls.size() == 2);
    CHECK(calls[0].kind == "logon");
    CHECK(calls[0]["flags"] == "1");
    CHECK(calls[0]["profile"] == "<null>");
    CHECK(calls[0]["password"] == "<null>");
    CHECK(calls[1].kind == "logoff");
    CHECK(calls[1]["session"] == std::to_string(session));
    CHECK(calls[1]["known"] == "1");
}

TEST_CASE_FIXTURE(MailFixture, "mapi: a cancelled logon leaves no session and is tried again") {
    setVariable("TALLYMOON_MAPI_LOGON", "cancel");
    CHECK(mapiLogon(0) == 0);
    mapiLogoff(); // nothing to end
    setVariable("TALLYMOON_MAPI_LOGON", nullptr);
    CHECK(mapiLogon(0) != 0);
    const std::vector<CallRecord> calls = recorded();
    REQUIRE(calls.size() == 2);
    CHECK(calls[0]["result"] == "1");
    CHECK(calls[1].kind == "logon");
    CHECK(calls[1]["result"] == "0");
}

TEST_CASE_FIXTURE(MailFixture, "mapi: a mail thread logs on without a parent and sends") {
    const std::vector<DWORD> before = threadsOfThisProcess();
    sendReminderMail("Tallymoon Automated Mail", "line one\nline two\n", threeRecipients());
    REQUIRE(waitForThreadsSince(before));

    const std::vector<CallRecord> calls = recorded();
    const std::vector<CallRecord> logons = ofKind(calls, "logon");
    const std::vector<CallRecord> sends = ofKind(calls, "send");
    REQUIRE(logons.size() == 1);
    CHECK(logons[0]["parent"] == "0");
    CHECK(logons[0]["flags"] == "1");
    REQUIRE(sends.size() == 1);
    const CallRecord& s = sends[0];
    CHECK(s["session"] == logons[0]["session"]);
    CHECK(s["known"] == "1");
    CHECK(s["parent"] == "0");
    CHECK(s["flags"] == "0");
    CHECK(s["subject"] == "Tallymoon Automated Mail");
    CHECK(s["body"] == "line one\nline two\n");
    CHECK(s["type"] == "<null>");
    CHECK(s["originator"] == "0");
    CHECK(s["files"] == "0");
    CHECK(s["recipients"] == "3");
    const std::vector<CallRecord> recipients = recipientsOf(calls, "send", "recipient")[0];
    REQUIRE(recipients.size() == 3);
    CHECK(recipients[0]["class"] == "1");
    CHECK(recipients[0]["name"] == "Anna");
    CHECK(recipients[0]["address"] == "SMTP:anna@example.org");
    CHECK(recipients[0]["eid"] == "01a0");
    CHECK(recipients[1]["class"] == "2");
    CHECK(recipients[1]["name"] == "Bert");
    CHECK(recipients[2]["class"] == "3");
    CHECK(recipients[2]["name"] == "Carla");
    CHECK(recipients[2]["address"] == "");
    CHECK(recipients[2]["eid"] == "07");
}

TEST_CASE_FIXTURE(MailFixture, "mapi: mail threads in a row while the user interface logs off") {
    setVariable("TALLYMOON_MAPI_SEND_DELAY", "30");
    REQUIRE(mapiLogon(0) != 0); // as the list window does at creation
    const std::vector<DWORD> before = threadsOfThisProcess();
    constexpr int kMails = 6;
    {
        RecipientList recipients = threeRecipients();
        for (int i = 1; i <= kMails; ++i) {
            sendReminderMail("mail " + std::to_string(i), "body " + std::to_string(i) + "\n",
                             recipients);
        }
        freeRecipients(recipients); // the threads have their own copies
    }
    mapiLogoff(); // program end while mails are still being sent
    REQUIRE(waitForThreadsSince(before));

    const std::vector<CallRecord> calls = recorded();
    checkNoOverlap(calls);
    const std::vector<CallRecord> sends = ofKind(calls, "send");
    REQUIRE(sends.size() == kMails);
    std::vector<std::string> subjects;
    for (const CallRecord& s : sends) {
        CAPTURE(s["subject"]);
        CHECK(s["known"] == "1");
        CHECK(s["result"] == "0");
        CHECK(s["body"] == "body " + s["subject"].substr(5) + "\n");
        subjects.push_back(s["subject"]);
    }
    std::sort(subjects.begin(), subjects.end());
    for (int i = 1; i <= kMails; ++i) {
        CHECK(subjects[i - 1] == "mail " + std::to_string(i));
    }
    for (const std::vector<CallRecord>& r : recipientsOf(calls, "send", "recipient")) {
        REQUIRE(r.size() == 3);
        CHECK(r[0]["name"] == "Anna");
        CHECK(r[1]["name"] == "Bert");
        CHECK(r[2]["name"] == "Carla");
    }
    for (const CallRecord& l : ofKind(calls, "logoff")) {
        CHECK(l["known"] == "1");
    }
}

TEST_CASE_FIXTURE(MailFixture, "mapi: the address book replaces the working list") {
    RecipientList working;
    working.items.push_back(recipient(kMapiTo, "Old", "SMTP:old@example.org", {7}));
    setVariable("TALLYMOON_MAPI_ADDRESS", "1|Anna|SMTP:anna@example.org|0a0b;3|Bert||");
    CHECK(mapiAddressBook(4660, working));
    REQUIRE(working.count() == 2);
    CHECK(working.items[0].name == "Anna");
    CHECK(working.items[0].recipClass == kMapiTo);
    CHECK(working.items[0].address == "SMTP:anna@example.org");
    CHECK(working.items[0].entryId == std::vector<uint8_t>{0x0A, 0x0B});
    CHECK(working.items[1].name == "Bert");
    CHECK(recipientText(working.items[1]) == "Bert (blind copy)");
    CHECK(working.items[1].entryId.empty());

    setVariable("TALLYMOON_MAPI_ADDRESS", nullptr); // the user cancels
    CHECK_FALSE(mapiAddressBook(4660, working));
    CHECK(working.count() == 2);

    const std::vector<CallRecord> calls = recorded();
    const std::vector<CallRecord> logons = ofKind(calls, "logon");
    REQUIRE(logons.size() == 1);
    CHECK(logons[0]["parent"] == "4660");
    const std::vector<CallRecord> books = ofKind(calls, "address");
    REQUIRE(books.size() == 2);
    CHECK(books[0]["parent"] == "0");
    CHECK(books[0]["caption"] == "<null>");
    CHECK(books[0]["labels"] == "<null>");
    CHECK(books[0]["fields"] == "3");
    CHECK(books[0]["flags"] == "1");
    CHECK(books[0]["initial"] == "1");
    CHECK(books[1]["initial"] == "2");
    const auto initial = recipientsOf(calls, "address", "initial");
    REQUIRE(initial[0].size() == 1);
    CHECK(initial[0][0]["name"] == "Old");
    CHECK(initial[0][0]["eid"] == "07");
    const std::vector<CallRecord> frees = ofKind(calls, "freebuffer");
    REQUIRE(frees.size() == 2);
    CHECK(frees[0]["buffer"] == "freed");
    CHECK(frees[1]["buffer"] == "null");
}

TEST_CASE_FIXTURE(MailFixture, "mapi: details show the selected record") {
    const RecipientList list = threeRecipients();
    mapiShowDetails(0, list, 1);
    mapiShowDetails(0, list, 3); // no such record
    const std::vector<CallRecord> calls = recorded();
    const std::vector<CallRecord> details = ofKind(calls, "details");
    REQUIRE(details.size() == 1);
    CHECK(details[0]["flags"] == "1");
    CHECK(details[0]["parent"] == "0");
    CHECK(details[0]["known"] == "1");
    const auto shown = recipientsOf(calls, "details", "record");
    REQUIRE(shown[0].size() == 1);
    CHECK(shown[0][0]["name"] == "Bert");
    CHECK(shown[0][0]["class"] == "2");
}

// Run only in a copy of this program that has no usable mapi32.dll beside it.
TEST_CASE("mapi child: without a usable library nothing is sent" * doctest::skip()) {
    CHECK_FALSE(loadMapi());
    CHECK(mapiLogon(0) == 0);
    RecipientList working = threeRecipients();
    CHECK_FALSE(mapiAddressBook(0, working));
    CHECK(working.count() == 3);
    mapiShowDetails(0, working, 0);
    const std::vector<DWORD> before = threadsOfThisProcess();
    sendReminderMail("Tallymoon Automated Mail", "body\n", working);
    CHECK(waitForThreadsSince(before));
    mapiLogoff();
    CHECK_FALSE(loadMapi()); // tried again, still not bound
    // Which library, if any, the process ended up with.
    char path[MAX_PATH] = {};
    HMODULE library = GetModuleHandleA("mapi32.dll");
    if (library != nullptr) {
        GetModuleFileNameA(library, path, MAX_PATH);
    }
    std::ofstream(thisProgramFolder() + "loaded.txt") << path;
}

TEST_CASE_FIXTURE(MailFixture, "mapi: a library without MAPIFindNext means no mail") {
    const std::string standIn = thisProgramFolder() + "..\\stand-ins\\nofindnext\\mapi32.dll";
    TempFolder child;
    REQUIRE(child.ok());
    REQUIRE(CopyFileA(standIn.c_str(), (child.path() + "mapi32.dll").c_str(), FALSE));
    CHECK(runTestCaseInCopy(child.path(), "mapi child: without a usable library nothing is sent") ==
          0);
    CHECK(recorded().empty());
    std::ifstream loaded(child.path() + "loaded.txt");
    std::string path;
    std::getline(loaded, path);
    CHECK(lstrcmpiA(path.c_str(), (child.path() + "mapi32.dll").c_str()) == 0);
}

TEST_CASE_FIXTURE(MailFixture, "mapi: no library at all means no mail") {
    TempFolder child;
    REQUIRE(child.ok());
    CHECK(runTestCaseInCopy(child.path(), "mapi child: without a usable library nothing is sent") ==
          0);
    CHECK(recorded().empty());
    std::ifstream loaded(child.path() + "loaded.txt");
    REQUIRE(loaded.is_open());
    std::string path;
    std::getline(loaded, path);
    CHECK(path.empty());
}

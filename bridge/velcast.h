// velcast's program logic: forwards a command word to the running list window, or runs the
// print command's request/answer rounds. The platform side (window lookup, sends, the
// message-only reply window, pumping) is behind BridgePlatform.
#pragma once

#include <cstddef>
#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "bridge/command_line.h"
#include "bridge/item_formatter.h"
#include "protocol/command_protocol.h"

namespace bridge {
// How long one print request may go unanswered before the run ends with kExitNoAnswer.
constexpr uint32_t kReplyTimeoutMs = 5000;
// Pause before a dropped print request is sent again.
constexpr uint32_t kResendPauseMs = 20;

// What became of one print request's send.
enum class RequestSend {
    Taken,   // the list window handled it and returned 1, as it does for every record
    Dropped, // the send returned another result: the request never reached the window's
             // procedure (Wine answers 0 so for a message beyond its limit of nested window
             // procedures); it may be sent again
    Failed,  // the window is gone, or did not take the request within kReplyTimeoutMs
};

// The state of one print run: the formatter and the waiting flag.
class PrintSession {
  public:
    PrintSession(const PrintOptions& options, std::ostream& out, const CalendarDay& today = {})
        : formatter_(options, out, today) {}

    ItemFormatter& formatter() { return formatter_; }
    bool waiting() const { return waiting_; }
    // Set before each request is sent, so an answer delivered during the send is not lost.
    void startRequest() { waiting_ = true; }

    // One WM_COPYDATA record received by the reply window. A PrintReply of exactly
    // protocol::kPrintReplySize bytes goes to the formatter and clears waiting; every other
    // record (another code, another size, no data) is ignored.
    void receive(uint32_t code, const void* data, size_t size);

  private:
    ItemFormatter formatter_;
    bool waiting_ = false;
};

// Platform services of velcast. Implemented over Win32 in velcast_win.cpp; tests use a fake.
class BridgePlatform {
  public:
    virtual ~BridgePlatform() = default;
    // Looks up the running list window by its class name (no title); true when found.
    virtual bool findListWindow() = 0;
    // The path made absolute against the current folder; empty when that fails.
    virtual std::string fullPath(const std::string& path) = 0;
    // Sends one command record synchronously to the list window found; data null when size 0.
    virtual void sendCommand(protocol::CommandCode code, const void* data, uint32_t size) = 0;
    // Creates the message-only reply window, whose WM_COPYDATA records go to
    // session.receive; false when it cannot be created.
    virtual bool openReplyWindow(PrintSession& session) = 0;
    // Sends a PrintRequest (index, reply window handle) to the list window; answers may be
    // delivered during the send.
    virtual RequestSend sendPrintRequest(int32_t index) = 0;
    // Delivers the reply window's messages, sleeping while there are none, until
    // session.waiting() is clear; false when timeoutMs pass first.
    virtual bool waitForReply(const PrintSession& session, uint32_t timeoutMs) = 0;
    // Destroys the reply window (no-op when none exists).
    virtual void closeReplyWindow() = 0;
    // The local clock's date (the JSON form's dates are worked out from it).
    virtual CalendarDay localToday() = 0;
    // The word for an unknown age in the user's language.
    virtual std::string unknownAgeWord() { return kUnknownAgeText; }
};

// Runs velcast with the arguments after the program name; writes its texts and lines to out
// and returns the exit code (kExitOk, kExitUsage, kExitNoListWindow, kExitMissingArgument,
// kExitNoMessageWindow, kExitNoAnswer). The window is looked up before the command word is
// examined; nothing is sent when an argument is missing. An import path goes through
// absoluteImportPath with the platform's fullPath. A dropped print request is sent
// again after kResendPauseMs, for at most kReplyTimeoutMs of pauses in all. print with json
// writes the items as one JSON array once the last answer has come; without an answer it
// writes only kNoAnswerText.
int runVelcast(const std::vector<std::string>& args, BridgePlatform& platform, std::ostream& out);

} // namespace bridge

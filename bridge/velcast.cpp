// velcast's program logic over the platform services: forwarding and the print rounds.
#include "bridge/velcast.h"

#include "protocol/import_path.h"

namespace bridge {
namespace {

using protocol::CommandCode;

// One round: the request for the next item and its answer; false when no answer came.
bool askNextItem(PrintSession& session, BridgePlatform& platform) {
    session.startRequest();
    for (uint32_t paused = 0;; paused += kResendPauseMs) {
        const RequestSend sent = platform.sendPrintRequest(session.formatter().nextItemIndex());
        if (!session.waiting()) {
            return true; // answered during the send
        }
        switch (sent) {
        case RequestSend::Taken:
            return platform.waitForReply(session, kReplyTimeoutMs);
        case RequestSend::Failed:
            return false;
        case RequestSend::Dropped:
            break;
        }
        // An answer that comes during the pause after all ends the round without a resend.
        if (paused >= kReplyTimeoutMs || platform.waitForReply(session, kResendPauseMs)) {
            return !session.waiting();
        }
    }
}

int runPrint(PrintOptions options, BridgePlatform& platform, std::ostream& out) {
    options.unknownAgeText = platform.unknownAgeWord();
    PrintSession session(options, out, options.json ? platform.localToday() : CalendarDay{});
    ItemFormatter& formatter = session.formatter();
    formatter.prepare();
    if (!platform.openReplyWindow(session)) {
        out << kNoMessageWindowText;
        return kExitNoMessageWindow;
    }
    int result = kExitOk;
    while (formatter.running()) {
        if (!askNextItem(session, platform)) {
            out << kNoAnswerText;
            result = kExitNoAnswer;
            break;
        }
    }
    if (result == kExitOk) {
        formatter.finish();
    }
    platform.closeReplyWindow();
    return result;
}

bool forwardedCode(BridgeAction action, CommandCode& code) {
    switch (action) {
    case BridgeAction::Import:
        code = CommandCode::Import;
        return true;
    case BridgeAction::EditList:
        code = CommandCode::EditList;
        return true;
    case BridgeAction::Quit:
        code = CommandCode::Quit;
        return true;
    case BridgeAction::ShowMainWindow:
        code = CommandCode::ShowMainWindow;
        return true;
    case BridgeAction::HideMainWindow:
        code = CommandCode::HideMainWindow;
        return true;
    default:
        return false;
    }
}

} // namespace

void PrintSession::receive(uint32_t code, const void* data, size_t size) {
    if (code != static_cast<uint32_t>(CommandCode::PrintReply)) {
        return;
    }
    const std::optional<PrintReply> reply = decodePrintReply(data, size, formatter_.json());
    if (!reply) {
        return;
    }
    formatter_.handleReply(*reply);
    waiting_ = false;
}

int runVelcast(const std::vector<std::string>& args, BridgePlatform& platform, std::ostream& out) {
    const ParsedCommandLine parsed = parseCommandLine(args);
    if (parsed.action == BridgeAction::Usage) {
        out << usageText();
        return kExitUsage;
    }
    if (!platform.findListWindow()) {
        out << kNoListWindowText;
        return kExitNoListWindow;
    }
    CommandCode code = CommandCode::ShowMainWindow;
    if (forwardedCode(parsed.action, code)) {
        if (code == CommandCode::Import) {
            const std::string path =
                protocol::absoluteImportPath(parsed.importPath, [&platform](const std::string& p) {
                    return platform.fullPath(p);
                });
            // The path with its terminating zero; c_str() provides it.
            platform.sendCommand(code, path.c_str(), static_cast<uint32_t>(path.size() + 1));
        } else {
            platform.sendCommand(code, nullptr, 0);
        }
        return kExitOk;
    }
    switch (parsed.action) {
    case BridgeAction::MissingArgument:
        out << missingArgumentText(parsed.missingFor);
        return kExitMissingArgument;
    case BridgeAction::Print:
        return runPrint(parsed.print, platform, out);
    default:
        return kExitOk; // an unrecognised word ends silently
    }
}

} // namespace bridge

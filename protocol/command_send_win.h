// Sending one command record (WM_COPYDATA) to another program's window; shared by reminder,
// its second instances and velcast.
#pragma once

#include <windows.h>

#include <optional>

#include "protocol/command_protocol.h"

namespace protocol {

// No time limit: the send waits as long as the receiver takes.
constexpr DWORD kWaitForReceiver = 0;

// Sends the record of code with size bytes of data (none when size is 0) to window and
// returns the receiver's answer. The data block belongs to the caller and needs to live only
// for the call. With a timeout in milliseconds, a receiver that is hung or does not answer in
// time fails the send (nothing is returned); without one, the send cannot tell a failure.
inline std::optional<LRESULT> sendCommandRecord(HWND window, CommandCode code, const void* data,
                                                DWORD size, DWORD timeoutMs = kWaitForReceiver) {
    COPYDATASTRUCT record = {};
    record.dwData = static_cast<ULONG_PTR>(code);
    record.cbData = size;
    record.lpData = size != 0 ? const_cast<void*>(data) : nullptr;
    const LPARAM lParam = reinterpret_cast<LPARAM>(&record);
    if (timeoutMs == kWaitForReceiver) {
        return SendMessageA(window, WM_COPYDATA, 0, lParam);
    }
    DWORD_PTR answer = 0;
    if (SendMessageTimeoutA(window, WM_COPYDATA, 0, lParam, SMTO_NORMAL | SMTO_ABORTIFHUNG,
                            timeoutMs, &answer) == 0) {
        return std::nullopt;
    }
    return static_cast<LRESULT>(answer);
}

} // namespace protocol

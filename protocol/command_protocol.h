// The command protocol between reminder, its second instances and velcast: window class
// names, the single-instance mutex, the WM_COPYDATA command codes and record layouts.
// Other programs rely on every value here; change none of them.
#pragma once

#include <cstddef>
#include <cstdint>

namespace protocol {

// Class of the list window; other processes find the running instance by it (no title).
constexpr const char kListWindowClass[] = "TALLYMOON_MAINWINDOW";
// Class of the invisible owner window carrying the taskbar button.
constexpr const char kOwnerWindowClass[] = "TALLYMOON_HIDDENWINDOW";
// Named mutex whose existence tells a later start that an instance runs.
constexpr const char kInstanceMutex[] = "Tallymoon2Mutex";
// String-table ids of the two class names.
constexpr unsigned kListWindowClassStringId = 109;
constexpr unsigned kOwnerWindowClassStringId = 137;
constexpr size_t kClassNameCapacity = 100;

// COPYDATASTRUCT.dwData values. The receiver answers every record with 1.
enum class CommandCode : uint32_t {
    Import = 300,         // data: path with its terminating zero (cbData counts it)
    EditList = 301,       // no data
    Quit = 302,           // no data
    ShowMainWindow = 303, // no data
    HideMainWindow = 304, // no data
    PrintRequest = 305,   // data: PrintRequest below
    PrintReply = 306,     // data: a kPrintReplySize-byte print reply record
};

constexpr uint32_t kFirstCommandCode = 300;
constexpr uint32_t kLastCommandCode = 306;

// Data block of a PrintRequest: item index (1-based; 0 also means the first), then the
// 32-bit handle of the window that receives the answer.
constexpr size_t kPrintRequestSize = 8;

// Print reply record: texts zero-terminated inside their fields, 8-bit ANSI.
constexpr size_t kPrintReplySize = 412;
struct PrintReplyField {
    size_t offset;
    size_t size;
};
constexpr PrintReplyField kReplyName{0, 300};
constexpr PrintReplyField kReplyDateText{300, 15};
// Byte 315 is reserved and not written.
constexpr PrintReplyField kReplyDays{316, 4}; // signed 32-bit, little-endian
constexpr PrintReplyField kReplyRelativeDay{320, 50};
constexpr PrintReplyField kReplyWeekday{370, 15};
constexpr PrintReplyField kReplyTypeText{385, 20};
constexpr PrintReplyField kReplyAgeText{405, 7};
// Days value of a reply for an index past the end of the list.
constexpr int32_t kNoItemDays = -1001;

} // namespace protocol

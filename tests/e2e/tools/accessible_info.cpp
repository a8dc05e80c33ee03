// A small screen-reader client: what the accessibility interface of a window's client area
// says, as a reader asks for it.
//
// Usage: accessible_info.exe CLASS
//   prints "name TEXT", "role N", "count N", then one line per child:
//   "child ID ROLE STATE NAME<TAB>DESCRIPTION" (UTF-8), and "focus ID" (0: the list itself,
//   -1: no focus), "hit ID" for the point in the middle of the first line.
// Usage: accessible_info.exe CLASS --events SECONDS
//   prints "ready", then one line "event focus|selection|reorder CHILD" per event the window's
//   client object raises within SECONDS (out of context, flushed at once).
// Exit 2 when no window of the class exists, 3 when it answers with no accessible object.
#include <windows.h>
#include <oleacc.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

std::string utf8(const wchar_t* text) {
    if (text == nullptr) {
        return "";
    }
    const int size = WideCharToMultiByte(CP_UTF8, 0, text, -1, nullptr, 0, nullptr, nullptr);
    std::string out(size > 0 ? size - 1 : 0, '\0');
    if (size > 1) {
        WideCharToMultiByte(CP_UTF8, 0, text, -1, &out[0], size, nullptr, nullptr);
    }
    return out;
}

VARIANT child(LONG id) {
    VARIANT v;
    VariantInit(&v);
    v.vt = VT_I4;
    v.lVal = id;
    return v;
}

std::string textOf(HRESULT (STDMETHODCALLTYPE IAccessible::*get)(VARIANT, BSTR*),
                   IAccessible* object, LONG id) {
    BSTR text = nullptr;
    std::string out;
    if ((object->*get)(child(id), &text) == S_OK && text != nullptr) {
        out = utf8(text);
    }
    SysFreeString(text);
    for (char& c : out) {
        if (c == '\n' || c == '\r' || c == '\t') {
            c = ' ';
        }
    }
    return out;
}

LONG numberOf(HRESULT (STDMETHODCALLTYPE IAccessible::*get)(VARIANT, VARIANT*), IAccessible* object,
              LONG id) {
    VARIANT value;
    VariantInit(&value);
    if ((object->*get)(child(id), &value) != S_OK || value.vt != VT_I4) {
        return -1;
    }
    return value.lVal;
}

HWND gTarget = nullptr;

void CALLBACK onEvent(HWINEVENTHOOK, DWORD event, HWND window, LONG object, LONG childId, DWORD,
                      DWORD) {
    if (window != gTarget || object != OBJID_CLIENT) {
        return;
    }
    const char* name = event == EVENT_OBJECT_FOCUS       ? "focus"
                       : event == EVENT_OBJECT_SELECTION ? "selection"
                       : event == EVENT_OBJECT_REORDER   ? "reorder"
                                                         : nullptr;
    if (name != nullptr) {
        std::printf("event %s %ld\n", name, static_cast<long>(childId));
        std::fflush(stdout);
    }
}

int watchEvents(HWND window, int seconds) {
    gTarget = window;
    DWORD process = 0;
    GetWindowThreadProcessId(window, &process);
    // Reorder (0x8004), focus (0x8005) and selection (0x8006) of the window's process.
    HWINEVENTHOOK hook = SetWinEventHook(EVENT_OBJECT_REORDER, EVENT_OBJECT_SELECTION, nullptr,
                                         onEvent, process, 0, WINEVENT_OUTOFCONTEXT);
    if (hook == nullptr) {
        std::printf("no hook\n");
        return 4;
    }
    std::printf("ready\n");
    std::fflush(stdout);
    const DWORD end = GetTickCount() + static_cast<DWORD>(seconds) * 1000;
    while (static_cast<LONG>(end - GetTickCount()) > 0) {
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 50, QS_ALLINPUT);
        MSG msg;
        while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
            DispatchMessageA(&msg);
        }
    }
    UnhookWinEvent(hook);
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2 && argc != 4) {
        std::printf("usage: accessible_info CLASS [--events SECONDS]\n");
        return 1;
    }
    HWND window = FindWindowA(argv[1], nullptr);
    if (window == nullptr) {
        return 2;
    }
    CoInitialize(nullptr);
    if (argc == 4) {
        return watchEvents(window, std::atoi(argv[3]));
    }
    IAccessible* object = nullptr;
    if (AccessibleObjectFromWindow(window, OBJID_CLIENT, IID_IAccessible,
                                   reinterpret_cast<void**>(&object)) != S_OK ||
        object == nullptr) {
        return 3;
    }
    std::printf("name %s\n", textOf(&IAccessible::get_accName, object, CHILDID_SELF).c_str());
    std::printf("role %ld\n", static_cast<long>(numberOf(&IAccessible::get_accRole, object, 0)));
    LONG count = 0;
    object->get_accChildCount(&count);
    std::printf("count %ld\n", static_cast<long>(count));
    for (LONG id = 1; id <= count && id <= 200; ++id) {
        std::printf("child %ld %ld %ld %s\t%s\n", static_cast<long>(id),
                    static_cast<long>(numberOf(&IAccessible::get_accRole, object, id)),
                    static_cast<long>(numberOf(&IAccessible::get_accState, object, id)),
                    textOf(&IAccessible::get_accName, object, id).c_str(),
                    textOf(&IAccessible::get_accDescription, object, id).c_str());
    }
    VARIANT focus;
    VariantInit(&focus);
    const HRESULT focused = object->get_accFocus(&focus);
    std::printf("focus %ld\n", focused == S_OK && focus.vt == VT_I4 ? focus.lVal : -1L);
    LONG left = 0, top = 0, width = 0, height = 0;
    if (count > 0 && object->accLocation(&left, &top, &width, &height, child(1)) == S_OK) {
        VARIANT hit;
        VariantInit(&hit);
        object->accHitTest(left + width / 2, top + height / 2, &hit);
        std::printf("hit %ld\n", hit.vt == VT_I4 ? hit.lVal : -1L);
    }
    object->Release();
    CoUninitialize();
    return 0;
}

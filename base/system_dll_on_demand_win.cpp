// The functions the program takes from comctl32, comdlg32, shell32, oleacc and oleaut32, with
// those DLLs loaded at the first call instead of at the start: the list window shows itself
// without any of them, and under Wine each DLL loaded at the start delays its first painted
// line by some milliseconds.
//
// The compiler calls a function of a system header through its import slot "__imp__Name@N".
// Each slot below is that symbol, holding at first a loader of the same signature: the first
// call loads the DLL, puts the function into the slot and calls it; every later call goes
// straight to the function. The program links no import library of these DLLs, so a function
// missing here fails the link instead of loading its DLL at the start.
#include <windows.h>

#include <commctrl.h>
#include <commdlg.h>
#include <oleacc.h>
#include <shellapi.h>

namespace {

// The function of a system DLL; null when either is missing. The DLLs come from the system
// folder, as the loader takes them for a program's imports; comctl32 is named alone, so that
// the version 6 the program's manifest asks for is the one loaded.
FARPROC systemFunction(const char* dll, const char* name) {
    HMODULE module = GetModuleHandleA(dll);
    if (module == nullptr && lstrcmpiA(dll, "comctl32.dll") == 0) {
        module = LoadLibraryA(dll);
    } else if (module == nullptr) {
        char path[MAX_PATH + 1] = "";
        const UINT length = GetSystemDirectoryA(path, MAX_PATH);
        if (length > 0 && length + 1 + lstrlenA(dll) < MAX_PATH) {
            lstrcatA(path, "\\");
            lstrcatA(path, dll);
            module = LoadLibraryA(path);
        }
    }
    // The DLL stays loaded: its functions sit in the slots.
    return module != nullptr ? GetProcAddress(module, name) : nullptr;
}

// The function of a slot, put into the slot for every later call; null when it cannot be had
// (a broken system), and the call then answers as a failed call does.
template <typename Function> Function loadInto(void*& slot, const char* dll, const char* name) {
    const FARPROC found = systemFunction(dll, name);
    if (found == nullptr) {
        return nullptr;
    }
    const auto function = reinterpret_cast<Function>(reinterpret_cast<void (*)()>(found));
    InterlockedExchangePointer(&slot, reinterpret_cast<void*>(function));
    return function;
}

} // namespace

// One slot and its loader: the DLL, the function's name, the byte count of its arguments (the N
// of its stdcall name), its result type and the result of a failed call, and its parameter
// list with and without types.
#define TALLYMOON_ON_DEMAND(dll, name, bytes, result, failed, typedParams, params)                 \
    extern "C" {                                                                                   \
    extern void* slot_##name __asm__("__imp__" #name "@" #bytes);                                  \
    }                                                                                              \
    namespace {                                                                                    \
    result WINAPI load_##name typedParams {                                                        \
        const auto function = loadInto<result(WINAPI*) typedParams>(slot_##name, dll, #name);      \
        if (function == nullptr) {                                                                 \
            return failed;                                                                         \
        }                                                                                          \
        return function params;                                                                    \
    }                                                                                              \
    }                                                                                              \
    void* slot_##name = reinterpret_cast<void*>(&load_##name);

// clang-format off
TALLYMOON_ON_DEMAND("comctl32.dll", InitCommonControlsEx, 4, BOOL, FALSE, (const INITCOMMONCONTROLSEX* a), (a))
TALLYMOON_ON_DEMAND("comctl32.dll", PropertySheetA, 4, INT_PTR, -1, (LPCPROPSHEETHEADERA a), (a))
TALLYMOON_ON_DEMAND("comctl32.dll", SetWindowSubclass, 16, BOOL, FALSE, (HWND a, SUBCLASSPROC b, UINT_PTR c, DWORD_PTR d), (a, b, c, d))
TALLYMOON_ON_DEMAND("comctl32.dll", RemoveWindowSubclass, 12, BOOL, FALSE, (HWND a, SUBCLASSPROC b, UINT_PTR c), (a, b, c))
TALLYMOON_ON_DEMAND("comctl32.dll", DefSubclassProc, 16, LRESULT, 0, (HWND a, UINT b, WPARAM c, LPARAM d), (a, b, c, d))
TALLYMOON_ON_DEMAND("comctl32.dll", ImageList_BeginDrag, 16, BOOL, FALSE, (HIMAGELIST a, int b, int c, int d), (a, b, c, d))
TALLYMOON_ON_DEMAND("comctl32.dll", ImageList_Destroy, 4, BOOL, FALSE, (HIMAGELIST a), (a))
TALLYMOON_ON_DEMAND("comctl32.dll", ImageList_DragEnter, 12, BOOL, FALSE, (HWND a, int b, int c), (a, b, c))
TALLYMOON_ON_DEMAND("comctl32.dll", ImageList_DragLeave, 4, BOOL, FALSE, (HWND a), (a))
TALLYMOON_ON_DEMAND("comctl32.dll", ImageList_DragMove, 8, BOOL, FALSE, (int a, int b), (a, b))
TALLYMOON_ON_DEMAND("comctl32.dll", ImageList_EndDrag, 0, void, , (), ())
TALLYMOON_ON_DEMAND("comdlg32.dll", ChooseColorA, 4, BOOL, FALSE, (LPCHOOSECOLORA a), (a))
TALLYMOON_ON_DEMAND("comdlg32.dll", GetOpenFileNameA, 4, BOOL, FALSE, (LPOPENFILENAMEA a), (a))
TALLYMOON_ON_DEMAND("comdlg32.dll", GetSaveFileNameA, 4, BOOL, FALSE, (LPOPENFILENAMEA a), (a))
TALLYMOON_ON_DEMAND("shell32.dll", DragAcceptFiles, 8, void, , (HWND a, BOOL b), (a, b))
TALLYMOON_ON_DEMAND("shell32.dll", DragFinish, 4, void, , (HDROP a), (a))
TALLYMOON_ON_DEMAND("shell32.dll", DragQueryFileA, 16, UINT, 0, (HDROP a, UINT b, LPSTR c, UINT d), (a, b, c, d))
TALLYMOON_ON_DEMAND("shell32.dll", ShellExecuteA, 24, HINSTANCE, nullptr, (HWND a, LPCSTR b, LPCSTR c, LPCSTR d, LPCSTR e, INT f), (a, b, c, d, e, f))
TALLYMOON_ON_DEMAND("oleacc.dll", CreateStdAccessibleObject, 16, HRESULT, E_FAIL, (HWND a, LONG b, REFIID c, void** d), (a, b, c, d))
TALLYMOON_ON_DEMAND("oleacc.dll", LresultFromObject, 12, LRESULT, E_FAIL, (REFIID a, WPARAM b, LPUNKNOWN c), (a, b, c))
TALLYMOON_ON_DEMAND("oleaut32.dll", SysAllocString, 4, BSTR, nullptr, (const OLECHAR* a), (a))
TALLYMOON_ON_DEMAND("oleaut32.dll", SysAllocStringLen, 8, BSTR, nullptr, (const OLECHAR* a, UINT b), (a, b))
TALLYMOON_ON_DEMAND("oleaut32.dll", VariantInit, 4, void, , (VARIANTARG* a), (a))
// clang-format on

// Prints what the Windows shell knows, for tests of what an installer leaves:
//   shell_info.exe folder CSIDL   a special folder (SHGetFolderPathA), e.g. 7 for Startup
//   shell_info.exe link PATH      a shortcut's target, arguments and working folder, one
//                                 "key value" line each
// Exit code 2 when the folder or the shortcut cannot be read.
#include <windows.h>
#include <objbase.h>
#include <shlobj.h>

#include <cstdio>
#include <cstdlib>

namespace {

// Releases a COM interface at the end of its scope.
template <class T> struct Released {
    T* p = nullptr;
    ~Released() {
        if (p != nullptr) {
            p->Release();
        }
    }
};

int printFolder(const char* csidl) {
    char path[MAX_PATH] = "";
    if (FAILED(SHGetFolderPathA(nullptr, std::atoi(csidl), nullptr, 0, path))) {
        std::printf("no such folder\n");
        return 2;
    }
    std::printf("%s\n", path);
    return 0;
}

int printLink(const char* path) {
    Released<IShellLinkA> link;
    Released<IPersistFile> file;
    wchar_t widePath[MAX_PATH] = L"";
    MultiByteToWideChar(CP_ACP, 0, path, -1, widePath, MAX_PATH);
    if (FAILED(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkA,
                                reinterpret_cast<void**>(&link.p))) ||
        FAILED(link.p->QueryInterface(IID_IPersistFile, reinterpret_cast<void**>(&file.p))) ||
        FAILED(file.p->Load(widePath, STGM_READ))) {
        std::printf("no shortcut\n");
        return 2;
    }
    char target[MAX_PATH] = "";
    char arguments[1024] = "";
    char folder[MAX_PATH] = "";
    link.p->GetPath(target, MAX_PATH, nullptr, SLGP_RAWPATH);
    link.p->GetArguments(arguments, sizeof arguments);
    link.p->GetWorkingDirectory(folder, MAX_PATH);
    std::printf("target %s\narguments %s\nfolder %s\n", target, arguments, folder);
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::printf("usage: shell_info folder CSIDL | link PATH\n");
        return 1;
    }
    if (lstrcmpA(argv[1], "folder") == 0) {
        return printFolder(argv[2]);
    }
    if (FAILED(CoInitialize(nullptr))) {
        return 2;
    }
    const int result = printLink(argv[2]);
    CoUninitialize();
    return result;
}

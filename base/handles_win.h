// Owners of kernel, registry and menu handles and the scoped lock of a critical section; each
// releases what it holds when it goes. Move-only; a moved-from owner holds nothing.
#pragma once

#include <windows.h>

#include <utility>

// Owns one kernel object handle (file, thread, event, mutex) and closes it. Both null and
// INVALID_HANDLE_VALUE mean "no handle", as the creating functions return one or the other.
class KernelHandle {
  public:
    KernelHandle() = default;
    explicit KernelHandle(HANDLE handle) : handle_(handle) {}
    ~KernelHandle() { close(); }
    KernelHandle(KernelHandle&& other) noexcept : handle_(other.release()) {}
    KernelHandle& operator=(KernelHandle&& other) noexcept {
        if (this != &other) {
            close();
            handle_ = other.release();
        }
        return *this;
    }
    KernelHandle(const KernelHandle&) = delete;
    KernelHandle& operator=(const KernelHandle&) = delete;

    HANDLE get() const { return handle_; }
    bool valid() const { return handle_ != nullptr && handle_ != INVALID_HANDLE_VALUE; }
    explicit operator bool() const { return valid(); }
    // Closes the handle held and takes the given one.
    void reset(HANDLE handle = nullptr) {
        close();
        handle_ = handle;
    }
    // Gives the handle up without closing it.
    HANDLE release() { return std::exchange(handle_, nullptr); }
    // Closes the handle now; false when CloseHandle failed (GetLastError says why). True when
    // nothing was held.
    bool close() {
        const HANDLE handle = release();
        return handle == nullptr || handle == INVALID_HANDLE_VALUE || CloseHandle(handle) != 0;
    }

  private:
    HANDLE handle_ = nullptr;
};

// Owns one open registry key and closes it.
class RegistryKey {
  public:
    RegistryKey() = default;
    ~RegistryKey() { reset(); }
    RegistryKey(RegistryKey&& other) noexcept : key_(std::exchange(other.key_, nullptr)) {}
    RegistryKey& operator=(RegistryKey&& other) noexcept {
        if (this != &other) {
            reset();
            key_ = std::exchange(other.key_, nullptr);
        }
        return *this;
    }
    RegistryKey(const RegistryKey&) = delete;
    RegistryKey& operator=(const RegistryKey&) = delete;

    // Opens an existing key for reading; false when it does not exist or cannot be opened.
    bool open(HKEY parent, const char* path) {
        reset();
        if (RegOpenKeyExA(parent, path, 0, KEY_READ, &key_) != ERROR_SUCCESS) {
            key_ = nullptr;
            return false;
        }
        return true;
    }
    // Opens the key for reading and writing, creating it when it is missing.
    bool create(HKEY parent, const char* path) {
        reset();
        if (RegCreateKeyExA(parent, path, 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_READ | KEY_WRITE,
                            nullptr, &key_, nullptr) != ERROR_SUCCESS) {
            key_ = nullptr;
            return false;
        }
        return true;
    }
    HKEY get() const { return key_; }
    explicit operator bool() const { return key_ != nullptr; }
    void reset() {
        if (key_ != nullptr) {
            RegCloseKey(key_);
            key_ = nullptr;
        }
    }

  private:
    HKEY key_ = nullptr;
};

// Owns one menu (LoadMenuA, CreatePopupMenu) and destroys it with its popups.
class OwnedMenu {
  public:
    OwnedMenu() = default;
    explicit OwnedMenu(HMENU menu) : menu_(menu) {}
    ~OwnedMenu() { reset(); }
    OwnedMenu(OwnedMenu&& other) noexcept : menu_(std::exchange(other.menu_, nullptr)) {}
    OwnedMenu& operator=(OwnedMenu&& other) noexcept {
        if (this != &other) {
            reset(std::exchange(other.menu_, nullptr));
        }
        return *this;
    }
    OwnedMenu(const OwnedMenu&) = delete;
    OwnedMenu& operator=(const OwnedMenu&) = delete;

    HMENU get() const { return menu_; }
    explicit operator bool() const { return menu_ != nullptr; }
    // Destroys the menu held and takes the given one.
    void reset(HMENU menu = nullptr) {
        if (menu_ != nullptr) {
            DestroyMenu(menu_);
        }
        menu_ = menu;
    }

  private:
    HMENU menu_ = nullptr;
};

// Holds a critical section from construction to the end of the scope.
class SectionLock {
  public:
    explicit SectionLock(CRITICAL_SECTION& section) : section_(&section) {
        EnterCriticalSection(section_);
    }
    ~SectionLock() {
        if (section_ != nullptr) {
            LeaveCriticalSection(section_);
        }
    }
    SectionLock(SectionLock&& other) noexcept : section_(std::exchange(other.section_, nullptr)) {}
    SectionLock& operator=(SectionLock&& other) noexcept {
        if (this != &other) {
            if (section_ != nullptr) {
                LeaveCriticalSection(section_);
            }
            section_ = std::exchange(other.section_, nullptr);
        }
        return *this;
    }
    SectionLock(const SectionLock&) = delete;
    SectionLock& operator=(const SectionLock&) = delete;

    // The section when no other thread holds it at this moment, else a lock that holds nothing.
    static SectionLock tryEnter(CRITICAL_SECTION& section) {
        return SectionLock(TryEnterCriticalSection(&section) ? &section : nullptr);
    }
    bool owns() const { return section_ != nullptr; }

  private:
    // Takes a section already entered, or nothing.
    explicit SectionLock(CRITICAL_SECTION* entered) : section_(entered) {}

    CRITICAL_SECTION* section_;
};

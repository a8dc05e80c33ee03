// Owners of GDI objects and device contexts: each releases what it holds when it goes, and a
// scoped select puts back the object it replaced. Move-only; a moved-from owner holds nothing.
#pragma once

#include <windows.h>

#include <utility>

// A device context of a window's client area (GetDC), released at the end of the scope. Null
// when GetDC failed.
class ClientDc {
  public:
    explicit ClientDc(HWND window) : window_(window), dc_(GetDC(window)) {}
    ~ClientDc() {
        if (dc_ != nullptr) {
            ReleaseDC(window_, dc_);
        }
    }
    ClientDc(const ClientDc&) = delete;
    ClientDc& operator=(const ClientDc&) = delete;
    HDC get() const { return dc_; }

  private:
    HWND window_;
    HDC dc_;
};

// The device context of one WM_PAINT: BeginPaint now, EndPaint at the end of the scope. Null
// when BeginPaint failed (and then EndPaint is not called).
class PaintDc {
  public:
    explicit PaintDc(HWND window) : window_(window), dc_(BeginPaint(window, &paint_)) {}
    ~PaintDc() {
        if (dc_ != nullptr) {
            EndPaint(window_, &paint_);
        }
    }
    PaintDc(const PaintDc&) = delete;
    PaintDc& operator=(const PaintDc&) = delete;
    HDC get() const { return dc_; }
    const PAINTSTRUCT& paint() const { return paint_; }

  private:
    HWND window_;
    PAINTSTRUCT paint_{};
    HDC dc_;
};

// Owns one created GDI object (font, brush, pen, bitmap) and deletes it. Declare it before
// the ScopedSelect that puts it into a device context, so that it is deleted after it.
template <class Handle> class GdiObject {
  public:
    GdiObject() = default;
    explicit GdiObject(Handle object) : object_(object) {}
    ~GdiObject() { reset(); }
    GdiObject(GdiObject&& other) noexcept : object_(other.release()) {}
    GdiObject& operator=(GdiObject&& other) noexcept {
        if (this != &other) {
            reset(other.release());
        }
        return *this;
    }
    GdiObject(const GdiObject&) = delete;
    GdiObject& operator=(const GdiObject&) = delete;

    Handle get() const { return object_; }
    explicit operator bool() const { return object_ != nullptr; }
    // Deletes the object held and takes the given one.
    void reset(Handle object = nullptr) {
        if (object_ != nullptr) {
            DeleteObject(object_);
        }
        object_ = object;
    }
    // Gives the object up without deleting it.
    Handle release() { return std::exchange(object_, nullptr); }

  private:
    Handle object_ = nullptr;
};

using OwnedFont = GdiObject<HFONT>;
using OwnedBrush = GdiObject<HBRUSH>;
using OwnedPen = GdiObject<HPEN>;
using OwnedBitmap = GdiObject<HBITMAP>;

// Selects an object into a device context and selects the one it replaced back at the end of
// the scope. A null object selects nothing.
class ScopedSelect {
  public:
    ScopedSelect(HDC dc, HGDIOBJ object)
        : dc_(dc), old_(object != nullptr ? SelectObject(dc, object) : nullptr) {}
    ~ScopedSelect() {
        if (old_ != nullptr && old_ != HGDI_ERROR) {
            SelectObject(dc_, old_);
        }
    }
    ScopedSelect(const ScopedSelect&) = delete;
    ScopedSelect& operator=(const ScopedSelect&) = delete;

  private:
    HDC dc_;
    HGDIOBJ old_;
};

// Owns a memory device context (CreateCompatibleDC) and deletes it.
class MemoryDc {
  public:
    MemoryDc() = default;
    explicit MemoryDc(HDC compatibleWith) : dc_(CreateCompatibleDC(compatibleWith)) {}
    ~MemoryDc() { reset(); }
    MemoryDc(MemoryDc&& other) noexcept : dc_(std::exchange(other.dc_, nullptr)) {}
    MemoryDc& operator=(MemoryDc&& other) noexcept {
        if (this != &other) {
            reset();
            dc_ = std::exchange(other.dc_, nullptr);
        }
        return *this;
    }
    MemoryDc(const MemoryDc&) = delete;
    MemoryDc& operator=(const MemoryDc&) = delete;

    HDC get() const { return dc_; }
    explicit operator bool() const { return dc_ != nullptr; }
    void reset() {
        if (dc_ != nullptr) {
            DeleteDC(dc_);
            dc_ = nullptr;
        }
    }

  private:
    HDC dc_ = nullptr;
};

// An off-screen drawing surface: a memory device context with a compatible bitmap of a given
// size selected into it. When it goes, the bitmap is selected out before both are deleted.
class MemoryBitmap {
  public:
    MemoryBitmap() = default;
    ~MemoryBitmap() { reset(); }
    MemoryBitmap(MemoryBitmap&& other) noexcept { *this = std::move(other); }
    MemoryBitmap& operator=(MemoryBitmap&& other) noexcept {
        if (this != &other) {
            reset();
            bitmap_ = std::move(other.bitmap_);
            dc_ = std::move(other.dc_);
            old_ = std::exchange(other.old_, nullptr);
            width_ = std::exchange(other.width_, 0);
            height_ = std::exchange(other.height_, 0);
        }
        return *this;
    }
    MemoryBitmap(const MemoryBitmap&) = delete;
    MemoryBitmap& operator=(const MemoryBitmap&) = delete;

    // Releases the surface held and makes one of width x height compatible with the given
    // device context; false (and empty) when either part cannot be made.
    bool create(HDC compatibleWith, int width, int height) {
        reset();
        MemoryDc dc(compatibleWith);
        if (!dc) {
            return false;
        }
        OwnedBitmap bitmap(CreateCompatibleBitmap(compatibleWith, width, height));
        if (!bitmap) {
            return false;
        }
        old_ = SelectObject(dc.get(), bitmap.get());
        dc_ = std::move(dc);
        bitmap_ = std::move(bitmap);
        width_ = width;
        height_ = height;
        return true;
    }
    void reset() {
        if (dc_ && old_ != nullptr && old_ != HGDI_ERROR) {
            SelectObject(dc_.get(), old_);
        }
        old_ = nullptr;
        dc_.reset();
        bitmap_.reset();
        width_ = 0;
        height_ = 0;
    }

    HDC dc() const { return dc_.get(); }
    HBITMAP bitmap() const { return bitmap_.get(); }
    int width() const { return width_; }
    int height() const { return height_; }
    explicit operator bool() const { return dc_ && bitmap_; }

  private:
    OwnedBitmap bitmap_; // declared first: deleted after the device context
    MemoryDc dc_;
    HGDIOBJ old_ = nullptr;
    int width_ = 0;
    int height_ = 0;
};

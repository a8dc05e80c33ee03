// The title tip: a borderless pop-up shown exactly over a list-view cell while the pointer
// rests on it, with a text the list view gives for that cell (wider than the cell if need be).
// It holds the mouse capture while shown, so that it goes as soon as the pointer leaves the
// cell, and passes every click on to the window under it.
#pragma once

#include <windows.h>

#include <cstddef>
#include <cstdint>
#include <string>

// The text request the tip sends its list view: WM_NOTIFY with wParam the tip window and this
// record, whose header names the tip as sender, identifier 1 and LVN_GETDISPINFOA. The list
// view writes a zero-terminated text into the buffer; an empty buffer means no tip.
struct TitleTipTextRequest {
    NMHDR header;
    int32_t reserved = 0;
    char* buffer = nullptr;
    int32_t bufferSize = 0;
    int32_t row = 0;
    int32_t column = 0;
};
#if !defined(_WIN64)
static_assert(offsetof(TitleTipTextRequest, buffer) == 16 &&
                  offsetof(TitleTipTextRequest, bufferSize) == 20 &&
                  offsetof(TitleTipTextRequest, row) == 24 &&
                  offsetof(TitleTipTextRequest, column) == 28,
              "the request's layout of the 32-bit program");
#endif

class TitleTip {
  public:
    TitleTip() = default;
    TitleTip(const TitleTip&) = delete;
    TitleTip& operator=(const TitleTip&) = delete;
    ~TitleTip() { destroy(); }

    // Creates the (hidden) tip window for the list view; false when it cannot, and then no
    // tips appear.
    bool create(HWND listView);
    // Destroys the window and unregisters the class.
    void destroy();

    // For every mouse move over the list view (its key state and client point): shows the
    // cell's text when the pointer rests on a cell that has one and no button or modifier key
    // is down.
    void pointerMoved(WPARAM keys, POINT point);
    // Hides the tip and lets the mouse go.
    void hide();

    // A request of this tip.
    bool isRequestOfTip(const NMHDR& header) const;
    // True when a left button down at this screen point and time completes a double click
    // with a click the tip passed on to the list view (the platform sees those two clicks
    // in different windows).
    bool completesDoubleClick(POINT screen, LONG time) const;
    // True (once) for the left button down the tip has posted to the list view itself.
    bool takePassedClick();

  private:
    static LRESULT CALLBACK procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT handle(UINT message, WPARAM wParam, LPARAM lParam);
    void show(const RECT& cell, const std::string& text, int offset);
    void passOn(UINT message, WPARAM keys, POINT client);

    HWND tip_ = nullptr;
    HWND parent_ = nullptr;
    RECT keep_ = {};
    std::string text_;
    HFONT font_ = nullptr; // the list view's, not owned
    POINT passedClick_ = {};
    LONG passedClickTime_ = 0;
    bool passedClickValid_ = false;
    int clicksInFlight_ = 0; // left button downs posted to the list view, not yet arrived
};

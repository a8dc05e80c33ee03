// A warning balloon under one control of a dialog, with a title and a text: what a dialog
// shows when it refuses what the user typed there.
#pragma once

#include <windows.h>

#include <string>

// Owns the balloon's tooltip window: shown by show, gone by hide, by the next show or with
// this object. The tooltip is owned by the dialog too, so it never outlives it.
class FieldBalloon {
  public:
    FieldBalloon() = default;
    FieldBalloon(const FieldBalloon&) = delete;
    FieldBalloon& operator=(const FieldBalloon&) = delete;
    ~FieldBalloon() { hide(); }

    // The balloon with the warning icon, pointing at the lower middle of the control `id` of
    // `dialog`. Nothing is shown when the tooltip cannot be created.
    void show(HWND dialog, int id, const std::string& title, const std::string& text);
    void hide();
    // Hides the balloon only when it was shown on `dialog` (one of the pages sharing it).
    void hideOn(HWND dialog);
    bool shown() const { return tip_ != nullptr; }

  private:
    HWND tip_ = nullptr;
    HWND dialog_ = nullptr;
};

// The settings of a portable copy: the text of the file reminder.ini beside the program, read
// and written as a settings key.
//
// One value a line, "name=kind:data", named as the registry values are (matched without regard
// to case), the kind keeping the registry type:
//   general warning=hex:07,00,00,00     binary: the bytes in hexadecimal, comma-separated
//   warning color=dword:000000ff        DWORD: the number in eight hexadecimal digits
//   database=text:D:\Reminder\data\     text: the characters up to the line's end
// Blank lines, comments (";" or "#" first) and section headers ("[...]") are kept as they
// stand. Any other line is damaged: reading ignores it and the text written drops it (the value
// it meant is written anew by the next save of that value). Lines end with CR LF when written;
// a bare LF is read as well. Characters are code page 1252 bytes, as in the registry.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "settings/settings.h"

// The name of the file whose presence beside reminder.exe makes the copy portable.
constexpr const char* kPortableSettingsFileName = "reminder.ini";

class SettingsFile : public SettingsStore {
  public:
    explicit SettingsFile(const std::string& text);

    // The value's bytes as the registry gives them: a text with its terminating zero.
    bool read(const char* name, std::vector<uint8_t>& data) override;
    // Replaces the first line of that name (dropping any later one) or appends a line. A text
    // ends at its first zero, line feed or carriage return; a DWORD of other than 4 bytes is
    // written as binary.
    void write(const char* name, StoredKind kind, const std::vector<uint8_t>& data) override;

    // Every kept line and every value, CR LF after each.
    std::string text() const;
    // Whether any line holds a value; a file of comments only counts as no settings yet.
    bool holdsValues() const;

  private:
    struct Line {
        std::string raw; // as read, or as written for a value
        bool isValue = false;
        bool damaged = false;
        std::string name;
        std::vector<uint8_t> data; // as read() returns it
    };
    std::vector<Line> lines_;
};

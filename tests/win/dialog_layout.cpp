// Reads the control list out of DIALOGEX and DIALOG templates, bounded by the resource size.
#include "dialog_layout.h"

#include <algorithm>
#include <cctype>
#include <cstdint>

namespace {

// A bounded reader of the little-endian words of a template.
class TemplateReader {
  public:
    TemplateReader(const BYTE* data, size_t size) : data_(data), size_(size) {}

    bool ok() const { return ok_; }

    uint16_t word() {
        if (at_ + 2 > size_) {
            ok_ = false;
            return 0;
        }
        const uint16_t value = static_cast<uint16_t>(data_[at_] | (data_[at_ + 1] << 8));
        at_ += 2;
        return value;
    }

    uint32_t dword() {
        const uint32_t low = word();
        return low | (static_cast<uint32_t>(word()) << 16);
    }

    void skip(size_t bytes) {
        if (at_ + bytes > size_) {
            ok_ = false;
            return;
        }
        at_ += bytes;
    }

    void alignToDword() { skip((4 - at_ % 4) % 4); }

    // A zero-terminated UTF-16 text, in ASCII (the class names are ASCII).
    std::string text() {
        std::string result;
        for (uint16_t c = word(); ok_ && c != 0; c = word()) {
            result += static_cast<char>(c < 0x80 ? c : '?');
        }
        return result;
    }

    // A menu, class or title field: nothing, an ordinal (0xFFFF, then the number) or a text.
    std::string nameOrOrdinal(uint16_t* ordinal) {
        *ordinal = 0;
        const uint16_t first = word();
        if (first == 0) {
            return std::string();
        }
        if (first == 0xFFFF) {
            *ordinal = word();
            return std::string();
        }
        at_ -= 2;
        return text();
    }

  private:
    const BYTE* data_;
    size_t size_;
    size_t at_ = 0;
    bool ok_ = true;
};

std::string lowerCase(std::string text) {
    for (char& c : text) {
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return text;
}

// The class and the style bits that choose what kind of control it is.
std::string kindOf(uint16_t classOrdinal, const std::string& className, uint32_t style) {
    switch (classOrdinal) {
    case 0x80:
        return "button:" + std::to_string(style & BS_TYPEMASK);
    case 0x81:
        return "edit";
    case 0x82:
        return "static:" + std::to_string(style & SS_TYPEMASK);
    case 0x83:
        return "listbox";
    case 0x84:
        return "scrollbar";
    case 0x85:
        return "combobox:" + std::to_string(style & 3);
    case 0:
        return lowerCase(className);
    default:
        return "class " + std::to_string(classOrdinal);
    }
}

} // namespace

DialogLayout readDialogLayout(HMODULE module, UINT id, WORD language) {
    DialogLayout layout;
    const HRSRC found = FindResourceExA(module, RT_DIALOG, MAKEINTRESOURCEA(id), language);
    if (found == nullptr) {
        return layout;
    }
    const BYTE* data = static_cast<const BYTE*>(LockResource(LoadResource(module, found)));
    TemplateReader reader(data, SizeofResource(module, found));

    const bool extended = reader.word() == 1 && reader.word() == 0xFFFF;
    uint32_t style = 0;
    if (extended) {
        reader.skip(8); // help id, extended style
        style = reader.dword();
    } else {
        reader = TemplateReader(data, SizeofResource(module, found));
        style = reader.dword();
        reader.skip(4); // extended style
    }
    const uint16_t count = reader.word();
    reader.skip(8); // x, y, cx, cy
    uint16_t ordinal = 0;
    reader.nameOrOrdinal(&ordinal); // menu
    reader.nameOrOrdinal(&ordinal); // class
    reader.text();                  // caption
    if (style & (DS_SETFONT | DS_SHELLFONT)) {
        reader.skip(extended ? 6 : 2); // point size (weight, italic, character set)
        reader.text();                 // typeface
    }
    for (uint16_t i = 0; i < count && reader.ok(); ++i) {
        reader.alignToDword();
        uint32_t controlStyle = 0;
        long controlId = 0;
        if (extended) {
            reader.skip(8); // help id, extended style
            controlStyle = reader.dword();
            reader.skip(8); // x, y, cx, cy
            controlId = static_cast<long>(static_cast<int32_t>(reader.dword()));
        } else {
            controlStyle = reader.dword();
            reader.skip(12); // extended style, x, y, cx, cy
            controlId = static_cast<int16_t>(reader.word());
        }
        uint16_t classOrdinal = 0;
        const std::string className = reader.nameOrOrdinal(&classOrdinal);
        reader.nameOrOrdinal(&ordinal); // title
        reader.skip(reader.word());     // creation data
        layout.controls.push_back(
            DialogControl{controlId, kindOf(classOrdinal, className, controlStyle)});
    }
    layout.found = reader.ok();
    return layout;
}

std::string layoutDifference(const DialogLayout& english, const DialogLayout& german) {
    if (!english.found || !german.found) {
        return english.found ? "no German template" : "no English template";
    }
    const size_t common = std::min(english.controls.size(), german.controls.size());
    for (size_t i = 0; i < common; ++i) {
        const DialogControl& en = english.controls[i];
        const DialogControl& de = german.controls[i];
        const std::string place = "control " + std::to_string(i + 1) + ": ";
        if (en.id != de.id) {
            return place + "id " + std::to_string(en.id) + " in English, " + std::to_string(de.id) +
                   " in German";
        }
        if (en.kind != de.kind) {
            return place + en.kind + " in English, " + de.kind + " in German";
        }
    }
    if (english.controls.size() != german.controls.size()) {
        return std::to_string(english.controls.size()) + " controls in English, " +
               std::to_string(german.controls.size()) + " in German";
    }
    return std::string();
}

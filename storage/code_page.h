// Text from other programs into the program's single-byte code page (Windows-1252).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// Whether bytes are well-formed UTF-8 (shortest forms, no surrogates, at most U+10FFFF).
bool isUtf8(std::string_view bytes);

// Appends a character (a code point) in code page 1252: its byte when the code page has it;
// else its nearest letter, as the platform's best-fit conversion gives ("\u0141ukasz" becomes
// "Lukasz", "Dvo\u0159\u00e1k" "Dvor\u00e1k"); a combining accent joins the letter before it
// where the code page has the two as one letter, else it is dropped; "?" where no near letter
// exists (Chinese, Cyrillic, Greek).
void appendCp1252(std::string& out, uint32_t code);

// UTF-8 into code page 1252 by appendCp1252; every malformed byte becomes "?".
std::string utf8ToCp1252(std::string_view utf8);

// ISO-8859-1 into code page 1252: the C1 controls (0x80-0x9F), which 1252 uses for other
// characters, become "?"; all other bytes stay.
std::string latin1ToCp1252(std::string_view latin1);

// Text whose character set is not declared: UTF-8 when the bytes are well-formed UTF-8 (ASCII
// included), else taken to be code page 1252 already and left as it is.
std::string unknownTextToCp1252(std::string_view bytes);

// The bytes of a CSV file: UTF-8 when they begin with its byte-order mark (which is dropped;
// malformed bytes after it become "?"), or when they are well-formed UTF-8 with at least one
// character beyond ASCII; else taken to be code page 1252 already and left as they are.
std::string csvTextToCp1252(std::string_view bytes);
// Whether csvTextToCp1252 leaves the bytes as they are.
bool csvTextIsCp1252(std::string_view bytes);

// Whether the bytes begin with a UTF-16 byte-order mark (either byte order).
bool hasUtf16ByteOrderMark(std::string_view bytes);

// UTF-16 text after its byte-order mark (little or big endian, as the mark says) into UTF-8;
// an unpaired surrogate and a last odd byte become U+FFFD.
std::string utf16ToUtf8(std::string_view bytes);

// The UTF-8 byte-order mark at the start, if there is one, is dropped.
std::string_view withoutByteOrderMark(std::string_view bytes);

// UTF-8 read a part at a time, as a file is read: a character split between two parts is taken
// whole from the next one, so that the parts together give what the whole text gives.
class Utf8Parts {
  public:
    // Whether every character so far is well-formed (isUtf8 of the parts joined, once the
    // last one is given).
    bool valid() const { return valid_; }
    // Checks the part after those before; last says no part follows.
    void check(std::string_view part, bool last);
    // Appends the part converted as utf8ToCp1252 converts, after those before. A combining
    // accent may change the character last appended by the call before.
    void convert(std::string_view part, bool last, std::string& out);

  private:
    template <typename OnCharacter>
    void decode(std::string_view part, bool last, OnCharacter onCharacter);

    std::string carry_; // the start of a character the part ended in
    bool valid_ = true;
};

// UTF-16 after its byte-order mark, a part at a time, into UTF-8 as utf16ToUtf8 converts: a
// unit or surrogate pair split between two parts is taken whole from the next one.
class Utf16Parts {
  public:
    explicit Utf16Parts(bool bigEndian) : bigEndian_(bigEndian) {}
    void convert(std::string_view part, bool last, std::string& out);

  private:
    bool bigEndian_;
    std::string carry_;
};

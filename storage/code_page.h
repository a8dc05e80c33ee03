// Text from other programs into the program's single-byte code page (Windows-1252).
#pragma once

#include <string>
#include <string_view>

// Whether bytes are well-formed UTF-8 (shortest forms, no surrogates, at most U+10FFFF).
bool isUtf8(std::string_view bytes);

// UTF-8 into code page 1252: each character the code page has becomes its byte, every other
// character and every malformed byte becomes "?".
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

// The UTF-8 byte-order mark at the start, if there is one, is dropped.
std::string_view withoutByteOrderMark(std::string_view bytes);

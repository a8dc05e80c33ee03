// The "automail" registry value: the mail recipients as one little-endian byte blob.
//
// Layout: the recipient count, then per recipient the entry identifier size e, the class,
// the reserved word (4 bytes each), e identifier bytes, the address length and its
// characters, the name length and its characters (no terminators).
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "mail/mapi.h"

// The blob of a list; 4 zero bytes for an empty list. A null address is written as empty.
std::vector<uint8_t> encodeAutomail(const RecipientList& recipients);

struct AutomailDecoded {
    RecipientList recipients; // every recipient decoded before a fault
    bool intact = false;      // false when the blob ended before the count it announced
};

// Reads a blob without ever reading past its size. A blob shorter than the count yields no
// recipients; a record that runs past the end is dropped with every one after it. Texts end
// at their first zero byte, as they would in the C string Simple MAPI takes.
AutomailDecoded decodeAutomail(const uint8_t* data, size_t size);
inline AutomailDecoded decodeAutomail(const std::vector<uint8_t>& blob) {
    return decodeAutomail(blob.data(), blob.size());
}

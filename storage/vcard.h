// The cards of a vCard file (versions 2.1, 3.0 and 4.0) as far as reminders need them: the
// name, the birthday and the anniversary, and the entries they make.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/date.h"
#include "engine/reminder_list.h"
#include "storage/part_reader.h"

// A date of a card; yearUnknown when the card gives only month and day (year is then 0).
struct VCardDate {
    bool valid = false;
    uint16_t day = 0;
    uint16_t month = 0;
    uint16_t year = 0;
    bool yearUnknown = false;
};

// One card: its name in code page 1252 (FN, else the given and family names of N), and its
// first BDAY and ANNIVERSARY (or X-ANNIVERSARY) that could be read.
struct VCard {
    std::string name;
    VCardDate birthday;
    VCardDate anniversary;
};

// Reads a date value: yyyy-mm-dd, yyyymmdd, --mmdd or --mm-dd, a time part after "T" ignored.
// The day must be 1..31 and the month 1..12; a year before kFirstPlatformYear or equal to
// omitYear (above 0; Apple's placeholder year) counts as unknown.
VCardDate readVCardDate(std::string_view value, int omitYear = 0);

// The cards of a file, in file order. Folded lines are unfolded; quoted-printable values
// (ENCODING=QUOTED-PRINTABLE or a bare QUOTED-PRINTABLE parameter, with "=" at a line's end
// continuing it) are decoded; text is converted from its CHARSET (UTF-8, ISO-8859-1,
// Windows-1252, US-ASCII) or, without one, from UTF-8 when it is well-formed, into code page
// 1252; the escapes \, \; \\ and \n of versions 3.0 and 4.0 are undone. A card inside a card
// (2.1's AGENT) belongs to the outer one and is not read. A UTF-8 byte-order mark is dropped;
// a file with a UTF-16 byte-order mark is read as UTF-16. A file of more than kMaxImportEntries
// cards, or of cards that give more entries than that, gives none.
// The bytes are read a part of partSize bytes at a time (the tests make parts small), twice:
// first for the versions of the cards, then for the cards. Of a line's parameters and of its
// value the first 64 KiB are kept, which is more than any name needs; the values of
// properties the reader does not use (PHOTO, NOTE, ...) are dropped as they are read.
std::vector<VCard> readVCards(std::string_view bytes, size_t partSize = kReadPartBytes);

// The cards of the file, read as readVCards reads bytes; false (and no cards) when it cannot
// be read or is larger than kMaxInputFileBytes.
bool readVCardFile(const std::string& path, std::vector<VCard>& cards,
                   size_t partSize = kReadPartBytes);

// What the import result message needs.
struct VCardImportCounts {
    int64_t read = 0;    // the entries the file gives: at least one per card, dated or not
    int64_t ignored = 0; // entries addEntry rejected as exact copies
    int64_t undated = 0; // cards without a date that could be read
};

// Adds the entries of the cards with addEntry: a Birthday entry named after the card for its
// birthday, a Yearly entry named after the card, a space and anniversaryWord for its
// anniversary, both made as newEntry(now) makes them; an unknown year is now's year with
// yearUnknown set. A card without either date adds nothing and counts as one entry read.
VCardImportCounts importVCards(const std::vector<VCard>& cards, const std::string& anniversaryWord,
                               const Date& now, ReminderList& list);

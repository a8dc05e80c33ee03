// The size limit of every reader: files larger than a valid file can be are refused before
// anything is read (sparse files, so they cost no disk), and the limit is what a version 3
// backup of the longest text needs.
#include "doctest.h"

#include <zlib.h>

#include <filesystem>
#include <string>

#include "engine/reminder_list.h"
#include "fakes.h"
#include "storage/backup.h"
#include "storage/csv.h"
#include "storage/database.h"
#include "storage/file_input.h"
#include "storage/gzip_stream.h"
#include "storage/old_database.h"
#include "storage/vcard.h"
#include "storage/xml_tree.h"
#include "storage_fakes.h"

namespace {

// A file of the given size that starts with head; the rest is a hole.
std::string sparseFile(const ScratchFolder& folder, const std::string& name,
                       const std::string& head, uint64_t size) {
    folder.write(name, head);
    std::filesystem::resize_file(folder.path(name), size);
    return folder.path(name);
}

} // namespace

TEST_CASE("reader limits: the largest file is a version 3 backup of the longest text") {
    CHECK(kMaxInputFileBytes == kBackupHeaderSize + compressBound(kMaxBackupTextBytes));
    CHECK(kXmlMaxText == kMaxEntryTextBytes);
    CHECK(kMaxBackupTextBytes == kMaxEntryTextBytes);
}

TEST_CASE("reader limits: files beyond the limit are refused unread") {
    ScratchFolder folder;
    const uint64_t tooLarge = kMaxInputFileBytes + 1;
    const uint64_t huge = uint64_t{700} << 20;
    std::string backup("cRD", 3);
    backup += std::string("\x00\x00\x00\x01\x00\x00\x00\x01", 8); // 16 MiB of text announced

    SUBCASE("whole-file reading") {
        for (const uint64_t size : {tooLarge, huge, uint64_t{5} << 30}) {
            CAPTURE(size);
            std::string bytes = "left over";
            CHECK_FALSE(readWholeFile(sparseFile(folder, "big", "x", size), bytes));
            CHECK(bytes.empty());
        }
        std::string bytes;
        CHECK_FALSE(readWholeFile(sparseFile(folder, "db.xml", "<Dates>", kXmlMaxText + 1), bytes,
                                  kXmlMaxText));
    }
    SUBCASE("a version 3 backup") {
        StorageFixture s;
        s.list.addEntry(newEntry(s.env.now));
        const std::string path = sparseFile(folder, "big.crd", backup, huge);
        CHECK_FALSE(loadDatabase(s.list, s.context, &s.window, path, true));
        CHECK(s.list.size() == 1);
        CHECK(s.prompt.shown.empty());
    }
    SUBCASE("a version 1/2 backup is not opened") {
        GzipFileStream stream(sparseFile(folder, "big.crb", "qdlist\n1\n1\n", tooLarge));
        CHECK_FALSE(stream.isOpen());
        char c = 0;
        CHECK(stream.read(&c, 1) == 0);
    }
    SUBCASE("a CSV file") {
        ImportTable table;
        CHECK_FALSE(readCsvFile(sparseFile(folder, "big.csv", "\"Name\"\n", huge), table));
        CHECK_FALSE(readCsvFile(sparseFile(folder, "big.csv", "Name\n", tooLarge), table));
    }
    SUBCASE("a vCard file") {
        std::vector<VCard> cards;
        CHECK_FALSE(readVCardFile(sparseFile(folder, "big.vcf", "BEGIN:VCARD\n", tooLarge), cards));
        CHECK(cards.empty());
    }
    SUBCASE("an old-format database: not read, not deleted") {
        StorageFixture s;
        const std::string file = "C:\\Data\\Tallymoon Database";
        s.ini.set(file, "People", "Entries", "1");
        s.ini.set(file, "People", "Person0", "Anna|3 4 1970");
        s.ini.sizes[file] = tooLarge;
        CHECK_FALSE(convertOldDatabase(s.list, s.context, &s.window, ""));
        CHECK(s.list.empty());
        CHECK(s.ini.removed.empty());
        s.ini.sizes[file] = kMaxInputFileBytes;
        CHECK(convertOldDatabase(s.list, s.context, &s.window, ""));
        CHECK(s.list.size() == 1);
    }
}

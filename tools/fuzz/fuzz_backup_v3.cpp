// Fuzz target: the version 3 backup reader. The first byte chooses: a whole backup file as
// it comes (header and length checks, zlib), or a text that is written as a backup and must
// read back unchanged; what reads is loaded into an entry list.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/reminder_list.h"
#include "storage/backup.h"
#include "storage/database_text.h"
#include "tests/fakes.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) {
        return 0;
    }
    const std::string input(reinterpret_cast<const char*>(data) + 1, size - 1);
    std::string file = input;
    if (data[0] & 1) {
        if (!encodeBackupV3(input, file)) {
            std::abort();
        }
    }
    std::string text;
    if (!decodeBackupV3(file, text)) {
        if (data[0] & 1) {
            std::abort(); // a backup just written must read
        }
        return 0;
    }
    if ((data[0] & 1) && text != input) {
        std::abort();
    }
    FakeEnvironment env;
    ReminderList list(env);
    addDatabaseEntries(list, text);
    return 0;
}

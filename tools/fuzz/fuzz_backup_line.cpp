// Fuzz target: the version 1/2 backup reader on any text, with a recording prompt.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/reminder_list.h"
#include "storage/backup.h"
#include "tests/fakes.h"
#include "tests/storage_fakes.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FakeEnvironment env;
    env.settings.globalAnchor = size > 0 ? data[0] % 4 : 0;
    ReminderList list(env);
    RecordingPrompt prompt;
    int window = 0;
    MemoryByteStream stream(std::string_view(reinterpret_cast<const char*>(data), size));
    const bool read = readLineBackup(list, prompt, &window, stream);
    // A successful read reports its result once; a failed one adds nothing.
    if (read ? prompt.shown.size() != 1 : !list.empty()) {
        std::abort();
    }
    for (const Entry& e : list.entries()) {
        if (e.name.size() > 1023) {
            std::abort();
        }
    }
    return 0;
}

// The child of the kill test: checks that the database file is one whole generation, then
// saves generation after generation of a large list until it is killed.
//   kill_child PATH COUNT        check, print "check ok G" (or "check none"), then save
//                                G+1, G+2, ... printing "saved G" after each save
//   kill_child PATH COUNT check  check only; exit code 0 when the file is whole
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "engine/reminder_list.h"
#include "fakes.h"
#include "storage/database.h"
#include "storage/database_text.h"
#include "storage/file_input.h"
#include "storage/file_output_win.h"
#include "storage_fakes.h"

namespace {

// Never shows a box: a failed save ends the child with the message on its output.
class PrintingPrompt : public RecordingPrompt {
  public:
    bool askRetry(const std::string& text, const std::string&) override {
        std::printf("save failed: %s\n", text.c_str());
        std::fflush(stdout);
        std::exit(2);
    }
};

// Generation g of the list: every entry carries g as its mail year.
void fill(ReminderList& list, int count, uint16_t g) {
    list.clear();
    for (int i = 0; i < count; ++i) {
        Entry e;
        e.name = "Person " + std::to_string(i) + " von Tallymoon";
        e.day = static_cast<uint16_t>(i % 28 + 1);
        e.month = static_cast<uint16_t>(i % 12 + 1);
        e.year = static_cast<uint16_t>(1940 + i % 60);
        e.type = i % 9;
        e.yearUnknown = i % 7 == 0;
        e.localAnchorEnable = i % 5 == 0;
        e.localAnchorDays = static_cast<int16_t>(i % 11 - 1);
        e.timebaseMail = g;
        e.timebaseAnchor = makeDate(2003, 1, 1);
        list.mutableEntries().push_back(e);
    }
}

std::string textOf(ReminderList& list) {
    MemoryFiles memory;
    RecordingPrompt quiet;
    DatabaseWriter writer(memory, quiet, "x", false);
    writer.writeAll(list);
    writer.close();
    return memory.files["x"];
}

// The generation whose complete text the file holds; -1 when it holds none.
long wholeGeneration(const std::string& path, int count, const FakeEnvironment& env) {
    std::string bytes;
    if (!readWholeFile(path, bytes)) {
        return -1;
    }
    ReminderList loaded(env);
    addDatabaseEntries(loaded, bytes);
    if (loaded.size() != static_cast<size_t>(count)) {
        return -1;
    }
    const uint16_t g = loaded.at(0).timebaseMail;
    ReminderList expected(env);
    fill(expected, count, g);
    return textOf(expected) == bytes ? g : -1;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::printf("usage: kill_child PATH COUNT [check]\n");
        return 3;
    }
    const std::string path = argv[1];
    const int count = std::atoi(argv[2]);
    const bool checkOnly = argc > 3 && std::strcmp(argv[3], "check") == 0;
    FakeEnvironment env;

    long g = 0;
    if (GetFileAttributesA(path.c_str()) == INVALID_FILE_ATTRIBUTES) {
        std::printf("check none\n");
    } else {
        g = wholeGeneration(path, count, env);
        if (g < 0) {
            std::printf("check bad\n");
            return 1;
        }
        const bool leftover =
            GetFileAttributesA((path + ".tmp").c_str()) != INVALID_FILE_ATTRIBUTES;
        std::printf("check ok %ld%s\n", g, leftover ? " leftover" : "");
    }
    std::fflush(stdout);
    if (checkOnly) {
        return 0;
    }

    ReminderList list(env);
    PrintingPrompt prompt;
    WinFileOutputFactory files;
    for (;;) {
        g = (g + 1) % 65536;
        fill(list, count, static_cast<uint16_t>(g));
        DatabaseWriter writer(files, prompt, path, false);
        writer.writeAll(list);
        if (!writer.close()) {
            return 2;
        }
        std::printf("saved %ld\n", g);
        std::fflush(stdout);
    }
}

// Database load and save times, file size and peak memory for one list size, and the time
// remind takes for the same dates: storage_bench ENTRIES WORKFOLDER prints two lines.
#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <random>
#include <string>

#include "engine/reminder_list.h"
#include "fakes.h"
#include "storage/database.h"
#include "storage/std_file_output.h"
#include "storage_fakes.h"

namespace {

const char* const kFirst[] = {"Anna",  "Benedikt", "Charlotte", "Dieter",   "Elisabeth", "Franz",
                              "Greta", "Heinrich", "Ingrid",    "Johannes", "Katharina", "Ludwig",
                              "Maria", "Nikolaus", "Ottilie",   "Peter",    "Rosalind",  "Sebastian"};
const char* const kLast[] = {"Müller",   "Schmidt", "Schneider", "Fischer", "Weber",
                             "Meyer",    "Wagner",  "Becker",    "Hoffmann", "Schäfer",
                             "Koch",     "Richter", "Klein",     "Wolf",     "Schröder",
                             "Neumann",  "Zimmermann", "Braun"};
const char* const kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                               "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

// Mostly birthdays, the other types mixed in; names of two to three words.
void fill(ReminderList& list, int count) {
    std::mt19937 random(4711);
    static const int32_t kTypes[] = {0, 0, 0, 0, 0, 8, 8, 1, 2, 3, 4, 5, 6, 7};
    for (int i = 0; i < count; ++i) {
        Entry e;
        e.name = std::string(kFirst[random() % 18]) + " " + kLast[random() % 18];
        if (random() % 3 == 0) {
            e.name += " (" + std::to_string(i) + ")";
        } else {
            e.name += " " + std::to_string(i);
        }
        e.type = kTypes[random() % (sizeof kTypes / sizeof kTypes[0])];
        e.month = static_cast<uint16_t>(1 + random() % 12);
        e.day = static_cast<uint16_t>(1 + random() % 28);
        e.year = static_cast<uint16_t>(e.type == 1 ? 2026 + random() % 3 : 1930 + random() % 90);
        e.yearUnknown = random() % 10 == 0;
        if (random() % 8 == 0) {
            e.localAnchorEnable = true;
            e.localAnchorDays = static_cast<int16_t>(random() % 10);
        }
        e.timebaseAnchor = makeDate(2026, 1, 1);
        list.addEntry(e);
    }
}

// The same dates for remind: a 10-day warning on each.
void writeRemind(const ReminderList& list, const std::string& path) {
    std::ofstream out(path);
    for (const Entry& e : list.entries()) {
        const char* month = kMonths[(e.month + 11) % 12];
        switch (e.type) {
        case 1:
            out << "REM " << e.day << ' ' << month << ' ' << e.year;
            break;
        case 2: case 3: case 4: case 5: case 6:
            out << "REM " << e.day;
            break;
        default:
            out << "REM " << e.day << ' ' << month;
        }
        out << " +10 MSG " << e.name << '\n';
    }
}

double msSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
        .count();
}

double peakRssMb() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: storage_bench ENTRIES WORKFOLDER\n");
        return 2;
    }
    const int count = std::atoi(argv[1]);
    const std::string folder = argv[2];
    const std::string path = folder + "/Reminder Dates.xml";
    FakeEnvironment env;
    env.now = FakeEnvironment::dateTime(2026, 6, 15, 12);
    RecordingPrompt prompt;
    StdFileOutputFactory files;
    MemoryIni ini;
    StorageContext context{folder, prompt, files, ini};
    {
        ReminderList generated(env);
        fill(generated, count);
        DatabaseWriter writer(files, prompt, path, false);
        writer.writeAll(generated);
        writer.close();
        writeRemind(generated, folder + "/dates.rem");
    }

    // As the program does them: load (read the file and add every entry) at the start, then
    // the first save (write the whole file). Each is timed once, in a fresh process: a
    // repeated save would reuse memory the C library kept from the one before for the
    // smaller lists only.
    ReminderList list(env);
    auto start = std::chrono::steady_clock::now();
    loadDatabase(list, context, nullptr, path, false);
    const double loadMs = msSince(start);
    start = std::chrono::steady_clock::now();
    {
        DatabaseWriter writer(files, prompt, path, false);
        writer.writeAll(list);
        writer.close();
    }
    const double saveMs = msSince(start);
    std::ifstream file(path, std::ios::binary | std::ios::ate);
    const double fileMb = static_cast<double>(file.tellg()) / (1024.0 * 1024.0);
    if (list.size() != static_cast<size_t>(count) || !prompt.shown.empty()) {
        std::fprintf(stderr, "storage_bench: the list did not load whole\n");
        return 1;
    }
    std::printf("bench storage entries=%d load_ms=%.1f save_ms=%.1f file_mb=%.2f peak_rss_mb=%.1f\n",
                count, loadMs, saveMs, fileMb, peakRssMb());

    double remindMs = 1e30;
    const std::string command = "remind -q '" + folder + "/dates.rem' 2026-06-15 >/dev/null";
    for (int r = 0; r < 3; ++r) {
        start = std::chrono::steady_clock::now();
        if (std::system(command.c_str()) != 0) {
            std::fprintf(stderr, "storage_bench: remind failed\n");
            return 1;
        }
        remindMs = std::min(remindMs, msSince(start));
    }
    std::printf("bench remind entries=%d run_ms=%.1f\n", count, remindMs);
    return 0;
}

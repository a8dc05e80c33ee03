// Database load and save times, file size and peak memory, and the time remind takes for the
// same dates. "storage_bench --make ENTRIES FOLDER" writes a database of that size and remind's
// file of the same dates into FOLDER. "storage_bench ENTRIES FOLDER" measures that database once,
// in this process, and prints two lines: the time from the file to the evaluated list (read,
// add every entry, the full evaluation), the save of the whole list, and remind run on the
// same dates. "storage_bench --runs N WORKFOLDER ENTRIES..." makes each size in a folder of its
// own and runs the one-size measurement in N fresh processes per size (at least 5; sizes taken
// in turn, so that a change of the machine's load falls on every size alike) and prints for
// each size the median of every figure with its spread (lowest..highest), the ratio of the
// evaluated list's time to remind's, then the ratios of the medians from each size to the next.
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "engine/evaluation.h"
#include "engine/reminder_list.h"
#include "fakes.h"
#include "storage/database.h"
#include "storage/std_file_output.h"
#include "storage_fakes.h"

namespace {

const char* const kFirst[] = {"Anna",      "Benedikt", "Charlotte", "Dieter",   "Elisabeth",
                              "Franz",     "Greta",    "Heinrich",  "Ingrid",   "Johannes",
                              "Katharina", "Ludwig",   "Maria",     "Nikolaus", "Ottilie",
                              "Peter",     "Rosalind", "Sebastian"};
const char* const kLast[] = {"Müller", "Schmidt", "Schneider", "Fischer", "Weber",      "Meyer",
                             "Wagner", "Becker",  "Hoffmann",  "Schäfer", "Koch",       "Richter",
                             "Klein",  "Wolf",    "Schröder",  "Neumann", "Zimmermann", "Braun"};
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
        case 2:
        case 3:
        case 4:
        case 5:
        case 6:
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

// The figures of one measurement by name ("load_ms", ...), read from its "bench ..." lines;
// the remind line's run_ms is kept as remind_ms.
using Figures = std::map<std::string, double>;

bool readFigures(const std::string& command, Figures& figures) {
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) {
        return false;
    }
    char line[512];
    while (std::fgets(line, sizeof line, pipe) != nullptr) {
        std::istringstream words(line);
        std::string word, kind;
        words >> word >> kind;
        while (words >> word) {
            const size_t equals = word.find('=');
            if (equals == std::string::npos || word.compare(0, equals, "entries") == 0) {
                continue;
            }
            std::string name = word.substr(0, equals);
            if (kind == "remind") {
                name = "remind_ms";
            }
            figures[name] = std::atof(word.c_str() + equals + 1);
        }
    }
    return pclose(pipe) == 0 && figures.count("load_ms") != 0 && figures.count("remind_ms") != 0;
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n % 2 == 1 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2.0;
}

// Figures printed per size: name, and the digits after the point.
struct FigureColumn {
    const char* name;
    int decimals;
};
constexpr FigureColumn kColumns[] = {{"load_ms", 1},  {"evaluate_ms", 1}, {"ready_ms", 1},
                                     {"save_ms", 1},  {"file_mb", 2},     {"peak_rss_mb", 1},
                                     {"remind_ms", 1}};

std::string sizeFolder(const std::string& folder, int size) {
    return folder + "/" + std::to_string(size);
}

int runMany(const char* self, int runs, const std::string& folder, const std::vector<int>& sizes) {
    // The files are made by a process of their own: no measured process inherits the memory
    // or the page cache state that making them leaves behind beyond the files themselves.
    for (int size : sizes) {
        const std::string command = "mkdir -p '" + sizeFolder(folder, size) + "' && '" +
                                    std::string(self) + "' --make " + std::to_string(size) + " '" +
                                    sizeFolder(folder, size) + "'";
        if (std::system(command.c_str()) != 0) {
            std::fprintf(stderr, "storage_bench: making %d entries failed\n", size);
            return 1;
        }
    }
    std::map<int, std::map<std::string, std::vector<double>>> all;
    for (int r = 0; r < runs; ++r) {
        for (int size : sizes) {
            Figures figures;
            const std::string command = "'" + std::string(self) + "' " + std::to_string(size) +
                                        " '" + sizeFolder(folder, size) + "'";
            if (!readFigures(command, figures)) {
                std::fprintf(stderr, "storage_bench: the run for %d entries failed\n", size);
                return 1;
            }
            for (const auto& [name, value] : figures) {
                all[size][name].push_back(value);
            }
        }
    }
    std::printf(
        "# database load (read and add), evaluate, ready (load + evaluate: file to evaluated"
        " list), save, and remind on the same dates: median (lowest..highest) of %d fresh"
        " processes per size\n",
        runs);
    for (int size : sizes) {
        std::printf("bench storage entries=%d runs=%d", size, runs);
        for (const FigureColumn& c : kColumns) {
            std::vector<double>& values = all[size][c.name];
            const auto [low, high] = std::minmax_element(values.begin(), values.end());
            std::printf(" %s=%.*f (%.*f..%.*f)", c.name, c.decimals, median(values), c.decimals,
                        *low, c.decimals, *high);
        }
        std::printf(" ready_vs_remind=%.2f\n",
                    median(all[size]["ready_ms"]) / median(all[size]["remind_ms"]));
    }
    // How each figure grows from one size to the next, from the medians.
    for (size_t i = 1; i < sizes.size(); ++i) {
        std::printf("bench storage_growth entries=%d->%d", sizes[i - 1], sizes[i]);
        for (const char* name : {"ready_ms", "save_ms", "remind_ms"}) {
            std::printf(" %s=%.1fx", name,
                        median(all[sizes[i]][name]) / median(all[sizes[i - 1]][name]));
        }
        std::printf("\n");
    }
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    if (argc >= 5 && std::string(argv[1]) == "--runs") {
        const int runs = std::max(5, std::atoi(argv[2]));
        std::vector<int> sizes;
        for (int i = 4; i < argc; ++i) {
            sizes.push_back(std::atoi(argv[i]));
        }
        return runMany(argv[0], runs, argv[3], sizes);
    }
    const bool make = argc >= 4 && std::string(argv[1]) == "--make";
    if (argc < 3 || (make && argc < 4)) {
        std::fprintf(stderr, "usage: storage_bench ENTRIES FOLDER\n"
                             "       storage_bench --make ENTRIES FOLDER\n"
                             "       storage_bench --runs N WORKFOLDER ENTRIES...\n");
        return 2;
    }
    const int count = std::atoi(argv[make ? 2 : 1]);
    const std::string folder = argv[make ? 3 : 2];
    const std::string path = folder + "/Reminder Dates.xml";
    // The list is saved beside the file it was loaded from, so that every run loads the same.
    const std::string savePath = folder + "/Saved Dates.xml";
    FakeEnvironment env;
    env.now = FakeEnvironment::dateTime(2026, 6, 15, 12);
    // remind's warning below: shown up to 10 days ahead.
    env.settings.generalWarning = 10;
    RecordingPrompt prompt;
    StdFileOutputFactory files;
    MemoryIni ini;
    StorageContext context{folder, prompt, files, ini};
    if (make) {
        ReminderList generated(env);
        fill(generated, count);
        for (const std::string& target : {path, savePath}) {
            DatabaseWriter writer(files, prompt, target, false);
            writer.writeAll(generated);
            writer.close();
        }
        writeRemind(generated, folder + "/dates.rem");
        return prompt.shown.empty() ? 0 : 1;
    }

    // As the program does them: load (read the file and add every entry) and the full
    // evaluation at the start, then the save that follows it (the whole file, as
    // saveDatabase writes it). Each is timed
    // once, in a fresh process: a repeated save would reuse memory the C library kept from the
    // one before for the smaller lists only.
    ReminderList list(env);
    auto start = std::chrono::steady_clock::now();
    loadDatabase(list, context, nullptr, path, false);
    const double loadMs = msSince(start);
    const size_t loaded = list.size();
    const auto evaluateStart = std::chrono::steady_clock::now();
    evaluateAll(list, env.now, env.settings);
    const double evaluateMs = msSince(evaluateStart);
    const double readyMs = msSince(start);
    const size_t shown = list.upcoming.size();
    start = std::chrono::steady_clock::now();
    const bool saved = saveDatabase(list, context, savePath);
    const double saveMs = msSince(start);
    std::ifstream file(savePath, std::ios::binary | std::ios::ate);
    const double fileMb = static_cast<double>(file.tellg()) / (1024.0 * 1024.0);
    if (loaded != static_cast<size_t>(count) || shown == 0 || !saved || !prompt.shown.empty()) {
        std::fprintf(stderr, "storage_bench: the list did not load whole\n");
        return 1;
    }
    std::printf("bench storage entries=%d load_ms=%.1f evaluate_ms=%.1f ready_ms=%.1f save_ms=%.1f"
                " file_mb=%.2f peak_rss_mb=%.1f shown=%zu\n",
                count, loadMs, evaluateMs, readyMs, saveMs, fileMb, peakRssMb(), shown);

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

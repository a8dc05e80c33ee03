// Full evaluation time for lists of mixed entry types: prints one line per list size.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>

#include "engine/evaluation.h"
#include "engine/reminder_list.h"
#include "fakes.h"

namespace {

// A reproducible list: mostly birthdays, the other types mixed in, dates over the year.
void fill(ReminderList& list, int count) {
    std::mt19937 random(12345);
    static const int32_t kTypes[] = {0, 0, 0, 0, 8, 8, 1, 2, 3, 4, 5, 6, 7};
    for (int i = 0; i < count; ++i) {
        Entry e;
        e.name = "Person " + std::to_string(i);
        e.type = kTypes[random() % (sizeof kTypes / sizeof kTypes[0])];
        e.month = static_cast<uint16_t>(1 + random() % 12);
        e.day = static_cast<uint16_t>(1 + random() % 28);
        e.year = static_cast<uint16_t>(e.type == 1 ? 2026 + random() % 3 : 1940 + random() % 80);
        e.timebaseAnchor = makeDate(2026, 1, 1);
        list.addEntry(e);
    }
}

} // namespace

int main(int argc, char** argv) {
    const int repeats = argc > 1 ? std::atoi(argv[1]) : 5;
    for (int count : {1000, 10000, 100000}) {
        FakeEnvironment env;
        env.now = FakeEnvironment::dateTime(2026, 6, 15, 12);
        env.settings.generalWarning = 14;
        env.settings.globalAnchor = 3;
        ReminderList list(env);
        fill(list, count);
        double best = 1e30;
        for (int r = 0; r < repeats; ++r) {
            const auto start = std::chrono::steady_clock::now();
            evaluateAll(list, env.now, env.settings);
            const std::chrono::duration<double, std::milli> took =
                std::chrono::steady_clock::now() - start;
            best = std::min(best, took.count());
        }
        std::printf("bench engine entries=%d evaluate_ms=%.2f\n", count, best);
    }
    return 0;
}

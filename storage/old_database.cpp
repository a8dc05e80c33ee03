// Conversion of the old INI-format database, person by person.
#include "storage/old_database.h"

#include <algorithm>
#include <cstdint>

#include "engine/reminder_list.h"
#include "storage/database_text.h"
#include "storage/file_input.h"
#include "storage/number_text.h"

namespace {

const char* const kSections[] = {
    "People", "Late", "Dates", "YearUnknown", "LocalAnchorSetting", "Timebase", "AutomailTimebase"};

// The person number of a key "Person<n>" (letter case ignored, as INI keys are), or -1.
int64_t personNumber(const std::string& key) {
    static const char kWord[] = "person";
    const size_t word = sizeof kWord - 1;
    if (key.size() <= word || key.size() > word + 10) {
        return -1;
    }
    for (size_t i = 0; i < word; ++i) {
        const char c = key[i];
        if ((c >= 'A' && c <= 'Z' ? c + ('a' - 'A') : c) != kWord[i]) {
            return -1;
        }
    }
    if (key[word] == '0' && key.size() > word + 1) {
        return -1; // "Person05" is not the key of person 5
    }
    int64_t n = 0;
    for (size_t i = word; i < key.size(); ++i) {
        if (key[i] < '0' || key[i] > '9') {
            return -1;
        }
        n = n * 10 + (key[i] - '0');
    }
    return n;
}

// Unsigned 16-bit numbers one after the other, as a stream reads them: the first that
// cannot be read ends the reading; the ones read are stored.
void readNumbers(std::string_view text, uint16_t* const* fields, size_t count) {
    size_t pos = 0;
    for (size_t i = 0; i < count; ++i) {
        int64_t v = 0;
        if (!scanInteger(text, pos, v) || v < 0 || v > UINT16_MAX) {
            return;
        }
        *fields[i] = static_cast<uint16_t>(v);
    }
}

struct Conversion {
    ReminderList& list;
    IniAccess& ini;
    const std::string& file;
    Date now;
    int64_t ignored = 0;
    // The "Timebase" values of the persons that had none, written in one piece at the end.
    std::vector<std::pair<std::string, std::string>> timebases;

    void addPerson(int32_t i) {
        const std::string key = "Person" + std::to_string(i);
        Entry e = newEntry(now);

        const std::string person = ini.read(file, "People", key);
        const size_t bar = person.find('|');
        e.name = person.substr(0, bar);
        if (bar != std::string::npos) {
            uint16_t* date[] = {&e.day, &e.month, &e.year};
            readNumbers(std::string_view(person).substr(bar + 1), date, 3);
        }
        if (e.year < 1601) {
            e.year = 1970;
        }
        keepDateValid(e);

        const std::string late = ini.read(file, "Late", key);
        if (!late.empty()) {
            parseInt16(late, e.localAnchorDays);
        }
        const std::string type = ini.read(file, "Dates", key);
        if (!type.empty()) {
            e.type = parseInt32(type, e.type) ? storedTypeCode(e.type)
                                              : static_cast<int32_t>(ReminderType::Once);
        }
        e.yearUnknown = !ini.read(file, "YearUnknown", key).empty();
        e.localAnchorEnable = !ini.read(file, "LocalAnchorSetting", key).empty();

        const std::string timebase = ini.read(file, "Timebase", key);
        if (!timebase.empty()) {
            uint16_t* anchor[] = {&e.timebaseAnchor.day, &e.timebaseAnchor.month,
                                  &e.timebaseAnchor.year};
            readNumbers(timebase, anchor, 3);
            e.timebaseAnchor.hour = 18;
        } else {
            const Date& a = e.timebaseAnchor;
            timebases.emplace_back(key, std::to_string(a.day) + " " + std::to_string(a.month) +
                                            " " + std::to_string(a.year));
        }
        const std::string mail = ini.read(file, "AutomailTimebase", key);
        if (!mail.empty()) {
            parseUInt16(mail, e.timebaseMail);
        }
        add(e);
    }

    void add(const Entry& e) {
        if (!list.addEntry(e)) {
            ++ignored;
        }
    }
};

} // namespace

bool convertOldDatabase(ReminderList& list, IniAccess& ini, UserPrompt& prompt, WindowRef window,
                        const std::string& path, const std::string& oldFormatPath) {
    const std::string& file = path.empty() ? oldFormatPath : path;
    uint64_t bytes = 0;
    if (!ini.exists(file) || !ini.size(file, bytes) || bytes > kMaxInputFileBytes) {
        return false;
    }
    // An imported file of another kind (a calendar, a text) has no persons' section: it is no
    // old database, and its import fails.
    if (!path.empty() && ini.keys(file, "People").empty()) {
        return false;
    }
    int32_t count = 0;
    if (!parseInt32(ini.read(file, "People", "Entries"), count)) {
        count = 0;
    }

    std::vector<int32_t> stored;
    for (const char* section : kSections) {
        for (const std::string& key : ini.keys(file, section)) {
            const int64_t n = personNumber(key);
            if (n >= 0 && n < count) {
                stored.push_back(static_cast<int32_t>(n));
            }
        }
    }
    std::sort(stored.begin(), stored.end());
    stored.erase(std::unique(stored.begin(), stored.end()), stored.end());

    // Only the persons the file holds a key of are entries; a number the count covers
    // without any key is none.
    Conversion conversion{list, ini, file, list.environment().localNow(), 0, {}};
    for (const int32_t i : stored) {
        conversion.addPerson(i);
    }

    if (!conversion.timebases.empty()) {
        ini.writeKeys(file, "Timebase", conversion.timebases);
    }
    if (window != nullptr) {
        showImportResult(prompt, window, static_cast<int64_t>(stored.size()), conversion.ignored);
    }
    return true;
}

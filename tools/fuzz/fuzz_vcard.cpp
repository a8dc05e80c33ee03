// Fuzz target: the vCard reader on any bytes, also in small parts, and the entries its cards
// make.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "engine/reminder_list.h"
#include "storage/vcard.h"

namespace {

class FixedClock : public EngineEnvironment {
  public:
    Date localNow() const override {
        Date d;
        d.year = 2031;
        d.month = 3;
        d.day = 1;
        d.hour = 12;
        return d;
    }
    EvaluationSettings evaluationSettings() const override { return {}; }
};

void checkDate(const VCardDate& d) {
    if (d.valid && (d.day < 1 || d.day > 31 || d.month < 1 || d.month > 12 ||
                    (d.yearUnknown != (d.year == 0)))) {
        std::abort();
    }
}

bool sameDate(const VCardDate& a, const VCardDate& b) {
    return a.valid == b.valid && a.day == b.day && a.month == b.month && a.year == b.year &&
           a.yearUnknown == b.yearUnknown;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const std::vector<VCard> cards = readVCards(bytes);
    // Read in parts of 1 to 16 bytes (from the last byte), the cards are the same.
    const std::vector<VCard> inParts = readVCards(bytes, size == 0 ? 1 : 1 + data[size - 1] % 16);
    if (inParts.size() != cards.size()) {
        std::abort();
    }
    for (size_t i = 0; i < cards.size(); ++i) {
        if (inParts[i].name != cards[i].name || !sameDate(inParts[i].birthday, cards[i].birthday) ||
            !sameDate(inParts[i].anniversary, cards[i].anniversary)) {
            std::abort();
        }
    }
    for (const VCard& card : cards) {
        if (card.name.size() > size || card.name.size() > 1999) {
            std::abort();
        }
        checkDate(card.birthday);
        checkDate(card.anniversary);
    }
    FixedClock clock;
    ReminderList list(clock);
    const VCardImportCounts counts = importVCards(cards, "anniversary", clock.localNow(), list);
    if (counts.read < static_cast<int64_t>(cards.size()) || counts.ignored > counts.read ||
        static_cast<int64_t>(list.size()) + counts.ignored > counts.read) {
        std::abort();
    }
    return 0;
}

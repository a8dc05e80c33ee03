// vCard files into cards and entries: folding, quoted-printable, character sets, the date
// forms, the name from FN or N, anniversaries, and cards without a date.
#include "doctest.h"

#include <string>
#include <vector>

#include "engine/reminder_list.h"
#include "fakes.h"
#include "storage/file_input.h"
#include "storage/vcard.h"

namespace {

std::string card(const std::string& version, const std::string& lines) {
    return "BEGIN:VCARD\r\nVERSION:" + version + "\r\n" + lines + "END:VCARD\r\n";
}

struct Read {
    std::string name;
    int day, month, year;
    bool yearUnknown;
};

bool operator==(const Read& a, const Read& b) {
    return a.name == b.name && a.day == b.day && a.month == b.month && a.year == b.year &&
           a.yearUnknown == b.yearUnknown;
}

doctest::String toString(const Read& r) {
    return (r.name + " " + std::to_string(r.day) + "." + std::to_string(r.month) + "." +
            std::to_string(r.year) + (r.yearUnknown ? "?" : ""))
        .c_str();
}

Read birthdayOf(const VCard& c) {
    return {c.name, c.birthday.day, c.birthday.month, c.birthday.year, c.birthday.yearUnknown};
}

} // namespace

TEST_CASE("vCard dates: each BDAY form, a time part ignored, a missing year unknown") {
    struct Row {
        const char* value;
        bool valid;
        int day, month, year;
        bool yearUnknown;
    };
    const Row rows[] = {
        {"1985-06-12", true, 12, 6, 1985, false},
        {"19850612", true, 12, 6, 1985, false},
        {"--0612", true, 12, 6, 0, true},
        {"--06-12", true, 12, 6, 0, true},
        {"1985-06-12T08:30:00Z", true, 12, 6, 1985, false},
        {"19850612T083000", true, 12, 6, 1985, false},
        {" 1985-06-12 ", true, 12, 6, 1985, false},
        {"1600-06-12", true, 12, 6, 0, true},
        {"1985-13-12", false, 0, 0, 0, false},
        {"1985-06-00", false, 0, 0, 0, false},
        {"1985-06", false, 0, 0, 0, false},
        {"--06", false, 0, 0, 0, false},
        {"---12", false, 0, 0, 0, false},
        {"12.06.1985", false, 0, 0, 0, false},
        {"", false, 0, 0, 0, false},
    };
    for (const Row& r : rows) {
        CAPTURE(std::string(r.value));
        const VCardDate d = readVCardDate(r.value);
        CHECK(d.valid == r.valid);
        CHECK(d.day == r.day);
        CHECK(d.month == r.month);
        CHECK(d.year == r.year);
        CHECK(d.yearUnknown == r.yearUnknown);
    }
    CHECK(readVCardDate("1604-03-01", 1604).yearUnknown);
}

TEST_CASE("vCard cards: names, encodings, character sets and folding") {
    struct Row {
        const char* what;
        std::string text;
        Read expected;
    };
    const Row rows[] = {
        {"FN and BDAY of 3.0",
         card("3.0", "N:Berg;Anna;;;\r\nFN:Anna Berg\r\nBDAY:1985-06-12\r\n"),
         {"Anna Berg", 12, 6, 1985, false}},
        {"N given then family without FN",
         card("3.0", "N:Berg;Anna;Maria;Dr.;\r\nBDAY:19850612\r\n"),
         {"Anna Berg", 12, 6, 1985, false}},
        {"N with only a family name",
         card("4.0", "N:Berg;;;;\r\nBDAY:--0612\r\n"),
         {"Berg", 12, 6, 0, true}},
        {"an empty FN gives way to N",
         card("3.0", "FN:\r\nN:Cole;Ben\r\nBDAY:--06-12\r\n"),
         {"Ben Cole", 12, 6, 0, true}},
        {"escapes of 3.0",
         card("3.0", "FN:Berg\\, Anna \\; \\\\ x\r\nBDAY:1985-06-12\r\n"),
         {"Berg, Anna ; \\ x", 12, 6, 1985, false}},
        {"UTF-8 into 1252",
         card("4.0", "FN:J\xC3\xBCrgen M\xC3\xBCller \xE2\x82\xAC\r\nBDAY:1970-01-31\r\n"),
         {"J\xFCrgen M\xFCller \x80", 31, 1, 1970, false}},
        {"characters 1252 has no near letter for",
         card("4.0", "FN:\xE6\x9D\x8E \xF0\x9F\x8E\x82\r\nBDAY:1970-01-31\r\n"),
         {"? ?", 31, 1, 1970, false}},
        {"folded at 75 octets, even inside a UTF-8 character",
         card("3.0", "FN:Anna Maria Josefine Theresia Berg-M\xC3\r\n "
                     "\xBCller\r\nBD\r\n\tAY:1985-\r\n 06-12\r\n"),
         {"Anna Maria Josefine Theresia Berg-M\xFCller", 12, 6, 1985, false}},
        {"grouped names and lower-case property names",
         card("3.0", "item1.fn:Anna\r\nitem1.bday;value=date:1985-06-12\r\n"),
         {"Anna", 12, 6, 1985, false}},
        {"2.1 quoted-printable with CHARSET=UTF-8",
         card("2.1", "FN;CHARSET=UTF-8;ENCODING=QUOTED-PRINTABLE:J=C3=BCrgen "
                     "M=C3=BCller\r\nBDAY:1970-01-31\r\n"),
         {"J\xFCrgen M\xFCller", 31, 1, 1970, false}},
        {"2.1 bare QUOTED-PRINTABLE with ISO-8859-1 and a soft line break",
         card("2.1",
              "N;CHARSET=ISO-8859-1;QUOTED-PRINTABLE:M=FCller;J=FC=\r\nrgen\r\nBDAY:19700131\r\n"),
         {"J\xFCrgen M\xFCller", 31, 1, 1970, false}},
        {"2.1 without CHARSET: UTF-8 when it is UTF-8",
         card("2.1", "FN:G\xC3\xBCnter\r\nBDAY:1970-01-31\r\n"),
         {"G\xFCnter", 31, 1, 1970, false}},
        {"2.1 without CHARSET: 1252 bytes as they are",
         card("2.1", "FN:G\xFCnter\r\nBDAY:1970-01-31\r\n"),
         {"G\xFCnter", 31, 1, 1970, false}},
        {"2.1 windows-1252",
         card("2.1", "FN;CHARSET=windows-1252:G\xFCnter \x80\r\nBDAY:1970-01-31\r\n"),
         {"G\xFCnter \x80", 31, 1, 1970, false}},
        {"LF line ends and a byte-order mark",
         "\xEF\xBB\xBF"
         "BEGIN:VCARD\nVERSION:3.0\nFN:Anna\nBDAY:1985-06-12\nEND:VCARD\n",
         {"Anna", 12, 6, 1985, false}},
        {"a quoted parameter holding a colon and a semicolon",
         card("4.0", "FN;ALTID=\"a:b;c\":Anna\r\nBDAY;VALUE=date:--0612\r\n"),
         {"Anna", 12, 6, 0, true}},
        {"the first readable BDAY and FN count",
         card("3.0", "FN:Anna\r\nFN:Other\r\nBDAY:soon\r\nBDAY:1985-06-12\r\nBDAY:1990-01-01\r\n"),
         {"Anna", 12, 6, 1985, false}},
        {"Apple's year for a birthday without one",
         card("3.0", "FN:Anna\r\nBDAY;X-APPLE-OMIT-YEAR=1604:1604-06-12\r\n"),
         {"Anna", 12, 6, 0, true}},
        {"a soft line break comes before folding: the next line's space is the value's",
         card("2.1", "ADR;ENCODING=QUOTED-PRINTABLE:x\r\nFN;ENCODING=QUOTED-PRINTABLE:Glauchau=\r\n"
                     " und Waldenburg\r\nBDAY:1970-01-31\r\n"),
         {"Glauchau und Waldenburg", 31, 1, 1970, false}},
        {"2.1 folding keeps the white space it folds before",
         card("2.1", "FN;CHARSET=UTF-8:J\xC3\xBCrgen\r\n M\xC3\xBCller\r\nBDAY:1970-01-31\r\n"),
         {"J\xFCrgen M\xFCller", 31, 1, 1970, false}},
        {"2.1 with its version last: folding keeps the space",
         "BEGIN:VCARD\r\nFN:Anna\r\n Berg\r\nBDAY:1985-06-12\r\nVERSION:2.1\r\nEND:VCARD\r\n",
         {"Anna Berg", 12, 6, 1985, false}},
        {"2.1 quoted-printable folded as 3.0 folds (a writer that folds any line)",
         card("2.1", "FN;CHARSET=utf-8;ENCODING=QUOTED-PRINTABLE:M=C3=BCller-L=C3=BCd\r\n"
                     " enscheidt\r\nBDAY:1970-01-31\r\n"),
         {"M\xFCller-L\xFC"
          "denscheidt",
          31, 1, 1970, false}},
        {"letters 1252 lacks become their nearest letters",
         card("4.0", "FN:\xC5\x81ukasz Dvo\xC5\x99\xC3\xA1k\r\nBDAY:1970-01-31\r\n"),
         {"Lukasz Dvor\xE1k", 31, 1, 1970, false}},
        {"a card inside a card is not read",
         card("2.1", "FN:Anna\r\nAGENT:\r\nBEGIN:VCARD\r\nFN:Agent\r\nBDAY:1990-01-01\r\nEND:"
                     "VCARD\r\nBDAY:1985-06-12\r\n"),
         {"Anna", 12, 6, 1985, false}},
    };
    for (const Row& row : rows) {
        CAPTURE(std::string(row.what));
        const std::vector<VCard> cards = readVCards(row.text);
        REQUIRE(cards.size() == 1);
        CHECK(cards[0].birthday.valid);
        CHECK(birthdayOf(cards[0]) == row.expected);
    }
}

TEST_CASE("vCard import: a birthday and an anniversary entry per card, undated cards read") {
    FakeEnvironment env;
    env.now = FakeEnvironment::dateTime(2026, 12, 3, 12);
    ReminderList list(env);
    const std::string text =
        card("3.0", "FN:Anna Berg\r\nBDAY:1985-06-12\r\nX-ANNIVERSARY:2010-07-01\r\n") +
        card("4.0", "FN:Ben Cole\r\nANNIVERSARY:--0905\r\n") +
        card("3.0", "FN:Cleo Dahl\r\nTEL:123\r\n") + card("2.1", "N:Eck;Dora\r\nBDAY:--0229\r\n") +
        card("3.0", "FN:Anna Berg\r\nBDAY:1985-06-12\r\n");
    const std::vector<VCard> cards = readVCards(text);
    REQUIRE(cards.size() == 5);
    CHECK_FALSE(cards[2].birthday.valid);
    CHECK_FALSE(cards[2].anniversary.valid);

    const VCardImportCounts counts = importVCards(cards, "anniversary", env.now, list);
    // Anna's two entries, Ben's one, Cleo's card without a date, Dora's one, Anna's copy.
    CHECK(counts.read == 6);
    CHECK(counts.ignored == 1);
    struct Made {
        std::string name;
        int day, month, year;
        bool yearUnknown;
        ReminderType type;
    };
    const Made made[] = {
        {"Anna Berg", 12, 6, 1985, false, ReminderType::Birthday},
        {"Anna Berg anniversary", 1, 7, 2010, false, ReminderType::Yearly},
        {"Ben Cole anniversary", 5, 9, 2026, true, ReminderType::Yearly},
        {"Dora Eck", 29, 2, 2026, true, ReminderType::Birthday},
    };
    REQUIRE(list.size() == 4);
    for (size_t i = 0; i < 4; ++i) {
        const Entry& e = list.entries()[i];
        CAPTURE(e.name);
        CHECK(e.name == made[i].name);
        CHECK(e.day == made[i].day);
        CHECK(e.month == made[i].month);
        CHECK(e.year == made[i].year);
        CHECK(e.yearUnknown == made[i].yearUnknown);
        CHECK(e.is(made[i].type));
        CHECK(isSameDay(e.timebaseAnchor, env.now));
    }

    SUBCASE("the same file again: every entry is an exact copy, the German word names anew") {
        const VCardImportCounts again = importVCards(cards, "Jahrestag", env.now, list);
        CHECK(again.read == 6);
        CHECK(again.ignored == 3);
        CHECK(list.entries()[4].name == "Anna Berg Jahrestag");
        CHECK(list.entries()[5].name == "Ben Cole Jahrestag");
    }
}

TEST_CASE("vCard files without cards or with a card cut short") {
    CHECK(readVCards("").empty());
    CHECK(readVCards("Name,Birthday\nAnna,1985-06-12\n").empty());
    const std::vector<VCard> cut = readVCards("BEGIN:VCARD\r\nFN:Anna\r\nBDAY:1985-06-12\r\n");
    REQUIRE(cut.size() == 1);
    CHECK(birthdayOf(cut[0]) == Read{"Anna", 12, 6, 1985, false});
}

TEST_CASE("a UTF-16 vCard file is read in either byte order") {
    const std::u16string text = u"BEGIN:VCARD\r\nVERSION:3.0\r\nFN:J\u00fcrgen \u0141\u00f3d\u017a "
                                u"\U0001F382\r\nBDAY:1970-01-31\r\nEND:VCARD\r\n";
    for (const bool bigEndian : {false, true}) {
        CAPTURE(bigEndian);
        std::string bytes = bigEndian ? "\xFE\xFF" : "\xFF\xFE";
        for (const char16_t unit : text) {
            const char high = static_cast<char>(unit >> 8);
            const char low = static_cast<char>(unit & 0xFF);
            bytes += bigEndian ? high : low;
            bytes += bigEndian ? low : high;
        }
        const std::vector<VCard> cards = readVCards(bytes);
        REQUIRE(cards.size() == 1);
        CHECK(birthdayOf(cards[0]) == Read{"J\xFCrgen L\xF3"
                                           "dz ?",
                                           31, 1, 1970, false});
    }
}

TEST_CASE("a vCard file that gives more entries than an import reads gives no cards") {
    const std::string undated = "BEGIN:VCARD\nEND:VCARD\n";
    const std::string twoDates = "BEGIN:VCARD\nBDAY:19850612\nANNIVERSARY:20100501\nEND:VCARD\n";
    const struct {
        const char* what;
        std::string card;
        size_t entriesPerCard;
        std::string last; // one more card past the limit; "" for a card left without its END
    } rows[] = {
        {"cards without dates", undated, 1, undated},
        {"cards of two dates", twoDates, 2, "BEGIN:VCARD\nBDAY:19850612\n"},
    };
    for (const auto& row : rows) {
        CAPTURE(row.what);
        const size_t cards = kMaxImportEntries / row.entriesPerCard;
        std::string text;
        text.reserve(cards * row.card.size() + row.last.size());
        for (size_t i = 0; i < cards; ++i) {
            text += row.card;
        }
        CHECK(readVCards(text).size() == cards);
        text += row.last;
        CHECK(readVCards(text).empty());
    }
}

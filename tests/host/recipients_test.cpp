// Recipient lists: removing records and the texts the Mail options page lists.
#include "doctest.h"

#include "mail/mapi.h"

namespace {

RecipientList named(std::initializer_list<const char*> names) {
    RecipientList list;
    for (const char* n : names) {
        MailRecipient r;
        r.name = n;
        list.items.push_back(r);
    }
    return list;
}

std::vector<std::string> names(const RecipientList& list) {
    std::vector<std::string> out;
    for (const MailRecipient& r : list.items) {
        out.push_back(r.name);
    }
    return out;
}

} // namespace

TEST_CASE("removeRecipient keeps the others in order") {
    struct Case {
        std::initializer_list<const char*> before;
        uint32_t index;
        std::vector<std::string> after;
    };
    const Case cases[] = {
        {{"A", "B", "C"}, 0, {"B", "C"}},
        {{"A", "B", "C"}, 1, {"A", "C"}},
        {{"A", "B", "C"}, 2, {"A", "B"}},
        {{"A"}, 0, {}},
        {{}, 0, {}},
        {{"A", "B"}, 2, {"A", "B"}}, // outside the list: nothing changes
        {{"A"}, 1, {"A"}},
    };
    for (const Case& c : cases) {
        RecipientList list = named(c.before);
        CAPTURE(c.index);
        removeRecipient(list, c.index);
        CHECK(names(list) == c.after);
    }
}

TEST_CASE("copyRecipients is deep and freeRecipients empties") {
    RecipientList original = named({"Anna", "Bert"});
    original.items[0].entryId = {1, 2, 3};
    RecipientList copy = copyRecipients(original);
    original.items[0].name = "changed";
    original.items[0].entryId[0] = 9;
    CHECK(copy.items[0].name == "Anna");
    CHECK(copy.items[0].entryId == std::vector<uint8_t>{1, 2, 3});
    freeRecipients(copy);
    CHECK(copy.empty());
    CHECK(copyRecipients(RecipientList{}).empty());
}

TEST_CASE("recipientText marks copy and blind copy") {
    const struct {
        uint32_t recipClass;
        const char* text;
    } cases[] = {
        {kMapiTo, "Anna"}, {kMapiCc, "Anna (copy)"}, {kMapiBcc, "Anna (blind copy)"}, {0, "Anna"},
        {4, "Anna"},
    };
    for (const auto& c : cases) {
        MailRecipient r;
        r.name = "Anna";
        r.recipClass = c.recipClass;
        CHECK(recipientText(r) == c.text);
    }
}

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

TEST_CASE("a mail goes only to recipients of a known class with an address") {
    struct Case {
        const char* what;
        uint32_t recipClass;
        const char* address;
        bool hasAddress;
        bool entryId;
        bool sendable;
    };
    const Case cases[] = {
        {"to, with an address", kMapiTo, "SMTP:a@example.org", true, false, true},
        {"copy", kMapiCc, "SMTP:a@example.org", true, false, true},
        {"blind copy", kMapiBcc, "SMTP:a@example.org", true, false, true},
        {"an empty address", kMapiTo, "", true, false, false},
        {"no address at all", kMapiTo, "", false, false, false},
        {"no address, but an entry id from the address book", kMapiTo, "", false, true, true},
        {"the originator class 0", 0, "SMTP:a@example.org", true, false, false},
        {"an unknown class", 4, "SMTP:a@example.org", true, false, false},
        {"a class far out", 0xFFFFFFFFu, "SMTP:a@example.org", true, false, false},
    };
    RecipientList all;
    std::vector<std::string> expected;
    for (const Case& c : cases) {
        CAPTURE(c.what);
        MailRecipient r;
        r.name = c.what;
        r.recipClass = c.recipClass;
        r.address = c.address;
        r.hasAddress = c.hasAddress;
        if (c.entryId) {
            r.entryId = {1, 2, 3};
        }
        CHECK(isSendableRecipient(r) == c.sendable);
        all.items.push_back(r);
        if (c.sendable) {
            expected.push_back(c.what);
        }
    }
    CHECK(names(sendableRecipients(all)) == expected);
    CHECK(hasSendableRecipient(all));
    RecipientList none;
    none.items.push_back(all.items[3]);
    none.items.push_back(all.items[7]);
    CHECK_FALSE(hasSendableRecipient(none));
    CHECK(sendableRecipients(none).empty());
}

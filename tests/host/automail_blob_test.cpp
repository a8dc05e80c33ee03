// The "automail" recipient blob: exact bytes, round trips and damaged blobs.
#include "doctest.h"

#include "mail/automail_blob.h"

namespace {

MailRecipient recipient(uint32_t recipClass, const char* name, const char* address,
                        std::vector<uint8_t> entryId = {}, uint32_t reserved = 0) {
    MailRecipient r;
    r.recipClass = recipClass;
    r.name = name;
    r.address = address;
    r.entryId = std::move(entryId);
    r.reserved = reserved;
    return r;
}

RecipientList threeRecipients() {
    RecipientList list;
    list.items.push_back(recipient(kMapiTo, "Anna", "SMTP:anna@example.org", {1, 0, 2, 0xFF}));
    list.items.push_back(recipient(kMapiCc, "Bert", "", {}, 7));
    list.items.push_back(recipient(kMapiBcc, "", "SMTP:c@example.org", {0}));
    return list;
}

void checkSame(const RecipientList& a, const RecipientList& b) {
    REQUIRE(a.count() == b.count());
    for (uint32_t i = 0; i < a.count(); ++i) {
        CAPTURE(i);
        CHECK(a.items[i].reserved == b.items[i].reserved);
        CHECK(a.items[i].recipClass == b.items[i].recipClass);
        CHECK(a.items[i].name == b.items[i].name);
        CHECK(a.items[i].address == b.items[i].address);
        CHECK(a.items[i].entryId == b.items[i].entryId);
    }
}

// Byte offsets where each record of an encoded list ends.
std::vector<size_t> recordEnds(const RecipientList& list) {
    std::vector<size_t> ends;
    size_t pos = 4;
    for (const MailRecipient& r : list.items) {
        pos += 12 + r.entryId.size() + 4 + r.address.size() + 4 + r.name.size();
        ends.push_back(pos);
    }
    return ends;
}

} // namespace

TEST_CASE("automail blob: exact layout of one recipient") {
    RecipientList list;
    list.items.push_back(recipient(kMapiCc, "Bo", "x@y", {0xAB, 0xCD}, 9));
    const std::vector<uint8_t> expected = {
        1,    0,    0, 0,                // count
        2,    0,    0, 0,                // entry identifier size
        2,    0,    0, 0,                // class
        9,    0,    0, 0,                // reserved
        0xAB, 0xCD,                      // entry identifier
        3,    0,    0, 0, 'x', '@', 'y', // address
        2,    0,    0, 0, 'B', 'o',      // name
    };
    CHECK(encodeAutomail(list) == expected);
}

TEST_CASE("automail blob: no recipients is four zero bytes both ways") {
    CHECK(encodeAutomail(RecipientList{}) == std::vector<uint8_t>{0, 0, 0, 0});
    const AutomailDecoded decoded = decodeAutomail(std::vector<uint8_t>{0, 0, 0, 0});
    CHECK(decoded.intact);
    CHECK(decoded.recipients.empty());
}

TEST_CASE("automail blob: round trip keeps every field and the bytes") {
    const RecipientList list = threeRecipients();
    const std::vector<uint8_t> blob = encodeAutomail(list);
    const AutomailDecoded decoded = decodeAutomail(blob);
    CHECK(decoded.intact);
    checkSame(decoded.recipients, list);
    CHECK(encodeAutomail(decoded.recipients) == blob);
}

TEST_CASE("automail blob: a null address is stored as an empty one") {
    RecipientList list;
    list.items.push_back(recipient(kMapiTo, "Anna", "ignored"));
    list.items[0].hasAddress = false;
    const AutomailDecoded decoded = decodeAutomail(encodeAutomail(list));
    REQUIRE(decoded.recipients.count() == 1);
    CHECK(decoded.recipients.items[0].address.empty());
    CHECK(decoded.recipients.items[0].hasAddress);
}

TEST_CASE("automail blob: a truncated blob keeps the records before the cut") {
    const RecipientList list = threeRecipients();
    const std::vector<uint8_t> blob = encodeAutomail(list);
    const std::vector<size_t> ends = recordEnds(list);
    REQUIRE(ends.back() == blob.size());
    for (size_t cut = 0; cut < blob.size(); ++cut) {
        CAPTURE(cut);
        // An exact-size copy, so that the sanitizer sees any read past the end.
        const std::vector<uint8_t> part(blob.begin(), blob.begin() + static_cast<long>(cut));
        const AutomailDecoded decoded = decodeAutomail(part);
        size_t complete = 0;
        while (complete < ends.size() && ends[complete] <= cut) {
            ++complete;
        }
        CHECK_FALSE(decoded.intact);
        REQUIRE(decoded.recipients.count() == complete);
        for (size_t i = 0; i < complete; ++i) {
            CHECK(decoded.recipients.items[i].name == list.items[i].name);
        }
    }
}

TEST_CASE("automail blob: lying lengths drop the record and the rest") {
    const RecipientList list = threeRecipients();
    const std::vector<uint8_t> good = encodeAutomail(list);
    const size_t second = recordEnds(list)[0]; // where the second record starts

    struct Case {
        const char* what;
        size_t offset; // of the 32-bit field to overwrite
        uint32_t value;
        uint32_t kept;
    };
    const size_t secondAddressLength = second + 12; // Bert has no identifier bytes
    const size_t secondNameLength = secondAddressLength + 4;
    const Case cases[] = {
        {"count far beyond the records", 0, 0xFFFFFFFFu, 3},
        {"count one more than the records", 0, 4, 3},
        {"identifier size past the end", second, 0xFFFFFFF0u, 1},
        {"address length past the end", secondAddressLength, 0x7FFFFFFFu, 1},
        {"name length past the end", secondNameLength, 0xFFFFFFFFu, 1},
        {"name length one byte too long", secondNameLength,
         static_cast<uint32_t>(good.size() - (secondNameLength + 4) + 1), 1},
    };
    for (const Case& c : cases) {
        CAPTURE(c.what);
        std::vector<uint8_t> blob = good;
        for (int i = 0; i < 4; ++i) {
            blob[c.offset + i] = static_cast<uint8_t>(c.value >> (8 * i));
        }
        const AutomailDecoded decoded = decodeAutomail(blob);
        CHECK_FALSE(decoded.intact);
        REQUIRE(decoded.recipients.count() == c.kept);
        CHECK(decoded.recipients.items[0].name == "Anna");
    }
}

TEST_CASE("automail blob: blobs too short for a count hold no recipients") {
    for (size_t size = 0; size < 4; ++size) {
        const std::vector<uint8_t> blob(size, 0);
        CHECK(decodeAutomail(blob).recipients.empty());
    }
    CHECK(decodeAutomail(nullptr, 0).recipients.empty());
}

TEST_CASE("automail blob: texts end at their first zero byte") {
    const std::vector<uint8_t> blob = {1, 0, 0, 0, 0, 0,   0, 0,   1, 0, 0, 0, 0,   0, 0,
                                       0, 3, 0, 0, 0, 'a', 0, 'b', 3, 0, 0, 0, 'N', 0, 'x'};
    const AutomailDecoded decoded = decodeAutomail(blob);
    REQUIRE(decoded.recipients.count() == 1);
    CHECK(decoded.recipients.items[0].address == "a");
    CHECK(decoded.recipients.items[0].name == "N");
}

// The inquiry form's mail: the exact body for a table of answers and comments, and its one
// recipient.
#include "doctest.h"

#include <string>

#include "ui/dialogs/inquiry_body.h"

namespace {

constexpr const char kVersion[] = "Quillon Tallymoon Version 2.4.3.0";
using A = InquiryAnswer;

std::string body(const char* once, const char* anchor, const char* automail, const char* io,
                 const char* look, const char* usage, const std::string& comment) {
    return std::string("The following information was entered in the inquiry form:\n") +
           " - once: " + once + "\n - anchor: " + anchor + "\n - automail: " + automail +
           "\n - import/export: " + io + "\n - look: " + look + "\n - usage: " + usage +
           "\n\nAdditional Comments:\n" + comment + "\n\n" + kVersion + "\n\n";
}

} // namespace

TEST_CASE("inquiry body: answers and comments in the form's order") {
    struct Case {
        const char* what;
        InquiryAnswers answers;
        std::string comment;
        std::string expected;
    };
    const Case cases[] = {
        {"nothing chosen, no comment",
         {A::None, A::None, A::None, A::None, A::None, A::None},
         "",
         body("n/a", "n/a", "n/a", "n/a", "n/a", "n/a", "")},
        {"every button of its own row, one line of comment",
         {A::First, A::Second, A::Third, A::First, A::Second, A::Third},
         "Nice.",
         body("++", "+", "-", "++", "+", "-", "Nice.")},
        {"a comment of several lines from the edit keeps its lines, with line feeds",
         {A::Third, A::None, A::First, A::None, A::Second, A::First},
         "First line\r\n\r\n  third, indented\r\nlast",
         body("-", "n/a", "++", "n/a", "+", "++", "First line\n\n  third, indented\nlast")},
        {"line feeds and a lone carriage return",
         {A::First, A::First, A::First, A::First, A::First, A::First},
         "a\nb\rc\r\n",
         body("++", "++", "++", "++", "++", "++", "a\nb\nc\n")},
        {"umlauts and tabs stay single bytes",
         {A::None, A::Second, A::None, A::Second, A::None, A::Second},
         "Gr\xfc\xdf"
         "e\tan alle",
         body("n/a", "+", "n/a", "+", "n/a", "+",
              "Gr\xfc\xdf"
              "e\tan alle")},
    };
    for (const Case& c : cases) {
        CAPTURE(c.what);
        CHECK(composeInquiryBody(c.answers, c.comment, kVersion) == c.expected);
    }
}

TEST_CASE("inquiry recipient: one main recipient at the feedback address") {
    const RecipientList list = inquiryRecipients("someone@example.org");
    REQUIRE(list.count() == 1);
    const MailRecipient& r = list.items[0];
    CHECK(r.recipClass == kMapiTo);
    CHECK(r.reserved == 0);
    CHECK(r.name == "Inquiry @ Tallymoon");
    CHECK(r.hasAddress);
    CHECK(r.address == "SMTP:someone@example.org");
    CHECK(r.entryId.empty());
}

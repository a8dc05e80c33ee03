// The reminder mail's body, byte for byte.
#include "doctest.h"

#include "engine/evaluation.h"
#include "engine/reminder_list.h"
#include "mail/automail_text.h"
#include "fakes.h"

TEST_CASE("reminder mail body for two entries on the mail date") {
    FakeEnvironment env;
    env.now = FakeEnvironment::dateTime(2003, 3, 20, 9); // a Thursday
    env.settings.mailActive = true;
    env.settings.automailDaysBefore = 1;
    ReminderList list(env);
    Entry anna;
    anna.name = "Anna";
    anna.year = 1973;
    anna.month = 3;
    anna.day = 21;
    anna.timebaseAnchor = makeDate(2003, 1, 1);
    Entry trip = anna;
    trip.name = "Trip";
    trip.year = 2003;
    trip.type = static_cast<int32_t>(ReminderType::Once);
    list.addEntry(anna);
    list.addEntry(trip);
    const auto selection = evaluateAll(list, env.now, env.settings);
    REQUIRE(selection.size() == 2);

    const DisplayTexts texts = englishDisplayTexts();
    const FakeLocale locale = FakeLocale::us();
    const std::string body = composeReminderMailBody(selection, 1, "Quillon Tallymoon Version 2.4.3.0",
                                                     TextContext{texts, locale, env.now});
    CHECK(body ==
          "This message has been sent by the Tallymoon Automailer, because the following birthday(s) "
          "occur in 1 days:\n\n"
          "     Anna  3/21/1973\nCurrent Age: 29 years\ntomorrow, Friday -> 30\n"
          "     Trip  3/21/2003 (tomorrow, Friday)\n"
          "\nQuillon Tallymoon Version 2.4.3.0\n\n");
    CHECK(std::string(kReminderMailSubject) == "Tallymoon Automated Mail");
}

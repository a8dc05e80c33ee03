// The reminder mail's body, byte for byte, about the occurrence on the mail date.
#include "doctest.h"

#include "engine/evaluation.h"
#include "engine/reminder_list.h"
#include "fakes.h"
#include "mail/automail_text.h"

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
    const std::string body = composeReminderMailBody(
        selection, 1, "Quillon Tallymoon Version 2.4.3.0", TextContext{texts, locale, env.now});
    CHECK(
        body ==
        "This message has been sent by the Tallymoon Automailer, because the following birthday(s) "
        "occur in 1 days:\n\n"
        "     Anna  3/21/1973\nCurrent Age: 29 years\ntomorrow, Friday -> 30\n"
        "     Trip  3/21/2003 (tomorrow, Friday)\n"
        "\nQuillon Tallymoon Version 2.4.3.0\n\n");
    CHECK(std::string(kReminderMailSubject) == "Tallymoon Automated Mail");
}

TEST_CASE("reminder mail beyond the shown window describes the occurrence on the mail date") {
    // 50 days ahead with a 10-day window: the list itself holds neither entry, and their
    // evaluation chose last year's birthday and the monthly occurrence of 21 December.
    FakeEnvironment env;
    env.now = FakeEnvironment::dateTime(2002, 12, 2, 9); // a Monday
    env.settings.mailActive = true;
    env.settings.automailDaysBefore = 50;
    env.settings.generalWarning = 10;
    ReminderList list(env);
    list.addEntry(testEntry("Anna", 1973, 1, 21, static_cast<int32_t>(ReminderType::Birthday)));
    list.addEntry(testEntry("Rent", 1999, 1, 21, static_cast<int32_t>(ReminderType::Monthly)));
    list.addEntry(testEntry("Fair", 1990, 1, 21, static_cast<int32_t>(ReminderType::Yearly)));
    const auto selection = evaluateAll(list, env.now, env.settings);
    REQUIRE(selection.size() == 3);
    CHECK(list.upcoming.empty());

    const DisplayTexts texts = englishDisplayTexts();
    const FakeLocale locale = FakeLocale::us();
    const std::string body =
        composeReminderMailBody(selection, 50, "V", TextContext{texts, locale, env.now});
    CHECK(
        body ==
        "This message has been sent by the Tallymoon Automailer, because the following birthday(s) "
        "occur in 50 days:\n\n"
        "     Anna  1/21/1973\nCurrent Age: 29 years\nTuesday in 50 days -> 30\n"
        "     Rent  1/21/2003 (Tuesday in 50 days)\nmonthly\n"
        "     Fair  1/21/1990 (Tuesday in 50 days)\n"
        "\nV\n\n");
    // The entries keep the results of their evaluation.
    CHECK(wholeDaysFromTicks(selection[0]->dueTicks) < 0);
}

TEST_CASE("reminder mail on the day itself says today") {
    FakeEnvironment env;
    env.now = FakeEnvironment::dateTime(2003, 3, 20, 9);
    env.settings.mailActive = true;
    env.settings.automailDaysBefore = 0;
    ReminderList list(env);
    list.addEntry(testEntry("Anna", 1973, 3, 20, static_cast<int32_t>(ReminderType::Birthday)));
    const auto selection = evaluateAll(list, env.now, env.settings);
    REQUIRE(selection.size() == 1);
    const DisplayTexts texts = englishDisplayTexts();
    const FakeLocale locale = FakeLocale::us();
    const std::string body =
        composeReminderMailBody(selection, 0, "V", TextContext{texts, locale, env.now});
    CHECK(body.find("     Anna  3/20/1973 (today)\nCurrent Age: 30 years\n") != std::string::npos);
}

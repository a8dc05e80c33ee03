// Our own expansion of the platform's date pictures, for years the platform cannot format.
#include "doctest.h"

#include "engine/date_picture.h"

namespace {

DatePictureNames englishNames() {
    DatePictureNames n;
    n.days = {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};
    n.abbreviatedDays = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    n.months = {"January", "February", "March",     "April",   "May",      "June",
                "July",    "August",   "September", "October", "November", "December"};
    n.abbreviatedMonths = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                           "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    return n;
}

} // namespace

TEST_CASE("date pictures expand like the platform's, for any year") {
    struct Row {
        Date date;
        const char* picture;
        const char* text;
    };
    const Row rows[] = {
        {makeDate(1492, 10, 12), "M/d/yyyy", "10/12/1492"},
        {makeDate(1492, 3, 5), "dd.MM.yyyy", "05.03.1492"},
        {makeDate(1492, 3, 5), "d.M.yyyy", "5.3.1492"},
        {makeDate(0, 3, 20), "d.M.yyyy", "20.3.0000"},
        {makeDate(15, 3, 20), "yyyy-MM-dd", "0015-03-20"},
        {makeDate(1505, 3, 20), "dd/MM/yy", "20/03/05"},
        {makeDate(1505, 3, 20), "d/M/y", "20/3/5"},
        {makeDate(1492, 10, 12), "yyyyy", "1492"},
        // 12 October 1492 of the proleptic Gregorian calendar was a Wednesday.
        {makeDate(1492, 10, 12), "ddd d MMM yyyy", "Wed 12 Oct 1492"},
        {makeDate(1492, 10, 12), "dddd, MMMM d", "Wednesday, October 12"},
        // Quoted text stands as it is, letters included; '' is one quote, inside and out.
        {makeDate(1492, 10, 12), "d' de 'MMMM' de 'yyyy", "12 de October de 1492"},
        {makeDate(1492, 10, 12), "'d''M' d''M", "d'M 12'10"},
        {makeDate(1492, 10, 12), "d 'unterminated", "12 unterminated"},
        // The era writes nothing; other characters stand as they are.
        {makeDate(1492, 10, 12), "gg yyyy.MM.dd", " 1492.10.12"},
        {makeDate(1492, 10, 12), "", ""},
    };
    const DatePictureNames names = englishNames();
    for (const Row& r : rows) {
        const std::string picture = r.picture;
        CAPTURE(picture);
        CHECK(expandDatePicture(r.date, r.picture, names) == r.text);
    }
}

TEST_CASE("a date picture without names or with an impossible month writes no name") {
    const DatePictureNames none;
    CHECK(expandDatePicture(makeDate(1492, 10, 12), "dddd d MMMM", none) == " 12 ");
    CHECK(expandDatePicture(makeDate(1492, 13, 12), "MMM M", englishNames()) == " 13");
}

// Automail selection: one mail per entry and mail-date year.
#include "engine/mail_selection.h"

bool selectForMail(Entry& entry, const Date& mailDate) {
    if (entry.timebaseMail == mailDate.year) {
        return false;
    }
    if (entry.day != mailDate.day || entry.month != mailDate.month) {
        return false;
    }
    if (entry.is(ReminderType::Once) && entry.year != mailDate.year) {
        return false;
    }
    entry.timebaseMail = mailDate.year;
    return true;
}

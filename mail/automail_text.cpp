// Composition of the automatic reminder mail.
#include "mail/automail_text.h"

#include <sstream>

std::string composeReminderMailBody(const std::vector<Entry*>& selection, int32_t daysBefore,
                                    const std::string& versionText, const TextContext& context) {
    std::ostringstream body;
    body << "This message has been sent by the Tallymoon Automailer, because the following "
            "birthday(s) occur in "
         << daysBefore << " days:\n\n";
    // Every selected entry falls on the mail date; describe that occurrence, not the one
    // the list shows (which may be last year's when the mail date lies beyond the window).
    const Date mailDate = addDays(context.now, daysBefore);
    for (const Entry* entry : selection) {
        body << "     " << entry->name << "  ";
        describeOccurrence(body, *entry, mailDate, "\n", context);
        body << "\n";
    }
    body << "\n" << versionText << "\n\n";
    return body.str();
}

// Recipient list operations shared by the settings, the Mail options page and the automail.
#include "mail/mapi.h"

RecipientList copyRecipients(const RecipientList& list) {
    return list;
}

void freeRecipients(RecipientList& list) {
    list.items.clear();
    list.items.shrink_to_fit();
}

void removeRecipient(RecipientList& list, uint32_t index) {
    if (index >= list.count()) {
        return;
    }
    if (list.count() == 1) {
        freeRecipients(list);
        return;
    }
    list.items.erase(list.items.begin() + index);
}

std::string recipientText(const MailRecipient& recipient) {
    std::string text = recipient.name;
    if (recipient.recipClass == kMapiCc) {
        text += " (copy)";
    } else if (recipient.recipClass == kMapiBcc) {
        text += " (blind copy)";
    }
    return text;
}

bool isSendableRecipient(const MailRecipient& recipient) {
    const bool knownClass = recipient.recipClass == kMapiTo || recipient.recipClass == kMapiCc ||
                            recipient.recipClass == kMapiBcc;
    const bool named =
        (recipient.hasAddress && !recipient.address.empty()) || !recipient.entryId.empty();
    return knownClass && named;
}

RecipientList sendableRecipients(const RecipientList& list) {
    RecipientList out;
    for (const MailRecipient& recipient : list.items) {
        if (isSendableRecipient(recipient)) {
            out.items.push_back(recipient);
        }
    }
    return out;
}

bool hasSendableRecipient(const RecipientList& list) {
    for (const MailRecipient& recipient : list.items) {
        if (isSendableRecipient(recipient)) {
            return true;
        }
    }
    return false;
}

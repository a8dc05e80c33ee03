// The inquiry form's mail body and recipient.
#include "ui/dialogs/inquiry_body.h"

namespace {

// The label of each question's body line, in the form's order.
constexpr const char* kBodyLines[kInquiryQuestionCount] = {
    " - once: ", " - anchor: ", " - automail: ", " - import/export: ", " - look: ", " - usage: ",
};

// CR LF and a lone CR become LF.
std::string withLineFeeds(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r') {
            out += '\n';
            if (i + 1 < text.size() && text[i + 1] == '\n') {
                ++i;
            }
        } else {
            out += text[i];
        }
    }
    return out;
}

} // namespace

const char* inquiryAnswerText(InquiryAnswer answer) {
    switch (answer) {
    case InquiryAnswer::First:
        return "++";
    case InquiryAnswer::Second:
        return "+";
    case InquiryAnswer::Third:
        return "-";
    case InquiryAnswer::None:
        break;
    }
    return "n/a";
}

std::string composeInquiryBody(const InquiryAnswers& answers, const std::string& comment,
                               const std::string& versionText) {
    std::string body = "The following information was entered in the inquiry form:\n";
    for (size_t i = 0; i < kInquiryQuestionCount; ++i) {
        body += kBodyLines[i];
        body += inquiryAnswerText(answers[i]);
        body += '\n';
    }
    body += "\nAdditional Comments:\n";
    body += withLineFeeds(comment);
    body += "\n\n";
    body += versionText;
    body += "\n\n";
    return body;
}

RecipientList inquiryRecipients(const std::string& feedbackAddress) {
    MailRecipient recipient;
    recipient.recipClass = kMapiTo;
    recipient.name = kInquiryRecipientName;
    recipient.address = "SMTP:" + feedbackAddress;
    recipient.hasAddress = true;
    RecipientList list;
    list.items.push_back(recipient);
    return list;
}

// The inquiry form's mail: the answers to its six questions, the body they make, and the
// one recipient at the feedback address.
#pragma once

#include <array>
#include <cstddef>
#include <string>

#include "mail/mapi.h"

constexpr const char kInquirySubject[] = "Tallymoon Inquiry";
constexpr const char kInquiryRecipientName[] = "Inquiry @ Tallymoon";

// One question's answer: which of its three radio buttons was checked, or none.
enum class InquiryAnswer { None, First, Second, Third };

constexpr size_t kInquiryQuestionCount = 6;
using InquiryAnswers = std::array<InquiryAnswer, kInquiryQuestionCount>;

// "++", "+", "-" for the first, second and third button; "n/a" for none.
const char* inquiryAnswerText(InquiryAnswer answer);

// The body, each line ended by a line feed: the opening line, one line per question in the
// form's order (" - once: ++"), an empty line, "Additional Comments:", the comment and an
// empty line, the version text and an empty line. The comment's line breaks (CR LF from a
// multi-line edit, or LF) become single line feeds like every other line of the body.
std::string composeInquiryBody(const InquiryAnswers& answers, const std::string& comment,
                               const std::string& versionText);

// The one main recipient (class MAPI_TO) named "Inquiry @ Tallymoon", addressed
// "SMTP:<feedbackAddress>", without an entry identifier.
RecipientList inquiryRecipients(const std::string& feedbackAddress);

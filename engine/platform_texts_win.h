// Win32 sources of the display texts: the user locale, the string table, the version resource.
#pragma once

#include <windows.h>

#include <string>

#include "engine/display_texts.h"
#include "engine/locale_services.h"

// The user default locale through GetLocaleInfoA, GetDateFormatA and FormatMessageA.
class Win32LocaleServices : public LocaleServices {
  public:
    char shortDateOrder() const override;
    bool dayLeadingZero() const override;
    bool monthLeadingZero() const override;
    std::string dateSeparator() const override;
    std::string formatShortDate(const Date& date) const override;
    std::string formatDatePicture(const Date& date, const std::string& picture) const override;
    std::string dayName(int dayOfWeek) const override;
    std::string formatNumber(const std::string& pattern, int32_t number) const override;
};

// The 29 display texts from the module's string table (the platform picks the language).
DisplayTexts loadDisplayTexts(HINSTANCE instance);

// A string-table text, or empty when the id is missing.
std::string loadResourceString(HINSTANCE instance, UINT id);

// Product name and version of the running program file's version resource, read with its
// first translation; empty parts when the resource is missing.
struct VersionStrings {
    std::string productName;
    std::string productVersion;
};
VersionStrings readVersionStrings();
// "Quillon Tallymoon Version 2.4.3.0" for the delivered resource.
std::string versionText();

// The local clock (GetLocalTime).
Date localClockNow();

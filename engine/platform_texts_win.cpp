// Win32 implementations of the locale services, the string table and the version text.
#include "engine/platform_texts_win.h"

#include <cstdio>
#include <vector>

#include "engine/date_picture.h"

namespace {

SYSTEMTIME toSystemTime(const Date& d) {
    SYSTEMTIME st;
    st.wYear = d.year;
    st.wMonth = d.month;
    st.wDayOfWeek = d.dayOfWeek;
    st.wDay = d.day;
    st.wHour = d.hour;
    st.wMinute = d.minute;
    st.wSecond = d.second;
    st.wMilliseconds = d.milliseconds;
    return st;
}

std::string localeInfo(LCTYPE type, int capacity) {
    std::vector<char> buffer(static_cast<size_t>(capacity) + 1, '\0');
    const int n = GetLocaleInfoA(LOCALE_USER_DEFAULT, type, buffer.data(), capacity);
    if (n <= 0) {
        return std::string();
    }
    return std::string(buffer.data());
}

// The names of the user locale that a date picture can ask for.
DatePictureNames localeNames() {
    DatePictureNames names;
    for (int i = 0; i < 7; ++i) {
        // LOCALE_SDAYNAME1 is Monday; index 0 is Sunday.
        const int platformIndex = (i + 6) % 7;
        names.days[i] = localeInfo(static_cast<LCTYPE>(LOCALE_SDAYNAME1 + platformIndex), 100);
        names.abbreviatedDays[i] =
            localeInfo(static_cast<LCTYPE>(LOCALE_SABBREVDAYNAME1 + platformIndex), 100);
    }
    for (int i = 0; i < 12; ++i) {
        names.months[i] = localeInfo(static_cast<LCTYPE>(LOCALE_SMONTHNAME1 + i), 100);
        names.abbreviatedMonths[i] =
            localeInfo(static_cast<LCTYPE>(LOCALE_SABBREVMONTHNAME1 + i), 100);
    }
    return names;
}

// GetDateFormatA for the dates it takes; any other date (before 1601, or one it rejects) is
// written from the same picture by our own expansion, so that no date text comes out empty.
// A null picture stands for the locale's short-date picture.
std::string formatDate(const Date& date, DWORD flags, const char* picture) {
    if (date.year >= kFirstPlatformYear && date.year <= kLastPlatformYear) {
        const SYSTEMTIME st = toSystemTime(date);
        char buffer[257] = {};
        const int n = GetDateFormatA(LOCALE_USER_DEFAULT, flags, &st, picture, buffer, 256);
        if (n > 0) {
            return std::string(buffer);
        }
    }
    const std::string ownPicture =
        picture != nullptr ? std::string(picture) : localeInfo(LOCALE_SSHORTDATE, 80);
    return expandDatePicture(date, ownPicture, localeNames());
}

} // namespace

char Win32LocaleServices::shortDateOrder() const {
    const std::string code = localeInfo(LOCALE_IDATE, 2);
    return code.empty() ? '0' : code[0];
}

bool Win32LocaleServices::dayLeadingZero() const {
    return localeInfo(LOCALE_IDAYLZERO, 2) == "1";
}

bool Win32LocaleServices::monthLeadingZero() const {
    return localeInfo(LOCALE_IMONLZERO, 2) == "1";
}

std::string Win32LocaleServices::dateSeparator() const {
    return localeInfo(LOCALE_SDATE, 4).substr(0, 3);
}

std::string Win32LocaleServices::formatShortDate(const Date& date) const {
    return formatDate(date, DATE_SHORTDATE, nullptr);
}

std::string Win32LocaleServices::formatDatePicture(const Date& date,
                                                   const std::string& picture) const {
    return formatDate(date, 0, picture.c_str());
}

std::string Win32LocaleServices::dayName(int dayOfWeek) const {
    // LOCALE_SDAYNAME1 is Monday; Sunday is LOCALE_SDAYNAME7.
    static const LCTYPE kNames[] = {LOCALE_SDAYNAME7, LOCALE_SDAYNAME1, LOCALE_SDAYNAME2,
                                    LOCALE_SDAYNAME3, LOCALE_SDAYNAME4, LOCALE_SDAYNAME5,
                                    LOCALE_SDAYNAME6};
    if (dayOfWeek < 0 || dayOfWeek > 6) {
        return std::string();
    }
    return localeInfo(kNames[dayOfWeek], 100);
}

std::string Win32LocaleServices::formatNumber(const std::string& pattern, int32_t number) const {
    DWORD_PTR args[] = {static_cast<DWORD_PTR>(static_cast<LONG_PTR>(number))};
    char buffer[512] = {};
    const DWORD n =
        FormatMessageA(FORMAT_MESSAGE_FROM_STRING | FORMAT_MESSAGE_ARGUMENT_ARRAY, pattern.c_str(),
                       0, 0, buffer, sizeof buffer - 1, reinterpret_cast<va_list*>(args));
    return n > 0 ? std::string(buffer, n) : std::string();
}

std::string loadResourceString(HINSTANCE instance, UINT id) {
    char buffer[1024] = {};
    const int n = LoadStringA(instance, id, buffer, sizeof buffer);
    return n > 0 ? std::string(buffer, static_cast<size_t>(n)) : std::string();
}

DisplayTexts loadDisplayTexts(HINSTANCE instance) {
    DisplayTexts texts;
    for (size_t i = 0; i < DisplayTexts::kCount; ++i) {
        texts.text[i] = loadResourceString(instance, DisplayTexts::kStringIds[i]);
    }
    return texts;
}

VersionStrings readVersionStrings() {
    VersionStrings out;
    char path[MAX_PATH + 1] = {};
    if (GetModuleFileNameA(nullptr, path, MAX_PATH) == 0) {
        return out;
    }
    DWORD handle = 0;
    const DWORD size = GetFileVersionInfoSizeA(path, &handle);
    if (size == 0) {
        return out;
    }
    std::vector<char> block(size);
    if (!GetFileVersionInfoA(path, 0, size, block.data())) {
        return out;
    }
    struct Translation {
        WORD language;
        WORD codePage;
    };
    Translation* translation = nullptr;
    UINT length = 0;
    if (!VerQueryValueA(block.data(), "\\VarFileInfo\\Translation",
                        reinterpret_cast<void**>(&translation), &length) ||
        length < sizeof(Translation)) {
        return out;
    }
    auto query = [&](const char* name) {
        char key[128];
        std::snprintf(key, sizeof key, "\\StringFileInfo\\%04x%04x\\%s", translation->language,
                      translation->codePage, name);
        char* value = nullptr;
        UINT valueLength = 0;
        if (!VerQueryValueA(block.data(), key, reinterpret_cast<void**>(&value), &valueLength) ||
            value == nullptr || valueLength == 0) {
            return std::string();
        }
        return std::string(value, strnlen(value, valueLength));
    };
    out.productName = query("ProductName");
    out.productVersion = query("ProductVersion");
    return out;
}

std::string versionText() {
    const VersionStrings v = readVersionStrings();
    return composeVersionText(v.productName, v.productVersion);
}

Date localClockNow() {
    SYSTEMTIME st;
    GetLocalTime(&st);
    Date d;
    d.year = st.wYear;
    d.month = st.wMonth;
    d.dayOfWeek = st.wDayOfWeek;
    d.day = st.wDay;
    d.hour = st.wHour;
    d.minute = st.wMinute;
    d.second = st.wSecond;
    d.milliseconds = st.wMilliseconds;
    return d;
}

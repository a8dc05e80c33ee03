// Prints the user default locale's date values as Windows programs see them, one "key value"
// line each, for tests that work out expected date texts: shortdate (the short-date picture),
// idate, idaylzero, imonlzero, sdate, and day0 (Sunday) to day6 (Saturday) with the full day
// names. Texts are written in the ANSI code page.
// Usage: locale_info.exe
#include <windows.h>

#include <cstdio>

namespace {

void printValue(const char* key, LCTYPE type) {
    char text[256] = "";
    GetLocaleInfoA(LOCALE_USER_DEFAULT, type, text, sizeof text);
    std::printf("%s %s\n", key, text);
}

} // namespace

int main() {
    printValue("shortdate", LOCALE_SSHORTDATE);
    printValue("idate", LOCALE_IDATE);
    printValue("idaylzero", LOCALE_IDAYLZERO);
    printValue("imonlzero", LOCALE_IMONLZERO);
    printValue("sdate", LOCALE_SDATE);
    // LOCALE_SDAYNAME1 is Monday, LOCALE_SDAYNAME7 Sunday.
    printValue("day0", LOCALE_SDAYNAME7);
    const LCTYPE names[] = {LOCALE_SDAYNAME1, LOCALE_SDAYNAME2, LOCALE_SDAYNAME3,
                            LOCALE_SDAYNAME4, LOCALE_SDAYNAME5, LOCALE_SDAYNAME6};
    for (int i = 0; i < 6; ++i) {
        char key[8];
        std::snprintf(key, sizeof key, "day%d", i + 1);
        printValue(key, names[i]);
    }
    return 0;
}

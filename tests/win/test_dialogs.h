// Identifiers of the dialog templates that the Windows tests carry of their own
// (test_dialogs.rc). Their numbers lie above every dialog of the program.
#pragma once

#define IDD_TEST_FIRST 9000

// A dialog with one control of each kind the dialogs use, alike in both languages.
#define IDD_TEST_CONTROLS 9001
#define IDC_TEST_NAME 101
#define IDC_TEST_CHOICE 102
#define IDC_TEST_DAYS 103
#define IDC_TEST_DAYS_SPIN 104
#define IDC_TEST_TABLE 105
#define IDC_TEST_FOREVER 106

// A property page, alike in both languages.
#define IDD_TEST_PAGE 9002
#define IDC_TEST_PAGE_TEXT 201

// German variants that differ from their English one, each in one way.
#define IDD_TEST_CONTROL_MISSING 9010
#define IDD_TEST_OTHER_ID 9011
#define IDD_TEST_OTHER_CLASS 9012
#define IDD_TEST_OTHER_BUTTON_KIND 9013
#define IDC_TEST_FIELD 301
#define IDC_TEST_OPTION 302

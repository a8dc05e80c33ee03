// Resource identifiers of reminder.exe: icon, string table, menus and dialogs (reminder.rc).
// Every identifier is defined once, here or (the texts of the storage messages) in the storage
// header included below; the English (1033) and German (1031) resources use the same numbers.
// The string ids are read by number by the code that loads them (the class names, the
// display-text table), so none of the values may change.
#pragma once

// Program icon, used for both window classes (no separate small icon).
#define IDI_REMINDER 107

// String table: window class names. Never translated; other programs find the running
// instance by the list window's class.
#define IDS_LIST_WINDOW_CLASS 109
#define IDS_OWNER_WINDOW_CLASS 137

// String table: the display-text table loaded at start.
#define IDS_BIRTHDAYS_TITLE 103
#define IDS_EXPIRED 106
#define IDS_DAYS_AGO 107
#define IDS_YESTERDAY 108
#define IDS_NONE 110
#define IDS_COLUMN_DATE 111
#define IDS_COLUMN_NAME 112
#define IDS_COLUMN_TYPE 113
#define IDS_TYPE_ONCE 114
#define IDS_TYPE_BIRTHDAY 115
#define IDS_TODAY 116
#define IDS_TOMORROW 117
#define IDS_IN_DAYS 118
#define IDS_CONFIRM_DELETE_MANY 126
#define IDS_LOAD_DATA_TITLE 127
#define IDS_SAVE_DATA_TITLE 128
#define IDS_ONE_YEAR 129
#define IDS_YEARS 130
#define IDS_TODAY_SUMMARY 132
#define IDS_CONFIRM_DELETE_ONE 140
#define IDS_PLEASE_VERIFY 141
#define IDS_CURRENT_AGE 142
#define IDS_TYPE_MONTHLY 145
#define IDS_TYPE_EVERY_2ND_MONTH 146
#define IDS_TYPE_EVERY_3RD_MONTH 147
#define IDS_TYPE_EVERY_4TH_MONTH 148
#define IDS_TYPE_EVERY_6TH_MONTH 149
#define IDS_TYPE_DONT_REMIND 151
#define IDS_TYPE_YEARLY 153
#define IDS_AGE_FIELD_ONCE 460
#define IDS_AGE_FIELD_MONTHLY 461
#define IDS_AGE_FIELD_EVERY_2ND_MONTH 462
#define IDS_AGE_FIELD_EVERY_3RD_MONTH 463
#define IDS_AGE_FIELD_EVERY_4TH_MONTH 464
#define IDS_AGE_FIELD_EVERY_6TH_MONTH 465

// String table: the texts of the storage messages (import result and failure, the retry
// message of a file that cannot be written, fixed captions and texts, the open-file dialog's
// file types) have their ids in the storage code's own header.
#include "storage/storage_text_ids.h"

// String table: what the program says of a database file it could not read or write.
#define IDS_DATABASE_CAPTION 420
#define IDS_DATABASE_DAMAGED 421
#define IDS_DATABASE_DAMAGED_NOT_KEPT 422
#define IDS_DATABASE_UNREADABLE 423
#define IDS_DATABASE_TOO_LARGE 424
#define IDS_DATABASE_SAVED_BESIDE 425

// String table: options sheet caption, Save page and Look page texts.
#define IDS_OPTIONS_CAPTION 119
#define IDS_PATH_NOT_CREATED 120
#define IDS_TITLE_STYLE_TOTAL 133
#define IDS_TITLE_STYLE_TODAY 134
#define IDS_TITLE_STYLE_TODAY_OTHER 135
#define IDS_TITLE_STYLE_ALTERNATING 136

// String table: Mouse page, the left double-click actions (rows 0 to 3).
#define IDS_DOUBLE_CLICK_NOTHING 122
#define IDS_DOUBLE_CLICK_EDIT 123
#define IDS_DOUBLE_CLICK_OPEN_LIST 124
#define IDS_DOUBLE_CLICK_CREATE 125

// String table: entry editor caption.
#define IDS_EDIT_ENTRY_CAPTION 121

// String table: export dialog.
#define IDS_ITEMS_SELECTED 131

// String table: import field-mapping dialog, sample table columns.
#define IDS_COLUMN_FIELD 138
#define IDS_COLUMN_CONTENT 139

// String table: the export's save-file dialog, its two file types in the dialog's order.
#define IDS_EXPORT_TYPE_BACKUP 440
#define IDS_EXPORT_TYPE_CSV 441

// String table: the iCalendar export (530 to 539), the save dialog's third file type.
#define IDS_EXPORT_TYPE_ICS 530
// No entry of an iCalendar export is reminded: no file is written.
#define IDS_ICS_NOTHING_TO_EXPORT 531

// String table: what the entry editor tells the user when it refuses or does not add an entry.
#define IDS_IDENTICAL_ENTRY 442
#define IDS_DATE_WARNING_TITLE 443
#define IDS_DATE_UNREADABLE 444
#define IDS_ONCE_BEFORE_TODAY 445
#define IDS_ONCE_YEAR_UNKNOWN 446

// String table: what a page says when a number field held no number of its range.
#define IDS_NUMBER_WARNING_TITLE 447
#define IDS_NUMBER_OUT_OF_RANGE 448

// String table: what the inquiry form and the Mail page say when the mail system is not ready.
#define IDS_MAIL_CAPTION 480
#define IDS_MAIL_NO_SYSTEM 481
#define IDS_MAIL_NO_LOGON 482
#define IDS_INQUIRY_NOT_SENT 483
#define IDS_ADDRESS_BOOK_NOT_OPENED 484

// String table: the help and what it says when it cannot be shown (490 to 509: the about
// box, help and inquiry form).
#define IDS_HELP_CAPTION 490
#define IDS_HELP_NO_VIEWER 491
#define IDS_HELP_NO_FILE 492
// The folder of the help file that holds the pages in the resources' language ("en", "de").
#define IDS_HELP_LANGUAGE 493

// Menus, their commands, dialogs and their controls follow here, one block per menu or dialog.

// Menu 129: the list window's context menu (its first popup) and its commands.
#define IDR_CONTEXT_MENU 129
#define IDM_NEW_ITEM 149
#define IDM_EDIT_ITEM 150
#define IDM_RELEASE_ITEM 148
#define IDM_DELETE_ITEM 151
#define IDM_LIST_EDITOR 32772
#define IDM_EXPORT 135
#define IDM_IMPORT 136
#define IDM_OPTIONS 32773
#define IDM_HELP 152
#define IDM_ABOUT 32775
#define IDM_INQUIRY 165
#define IDM_EXIT 32774

// Dialogs and property pages: one block each, in the order of dialogs_win.h. IDD_<DIALOG>
// names the template and IDC_<DIALOG>_<CONTROL> each of its controls. The control numbers are
// the product's own and are not unique across dialogs: two dialogs may give one number to
// different controls, each under its own dialog's name. Static texts the code never touches
// have the id -1.

// Entry editor, page General (dialog 144).
#define IDD_ENTRY_GENERAL 144
#define IDC_ENTRY_GENERAL_NAME 1014
#define IDC_ENTRY_GENERAL_DATE 1015
#define IDC_ENTRY_GENERAL_CALENDAR 1060
#define IDC_ENTRY_GENERAL_TYPE 1075

// Entry editor, page Anchor (dialog 146).
#define IDD_ENTRY_ANCHOR 146
#define IDC_ENTRY_ANCHOR_OWN 1047
#define IDC_ENTRY_ANCHOR_OWN_DAYS 1029
#define IDC_ENTRY_ANCHOR_OWN_SPIN 1030
#define IDC_ENTRY_ANCHOR_OWN_FOREVER 1034
#define IDC_ENTRY_ANCHOR_GLOBAL 1048
#define IDC_ENTRY_ANCHOR_GLOBAL_DAYS 1031
#define IDC_ENTRY_ANCHOR_GLOBAL_SPIN 1032
#define IDC_ENTRY_ANCHOR_GLOBAL_FOREVER 1035

// Calendar date dialog (dialog 160).
#define IDD_CALENDAR 160
#define IDC_CALENDAR_MONTHS 1015
#define IDC_CALENDAR_YEAR_UNKNOWN 1033

// Dialog 157: the export dialog, all entries or only the list editor's selected rows.
#define IDD_EXPORT_DIALOG 157
#define IDC_EXPORT_DIALOG_ALL 1051
#define IDC_EXPORT_DIALOG_SELECTED 1052
#define IDC_EXPORT_DIALOG_COUNT 1053

// List editor (dialog 131). The buttons keep the product's numbers (3 to 7), which the
// dialog manager gives no meaning of its own here.
#define IDD_LIST_EDITOR 131
#define IDC_LIST_EDITOR_TABLE 1011
#define IDC_LIST_EDITOR_EDIT 3
#define IDC_LIST_EDITOR_DELETE 4
#define IDC_LIST_EDITOR_NEW 5
#define IDC_LIST_EDITOR_IMPORT 6
#define IDC_LIST_EDITOR_EXPORT 7

// The list editor's sort markers for header controls without sort arrows (14 x 14).
#define IDB_SORT_ASCENDING 176
#define IDB_SORT_DESCENDING 177

// Dialog 156: the import field mapping (import_mapping_win.cpp).
#define IDD_IMPORT_MAPPING 156
#define IDC_IMPORT_MAPPING_NAME 1041
#define IDC_IMPORT_MAPPING_DATE 1042
#define IDC_IMPORT_MAPPING_SAMPLE 1055
#define IDC_IMPORT_MAPPING_ROW_TEXT 1056
#define IDC_IMPORT_MAPPING_ROW 1057

// Dialog 155: the about box. The zlib line's "%1" is filled with the linked zlib version.
#define IDD_ABOUT_BOX 155
#define IDC_ABOUT_BOX_ZLIB 1062
#define IDC_ABOUT_BOX_FRAME 1061
#define IDC_ABOUT_BOX_VERSION 1059
#define IDC_ABOUT_BOX_LINK 1065
#define IDC_ABOUT_BOX_INQUIRY 1073

// Dialog 164: the inquiry form. Each question's three radio buttons have consecutive ids from
// its first; the explanation's "%1" is filled with the feedback address. Send is IDOK, Close
// IDCANCEL.
#define IDD_INQUIRY_FORM 164
#define IDC_INQUIRY_FORM_ONCE 1066
#define IDC_INQUIRY_FORM_ANCHOR 1069
#define IDC_INQUIRY_FORM_AUTOMAIL 1072
#define IDC_INQUIRY_FORM_IMPORT 1075
#define IDC_INQUIRY_FORM_LOOK 1078
#define IDC_INQUIRY_FORM_USAGE 1081
#define IDC_INQUIRY_FORM_COMMENT 3
#define IDC_INQUIRY_FORM_EXPLANATION 1084

// The options sheet (caption string 119): its six pages, the remove button's bitmap, and the
// Database Path question of the Save page (dialog 166).
// String table: a database that the Save page finds but cannot read whole, and a folder in
// which it cannot write the database file.
#define IDS_DATABASE_NOT_READABLE 470
#define IDS_DATABASE_NOT_WRITABLE 471
#define IDD_OPTIONS_LIST 141
#define IDC_OPTIONS_LIST_SHOW_DAYS 1004
#define IDC_OPTIONS_LIST_SHOW_SPIN 1005
#define IDC_OPTIONS_LIST_COLOR_DAYS 1017
#define IDC_OPTIONS_LIST_COLOR_SPIN 1019
#define IDC_OPTIONS_LIST_WARNING_COLOR 1036
#define IDC_OPTIONS_LIST_WARNING_SWATCH 1037
#define IDC_OPTIONS_LIST_TODAY_COLOR 1021
#define IDC_OPTIONS_LIST_TODAY_SWATCH 1038
#define IDD_OPTIONS_LOOK 142
#define IDC_OPTIONS_LOOK_HIDE_INACTIVE 1006
#define IDC_OPTIONS_LOOK_TITLE_STYLE 1058
#define IDC_OPTIONS_LOOK_BY_MOUSECLICK 1008
#define IDC_OPTIONS_LOOK_ON_TOP 1007
#define IDC_OPTIONS_LOOK_BLINK 1026
#define IDC_OPTIONS_LOOK_TASKBAR 1050
#define IDC_OPTIONS_LOOK_WIDTH_RESIZE 1054
#define IDC_OPTIONS_LOOK_TOOL_WINDOW 1020
#define IDD_OPTIONS_SAVE 143
#define IDC_OPTIONS_SAVE_FOLDER 1031
#define IDC_OPTIONS_SAVE_BROWSE 1032
#define IDD_OPTIONS_ANCHOR 147
#define IDC_OPTIONS_ANCHOR_DAYS 1031
#define IDC_OPTIONS_ANCHOR_SPIN 1032
#define IDC_OPTIONS_ANCHOR_FOREVER 1035
#define IDD_OPTIONS_MOUSE 148
#define IDC_OPTIONS_MOUSE_ACTION 1038
#define IDD_OPTIONS_MAIL 163
#define IDC_OPTIONS_MAIL_RECIPIENTS 1064
#define IDC_OPTIONS_MAIL_ADDRESS_BOOK 1063
#define IDC_OPTIONS_MAIL_REMOVE 1074
#define IDC_OPTIONS_MAIL_DAYS 3
#define IDC_OPTIONS_MAIL_SPIN 1056
#define IDB_OPTIONS_REMOVE 168
#define IDD_DATABASE_PATH 166
#define IDC_DATABASE_PATH_OVERWRITE 1070
#define IDC_DATABASE_PATH_USE 1071
#define IDC_DATABASE_PATH_MERGE 1072

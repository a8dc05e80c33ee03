// String-table ids of the texts the storage code loads through UserPrompt::loadString. Plain
// defines: ui/resources/resource.h includes this header, so the resource script and the program
// share each number, defined here once.
#pragma once

// Import result and import failure messages.
#define IDS_ENTRIES_READ 104
#define IDS_ENTRIES_IGNORED 105
#define IDS_IMPORT_FAILED 152

// The retry message shown when a file cannot be created for writing.
#define IDS_SAVE_ERROR 143
#define IDS_SAVE_RETRY_HINT 144

// The fixed texts of the storage messages, shown in the user's language (storage/prompt.cpp
// maps each English text to its id).
#define IDS_FILE_ERROR_CAPTION 240
#define IDS_IMPORT_CAPTION 241
#define IDS_IMPORT_FAILED_CAPTION 242
#define IDS_ERROR_CAPTION 243
#define IDS_WRONG_MAGIC 244
#define IDS_UNKNOWN_VERSION 245

// The file types of the import's open-file dialog, in the dialog's order.
#define IDS_FILTER_LINE_BACKUP 246
#define IDS_FILTER_COMPRESSED_BACKUP 247
#define IDS_FILTER_CSV 248
#define IDS_FILTER_OLD_DATABASE 249
#define IDS_FILTER_DATABASE 250
#define IDS_FILTER_ALL_TYPES 251
#define IDS_FILTER_VCARD 520

// The import result's line of the rows or cards that had no date to read.
#define IDS_ENTRIES_UNDATED 522

// What is not written or imported because the database file (or a backup's text) would be
// larger than the readers take back.
#define IDS_DATABASE_NOT_SAVED_TOO_LARGE 560
#define IDS_IMPORT_TOO_LARGE 561
#define IDS_BACKUP_TOO_LARGE 562

// The word after a card's name in the name of the entry its anniversary makes.
#define IDS_VCARD_ANNIVERSARY 521

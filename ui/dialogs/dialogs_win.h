// The entry points of the program's dialogs: one function per dialog or property sheet,
// defined in the file of ui/dialogs/ named after it and called only from runCommand
// (ui/list/command_runner_win.cpp).
//
// A dialog is added with its own files and one line here:
// - ui/dialogs/<name>_win.cpp: its state struct and handlers, run by runModalDialog or
//   runPropertySheet (ui/toolkit/dialog_toolkit_win.h), and the definition of its entry point;
//   each page of a property sheet has a file pair of its own, and the sheet's file holds the
//   page table;
// - ui/dialogs/<name>.rc, beside it: the English and then the German template of its dialog or
//   page, each after its LANGUAGE statement, picked up by the build;
// - its block of IDD_ and IDC_ identifiers in ui/resources/resource.h, and its line in the
//   table of the language check in tests/win/resources_test.cpp;
// - here, one declaration of the form
//       <result> run<Name>(const UiContext& context, HWND owner, <what it shows or edits>);
//   what it edits is passed by reference and changed only when the user confirms; the result
//   is true for OK, or the dialog's own end code where it has more than two answers.
//
// The entry points below: the entry editor (entry_editor_win.cpp), the calendar
// (calendar_win.cpp), the list editor (list_editor_win.cpp), the import field mapping
// (import_mapping_win.cpp), the open-file dialog and the export command, the export dialog
// (export_dialog_win.cpp), the about box, help and the inquiry form, the options sheet
// (options_sheet_win.cpp) and the database path question (database_path_win.cpp).
#pragma once

#include <windows.h>

#include <cstddef>
#include <string>
#include <vector>

#include "storage/csv.h"
#include "storage/export_file.h"
#include "ui/list/list_window_win.h"
#include "ui/ui_context_win.h"

// The entry editor (entry_editor_win.cpp): the sheet "Edit entry" on a copy of an entry, owned
// by owner. True on OK: entry then holds the user's name, date, type and anchor, evaluated
// against today, and every setting has been written (the sheet may change "global anchor").
// The caller adds a new entry, or copies the fields into the entry it found again by identity.
bool runEntryEditor(const UiContext& context, HWND owner, Entry& entry);

// The calendar (calendar_win.cpp) on the entry editor's working copy: true on OK, with the
// record's day, month, year and year-unknown flag as chosen; on Cancel the record is unchanged.
bool runCalendar(const UiContext& context, HWND owner, Entry& record);

// The list editor (list_editor_win.cpp): the whole list as a table, owned by owner (null for
// the first instance's "editlist", which shows nothing else), with the row of mark selected
// (kNoEntry: none). Every change is applied at once and the list window refreshed; returns
// when the user presses OK. While one is open, another request only brings it forward.
void runListEditor(ListWindow& w, HWND owner, EntryId mark);

// The import field mapping (import_mapping_win.cpp), owned by owner (none at start-up; a
// mapping dialog already open owns a second one): the table's columns, a sample row of its
// cells, the name and date columns guessed from the headers. On OK the table's nameColumn and
// dateColumn hold the user's choice (kNoColumn for a table without columns).
bool runImportMapping(const UiContext& context, HWND owner, ImportTable& table);

// The import's open-file dialog (import_command_win.cpp), owned by owner: the path chosen,
// or empty on Cancel.
std::string chooseImportFile(const UiContext& context, HWND owner);

// The export command (export_command_win.cpp): with a table holding selected rows (the list
// editor's rows by identity; null from the list window) the export dialog first asks whether
// to export all entries or only those rows; then the save-file dialog owned by owner, and the
// whole list in database order or the entries of the selected rows in the table's order.
// True when a file was written; false on Cancel in either dialog or when the file could not
// be written.
bool runExport(const UiContext& context, HWND owner, const std::vector<ExportRow>* table);

// The export dialog (export_dialog_win.cpp), asked by the export command when rows of the
// list editor are selected. allEntries: in, the radio button checked first (true: "Export the
// complete list"); out, true exactly when that one was checked at OK. selectedCount is shown.
struct ExportChoice {
    bool allEntries = true;
    size_t selectedCount = 0;
};
bool runExportDialog(const UiContext& context, HWND owner, ExportChoice& choice);

// The about box (about_box_win.cpp), owned by owner: kAboutBoxInquiry when the user left it
// with the inquiry button (the caller then opens the inquiry form with the same owner),
// else kAboutBoxClosed.
constexpr int kAboutBoxClosed = 1;
constexpr int kAboutBoxInquiry = 42;
int runAboutBox(const UiContext& context, HWND owner);

// The inquiry form (inquiry_form_win.cpp), owned by owner: kInquirySent after Send, which has
// handed the answers to a mail thread for the "feedback address" setting; kInquiryClosed
// after Close, which sends nothing.
constexpr int kInquirySent = 1;
constexpr int kInquiryClosed = 2;
int runInquiryForm(const UiContext& context, HWND owner);

// The help (help_win.cpp): reminder.chm beside the program with its table of contents, at the
// start page of the resources' language, in HTML Help's own window (not owned). When HTML Help
// or the file is missing the user is told so in a message box owned by owner.
void openHelp(const UiContext& context, HWND owner);

// The same at the page of the dialog or property page whose layout is the resource layoutId
// (help_topics.h), the message boxes owned by the dialog: what the dialog runners call on F1
// (setDialogHelp, installed at start).
void openDialogHelp(HWND dialog, int layoutId);

// The options sheet (options_sheet_win.cpp), owned by the list window `owner`: the pages List,
// Look, Save, Anchor, Mouse and Mail on the settings. True on OK: the pages' values are in the
// settings, a changed database folder has been moved to (the list loaded or merged from there
// as the user chose), the list window's taskbar, topmost and tool-window styles follow the
// settings, and every setting has been written. The caller then refreshes the list.
bool runOptionsSheet(const UiContext& context, HWND owner);

// The Database Path dialog (database_path_win.cpp), asked by the Save page when the new folder
// holds a database: its end code.
constexpr int kDatabasePathOverwrite = 11;
constexpr int kDatabasePathUse = 12;
constexpr int kDatabasePathMerge = 13;
constexpr int kDatabasePathCancel = 14;
int runDatabasePath(const UiContext& context, HWND owner);

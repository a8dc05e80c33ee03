// The export's proposed name, its file types, which entries it writes in which order, and the
// list changing while a failed write's prompt is open.
#include "doctest.h"

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "engine/display_texts.h"
#include "engine/reminder_list.h"
#include "fakes.h"
#include "storage/export_file.h"
#include "storage_fakes.h"

namespace {

Entry entry(const char* name, int y, int m, int d, ReminderType type = ReminderType::Birthday) {
    return testEntry(name, y, m, d, static_cast<int32_t>(type),
                     FakeEnvironment::dateTime(2003, 2, 1, 9));
}

// The fields a file keeps (the anchor's day only).
std::string stored(const Entry& e) {
    std::ostringstream out;
    out << '[' << e.name << "] " << e.day << '.' << e.month << '.' << e.year << " type " << e.type
        << " yu " << e.yearUnknown << " anchor " << e.localAnchorEnable << '/' << e.localAnchorDays
        << " mail " << e.timebaseMail << " base " << e.timebaseAnchor.day << '.'
        << e.timebaseAnchor.month << '.' << e.timebaseAnchor.year;
    return out.str();
}

std::vector<std::string> storedAll(const std::vector<Entry>& entries) {
    std::vector<std::string> out;
    for (const Entry& e : entries) {
        out.push_back(stored(e));
    }
    return out;
}

// A list of four entries of different kinds, the German short date (dd.MM.yyyy), today
// 20 March 2003, and in-memory files.
struct ExportFixture {
    FakeEnvironment env;
    ReminderList list{env};
    DisplayTexts texts = englishDisplayTexts();
    FakeLocale locale = FakeLocale::german();
    RecordingPrompt prompt;
    MemoryFiles files;

    ExportFixture() {
        Entry anna = entry("Anna", 1970, 4, 3);
        Entry ben = entry("Ben", 1985, 12, 1, ReminderType::Yearly);
        ben.localAnchorEnable = true;
        ben.localAnchorDays = -1;
        ben.timebaseMail = 2002;
        Entry cleo = entry("Cleo", 1990, 7, 9);
        cleo.yearUnknown = true;
        Entry dora = entry("Dora", 2003, 3, 25, ReminderType::Once);
        for (const Entry& e : {anna, ben, cleo, dora}) {
            list.addEntry(e);
        }
    }
    TextContext context() const { return TextContext{texts, locale, env.now}; }
    EntryId id(size_t position) const { return list.at(position).id; }

    bool write(ExportFormat format, const std::vector<ExportRow>* rows,
               const std::string& path = "out") {
        const TextContext text = context();
        return exportEntries(list, rows, format, path, files, prompt, text, env.now);
    }
    // The entries of a backup in files, loaded into an empty list.
    std::vector<std::string> loadBackup(const std::string& path = "out") {
        ScratchFolder folder;
        folder.write("b.crd", files.files[path]);
        MemoryIni ini;
        StorageContext storage{"", prompt, files, ini};
        ReminderList loaded(env);
        REQUIRE(loadDatabase(loaded, storage, nullptr, folder.path("b.crd"), true));
        return storedAll(loaded.entries());
    }
};

// Fails the write with the given number (counted from 1 over all outputs) once.
class FailingWrite : public FileOutputFactory {
  public:
    MemoryFiles inner;
    int failAt = 0;

    std::unique_ptr<FileOutput> open(const std::string& target) override {
        return std::make_unique<Output>(*this, inner.open(target));
    }

  private:
    class Output : public FileOutput {
      public:
        Output(FailingWrite& owner, std::unique_ptr<FileOutput> inner)
            : owner_(owner), inner_(std::move(inner)) {}
        bool create() override { return inner_->create(); }
        bool write(const char* data, size_t size) override {
            if (++owner_.writes_ == owner_.failAt) {
                owner_.inner.failWrites = 1;
            }
            return inner_->write(data, size);
        }
        bool commit() override { return inner_->commit(); }
        void discard() override { inner_->discard(); }
        uint32_t lastError() const override { return inner_->lastError(); }
        std::string errorText(uint32_t code) const override { return inner_->errorText(code); }

      private:
        FailingWrite& owner_;
        std::unique_ptr<FileOutput> inner_;
    };
    int writes_ = 0;
};

} // namespace

TEST_CASE("the export's proposed name") {
    const DisplayTexts texts = englishDisplayTexts();
    struct Row {
        const char* what;
        std::string picture;
        Date now;
        std::string name;
    };
    const Date may31 = FakeEnvironment::dateTime(2004, 5, 31, 12);
    const Row rows[] = {
        {"day.month.year", "dd.MM.yyyy", may31, "Tallymoon Backup 31.05.2004"},
        {"slashes become dashes", "M/d/yyyy", may31, "Tallymoon Backup 5-31-2004"},
        {"every character a file name cannot hold becomes a dash", "d':\\|\"?*;<>'M'\xA7\xB0'yyyy",
         may31, "Tallymoon Backup 31---------5--2004"},
        {"what a file name may hold stays", "yyyy'_'MM'-'dd' (#1)'", may31,
         "Tallymoon Backup 2004_05-31 (#1)"},
        {"the day of the clock's now, just before midnight", "dd.MM.yyyy",
         FakeEnvironment::dateTime(2031, 2, 28, 23, 59), "Tallymoon Backup 28.02.2031"},
        {"a date text longer than the name buffer is cut to fit with its zero",
         "'" + std::string(300, 'x') + "'", may31,
         "Tallymoon Backup " + std::string(kExportNameCapacity - 1 - 17, 'x')},
    };
    for (const Row& row : rows) {
        CAPTURE(row.what);
        FakeLocale locale = FakeLocale::german();
        locale.shortPicture = row.picture;
        const TextContext context{texts, locale, row.now};
        CHECK(proposedExportName(context) == row.name);
    }
}

TEST_CASE("the save dialog's three types: backup first, and the chosen type decides the format") {
    const char kFilter[] = "Compressed Backup (.crd)\0*.crd\0Comma Seperated Value (.csv)\0*.csv\0"
                           "iCalendar (.ics)\0*.ics\0";
    CHECK(exportFileFilter("Compressed Backup (.crd)", "Comma Seperated Value (.csv)",
                           "iCalendar (.ics)") == std::string(kFilter, sizeof kFilter));
    CHECK(std::string(kExportDefaultExtension) == "crd");
    CHECK(exportFormatForType(1) == ExportFormat::CompressedBackup);
    CHECK(exportFormatForType(2) == ExportFormat::Csv);
    CHECK(exportFormatForType(3) == ExportFormat::ICalendar);
}

TEST_CASE("the proposed name gets the chosen type's extension; other names stay") {
    const std::string proposed = "Tallymoon Backup 31.05.2004";
    struct Row {
        const char* path;
        ExportFormat format;
        const char* result;
    };
    const Row rows[] = {
        {"C:\\Data\\Tallymoon Backup 31.05.2004", ExportFormat::CompressedBackup,
         "C:\\Data\\Tallymoon Backup 31.05.2004.crd"},
        {"C:\\Data\\Tallymoon Backup 31.05.2004", ExportFormat::Csv,
         "C:\\Data\\Tallymoon Backup 31.05.2004.csv"},
        {"Tallymoon Backup 31.05.2004", ExportFormat::Csv, "Tallymoon Backup 31.05.2004.csv"},
        {"C:\\Data\\Tallymoon Backup 31.05.2004", ExportFormat::ICalendar,
         "C:\\Data\\Tallymoon Backup 31.05.2004.ics"},
        {"C:\\Data\\Tallymoon Backup 31.05.2004.crd", ExportFormat::Csv,
         "C:\\Data\\Tallymoon Backup 31.05.2004.crd"},
        {"C:\\Data\\list.2004", ExportFormat::CompressedBackup, "C:\\Data\\list.2004"},
        {"C:\\Tallymoon Backup 31.05.2004\\x", ExportFormat::CompressedBackup,
         "C:\\Tallymoon Backup 31.05.2004\\x"},
    };
    for (const Row& row : rows) {
        CAPTURE(row.path);
        CHECK(exportPathWithExtension(row.path, proposed, row.format) == row.result);
    }
}

TEST_CASE("an export of the whole list: every entry in database order") {
    ExportFixture f;
    SUBCASE("CSV: name, a semicolon, a space and the date text per line") {
        REQUIRE(f.write(ExportFormat::Csv, nullptr));
        CHECK(f.files.files["out"] == "Name; Birthday\nAnna; 03.04.1970\nBen; 01.12.1985\n"
                                      "Cleo; 09.07.\nDora; 25.03.2003");
    }
    SUBCASE("backup: imported into an empty list it gives the same entries") {
        REQUIRE(f.write(ExportFormat::CompressedBackup, nullptr));
        CHECK(f.files.files["out"].substr(0, 3) == "cRD");
        CHECK(f.loadBackup() == storedAll(f.list.entries()));
    }
    SUBCASE("an empty list: the header line, or a backup without entries") {
        f.list.clear();
        REQUIRE(f.write(ExportFormat::Csv, nullptr, "e.csv"));
        CHECK(f.files.files["e.csv"] == "Name; Birthday");
        REQUIRE(f.write(ExportFormat::CompressedBackup, nullptr));
        CHECK(f.loadBackup().empty());
    }
    CHECK(f.prompt.shown.empty());
}

TEST_CASE("an export of selected rows: their entries in the rows' order") {
    ExportFixture f;
    struct Row {
        const char* what;
        std::vector<ExportRow> rows;
        size_t selected;
        std::string csv;
        std::vector<std::string> backup;
    };
    const EntryId gone = 9999;
    const std::vector<Row> rows = {
        {"display order, not database order; unselected rows stay out",
         {{f.id(3), true}, {f.id(0), false}, {f.id(1), true}, {f.id(2), false}},
         2,
         "Name; Birthday\nDora; 25.03.2003\nBen; 01.12.1985",
         {stored(f.list.at(3)), stored(f.list.at(1))}},
        {"a row whose entry has left the list is not written, nor counted",
         {{gone, true}, {f.id(2), true}},
         2,
         "Name; Birthday\nCleo; 09.07.",
         {stored(f.list.at(2))}},
    };
    for (const Row& row : rows) {
        CAPTURE(row.what);
        CHECK(selectedRowCount(row.rows) == row.selected);
        REQUIRE(f.write(ExportFormat::Csv, &row.rows));
        CHECK(f.files.files["out"] == row.csv);
        REQUIRE(f.write(ExportFormat::CompressedBackup, &row.rows));
        CHECK(f.loadBackup() == row.backup);
    }
}

TEST_CASE("the list changes while the prompt of a failed export write is open") {
    ExportFixture f;
    const std::vector<std::string> before = storedAll(f.list.entries());
    FailingWrite files;
    files.failAt = 3; // the second entry's line
    f.prompt.retries = 1;
    // The prompt's message loop runs other work: an import that moves the list's storage, and
    // a removal.
    f.prompt.whilePrompting = [&f] {
        for (int i = 0; i < 100; ++i) {
            f.list.addEntry(entry(("New " + std::to_string(i)).c_str(), 1950, 1, 1 + i % 28));
        }
        markForDeletion(f.list.mutableAt(0));
        removeMarked(f.list);
    };
    const TextContext text = f.context();
    REQUIRE(
        exportEntries(f.list, nullptr, ExportFormat::Csv, "out", files, f.prompt, text, f.env.now));
    REQUIRE(f.prompt.shown.size() == 1);
    CHECK(f.prompt.shown[0].caption == "File Error");
    // The file holds the list as it was when the export began.
    CHECK(files.inner.files["out"] == "Name; Birthday\nAnna; 03.04.1970\nBen; 01.12.1985\n"
                                      "Cleo; 09.07.\nDora; 25.03.2003");
    CHECK(f.list.size() == before.size() - 1 + 100);

    SUBCASE("Cancel on a file that cannot be created writes nothing") {
        f.files.failCreates = 1;
        CHECK_FALSE(f.write(ExportFormat::CompressedBackup, nullptr, "x.crd"));
        CHECK(f.files.files.count("x.crd") == 0);
        CHECK(f.prompt.shown.size() == 2);
        CHECK(f.files.liveTemporaries == 0);
    }
}

TEST_CASE("an iCalendar export without an entry to remind has nothing to export") {
    ExportFixture f;
    CHECK(hasSomethingToExport(f.list, nullptr, ExportFormat::ICalendar));
    const std::vector<ExportRow> annaOnly = {{f.id(0), true}, {f.id(1), false}};
    CHECK(hasSomethingToExport(f.list, &annaOnly, ExportFormat::ICalendar));
    // Only don't-remind entries, or only rows whose entries have left the list.
    FakeEnvironment env;
    ReminderList silent(env);
    silent.addEntry(entry("Quiet", 1970, 4, 3, ReminderType::DontRemind));
    CHECK_FALSE(hasSomethingToExport(silent, nullptr, ExportFormat::ICalendar));
    CHECK_FALSE(hasSomethingToExport(ReminderList(env), nullptr, ExportFormat::ICalendar));
    const std::vector<ExportRow> gone = {{9999, true}};
    CHECK_FALSE(hasSomethingToExport(f.list, &gone, ExportFormat::ICalendar));
    // The other formats write their file even for no entries.
    for (const ExportFormat format : {ExportFormat::Csv, ExportFormat::CompressedBackup}) {
        CHECK(hasSomethingToExport(silent, nullptr, format));
    }
}

// The proposed name, the file types, the choice of entries and the writing of an export.
#include "storage/export_file.h"

#include <algorithm>
#include <memory>

#include "engine/reminder_list.h"
#include "storage/csv.h"
#include "storage/database.h"
#include "storage/icalendar.h"
#include "storage/storage_text_ids.h"

std::string proposedExportName(const TextContext& context) {
    std::string name = "Tallymoon Backup " + dateText(newEntry(context.now), true, context);
    if (name.size() >= kExportNameCapacity) {
        name.resize(kExportNameCapacity - 1);
    }
    return name;
}

std::string exportPathWithExtension(const std::string& path, const std::string& proposedName,
                                    ExportFormat format) {
    const size_t slash = path.find_last_of("\\/");
    const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    if (name != proposedName) {
        return path;
    }
    switch (format) {
    case ExportFormat::CompressedBackup:
        return path + ".crd";
    case ExportFormat::ICalendar:
        return path + ".ics";
    default:
        return path + ".csv";
    }
}

std::string exportFileFilter(const std::string& backupType, const std::string& csvType,
                             const std::string& icsType) {
    const std::string parts[] = {backupType, "*.crd", csvType, "*.csv", icsType, "*.ics"};
    std::string filter;
    for (const std::string& part : parts) {
        filter += part;
        filter += '\0';
    }
    filter += '\0';
    return filter;
}

ExportFormat exportFormatForType(uint32_t filterIndex) {
    switch (filterIndex) {
    case 1:
        return ExportFormat::CompressedBackup;
    case 3:
        return ExportFormat::ICalendar;
    default:
        return ExportFormat::Csv;
    }
}

size_t selectedRowCount(const std::vector<ExportRow>& rows) {
    size_t count = 0;
    for (const ExportRow& row : rows) {
        count += row.selected ? 1 : 0;
    }
    return count;
}

namespace {

std::vector<Entry> entriesToExport(const ReminderList& list, const std::vector<ExportRow>* rows) {
    if (rows == nullptr) {
        return list.entries();
    }
    std::vector<Entry> chosen;
    for (const ExportRow& row : *rows) {
        const Entry* entry = row.selected ? list.findById(row.entry) : nullptr;
        if (entry != nullptr) {
            chosen.push_back(*entry);
        }
    }
    return chosen;
}

} // namespace

bool hasSomethingToExport(const ReminderList& list, const std::vector<ExportRow>* rows,
                          ExportFormat format) {
    if (format != ExportFormat::ICalendar) {
        return true;
    }
    const std::vector<Entry> entries = entriesToExport(list, rows);
    return std::any_of(entries.begin(), entries.end(), makesIcsEvent);
}

bool exportEntries(const ReminderList& list, const std::vector<ExportRow>* rows,
                   ExportFormat format, const std::string& path, FileOutputFactory& files,
                   UserPrompt& prompt, const TextContext& context, const Date& stampUtc) {
    const std::vector<Entry> entries = entriesToExport(list, rows);
    if (format == ExportFormat::CompressedBackup && !fitsDatabaseFile(entries)) {
        // A backup whose text the import would refuse is not written.
        prompt.showMessage(nullptr, prompt.loadString(IDS_BACKUP_TOO_LARGE), kFileErrorCaption,
                           UserPrompt::Icon::Warning);
        return false;
    }
    std::unique_ptr<EntryFileWriter> writer;
    if (format == ExportFormat::CompressedBackup) {
        writer = std::make_unique<DatabaseWriter>(files, prompt, path, true);
    } else if (format == ExportFormat::ICalendar) {
        writer = std::make_unique<IcsWriter>(files, prompt, path, context, stampUtc);
    } else {
        writer = std::make_unique<CsvWriter>(files, prompt, path, ';', context);
    }
    writer->beginEntries(static_cast<int32_t>(entries.size()));
    for (const Entry& entry : entries) {
        writer->writeEntry(entry);
    }
    writer->endEntries();
    return writer->close();
}

// The program's single objects and the database load and save of the running program.
#include "app/program_win.h"

#include "ui/settings.h"

Date ProgramEnvironment::localNow() const {
    return localClockNow();
}

EvaluationSettings ProgramEnvironment::evaluationSettings() const {
    const Settings& s = settings();
    EvaluationSettings e;
    e.generalWarning = s.generalWarning;
    e.hotWarning = s.hotWarning;
    e.globalAnchor = s.globalAnchor;
    e.automailDaysBefore = s.automailSendDaysBefore;
    e.mailActive = !s.automail.empty();
    return e;
}

Program& program() {
    static Program instance;
    return instance;
}

StorageContext Program::storage() {
    return StorageContext{settings().database, prompt, files, ini};
}

void loadDatabaseAtStart(Program& p) {
    StorageContext context = p.storage();
    loadDatabase(p.list, context, nullptr, std::string(), false);
    if (convertOldDatabase(p.list, context, nullptr, std::string())) {
        saveDatabase(p.list, context);
    }
}

void saveDatabaseNow(Program& p) {
    StorageContext context = p.storage();
    saveDatabase(p.list, context);
}

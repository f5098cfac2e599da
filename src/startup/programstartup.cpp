/*
 * Runs the start-up shared by the database programs: it keeps a PortugueseTexts alive, installs
 * the SQLite session routines, and makes RolePasswordSetting, with the given folder, the role
 * password's source.
 */
#include "startup/programstartup.h"

#include "data/rolepassword.h"
#include "hostdb/sqliteroutines.h"
#include "startup/portuguesetexts.h"
#include "startup/rolepasswordsetting.h"

namespace startup {

ProgramStartup::ProgramStartup(const QString &settingsFolder, PortugueseTexts::Scope textsScope)
    : m_portuguese(std::make_unique<PortugueseTexts>(textsScope))
{
    hostdb::installSqliteRoutines();
    RolePasswordSetting::setConfigFolder(settingsFolder);
    data::RolePassword::setSource(&RolePasswordSetting::required);
}

ProgramStartup::~ProgramStartup() = default;

void ProgramStartup::translateAgain()
{
    m_portuguese.reset(); // the locale it restores is the one from before the start-up
    // Process scope whatever scope the constructor was given, since a new application object now
    // exists.
    m_portuguese = std::make_unique<PortugueseTexts>(PortugueseTexts::Scope::Process);
}

} // namespace startup

#include "hostdb/programstartup.h"

#include "data/portuguesetexts.h"
#include "data/rolepasswordsetting.h"
#include "hostdb/sqliteroutines.h"

namespace hostdb {

ProgramStartup::ProgramStartup(const QString &settingsFolder, data::PortugueseTexts::Scope textsScope)
    : m_portuguese(std::make_unique<data::PortugueseTexts>(textsScope))
{
    installSqliteRoutines();
    data::RolePasswordSetting::setConfigFolder(settingsFolder);
}

ProgramStartup::~ProgramStartup() = default;

void ProgramStartup::translateAgain()
{
    m_portuguese.reset(); // the locale it restores is the one from before the start-up
    m_portuguese = std::make_unique<data::PortugueseTexts>(data::PortugueseTexts::Scope::Process);
}

} // namespace hostdb

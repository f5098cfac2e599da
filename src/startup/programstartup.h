#pragma once

#include "startup/portuguesetexts.h"

#include <QString>

#include <memory>

namespace startup {

// The one start-up of every program that talks to the suite's database (the plug-in,
// r01, the tests and the benchmarks), made before any connection opens:
// - Qt's own texts and conventions in Brazilian Portuguese, for as long as the object
//   lives (the default locale that was in force before comes back with its end);
// - the set-up that every new SQLite session runs: the server routines, the session's
//   scratch table and the role guard (sqliteroutines.h); it stays for the process;
// - the folder of the installation's settings file (r01plugin.conf), the plug-in's or
//   the program's own; an empty folder reads the environment alone; the session set-up
//   takes the role password from there (data::RolePassword).
// The session module (data::TGlobal_Library) refuses to be made before it has run, so a
// program that forgets it fails at once with a text that says so, not later inside SQL.
class ProgramStartup
{
    Q_DISABLE_COPY(ProgramStartup)

public:
    // A library inside a host's Qt application object gives textsScope OursInHost: only
    // our own catalogue goes into the host's application object (PortugueseTexts).
    explicit ProgramStartup(const QString &settingsFolder, PortugueseTexts::Scope textsScope = PortugueseTexts::Scope::Process);
    ~ProgramStartup();

    // Qt's texts in Portuguese once more, for an application object made after the
    // start-up (the plug-in's own, in a host without one): the whole process's then.
    void translateAgain();

private:
    std::unique_ptr<PortugueseTexts> m_portuguese;
};

} // namespace startup

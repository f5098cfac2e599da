#pragma once

namespace testsupport {

// The programs' start-up (startup::ProgramStartup), made once for the whole test program
// at its first call, so every test talks to the database as the programs do. No settings
// folder: the tests give the role password through the environment.
void startUp();

} // namespace testsupport

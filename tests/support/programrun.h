#pragma once

#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

namespace testsupport {

// What a program run by a test left: its exit code (-1 when it crashed or was killed)
// and everything it wrote.
struct ProgramRun
{
    int exitCode = -1;
    QString out;
    QString err;
};

// Runs program to its end (five minutes at the most, else the test ends) in environment.
// errorFile, when given, takes the standard error instead of a pipe.
ProgramRun runProgram(const QString &program, const QStringList &args, const QProcessEnvironment &environment,
                      const QString &errorFile = QString());

// The standard output of a run that must succeed; a failure ends the test with the
// program's standard error.
QString programOutput(const QString &program, const QStringList &args, const QProcessEnvironment &environment);

// The command-line program of the build under test.
QString r01Program();

} // namespace testsupport

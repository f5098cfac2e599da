#pragma once

#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

#include <utility>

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

// Programs a test runs (r01, poppler's tools), all in one environment: the process's own,
// the role password of the test databases, and the variables the test adds (a login's
// password, the progress line's quiet time).
class ProgramRunner
{
public:
    explicit ProgramRunner(const QList<std::pair<QString, QString>> &variables = {});

    const QProcessEnvironment &environment() const { return m_environment; }
    ProgramRun run(const QString &program, const QStringList &args, const QString &errorFile = QString()) const;
    QString output(const QString &program, const QStringList &args) const; // as programOutput()

private:
    QProcessEnvironment m_environment;
};

// A file's bytes; none when it cannot be read.
QByteArray fileBytes(const QString &path);

} // namespace testsupport

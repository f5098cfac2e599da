#include "support/programrun.h"
#include "support/hostdbfixture.h"
#include "support/patience.h"

#include <QFile>
#include <QProcess>

namespace testsupport {

ProgramRun runProgram(const QString &program, const QStringList &args, const QProcessEnvironment &environment,
                      const QString &errorFile)
{
    QProcess process;
    process.setProcessEnvironment(environment);
    if (!errorFile.isEmpty())
        process.setStandardErrorFile(errorFile);
    process.start(program, args);
    if (!process.waitForFinished(testsupport::ProcessWaitMs))
        qFatal("%s did not finish", qPrintable(program));
    ProgramRun run;
    run.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    run.out = QString::fromUtf8(process.readAllStandardOutput());
    run.err = QString::fromUtf8(process.readAllStandardError());
    return run;
}

QString programOutput(const QString &program, const QStringList &args, const QProcessEnvironment &environment)
{
    const ProgramRun run = runProgram(program, args, environment);
    if (run.exitCode != 0)
        qFatal("%s %s failed: %s", qPrintable(program), qPrintable(args.join(QLatin1Char(' '))), qPrintable(run.err));
    return run.out;
}

QString r01Program()
{
    return qEnvironmentVariable("R01_BUILD_DIR") + QStringLiteral("/r01");
}

ProgramRunner::ProgramRunner(const QList<std::pair<QString, QString>> &variables)
    : m_environment(QProcessEnvironment::systemEnvironment())
{
    m_environment.insert(QStringLiteral("R01_ROLE_PASSWORD"), hostdbtest::RolePassword);
    for (const auto &[name, value] : variables)
        m_environment.insert(name, value);
}

ProgramRun ProgramRunner::run(const QString &program, const QStringList &args, const QString &errorFile) const
{
    return runProgram(program, args, m_environment, errorFile);
}

QString ProgramRunner::output(const QString &program, const QStringList &args) const
{
    return programOutput(program, args, m_environment);
}

QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace testsupport

/*
 * Reads the lock wait from the environment and turns an engine's lock give-up into a
 * DatabaseError. seconds() reads the variable anew on every call, so gaveUp() reports the current
 * value and can itself throw when the variable is malformed.
 */
#include "data/lockwait.h"

#include "data/messages.h"

namespace data {

int LockWait::seconds()
{
    const QString text = qEnvironmentVariable(Variable).trimmed();
    if (text.isEmpty())
        return DefaultSeconds;
    bool ok = false;
    const int value = text.toInt(&ok);
    // toInt fails on text such as "1.5" or "30s"; "0" and "86401" parse but fall outside 1 to
    // MostSeconds, so all of them throw.
    if (!ok || value < 1 || value > MostSeconds)
        throw DatabaseError(Messages::tr("Cannot connect"),
                            Messages::tr("%1 must be a whole number of seconds from 1 to %2").arg(QLatin1String(Variable)).arg(MostSeconds));
    return value;
}

bool LockWait::isGiveUp(Dialect dialect, const QString &nativeCode, const QString &databaseText)
{
    if (dialect == Dialect::Postgres)
        return nativeCode == QLatin1String("55P03"); // lock_not_available
    bool ok = false;
    // A nonzero extended code keeps the base code in its low byte: 261 is 5 + 256 and masks to 5,
    // as 5 itself does.
    const int code = nativeCode.toInt(&ok);
    // SQLITE_BUSY and its extended codes; inside a server routine's own statement it
    // reaches the caller as the routine's error, with SQLite's text.
    return (ok && (code & 0xff) == 5) || databaseText.contains(QLatin1String("database is locked"));
}

DatabaseError LockWait::gaveUp(const QString &statementLabel, const QString &databaseText, const QString &nativeCode)
{
    return DatabaseError(Messages::tr("Gave up after waiting %1 s for data that another session keeps locked (%2); %3 sets the wait")
                             .arg(seconds())
                             .arg(statementLabel, QLatin1String(Variable)),
                         databaseText, nativeCode);
}

} // namespace data

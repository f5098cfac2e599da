/*
 * Builds the exception's what() text from a context and the database's own text, masking passwords
 * in both parts, and adapts a Qt SQL error into one.
 */
#include "data/databaseerror.h"

#include "data/pgconninfo.h"

#include <QSqlError>

namespace data {

static std::string composeMessage(const QString &context, const QString &databaseText)
{
    // When either part is empty the other stands alone, without ": ".
    if (databaseText.isEmpty())
        return context.toStdString();
    if (context.isEmpty())
        return databaseText.toStdString();
    return (context + QStringLiteral(": ") + databaseText).toStdString();
}

DatabaseError::DatabaseError(const QString &context, const QString &databaseText, const QString &nativeCode)
    : std::runtime_error(composeMessage(maskConnectionPasswords(context), maskConnectionPasswords(databaseText)))
    , m_context(maskConnectionPasswords(context))
    , m_databaseText(maskConnectionPasswords(databaseText))
    , m_nativeCode(nativeCode)
{
}

DatabaseError DatabaseError::fromSqlError(const QString &context, const QSqlError &error)
{
    // The database's text is preferred; the driver's text is used only when that is empty, and
    // both are trimmed.
    QString text = error.databaseText().trimmed();
    if (text.isEmpty())
        text = error.driverText().trimmed();
    return DatabaseError(context, text, error.nativeErrorCode());
}

} // namespace data

#include "data/databaseerror.h"

namespace data {

static std::string composeMessage(const QString &context, const QString &databaseText)
{
    if (databaseText.isEmpty())
        return context.toStdString();
    if (context.isEmpty())
        return databaseText.toStdString();
    return (context + QStringLiteral(": ") + databaseText).toStdString();
}

DatabaseError::DatabaseError(const QString &context, const QString &databaseText, const QString &nativeCode)
    : std::runtime_error(composeMessage(context, databaseText))
    , m_context(context)
    , m_databaseText(databaseText)
    , m_nativeCode(nativeCode)
{
}

} // namespace data

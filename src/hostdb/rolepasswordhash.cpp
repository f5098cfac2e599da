/*
 * The salt comes from 16 system-random bytes filled as four 32-bit words, which gives 32 lowercase
 * hex digits. The hash is 64 hex digits.
 */
#include "hostdb/rolepasswordhash.h"

#include <QCryptographicHash>
#include <QRandomGenerator>

namespace hostdb {

QString RolePasswordHash::newSalt()
{
    QByteArray bytes(16, Qt::Uninitialized);
    QRandomGenerator::system()->fillRange(reinterpret_cast<quint32 *>(bytes.data()), bytes.size() / 4);
    return QString::fromLatin1(bytes.toHex());
}

QString RolePasswordHash::hash(const QString &salt, const QString &password)
{
    return QString::fromLatin1(QCryptographicHash::hash((salt + password).toUtf8(), QCryptographicHash::Sha256).toHex());
}

} // namespace hostdb

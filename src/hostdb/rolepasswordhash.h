#pragma once

#include <QString>

namespace hostdb {

// How the database keeps the password of the role TALVO_USER: a random salt and the
// hex SHA-256 of the salt followed by the password's UTF-8 bytes. Both engines store
// and check it the same way; the password itself is never stored.
class RolePasswordHash
{
public:
    static QString newSalt();
    static QString hash(const QString &salt, const QString &password);
};

} // namespace hostdb

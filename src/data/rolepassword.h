#pragma once

#include <QString>

namespace data {

// Where the session set-up gets the password of the database role TALVO_USER: the
// installation's settings, which the program's start-up (startup::ProgramStartup) names
// here before any connection opens. The value is never logged or shown.
class RolePassword
{
public:
    // The password, or a DatabaseError that says why there is none.
    using Source = QString (*)();

    static void setSource(Source source);
    // The password; a DatabaseError when the source gives none, or when no start-up
    // named a source.
    static QString required();
};

} // namespace data

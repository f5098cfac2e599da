/*
 * Keeps the function that supplies the database role's password and calls it on demand, refusing
 * when none was set.
 */
#include "data/rolepassword.h"

#include "data/databaseerror.h"
#include "data/messages.h"

#include <atomic>

namespace data {

namespace {

// Stored and read atomically, so setSource and required never see a partly written pointer.
std::atomic<RolePassword::Source> g_source{nullptr};

} // namespace

void RolePassword::setSource(Source source)
{
    g_source.store(source);
}

QString RolePassword::required()
{
    const Source source = g_source.load();
    if (!source)
        throw DatabaseError(QStringLiteral("TALVO_USER"), Messages::tr("the password of the database role is not set: the program's start-up has not run"));
    return source();
}

} // namespace data

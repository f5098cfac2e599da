#pragma once

#include "data/dialect.h"

#include <QString>

namespace data {

// How the suite's schema-qualified names are spelled on each engine. PostgreSQL keeps
// real schemas and turns a package routine SCHEMA.PKG.ROUTINE into schema.pkg_routine;
// SQLite keeps everything in one file and writes schema.name as schema__name.
// qualified("talvo", "pkg_talvo_set_empresa") gives "talvo.pkg_talvo_set_empresa" or
// "talvo__pkg_talvo_set_empresa".
QString qualified(Dialect dialect, const QString &schema, const QString &name);

// One statement that calls a routine with the given argument list, for both engines:
// routineCall("talvo", "pkg_talvo_set_empresa", ":empresa") is
// "select talvo.pkg_talvo_set_empresa(:empresa)" on PostgreSQL.
DialectText routineCall(const QString &schema, const QString &name, const QString &arguments = {});

} // namespace data

#pragma once

#include "data/dialect.h"

#include <QString>
#include <QStringList>

namespace data {

// How the suite's schema-qualified names are spelled on each engine. PostgreSQL keeps
// real schemas and turns a package routine SCHEMA.PKG.ROUTINE into schema.pkg_routine;
// SQLite keeps everything in one file and writes schema.name as schema__name.
// qualified("talvo", "pkg_talvo_set_empresa") gives "talvo.pkg_talvo_set_empresa" or
// "talvo__pkg_talvo_set_empresa". This is the one place that knows the rule.
QString qualified(Dialect dialect, const QString &schema, const QString &name);

// The same for a name written "schema.name" (a name without a schema stays as it is).
QString qualified(Dialect dialect, const QString &qualifiedName);

// A statement written once with PostgreSQL's spelling, as the engine reads it. On SQLite
// every name of the suite's schemas (talvo, talvo_fis, talvo_pcp, talvo_pec, talvo_fin,
// talvo_ven) follows qualified(); the casts of parameters ("cast(:x as date)") go, since
// SQLite binds the value as it is; byte-order collations (collate "C") go, since SQLite
// compares bytes already; "double precision" is "real". PostgreSQL's text is unchanged.
QString spelled(Dialect dialect, const QString &postgresText);

// A statement's text as ordered lines, without leading and trailing blank lines.
QStringList statementLines(const QString &text);

// Both spellings of a statement written with PostgreSQL's, as ordered lines; leading
// and trailing blank lines are dropped.
DialectText bothDialects(const QString &postgresText);
DialectText bothDialects(const QStringList &postgresLines);

// One statement that calls a routine with the given argument list, for both engines:
// routineCall("talvo", "pkg_talvo_set_empresa", ":empresa") is
// "select talvo.pkg_talvo_set_empresa(:empresa)" on PostgreSQL.
DialectText routineCall(const QString &schema, const QString &name, const QString &arguments = {});

} // namespace data

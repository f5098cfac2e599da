#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

#include <stdexcept>

namespace cli {

// A command's options: "--name value" pairs and "--flag" switches. Unknown options,
// options of other commands, an option given twice and missing values are usage errors
// (thrown as UsageError).
class UsageError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

class Options
{
public:
    // valued: names that take a value; flags: names that take none (both without "--").
    Options(const QStringList &args, const QStringList &valued, const QStringList &flags = {});

    bool has(const QString &name) const { return m_values.contains(name); }
    QString value(const QString &name, const QString &fallback = {}) const { return m_values.value(name, fallback); }
    QString required(const QString &name) const;

private:
    QHash<QString, QString> m_values;
};

} // namespace cli

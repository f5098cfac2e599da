#pragma once

#include "data/connection.h"
#include "data/dailylog.h"

#include <QObject>

#include <optional>

namespace data {

// The session module: holds the program's one connection to the suite's database,
// DBXConnection, sets up every new session (role, national-language settings, current
// company) and offers the daily text log. Known by the name "Global_Library".
class TGlobal_Library : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY(TGlobal_Library)

public:
    static constexpr const char *DefaultCompanyParam = "DEFAULT COMPANY";

    // Refuses (std::logic_error) before the program's start-up has run.
    explicit TGlobal_Library(QObject *parent = nullptr);
    ~TGlobal_Library() override;

    Connection &DBXConnection() { return *m_dbxConnection; }

    // The session set-up; runs after every successful connect of DBXConnection.
    void DBXConnectionAfterConnect(Connection &sender);
    // The host hands the company code over as a double. Refuses (std::invalid_argument)
    // a value that is no whole number fitting the company column; any other makes that
    // company current through setCurrentCompany().
    void SetEmpresa(double codigo_empresa);
    // Makes the company current on the server; refuses a code that does not fit the
    // company column, as SetEmpresa does.
    void setCurrentCompany(qint64 code);
    void SaveLog(const QString &msg, const QString &Nome);

    // The company that "DEFAULT COMPANY" names, read with the regional decimal
    // separator; missing, empty, not a number or a number that is no company code (not
    // finite, a fraction, more than six digits) gives 0.
    static qint64 defaultCompany(const Connection &connection);

    // For tests: where SaveLog writes and which clock it reads.
    void setLog(DailyLog log) { m_log = std::move(log); }

private:
    static void enableRole(Connection &sender);
    // PostgreSQL keeps scratch rows per session; rows of sessions that have ended are
    // removed here, a bounded batch per new session.
    static void removeScratchRowsOfEndedSessions(Connection &sender);

    Connection *m_dbxConnection; // owned as a child
    DailyLog m_log;
    std::optional<qint64> m_chosenCompany; // the last company SetEmpresa made current
};

} // namespace data

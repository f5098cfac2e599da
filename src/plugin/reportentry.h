#pragma once

#include <QtGlobal>

#include <cstdlib>

class QWidget;

namespace data {
class TGlobal_Library;
}

namespace plugin {

// The server's and the local clock may differ by this much for a modal report (days).
inline constexpr double ClockToleranceDays = 0.125;

inline const char *const ClockWarningText = "Data/hora do servidor é muito diferente do computador local.";

// The report entry point: a new report dialog on the session module's main connection,
// the server's clock read, then the
// dialog shown. Modal: refused with a warning when the clocks differ by more than
// the tolerance, otherwise run until closed; freed in both cases before returning.
// Not modal: shown and left open (closing hides it) until releaseReportDialogs().
// Errors while the dialog is made or the clock is read reach the caller, and no
// dialog remains.
void openReportDialog(data::TGlobal_Library &sessionModule, bool modal);

// The clock check on its own: true when server and local (date-time values, days)
// are at most the tolerance apart. Date-time values carry milliseconds, so the
// difference is compared in whole milliseconds: a difference of exactly the tolerance
// agrees whatever the rounding of the two day counts.
inline bool clocksAgree(double serverDays, double localDays)
{
    constexpr double MsPerDay = 86400000.0;
    constexpr qint64 ToleranceMs = qint64(ClockToleranceDays * MsPerDay);
    const qint64 differenceMs = qRound64((serverDays - localDays) * MsPerDay);
    return std::llabs(differenceMs) <= ToleranceMs;
}

// LibExit: closes and frees every report dialog of owner (the plug-in's application
// window, or nothing when it was never made) that is still open or hidden.
void releaseReportDialogs(QWidget *owner);

} // namespace plugin

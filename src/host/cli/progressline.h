#pragma once

#include <QElapsedTimer>
#include <QString>

namespace cli {

// How far a long command is, on one line of standard error that is rewritten in place:
// only when standard error is a terminal, and only once the command has run for a
// second (R01_PROGRESS_AFTER_MS milliseconds, when set), so quick runs and redirected
// output get nothing. The line is ended when the object goes, if anything was shown.
class ProgressLine
{
public:
    explicit ProgressLine(int fd = 2);
    ~ProgressLine();
    ProgressLine(const ProgressLine &) = delete;
    ProgressLine &operator=(const ProgressLine &) = delete;

    // Whether anything may be shown at all (standard error is a terminal).
    bool active() const { return m_terminal; }

    void composed(int pages);
    void written(int pages, int total);

private:
    void show(const QString &text, bool last);

    int m_fd;
    bool m_terminal;
    qint64 m_quietMs;
    bool m_shown = false;
    QElapsedTimer m_clock;
    qint64 m_lastShownMs = -1;
};

} // namespace cli

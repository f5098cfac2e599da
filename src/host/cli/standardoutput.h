#pragma once

#include <QIODevice>
#include <QTextStream>

namespace cli {

// The command's standard output, checked: text written through stream() goes to file
// descriptor 1, and finish() flushes it and fails with the system's reason ("No space
// left on device", "Bad file descriptor") when any write did not go through, so a
// truncated export never ends with success.
class StandardOutput
{
public:
    StandardOutput();
    ~StandardOutput();
    Q_DISABLE_COPY_MOVE(StandardOutput)

    QTextStream &stream() { return m_stream; }

    // Throws std::runtime_error when anything written could not be delivered.
    void finish();

    // For main(): a standard stream that is closed when the program starts is held by a
    // descriptor of /dev/null that refuses writes, so no file the program opens later
    // (the database) takes its number, and writing there fails plainly.
    static void holdClosedStandardStreams();

private:
    class Device : public QIODevice
    {
    public:
        int error() const { return m_errno; }

    protected:
        qint64 readData(char *, qint64) override { return -1; }
        qint64 writeData(const char *data, qint64 size) override;

    private:
        int m_errno = 0; // the first failed write's reason
    };

    Device m_device;
    QTextStream m_stream;
};

} // namespace cli

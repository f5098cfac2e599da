/*
 * Drives a property check over numbered inputs. runInputs parses the command line, installs
 * handlers for the alarm and for crashes or sanitizer deaths, and then runs each input in turn.
 * For each one it builds a Random from the seed and the input's number, arms the alarm, calls
 * check and disarms it. The name, seed and input are kept in globals so the handlers, which may
 * fire anywhere inside check, can name the input using only async-signal-safe writes. A Finding or
 * another std::exception from check counts as a finding, and the run stops at the first one unless
 * --keep-going is given.
 */
#include "fuzzrun.h"

#include <QElapsedTimer>
#include <QtGlobal>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>

#include <unistd.h>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/common_interface_defs.h>
#endif

namespace fuzz {

namespace {

// runInputs sets iterations from defaultIterations before parsing; only counts only when onlyOne
// is set.
struct Arguments
{
    std::uint64_t iterations = 0;
    std::uint64_t seed = 1;
    bool onlyOne = false;
    std::uint64_t only = 0;
    unsigned timeoutSeconds = 10;
    bool keepGoing = false;
};

// What the signal handlers report: set before each input, read only there.
const char *g_name = "";
volatile std::uint64_t g_seed = 0;
volatile std::uint64_t g_input = 0;

// Async-signal-safe output of the input being run.
void writeNumber(std::uint64_t value)
{
    // Twenty digits hold the largest 64-bit value, and the do loop writes "0" for zero. Digits
    // come out lowest first and are then reversed: 305 gives "503", then "305".
    char digits[24];
    int n = 0;
    do {
        digits[n++] = char('0' + value % 10);
        value /= 10;
    } while (value);
    char out[24];
    for (int i = 0; i < n; ++i)
        out[i] = digits[n - 1 - i];
    (void)!write(STDERR_FILENO, out, size_t(n));
}

void writeText(const char *text)
{
    (void)!write(STDERR_FILENO, text, strlen(text));
}

void reportCurrentInput(const char *what)
{
    writeText(g_name);
    writeText(": ");
    writeText(what);
    writeText(" on input ");
    writeNumber(g_input);
    writeText(" of seed ");
    writeNumber(g_seed);
    writeText("; run it alone with --seed ");
    writeNumber(g_seed);
    writeText(" --only ");
    writeNumber(g_input);
    writeText("\n");
}

// _exit skips destructors and atexit handlers while check may be mid-call; status 3 sets a hang
// apart from a finding (1) and a usage error (2).
void onAlarm(int)
{
    reportCurrentInput("HANG (time limit passed)");
    _exit(3);
}

#if defined(__SANITIZE_ADDRESS__)
// Only reports the input; the sanitizer prints its own finding and ends the process itself.
void onSanitizerDeath()
{
    reportCurrentInput("SANITIZER FINDING");
}
#else
// After the report, the default action is restored and the signal raised again, so the process
// still ends by that signal.
void onCrash(int signal)
{
    reportCurrentInput("CRASH");
    std::signal(signal, SIG_DFL);
    std::raise(signal);
}
#endif

bool readNumber(const char *text, std::uint64_t &value)
{
    char *end = nullptr;
    errno = 0;
    const unsigned long long parsed = std::strtoull(text, &end, 10);
    // strtoull would accept a leading minus and wrap it around, so "-1" is refused here. errno
    // rejects values past 64 bits, and the end checks reject empty text and trailing characters
    // such as "5x".
    if (errno != 0 || end == text || *end != '\0' || text[0] == '-')
        return false;
    value = parsed;
    return true;
}

bool parse(int argc, char **argv, Arguments &arguments)
{
    for (int i = 1; i < argc; ++i) {
        const char *arg = argv[i];
        if (std::strcmp(arg, "--keep-going") == 0) {
            arguments.keepGoing = true;
            continue;
        }
        // Every option but --keep-going takes a number, so a last option without one, or a value
        // that is not a number, is a usage error before its name is checked.
        if (i + 1 >= argc)
            return false;
        std::uint64_t value = 0;
        if (!readNumber(argv[++i], value))
            return false;
        if (std::strcmp(arg, "--iterations") == 0) {
            arguments.iterations = value;
        } else if (std::strcmp(arg, "--seed") == 0) {
            arguments.seed = value;
        } else if (std::strcmp(arg, "--only") == 0) {
            arguments.onlyOne = true;
            arguments.only = value;
        } else if (std::strcmp(arg, "--timeout") == 0 && value > 0 && value < 100000) {
            arguments.timeoutSeconds = unsigned(value);
        } else {
            return false;
        }
    }
    return true;
}

QtMessageHandler g_defaultHandler = nullptr;

void onQtMessage(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (type == QtCriticalMsg || type == QtFatalMsg)
        g_defaultHandler(type, context, message);
}

} // namespace

void dropQtWarnings()
{
    g_defaultHandler = qInstallMessageHandler(onQtMessage);
}

int runInputs(const char *name, int argc, char **argv, std::uint64_t defaultIterations, const std::function<void(Random &random)> &check)
{
    Arguments arguments;
    arguments.iterations = defaultIterations;
    if (!parse(argc, argv, arguments)) {
        std::fprintf(stderr, "usage: %s [--iterations N] [--seed S] [--only I] [--timeout SECONDS] [--keep-going]\n", name);
        return 2;
    }
    g_name = name;
    g_seed = arguments.seed;
    std::signal(SIGALRM, onAlarm);
#if defined(__SANITIZE_ADDRESS__)
    __sanitizer_set_death_callback(onSanitizerDeath);
#else
    for (int signal : {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT})
        std::signal(signal, onCrash);
#endif

    const std::uint64_t first = arguments.onlyOne ? arguments.only : 0;
    const std::uint64_t end = arguments.onlyOne ? arguments.only + 1 : arguments.iterations;
    QElapsedTimer clock;
    clock.start();
    std::uint64_t findings = 0;
    for (std::uint64_t input = first; input < end; ++input) {
        g_input = input;
        // The input's own generator: the seed and the input's number, mixed.
        Random random(arguments.seed * 0x9E3779B97F4A7C15ull ^ (input + 1) * 0xD1B54A32D192ED03ull);
        // The alarm is armed per input, so the limit applies to one call of check; alarm(0) below
        // cancels it before anything is reported.
        alarm(arguments.timeoutSeconds);
        QString finding;
        try {
            check(random);
        } catch (const Finding &f) {
            finding = QString::fromUtf8(f.what());
        } catch (const std::exception &error) {
            finding = QStringLiteral("unexpected exception: ") + QString::fromUtf8(error.what());
        }
        alarm(0);
        if ((input - first + 1) % 100000 == 0) { // long runs show their progress
            std::printf("%s: %llu inputs in %.1f s, %llu findings so far\n", name, (unsigned long long)(input - first + 1),
                        double(clock.elapsed()) / 1000.0, (unsigned long long)findings);
            std::fflush(stdout);
        }
        if (finding.isEmpty())
            continue;
        ++findings;
        // With --keep-going, only the first 20 findings are printed, but every one is counted in
        // the closing line.
        if (findings <= 20)
            std::fprintf(stderr, "%s: FINDING on input %llu of seed %llu: %s\n  run it alone with --seed %llu --only %llu\n", name,
                         (unsigned long long)input, (unsigned long long)arguments.seed, qPrintable(finding),
                         (unsigned long long)arguments.seed, (unsigned long long)input);
        if (!arguments.keepGoing)
            return 1;
    }
    const double seconds = double(clock.elapsed()) / 1000.0;
    if (findings) {
        std::printf("%s: %llu inputs from seed %llu in %.1f s, %llu findings\n", name, (unsigned long long)(end - first),
                    (unsigned long long)arguments.seed, seconds, (unsigned long long)findings);
        return 1;
    }
    std::printf("%s: %llu inputs from seed %llu in %.1f s, no finding\n", name, (unsigned long long)(end - first),
                (unsigned long long)arguments.seed, seconds);
    return 0;
}

} // namespace fuzz

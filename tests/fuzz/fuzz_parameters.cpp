// The host's connection text as the plug-in reads it (DBSyncXE): name=value lines
// separated by CR, LF or CR LF. Every text gives, for each name, either nothing or the
// rest of one of its lines after the first "="; a text made of known lines gives the
// value of the first line of that name, whatever the letter case of the name.
#include "fuzzrun.h"
#include "plugin/connectionparameters.h"

#include <QCoreApplication>

#include <algorithm>

namespace {

const QStringList Names = {QStringLiteral("SERVER NAME"), QStringLiteral("USER NAME"), QStringLiteral("PASSWORD"),
                           QStringLiteral("DEFAULT COMPANY")};

const QStringList LineBreaks = {QStringLiteral("\r\n"), QStringLiteral("\r"), QStringLiteral("\n")};

const fuzz::TextGenerator &generator()
{
    static const fuzz::TextGenerator g(
        {QStringLiteral("SERVER NAME=/var/lib/talvo/plant.sqlite\r\nUSER NAME=r01_demo\r\nPASSWORD=s3nha=ok\r\nDEFAULT COMPANY=1"),
         QStringLiteral("Server Name=postgresql://db.example:5432/suite?sslmode=require\nuser name=plant\npassword=\ndefault company=2\n"),
         QStringLiteral("DriverName=DevartOracle\rHostName=\rDatabase=TALVO\rUser_Name=x\rSERVER NAME=a=b=c\r"),
         QStringLiteral("=\r\n==\r\nPASSWORD\r\n PASSWORD =x\r\nPASSWORD=y")},
        QStringLiteral("=\r\n\r\n\r\n\t SERVERNAMEUSERPASSWORDDEFAULTCOMPANY"));
    return g;
}

QString randomCase(fuzz::Random &random, const QString &name)
{
    QString out = name;
    for (QChar &c : out)
        c = random.chance(50) ? c.toLower() : c;
    return out;
}

// A value free of line breaks, from the generator.
QString lineValue(fuzz::Random &random)
{
    QString value = generator().text(random).left(300);
    value.remove(QLatin1Char('\r'));
    value.remove(QLatin1Char('\n'));
    return value;
}

// A text of known lines: the value each name must give.
void knownLines(fuzz::Random &random)
{
    QStringList lines;
    QString expected[4];
    bool given[4] = {};
    const int count = random.between(0, 12);
    for (int i = 0; i < count; ++i) {
        const int which = random.between(0, 5); // 4 and 5: a line of no interest
        if (which >= 4) {
            QString other = lineValue(random);
            // A name before the first "=" that matches none of ours.
            const qsizetype equals = other.indexOf(QLatin1Char('='));
            const QString name = equals >= 0 ? other.left(equals) : QString();
            // Names outside ASCII may compare equal to ours under the locale's collation.
            bool clash = std::any_of(name.cbegin(), name.cend(), [](QChar c) { return c.unicode() >= 0x80 || c.unicode() == 0; });
            for (const QString &n : Names)
                clash = clash || name.toUpper() == n;
            if (clash)
                other = QStringLiteral("Other=") + other;
            lines << other;
            continue;
        }
        const QString value = lineValue(random);
        lines << randomCase(random, Names.at(which)) + QLatin1Char('=') + value;
        if (!given[which]) {
            given[which] = true;
            expected[which] = value;
        }
    }
    QString text;
    for (int i = 0; i < lines.size(); ++i) {
        if (i)
            text += LineBreaks.at(random.between(0, 2));
        text += lines.at(i);
    }
    if (random.chance(30))
        text += LineBreaks.at(random.between(0, 2));
    const plugin::ConnectionParameters params(text);
    for (int n = 0; n < Names.size(); ++n) {
        const QString got = params.value(Names.at(n));
        fuzz::check(got == expected[n], QStringLiteral("%1 gave \"%2\", not \"%3\", from \"%4\"")
                                            .arg(Names.at(n), fuzz::printable(got), fuzz::printable(expected[n]), fuzz::printable(text)));
    }
}

// Any text, as the host's C string reaches the plug-in.
void anyText(fuzz::Random &random)
{
    QString text = generator().text(random);
    if (random.chance(50)) {
        QByteArray bytes = text.toLocal8Bit();
        bytes.truncate(bytes.indexOf('\0') >= 0 ? bytes.indexOf('\0') : bytes.size()); // a C string ends at NUL
        text = QString::fromLocal8Bit(bytes);
    }
    const plugin::ConnectionParameters params(text);
    QStringList names = Names;
    names << generator().text(random).left(40);
    for (const QString &name : names) {
        const QString got = params.value(name);
        fuzz::check(!got.contains(QLatin1Char('\r')) && !got.contains(QLatin1Char('\n')),
                    QStringLiteral("%1 gave a line break: \"%2\" from \"%3\"").arg(fuzz::printable(name), fuzz::printable(got), fuzz::printable(text)));
        fuzz::check(got.isEmpty() || text.contains(QLatin1Char('=') + got),
                    QStringLiteral("%1 gave \"%2\", which is no line's value in \"%3\"").arg(fuzz::printable(name), fuzz::printable(got), fuzz::printable(text)));
    }
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    return fuzz::runInputs("fuzz_parameters", argc, argv, 5000, [](fuzz::Random &random) {
        if (random.chance(40))
            knownLines(random);
        else
            anyText(random);
    });
}

// A window of ours in a host that speaks another language: the window takes the product's
// locale as its own and its standard buttons read in that language, while the host's
// default locale, its translators and its own buttons stay as they were.
#include "controls/windowlanguage.h"

#include <QDialogButtonBox>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTranslator>

namespace {

// The host's English: "Host " before every caption of Qt's standard buttons.
class HostTranslator : public QTranslator
{
public:
    bool isEmpty() const override { return false; }
    QString translate(const char *context, const char *sourceText, const char *, int) const override
    {
        return qstrcmp(context, "QPlatformTheme") == 0 ? QStringLiteral("Host ") + QLatin1String(sourceText) : QString();
    }
};

const QLocale Portuguese(QLocale::Portuguese, QLocale::Brazil);

} // namespace

class TestWindowLanguage : public QObject
{
    Q_OBJECT

private:
    HostTranslator m_hostTexts;

private Q_SLOTS:
    void initTestCase()
    {
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        QVERIFY(QCoreApplication::installTranslator(&m_hostTexts));
    }

    void cleanupTestCase() { QCoreApplication::removeTranslator(&m_hostTexts); }

    // Each standard button our windows use, in a message box and in a button box.
    void standardButtonsInTheWindowsLanguage_data()
    {
        QTest::addColumn<int>("button"); // QDialogButtonBox::StandardButton
        QTest::addColumn<QString>("caption");
        QTest::newRow("ok") << int(QDialogButtonBox::Ok) << QStringLiteral("OK");
        QTest::newRow("close") << int(QDialogButtonBox::Close) << QStringLiteral("Fechar");
        QTest::newRow("cancel") << int(QDialogButtonBox::Cancel) << QStringLiteral("Cancelar");
    }

    void standardButtonsInTheWindowsLanguage()
    {
        QFETCH(int, button);
        QFETCH(QString, caption);
        const auto which = QDialogButtonBox::StandardButton(button);
        QWidget window;
        auto *buttons = new QDialogButtonBox(which, &window);
        QMessageBox box(QMessageBox::Information, QStringLiteral("R01"), QStringLiteral("texto"), QMessageBox::StandardButton(button));
        const QString hostCaption = buttons->button(which)->text();
        QVERIFY2(hostCaption.startsWith(QLatin1String("Host ")), qPrintable(hostCaption));

        controls::setWindowLanguage(&window, Portuguese);
        controls::setWindowLanguage(&box, Portuguese);
        QCOMPARE(buttons->button(which)->text(), caption);
        QCOMPARE(box.button(QMessageBox::StandardButton(button))->text(), caption);
        QCOMPARE(window.locale(), Portuguese);
        QCOMPARE(box.locale(), Portuguese);

        // The host's own windows and defaults are untouched.
        QDialogButtonBox hostButtons(which);
        QCOMPARE(hostButtons.button(which)->text(), hostCaption);
        QCOMPARE(QLocale(), QLocale(QLocale::English, QLocale::UnitedStates));
        QCOMPARE(QCoreApplication::translate("QPlatformTheme", "Close"), QStringLiteral("Host Close"));
    }
};

QTEST_MAIN(TestWindowLanguage)
#include "tst_windowlanguage.moc"

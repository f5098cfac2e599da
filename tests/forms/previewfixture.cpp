/*
 * Sets up the shared preview-window tests. startPortuguese sets the pt-BR default locale, turns on
 * Qt's test-mode standard paths and loads the Portuguese texts. makePreview builds a fresh window
 * and looks up its page field, zoom list and viewer by object name. runPreview executes a report
 * while the test body runs inside the open window. The remaining helpers read the status label and
 * the focused widget, and build sample page texts.
 */
#include "previewfixture.h"

#include "support/patience.h"
#include "support/scopedsingleshot.h"

#include <QApplication>
#include <QLabel>
#include <QLocale>
#include <QStandardPaths>
#include <QTest>

bool PreviewFixture::startPortuguese()
{
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    QStandardPaths::setTestModeEnabled(true); // the remembered folder goes to a test's settings
    // The preview's messages are checked as the programs give them, in Portuguese.
    m_portuguese = std::make_unique<startup::PortugueseTexts>();
    return m_portuguese->ownTextsTranslated();
}

bool PreviewFixture::makePreview()
{
    m_preview = std::make_unique<forms::TCF_Preview7>();
    m_field = m_preview->findChild<controls::TNumEdit *>(QStringLiteral("NumEdit1"));
    m_zoom = m_preview->findChild<QComboBox *>(QStringLiteral("AdrockComboBox1"));
    m_viewer = m_preview->findChild<forms::ReportViewer *>(QStringLiteral("ppViewer1"));
    // Returns false if any lookup misses, so a renamed child fails the test's init rather than
    // crashing a later test.
    return m_field && m_zoom && m_viewer;
}

void PreviewFixture::runPreview(engine::PageSource &report, const std::function<void()> &body)
{
    // The body is scheduled before Execute so it can run while Execute holds the modal window
    // open. A failing QVERIFY returns from this lambda, and Closer's destructor still closes the
    // window, so Execute returns.
    const testsupport::ScopedSingleShot inWindow([this, &body] {
        struct Closer
        {
            forms::TCF_Preview7 *window;
            ~Closer()
            {
                if (window->isVisible())
                    window->close();
            }
        } closer{m_preview.get()};
        QVERIFY(QTest::qWaitForWindowActive(m_preview.get(), testsupport::EventWaitMs));
        body();
    });
    m_preview->Execute(report);
}

QString PreviewFixture::status() const
{
    return m_preview->findChild<QLabel *>(QStringLiteral("L_Status"))->text();
}

QWidget *PreviewFixture::focused()
{
    return QApplication::focusWidget();
}

QList<QStringList> PreviewFixture::searchPages()
{
    QStringList third{QStringLiteral("Lote 3")};
    for (int i = 0; i < 24; ++i)
        third << QStringLiteral("linha %1").arg(i + 1);
    third << QStringLiteral("ASSUNÇÃO");
    return {
        {QStringLiteral("Lote 1"), QStringLiteral("José Assunção"), QStringLiteral("GTA 104324-104327"), QStringLiteral("Campo Grande")},
        {QStringLiteral("Lote 2"), QStringLiteral("Maria da Silva"), QStringLiteral("assuncao do norte"), QStringLiteral("a.b*c (x)")},
        third,
    };
}

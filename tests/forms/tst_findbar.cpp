// The preview's find bar: Ctrl+F and the popup's "Localizar" open it under the toolbar;
// what is typed is looked for in every page composed so far, ignoring case and accents,
// marked on the screen only, counted, and walked with F3, Enter and their Shift forms.
#include "engine/reportsearch.h"
#include "forms/findbar.h"
#include "previewfixture.h"
#include "textpages.h"
#include "support/patience.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QScrollBar>
#include <QTest>

class TestFindBar : public QObject, private PreviewFixture
{
    Q_OBJECT

private:
    forms::FindBar *findBar() const { return m_preview->findChild<forms::FindBar *>(QStringLiteral("FindBar1")); }
    QLineEdit *findField() const { return m_preview->findChild<QLineEdit *>(QStringLiteral("E_Localizar")); }
    QString findCount() const { return m_preview->findChild<QLabel *>(QStringLiteral("L_Localizar"))->text(); }

    // Where the current hit stands in the viewer's viewport, px.
    QRect currentHitRect(const engine::PageSource &report) const
    {
        forms::FindBar *bar = findBar();
        const engine::TextHit &hit = bar->hits().at(size_t(bar->currentHit()));
        engine::ReportSearch search;
        QRectF area;
        for (const QRectF &rect : search.rectsMm(*report.page(hit.pageIndex), hit))
            area = area.united(rect);
        return m_viewer->viewportRectOfMm(area);
    }

    // Types text as keys (letters outside ASCII as key events carrying their text).
    static void typeText(QWidget *widget, const QString &text)
    {
        for (const QChar c : text) {
            if (c.unicode() < 0x80) {
                QTest::keyClicks(widget, QString(c));
                continue;
            }
            QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
            QApplication::sendEvent(widget, &press);
            QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(c));
            QApplication::sendEvent(widget, &release);
        }
    }

    static int markedPixels(const QImage &image, const QRect &rect)
    {
        int marked = 0;
        for (int y = qMax(0, rect.top()); y <= qMin(image.height() - 1, rect.bottom()); ++y)
            for (int x = qMax(0, rect.left()); x <= qMin(image.width() - 1, rect.right()); ++x) {
                const QColor c = image.pixelColor(x, y);
                if (c.red() - c.blue() > 60) // the marks' yellow and orange; the page is black on white
                    ++marked;
            }
        return marked;
    }

private Q_SLOTS:
    void initTestCase() { QVERIFY(startPortuguese()); }
    void init() { QVERIFY(makePreview()); }
    void cleanup() { m_preview.reset(); }

    // Ctrl+F (or the popup's "Localizar") opens the bar under the toolbar; what is typed
    // is marked on the page by the viewer, never on the page as printed.
    void findBarOpensAndMarksHits()
    {
        TextPages report(searchPages(), 3);
        runPreview(report, [&] {
            R01_TRY_VERIFY(report.isFinished());
            QVERIFY(!findBar()->isVisible());
            QTest::keyClick(m_field, Qt::Key_F, Qt::ControlModifier);
            QVERIFY(findBar()->isVisible());
            QCOMPARE(focused(), findField());
            QVERIFY(findBar()->geometry().top() >= m_preview->findChild<QWidget *>(QStringLiteral("ToolBar1"))->geometry().bottom());
            QVERIFY(findBar()->geometry().bottom() <= m_viewer->geometry().top());

            m_viewer->gotoPage(2);
            QTest::keyClicks(findField(), QStringLiteral("assuncao"));
            QCOMPARE(findCount(), QStringLiteral("1 de 3"));
            QCOMPARE(m_viewer->absolutePageNo(), 1);
            QCOMPARE(m_field->text(), QStringLiteral("1"));
            const QRect hit = currentHitRect(report);
            QVERIFY(m_viewer->viewport()->rect().contains(hit));
            const QImage shown = m_viewer->viewport()->grab().toImage();
            QVERIFY(markedPixels(shown, hit) > hit.width() * hit.height() / 2);
            const QDir shots(QDir(qEnvironmentVariable("R01_BUILD_DIR", QCoreApplication::applicationDirPath() + QStringLiteral("/..")))
                                 .filePath(QStringLiteral("screenshots")));
            QVERIFY(shots.mkpath(QStringLiteral(".")));
            QVERIFY(m_preview->grab().save(shots.filePath(QStringLiteral("preview-find.png"))));

            // The page as printed carries no mark.
            QImage printed(800, 1131, QImage::Format_ARGB32);
            printed.fill(Qt::white);
            QPainter painter(&printed);
            report.paintPage(0, painter);
            painter.end();
            QCOMPARE(markedPixels(printed, printed.rect()), 0);

            // Closed, the marks go; the popup's entry opens the bar again with its text.
            QTest::keyClick(findField(), Qt::Key_Escape);
            QCOMPARE(markedPixels(m_viewer->viewport()->grab().toImage(), m_viewer->viewport()->rect()), 0);
            m_preview->findChild<QAction *>(QStringLiteral("Localizar1"))->trigger();
            QVERIFY(findBar()->isVisible());
            QCOMPARE(findField()->selectedText(), QStringLiteral("assuncao"));
            QVERIFY(markedPixels(m_viewer->viewport()->grab().toImage(), currentHitRect(report)) > 0);
        });
    }

    void findCountText_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("count");
        QTest::addColumn<int>("page"); // of the first hit; 0: none found

        QTest::newRow("case-and-accents-ignored") << "ASSUNCAO" << "1 de 3" << 1;
        QTest::newRow("typed-accents-find-any-spelling") << "Assunção" << "1 de 3" << 1;
        QTest::newRow("guide-number-inside-a-range") << "104327" << "1 de 1" << 1;
        QTest::newRow("guide-number-strictly-inside-a-range") << "104325" << "1 de 1" << 1;
        QTest::newRow("guide-number-past-a-range") << "104328" << "Não encontrado" << 0;
        QTest::newRow("shorter-number-is-no-guide-of-the-range") << "10432" << "1 de 2" << 1;
        QTest::newRow("pattern-characters-are-literal") << "b*c (" << "1 de 1" << 2;
        QTest::newRow("question-mark-is-no-wildcard") << "a?b" << "Não encontrado" << 0;
        QTest::newRow("not-found") << "zebu" << "Não encontrado" << 0;
    }

    void findCountText()
    {
        QFETCH(QString, typed);
        QFETCH(QString, count);
        QFETCH(int, page);
        TextPages report(searchPages(), 3);
        runPreview(report, [&] {
            R01_TRY_VERIFY(report.isFinished());
            m_viewer->gotoPage(3);
            QTest::keyClick(m_field, Qt::Key_F, Qt::ControlModifier);
            typeText(findField(), typed);
            QCOMPARE(findField()->text(), typed);
            QCOMPARE(findCount(), count);
            if (page > 0) // (what was found while typing moved the view already)
                QCOMPARE(m_viewer->absolutePageNo(), page);
            findField()->clear();
            QCOMPARE(findCount(), QString());
        });
    }

    // One letter typed marks and counts but leaves the view; the second letter, or Enter
    // after the first, brings the first hit into view.
    void firstLetterLeavesTheView_data()
    {
        QTest::addColumn<bool>("enter"); // Enter after the first letter; otherwise a second letter
        QTest::newRow("second-letter-moves") << false;
        QTest::newRow("enter-after-one-letter-moves") << true;
    }

    void firstLetterLeavesTheView()
    {
        QFETCH(bool, enter);
        TextPages report(searchPages(), 3);
        runPreview(report, [&] {
            R01_TRY_VERIFY(report.isFinished());
            m_viewer->gotoPage(3);
            QTest::keyClick(m_field, Qt::Key_F, Qt::ControlModifier);
            QTest::keyClicks(findField(), QStringLiteral("j")); // "José" on page 1
            QCOMPARE(findCount(), QStringLiteral("1 de 1"));
            QCOMPARE(m_viewer->absolutePageNo(), 3);
            if (enter)
                QTest::keyClick(findField(), Qt::Key_Return);
            else
                QTest::keyClicks(findField(), QStringLiteral("o"));
            QCOMPARE(findCount(), QStringLiteral("1 de 1"));
            QCOMPARE(m_viewer->absolutePageNo(), 1);
            QVERIFY(m_viewer->viewport()->rect().contains(currentHitRect(report)));
        });
    }

    // F3 and Enter go forward, Shift+F3 and Shift+Enter back, round the ends, each hit
    // brought into view, the last one from far down its page.
    void nextAndPreviousWrapAcrossPages()
    {
        TextPages report(searchPages(), 3);
        runPreview(report, [&] {
            R01_TRY_VERIFY(report.isFinished());
            QTest::keyClick(m_field, Qt::Key_F, Qt::ControlModifier);
            QTest::keyClicks(findField(), QStringLiteral("assuncao"));
            struct Step
            {
                Qt::Key key;
                Qt::KeyboardModifiers modifiers;
                const char *count;
                int page;
            };
            const Step steps[] = {
                {Qt::Key_F3, Qt::NoModifier, "2 de 3", 2},      {Qt::Key_F3, Qt::NoModifier, "3 de 3", 3},
                {Qt::Key_F3, Qt::NoModifier, "1 de 3", 1},      {Qt::Key_F3, Qt::ShiftModifier, "3 de 3", 3},
                {Qt::Key_Return, Qt::NoModifier, "1 de 3", 1},  {Qt::Key_Return, Qt::ShiftModifier, "3 de 3", 3},
                {Qt::Key_F3, Qt::ShiftModifier, "2 de 3", 2},
            };
            for (const Step &step : steps) {
                QTest::keyClick(findField(), step.key, step.modifiers);
                QCOMPARE(findCount(), QString::fromUtf8(step.count));
                QCOMPARE(m_viewer->absolutePageNo(), step.page);
                QVERIFY(m_viewer->viewport()->rect().contains(currentHitRect(report)));
                QCOMPARE(focused(), findField());
            }
            // F3 works from the page field as well.
            m_field->setFocus();
            QTest::keyClick(m_field, Qt::Key_F3);
            QCOMPARE(findCount(), QStringLiteral("3 de 3"));
            QVERIFY(m_viewer->verticalScrollBar()->value() > 0); // the hit is far down page 3
        });
    }

    // With the bar open, Esc closes the bar (wherever the keyboard is) and the window
    // stays; with the bar closed, Esc closes the window.
    void escapeClosesFindBarThenWindow()
    {
        TextPages report(searchPages(), 3);
        bool windowClosed = false;
        runPreview(report, [&] {
            R01_TRY_VERIFY(report.isFinished());
            QTest::keyClick(m_field, Qt::Key_F, Qt::ControlModifier);
            QTest::keyClick(findField(), Qt::Key_Escape);
            QVERIFY(!findBar()->isVisible());
            QVERIFY(m_preview->isVisible());
            QCOMPARE(focused(), m_field);

            QTest::keyClick(m_field, Qt::Key_F, Qt::ControlModifier);
            m_field->setFocus();
            QTest::keyClick(m_field, Qt::Key_Escape);
            QVERIFY(!findBar()->isVisible());
            QVERIFY(m_preview->isVisible());

            QTest::keyClick(m_field, Qt::Key_Escape);
            windowClosed = !m_preview->isVisible();
        });
        QVERIFY(windowClosed);
    }

    // Pages composed while the bar is open are searched as they arrive: the count grows
    // and the hit the person is on stays; a text not found yet is found when it comes.
    void pagesArrivingWhileSearchingRaiseTheCount()
    {
        TextPages report(searchPages(), 1);
        runPreview(report, [&] {
            R01_TRY_COMPARE(report.pageCount(), 1);
            QTest::keyClick(m_field, Qt::Key_F, Qt::ControlModifier);
            QTest::keyClicks(findField(), QStringLiteral("assuncao"));
            QCOMPARE(findCount(), QStringLiteral("1 de 1"));
            report.release(1);
            QCOMPARE(findCount(), QStringLiteral("1 de 2"));
            QTest::keyClick(findField(), Qt::Key_F3);
            QCOMPARE(findCount(), QStringLiteral("2 de 2"));
            QCOMPARE(m_viewer->absolutePageNo(), 2);
            report.release(1);
            QCOMPARE(findCount(), QStringLiteral("2 de 3"));
            QCOMPARE(m_viewer->absolutePageNo(), 2);
            QVERIFY(report.isFinished());
        });

        TextPages later(searchPages(), 1);
        init();
        runPreview(later, [&] {
            R01_TRY_COMPARE(later.pageCount(), 1);
            QTest::keyClick(m_field, Qt::Key_F, Qt::ControlModifier);
            QTest::keyClicks(findField(), QStringLiteral("maria"));
            QCOMPARE(findCount(), QStringLiteral("Não encontrado"));
            later.release(1);
            QCOMPARE(findCount(), QStringLiteral("1 de 1"));
            QCOMPARE(m_viewer->absolutePageNo(), 2);
        });
    }
};

QTEST_MAIN(TestFindBar)
#include "tst_findbar.moc"

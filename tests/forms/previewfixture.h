#pragma once

#include "controls/tnumedit.h"
#include "startup/portuguesetexts.h"
#include "engine/pagesource.h"
#include "forms/reportviewer.h"
#include "forms/tcf_preview7.h"

#include <QComboBox>
#include <QStringList>

#include <functional>
#include <memory>

// What the preview's test programs share: the window in Portuguese, made afresh for each
// test, its page field, zoom list and viewer found by name, and a modal run of it.
class PreviewFixture
{
protected:
    // For initTestCase: pt-BR texts and locale, as the programs run them, and the
    // remembered folder kept in a test's settings. False when our catalogue is missing.
    bool startPortuguese();
    // For init: a new window; false when one of its parts is not found by name.
    bool makePreview();

    // Shows the report with Execute and runs body inside the modal window; the window
    // is closed afterwards when body did not close it.
    void runPreview(engine::PageSource &report, const std::function<void()> &body);

    QString status() const; // the status line
    static QWidget *focused();

    // Three pages of texts: "Assunção" in three spellings, one per page, the last far
    // down its page; a guide range; pattern characters.
    static QList<QStringList> searchPages();

    std::unique_ptr<startup::PortugueseTexts> m_portuguese;
    std::unique_ptr<forms::TCF_Preview7> m_preview;
    controls::TNumEdit *m_field = nullptr;
    QComboBox *m_zoom = nullptr;
    forms::ReportViewer *m_viewer = nullptr;
};

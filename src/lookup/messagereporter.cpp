/*
 * Sends every lookup message through one reporter kept in a function-local static. When none is
 * installed, a modal box is built and run instead.
 */
#include "lookup/messagereporter.h"

#include "data/databaseerror.h"
#include "controls/windowlanguage.h"
#include "data/productlanguage.h"

#include <QApplication>
#include <QMessageBox>

namespace lookup {

namespace {

MessageReporter &installedReporter()
{
    // A function-local static is built on first use, so installing a reporter does not depend on
    // the order in which globals start up.
    static MessageReporter reporter;
    return reporter;
}

} // namespace

void setMessageReporter(MessageReporter reporter)
{
    installedReporter() = std::move(reporter);
}

void reportMessage(QWidget *parent, MessageKind kind, const QString &text)
{
    // An empty std::function tests false, so this falls through to the box.
    if (const MessageReporter &reporter = installedReporter()) {
        reporter(parent, kind, text);
        return;
    }
    QMessageBox box(kind == MessageKind::Error ? QMessageBox::Critical : QMessageBox::Information, QApplication::applicationDisplayName(), text,
                    QMessageBox::Ok, parent);
    controls::setWindowLanguage(&box, parent ? parent->locale() : data::productLocale());
    box.exec();
}

void reportError(QWidget *parent, const std::exception &error)
{
    QString text = QString::fromUtf8(error.what());
    // A database error's own text replaces what(), unless that text is empty.
    if (const auto *databaseError = dynamic_cast<const data::DatabaseError *>(&error); databaseError && !databaseError->databaseText().isEmpty())
        text = databaseError->databaseText();
    reportMessage(parent, MessageKind::Error, text);
}

} // namespace lookup

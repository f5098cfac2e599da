/*
 * Opens a critical box titled with the application's display name, or a translated "Error" when
 * that is empty, in the parent's language, or the product's when there is no parent.
 */
#include "forms/errorbox.h"

#include "forms/messages.h"
#include "controls/windowlanguage.h"
#include "data/productlanguage.h"

#include <QGuiApplication>
#include <QMessageBox>

namespace forms {

void showErrorBox(QWidget *parent, const QString &message)
{
    QString title = QGuiApplication::applicationDisplayName();
    if (title.isEmpty())
        title = Messages::tr("Error");
    auto *box = new QMessageBox(QMessageBox::Critical, title, message, QMessageBox::Ok, parent);
    box->setObjectName(QStringLiteral("ErrorBox"));
    controls::setWindowLanguage(box, parent ? parent->locale() : data::productLocale());
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->open();
}

} // namespace forms

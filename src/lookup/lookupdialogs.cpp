/*
 * Keeps the two lookup dialogs as process-wide globals. createLookupDialogs builds each one that
 * is missing on the given connection, and releaseLookupDialogs deletes them in the same order.
 */
#include "lookup/lookupdialogs.h"

#include "lookup/tf_pesquisaglobal7.h"
#include "lookup/tf_pesquisaglobal7report.h"

namespace lookup {

TF_PesquisaGlobal7 *F_PesquisaGlobal7 = nullptr;
TF_PesquisaGlobal7Report *F_PesquisaGlobal7Report = nullptr;

void createLookupDialogs(data::Connection &connection)
{
    if (!F_PesquisaGlobal7) {
        // The global is set only by release(), after the name is set, so it never holds a dialog
        // that is not fully set up; the unique_ptr frees the dialog if a step before that throws.
        auto dialog = std::make_unique<TF_PesquisaGlobal7>(connection);
        dialog->setObjectName(QStringLiteral("F_PesquisaGlobal7"));
        F_PesquisaGlobal7 = dialog.release();
    }
    if (!F_PesquisaGlobal7Report) {
        auto dialog = std::make_unique<TF_PesquisaGlobal7Report>(connection);
        dialog->setObjectName(QStringLiteral("F_PesquisaGlobal7Report"));
        F_PesquisaGlobal7Report = dialog.release();
    }
}

void releaseLookupDialogs()
{
    // The global is cleared before the delete, so code reading it during the destruction finds
    // null, and a second call does nothing.
    if (TF_PesquisaGlobal7 *dialog = F_PesquisaGlobal7) {
        F_PesquisaGlobal7 = nullptr;
        delete dialog;
    }
    if (TF_PesquisaGlobal7Report *dialog = F_PesquisaGlobal7Report) {
        F_PesquisaGlobal7Report = nullptr;
        delete dialog;
    }
}

} // namespace lookup

/*
 * Copies templates between the main database and an exchange file, in either direction. The action
 * chosen sets path_, Guar_frm checks it, and Grab_frm opens the file as Cnx_auxi, does the copy or
 * the import and closes it again. Templates refused by an import are gathered in summary_, shown
 * once the form is confirmed.
 */
#include "reports/FrmIPLN.h"

#include "core/params.h"
#include "core/recordset.h"
#include "core/sqlexec.h"
#include "core/values.h"
#include "framework/lookups.h"
#include "framework/seams.h"
#include "framework/twips.h"
#include "framework/vocabulary.h"
#include "reports/exchangefile.h"

#include <QApplication>
#include <QGroupBox>
#include <QPushButton>

namespace velmor {

namespace {

const QString Filter = QStringLiteral("Archivos de Datos (*.mdb *.db)");

// Built on the first call and shared afterwards. The export passes it as both source and
// destination, so a column added here is expected at both ends.
const ExchangeTable& templateTable()
{
    static const ExchangeTable t{QStringLiteral("PLANTILL_PRIN"),
                                 QStringLiteral("plnt_pln"),
                                 {QStringLiteral("plnt_pln"), QStringLiteral("nomb_pln"), QStringLiteral("tipo_pln"),
                                  QStringLiteral("obse_pln"), QStringLiteral("altabaja"), QStringLiteral("deta_pln")},
                                 {},
                                 false,
                                 QStringLiteral("plnt_rgt")};
    return t;
}

} // namespace

FrmIPLN::FrmIPLN() : Form(QStringLiteral("FrmIPLN"), QStringLiteral("INTERCAMBIO DE PLANTILLAS"))
{
    Arma_bar({Act::Importar, Act::Exportar, Act::Sep, Act::Aceptar});
    Grid grid(Datos());
    Pint_frm = grid.frame(QStringLiteral("Pint_frm"), QStringLiteral("Pintados"), {0, 0}, Lay::Row);
    Pint_pln = Ctrl_new<QPushButton>(Pint_frm, QStringLiteral("Pint_pln"), QStringLiteral("Plantillas"));
    // Grab_frm turns this property into the filter of the export, so it needs a value before any
    // template is picked.
    Pint_pln->setProperty("Tag", QStringLiteral("('')##nomb_pln##"));
    // Cancelled templates are offered too.
    connect(Pint_pln, &QPushButton::clicked, this, [this] {
        Pint_lst(Pint_pln, Plan_pin(), QStringLiteral("plnt_pln"), QStringLiteral("nomb_pln"), QString());
    });
    setEntry(Datos(), Pint_pln);
    connect(this, &Form::confirmed, this, [this] {
        if (!summary_.isEmpty())
            Mens_box(summary_, MB::Exclamation);
        summary_.clear();
    });
    resize(twipsToPx(5400), twipsToPx(2400));
}

QStringList FrmIPLN::confirmedActions() const { return {Act::Importar, Act::Exportar}; }

void FrmIPLN::actionSet(const QString& action)
{
    // Other actions leave the path and the visible frame as they were.
    if (action != Act::Importar && action != Act::Exportar)
        return;
    path_ = action == Act::Importar ? seams().openFile(QString(), par().Ubic_par, Filter)
                                    : seams().saveFile(QString(), QString(), Filter);
    // The picked templates limit an export only; an import works on what the file holds, so the
    // frame is hidden.
    Pint_frm->setVisible(action == Act::Exportar);
}

bool FrmIPLN::Guar_frm(const QString& action)
{
    if (path_.isEmpty()) {
        Falt_inf();
        return false;
    }
    return Inte_val(path_, action == Act::Exportar, QStringLiteral("PLANTILL_PRIN"));
}

QString FrmIPLN::Deta_trb(const QString&) const { return path_; }

bool FrmIPLN::Grab_frm(const QString& action)
{
    const bool exporting = action == Act::Exportar;
    if (!Inte_abr(path_, exporting, QStringLiteral("PLANTILL"))) {
        // Closed after a failed opening as well, so the next attempt does not start with this
        // connection still in use.
        Cier_cnx(Cnx_auxi);
        return refuse(QStringLiteral("No se Puede Abrir el Archivo de Intercambio ") + path_ + QStringLiteral(" !!"));
    }
    bool ok = true;
    if (exporting) {
        ok = Inte_cpy(templateTable(), templateTable(),
                      QStringLiteral("where [PLANTILL_PRIN].plnt_pln") + Filt_sel(Pint_pln->property("Tag").toString()),
                      Cnx_prin, Cnx_auxi);
    } else {
        // A template with a value its column cannot hold is left out and told.
        const ExchangeRefusals refused = Inte_rch({templateTable()}, templateTable(), QString(), Cnx_auxi);
        // Plan_imp is not run when the check itself failed, since its list of codes could not be
        // relied on; otherwise it receives the refused codes so as to leave them out.
        ok = !refused.failed && Plan_imp(refused.codes);
        // A failed import keeps no summary, so refusals are never shown as if the other templates
        // had gone in.
        summary_ = ok ? refused.summary() : QString();
    }
    // Reached by both directions, whether or not the copy succeeded.
    Cier_cnx(Cnx_auxi);
    return ok;
}

} // namespace velmor

/*
 * Builds the form of the points of issue, where a point is found by branch and code together. The
 * branch combo limits the record, the proposed code and the search, so it comes before the code
 * box in the entry frame and in the tab order. Codes are brought to their written form by Codi_dig
 * both in this form and in Punt_fnc, the check other forms can call. The event filter proposes a
 * code when the empty code box takes the focus.
 */
#include "documents/masters/frmPUNT.h"

#include "core/literals.h"
#include "framework/combos.h"
#include "framework/lookups.h"
#include "framework/masterlookup.h"
#include "framework/numbering.h"
#include "framework/vocabulary.h"
#include "lookups/logic/codes.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFocusEvent>
#include <QGroupBox>
#include <QLineEdit>

namespace velmor {

namespace {

// Documents, parameters and the points of document types keep a point by its code alone, in
// whichever branch.
const QString References = QStringLiteral("[COMPROBA_PRIN].punt_com,[PARAMETR_PRIN].punt_par,[TIPOCOMP_PUNT].punt_tcp");

} // namespace

frmPUNT::frmPUNT() : Form(QStringLiteral("frmPUNT"), QStringLiteral("PUNTOS DE EMISIÓN"))
{
    Arma_bar({Act::ABM});
    Grid entry(Inicial_frm());
    Sucu_cbx = entry.field<QComboBox>(QStringLiteral("Sucu_cbx"), QStringLiteral("Sucursal"), {0, 0});
    Llen_mae(Sucu_cbx, QStringLiteral("SUCURSAL_PRIN"));
    // No branch is chosen at the start, so the user has to pick one rather than work in the first
    // of the list unawares.
    Sucu_cbx->setCurrentIndex(-1);
    Emis_trb = rec.key(entry.field<QLineEdit>(QStringLiteral("Emis_trb"), QStringLiteral("Código"), {0, 1}),
                       QStringLiteral("punt_pun"), QStringLiteral("Punto de Venta"));
    // The same code may exist in several branches; this ties the record to the row of the chosen
    // branch.
    rec.within(Sucu_cbx, QStringLiteral("sucu_pun"));
    setEntry(Inicial_frm(), Sucu_cbx);

    Grid grid(Datos());
    Nomb_trb = grid.field<QLineEdit>(rec, QStringLiteral("Nomb_trb"), QStringLiteral("Nombre"),
                                     QStringLiteral("nomb_pun"), {0, 0, 1, 2}, Bind::Required);
    Alma_cbx = grid.field<QComboBox>(rec, QStringLiteral("Alma_cbx"), QStringLiteral("Almacén por Omisión"),
                                     QStringLiteral("alma_rgt"), {1, 0});
    Llen_mae(Alma_cbx, QStringLiteral("ALMACENE_PRIN"), QStringLiteral("<NINGUNO>"), true);
    Caja_cbx = grid.field<QComboBox>(rec, QStringLiteral("Caja_cbx"), QStringLiteral("Caja por Omisión"),
                                     QStringLiteral("caja_rgt"), {1, 1});
    Llen_mae(Caja_cbx, QStringLiteral("CAJAS_PRIN"), QStringLiteral("<NINGUNA>"), true);
    QGroupBox* fisc = grid.frame(QStringLiteral("Fisc_frm"), QStringLiteral("Fiscal"), 2, 0);
    Fisc_trb = rec.bind(Row_add<QCheckBox>(fisc, QStringLiteral("Fisc_trb"), QStringLiteral("Controlador")),
                        QStringLiteral("fisc_pun"));
    Obse_trb = grid.field<QLineEdit>(rec, QStringLiteral("Obse_trb"), QStringLiteral("Observaciones"),
                                     QStringLiteral("obse_pun"), {2, 1});
    grid.stretch(0);
    grid.stretch(1);

    // "Anular" and "Eliminar" act on the point of the branch chosen, while a reference to its code
    // in any branch keeps it.
    rec.rule([this](const QString& action, const QString& code) {
        // References are looked up by code only for Eliminar, and the first one found ends the
        // rule with its refusal. Anular skips this test and goes straight to Baja_gen.
        if (action == Act::Eliminar)
            if (Baja held = Baja_ref(code, References); !held.ok())
                return held;
        // The row is named by its key and not by its code, as the code alone would also match
        // points of other branches.
        return Baja_gen(action, QStringLiteral("[PUNTVENT_PRIN].punt_rgt"), Lite_rgt(rec.key()), QString());
    });
    setRecord(rec, Nomb_trb);
    CodeRead read = rec.codeRead(Nomb_trb);
    read.normalise = Codi_dig;
    setCodeRead(read);
    Emis_trb->installEventFilter(this);
    setLookup(Emis_trb, [this] { Busq_abr(QStringLiteral("PUNT"), Emis_trb, Codi_cbx(Sucu_cbx).text()); });
    Tabi_ord({Sucu_cbx, Emis_trb, Nomb_trb, Alma_cbx, Caja_cbx, Fisc_trb, Obse_trb});
    resize(600, 300);
}

QString frmPUNT::Punt_fnc(QLineEdit* box, const QString& branch, const QString& obli)
{
    // A blank box is left blank for Mast_fnc to judge, and with an empty flag the text is passed
    // on as typed.
    if (!obli.isEmpty() && !box->text().trimmed().isEmpty())
        box->setText(Codi_dig(box->text()));
    // The branch is turned into a literal before it joins the condition, so that the text cannot
    // break the statement.
    return Mast_fnc(box, QStringLiteral("PUNTVENT_PRIN"), obli, QStringLiteral("sucu_pun = ") + Lite_txt(branch));
}

// The branch's next code for "Nuevo", its highest for the other actions.
void frmPUNT::Prop_pun()
{
    Prop_trb(Emis_trb, Prop_tab(QStringLiteral("PUNTVENT_PRIN"), QStringLiteral("punt_pun"), action(),
                                QStringLiteral("sucu_pun = ") + Cods_cbx(Sucu_cbx)));
}

bool frmPUNT::eventFilter(QObject* watched, QEvent* e)
{
    // A code is proposed only into an empty box, so a typed one is never overwritten. The type
    // test comes before the cast below, which is valid only for focus events.
    if (watched == Emis_trb && e->type() == QEvent::FocusIn && !atRest() && Emis_trb->text().isEmpty()) {
        const auto reason = static_cast<QFocusEvent*>(e)->reason();
        // Returning from another window or from a closed pop-up is not a new entry: a user who has
        // emptied the box and switched windows finds it still empty.
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason) {
            Prop_pun();
            Emis_trb->selectAll();
        }
    }
    // The event is passed on in every case; the proposal does not consume it.
    return Form::eventFilter(watched, e);
}

} // namespace velmor

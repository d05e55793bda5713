// The current-account form's values panel: the values received from the entity that are still in hand.
#include "accounts/FrmCCTE.h"
#include "accounts/logic/entityfacts.h"
#include "accounts/logic/interest.h"
#include "core/values.h"
#include "framework/activity.h"
#include "framework/combos.h"
#include "framework/listviews.h"
#include "framework/panels.h"
#include "framework/seams.h"
#include "framework/startparams.h"
#include "framework/vocabulary.h"

#include <QGroupBox>
#include <QPushButton>
#include <QTreeWidget>

namespace velmor {

using namespace accounts;

// The values received from the entity, over the list.
void FrmCCTE::buildValues()
{
    // The panel is built hidden; Valo_abr shows it and the X button hides it again, keeping its
    // rows until the next opening clears them.
    Valo_frm = Fram_add(Datos(), QStringLiteral("Valo_frm"), QStringLiteral("Valores"), Lay::Stack);
    auto* valoNok = Ctrl_new<QPushButton>(Valo_frm, QStringLiteral("Valo_acc_nok"), QStringLiteral("X"));
    Valo_lvw = Ctrl_new<QTreeWidget>(Valo_frm, QStringLiteral("Valo_lvw"));
    Valo_lvw->setRootIsDecorated(false);
    Valo_lvw->setToolTip(QStringLiteral("Hoja de Resultados de la Consulta"));
    // Valo_abr adds its cells in the order of these titles, so both must change together. Its
    // twelfth cell, c[11], falls in the untitled column after Acumulado.
    Cols_lvw(Valo_lvw, QStringLiteral("<Fecha               |<Ent.   |<Nombre            |<T.V. |>Número        "
                                      "|>Importe       |<Observación         |<T.Ds.|<Dest.|<Razón Social     "
                                      "|>Acumulado ||"));
    connect(valoNok, &QPushButton::clicked, this, [this] { Valo_frm->hide(); });
    Valo_frm->hide();
}

// The values received from the entity still in portfolio, or delivered with a value date ahead.
void FrmCCTE::Valo_abr()
{
    Valo_frm->show();
    Acti_vnt(QStringLiteral("I"), QStringLiteral("RIS"));
    // shownCode_ is set by Cons_ent, so the values belong to the entity last queried and not to a
    // code typed since.
    const ValuesInHand inHand = Valo_ent(Codi_cbx(Tent_cbx).text(), shownCode_, inicio().Mone_par);
    Acti_vnt(QStringLiteral("A"), QStringLiteral("IIH"));
    Valo_lvw->clear();
    const QString mask = centsMask(inicio().Fevl_par);
    for (const ValueInHand& v : inHand.rows) {
        const QStringList& c = v.cells;
        // The source cells c[1] and c[6] are left out. The amount, formatted with the cents mask,
        // stands in the sixth column, and the running total goes between c[10] and c[11].
        Agre_lvw(Valo_lvw, {c[0], c[2], c[3], c[4], c[5], Form_num(QVariant::fromValue(v.amount), mask), c[7], c[8],
                            c[9], c[10], Form_num(QVariant::fromValue(v.running), mask), c[11]});
    }
    Acti_vnt(QStringLiteral("F"), QString());
    // Values without a parity are not part of the running total, so they are named in a message
    // once the list is filled.
    if (!inHand.unrated.isEmpty())
        Mens_box(QStringLiteral("Existen Valores sin Paridad, no Computados en el Acumulado: ")
                     + inHand.unrated.join(QStringLiteral(", ")) + QStringLiteral(" !!"),
                 MB::Exclamation);
}

} // namespace velmor

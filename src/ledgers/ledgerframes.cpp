/*
 * Builds the parameter frames that several ledger forms share and turns their state into query
 * filters. Arma_may creates the widgets and returns pointers to them; filters() reads those
 * widgets afresh at each call, so it must not outlive the form. The painted selections travel in
 * the Tag property of their buttons. Tcns_act is independent of the frames' filters and uses the
 * Tag of a label as a one-time message.
 */
#include "ledgers/ledgerframes.h"

#include "framework/bindings.h"
#include "framework/combos.h"
#include "framework/convert.h"
#include "framework/form.h"
#include "framework/lookups.h"
#include "framework/startparams.h"
#include "framework/vocabulary.h"
#include "ledgers/logic/entryquery.h"
#include "lookups/branchcombo.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

namespace velmor {

using namespace ledgers;

namespace {

// The lambda copies its strings because it runs long after this call returns. The button is also
// the context object, so the connection goes away with it.
void painting(QPushButton* button, const QString& sql, const QString& order1, const QString& order2,
              const QString& layout)
{
    QObject::connect(button, &QPushButton::clicked, button, [=] { Pint_lst(button, sql, order1, order2, layout); });
}

} // namespace

LedgerFrames Arma_may(Form* form)
{
    LedgerFrames m{};
    QGroupBox* para = Fram_add(form, QStringLiteral("Para_frm"), QStringLiteral("Parámetros"), Lay::Row);
    m.Tcns_fij = Row_add<QLabel>(para, QStringLiteral("Tcns_fij"), QString());
    para->hide();
    form->addToBody(para);
    m.Parametros = Fram_new(form, QStringLiteral("Parametros"), QString());
    m.Parametros->setFlat(true);
    form->addToBody(m.Parametros);
    Grid grid(m.Parametros);
    m.Tipo_trb =
        grid.put(new OptionGroup(m.Parametros, QStringLiteral("Tipo_frm"), QStringLiteral("Tipo de Asiento"),
                                 {{QStringLiteral("Tipo_trb_diar"), QStringLiteral("Diario"), QStringLiteral("D")},
                                  {QStringLiteral("Tipo_trb_pres"), QStringLiteral("Presupuesto"), QStringLiteral("P")},
                                  {QStringLiteral("Tipo_trb_resu"), QStringLiteral("Resumen"), QStringLiteral("R")}}),
                 0, 0);
    m.Tipo_trb->setCode(QStringLiteral("D"));
    m.Sucu_cbx = grid.field<QComboBox>(QStringLiteral("Sucu_cbx"), QStringLiteral("Sucursal"), {0, 1});
    m.Sucu_frm = qobject_cast<QGroupBox*>(m.Sucu_cbx->parentWidget());
    Sucu_llen(m.Sucu_cbx, inicio().Sucu_par);
    // Hiding the frame does not take the branch out of the filters: filters() still reads the
    // preset combo.
    m.Sucu_frm->setVisible(par().Acce_par >= QLatin1String("6"));
    m.Merc_cbx = grid.field<QComboBox>(QStringLiteral("Merc_cbx"), QStringLiteral("Mercado"), {0, 2});
    Llen_mae(m.Merc_cbx, QStringLiteral("MERCADOS_PRIN"), QStringLiteral("<TODOS>"), true);
    QGroupBox* pint = grid.frame(QStringLiteral("Pint_frm"), QStringLiteral("Pintados"), 0, 3, 1, 1, Lay::Row);
    m.Pint_afe = Row_add<QPushButton>(pint, QStringLiteral("Pint_afe"), QStringLiteral("Afectaciones"));
    m.Pint_cpt = Row_add<QPushButton>(pint, QStringLiteral("Pint_cpt"), QStringLiteral("Carpetas"));
    // Both tags are set here so that filters() finds a full selection before either button has
    // been clicked.
    m.Pint_afe->setProperty("Tag", AllAssignments);
    m.Pint_cpt->setProperty("Tag", AllFolders);
    painting(m.Pint_afe, Afec_pnt(), QStringLiteral("afec_rgt"), QStringLiteral("nomb_afe"),
             QStringLiteral("|<Descripción                     "));
    painting(m.Pint_cpt, Carp_pnt(), QStringLiteral("carp_cpt"), QStringLiteral("nomb_cpt"),
             QStringLiteral("<Código   |<Descripción                "));
    grid.stretch(4);
    return m;
}

Filters LedgerFrames::filters() const
{
    Filters f;
    f.area = Tipo_trb->code().isEmpty() ? QStringLiteral("D") : Tipo_trb->code();
    f.branch = Sucu_scp(Sucu_cbx);
    // A combo code of "Null" becomes 0, for which Filt_suc adds no market condition; a code of 3
    // becomes v.merc_rgt = 3.
    f.market = Codn_cbx(Merc_cbx) == QLatin1String("Null") ? 0 : Codn_cbx(Merc_cbx).toInt();
    f.assignments = Pint_afe->property("Tag").toString();
    f.folders = Pint_cpt->property("Tag").toString();
    return f;
}

bool Tcns_act(QLabel* label, bool& setUp)
{
    const QString tag = label->property("Tag").toString();
    if (!tag.isEmpty()) {
        label->setText(tag);
        // Emptied once used, so that the same kind does not set the form up again at the next
        // call.
        label->setProperty("Tag", QString());
    }
    // A first call without a tag gives true, a second one false, and a later call with a new tag
    // true again. The flag must belong to the form, as it has to last between calls.
    const bool now = !setUp || !tag.isEmpty();
    setUp = true;
    return now;
}

} // namespace velmor

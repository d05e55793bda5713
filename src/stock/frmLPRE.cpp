/*
 * Builds the price-list window and checks price-list codes for boxes elsewhere. A list with the
 * origin "R" depends on a related list and a formula, and the frame holding those two follows the
 * origin, both when a record is loaded and when the user picks another. On saving, Vali_frm judges
 * what the controls show; Grab_frm then writes the record, looks for a circular relation and
 * stores the admitted users last. The admitted users share the record's key and its restriction
 * mark.
 */
#include "stock/frmLPRE.h"

#include "core/recordset.h"
#include "core/values.h"
#include "documents/admittedusers.h"
#include "framework/combos.h"
#include "framework/convert.h"
#include "framework/lookups.h"
#include "framework/masterlookup.h"
#include "framework/numbering.h"
#include "framework/required.h"
#include "framework/startparams.h"
#include "framework/vocabulary.h"
#include "lookups/logic/codes.h"
#include "stock/logic/pricerelations.h"
#include "stock/logic/stockmasters.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QTreeWidget>

namespace velmor {

frmLPRE::frmLPRE() : Form(QStringLiteral("frmLPRE"), QStringLiteral("LISTAS DE PRECIOS"))
{
    Arma_bar({Act::ABM});
    List_trb = rec.key(addCode(QStringLiteral("List_frm"), QStringLiteral("List_trb")), QStringLiteral("list_lis"),
                       QStringLiteral("Lista de Precios"));

    Grid grid(Datos());
    Nomb_trb = grid.field<QLineEdit>(rec, QStringLiteral("Nomb_trb"), QStringLiteral("Nombre"),
                                     QStringLiteral("nomb_lis"), {0, 0, 1, 3}, Bind::Required);
    Mone_cbx = grid.field<QComboBox>(rec, QStringLiteral("Mone_cbx"), QStringLiteral("Moneda"),
                                     QStringLiteral("mone_lis"), {1, 0}, Bind::Required);
    Orig_cbx = grid.field<QComboBox>(rec, QStringLiteral("Orig_cbx"), QStringLiteral("Origen"),
                                     QStringLiteral("orig_lis"), {1, 1}, Bind::Required);
    Oexh_cbx = grid.field<QComboBox>(rec, QStringLiteral("Oexh_cbx"), QStringLiteral("O. Exh."),
                                     QStringLiteral("oexh_lis"), {1, 2});
    QGroupBox* exhi = grid.frame(QStringLiteral("Exhi_frm"), QStringLiteral("Exhibición"), 2, 0);
    Exhi_trb = rec.bind(Row_add<QCheckBox>(exhi, QStringLiteral("Exhi_trb"), QStringLiteral("Limitada")),
                        QStringLiteral("exhi_lis"));
    Rela_frm = grid.frame(QStringLiteral("Rela_frm"), QStringLiteral("Forma de Relacionamiento"), 2, 1, 1, 2);
    Lisr_cbx = rec.bind(addCombo(Rela_frm, QStringLiteral("Lisr_cbx"), QStringLiteral("Lista :")),
                        QStringLiteral("list_rgt_rela"));
    Form_trb = rec.bind(addText(Rela_frm, QStringLiteral("Form_trb"), QStringLiteral("Fórmula :")),
                        QStringLiteral("rela_lis"), Bind::AsTyped);
    Obse_trb = grid.field<QLineEdit>(rec, QStringLiteral("Obse_trb"), QStringLiteral("Observaciones"),
                                     QStringLiteral("obse_lis"), {3, 0, 1, 3});
    // The key is passed as a function because the window shows one list after another; a value
    // taken here would stay at the key held during construction.
    Rest = new AdmittedUsers(
        grid.frame(QStringLiteral("Rest_frm"), QStringLiteral("Usuarios Admitidos"), 4, 0, 1, 3),
        QStringLiteral("LISTPREC_USUA"), QStringLiteral("list_rgt"), [this] { return rec.key(); },
        QStringLiteral("<Usuario                           ||^Act. |^MCm. "),
        {QStringLiteral("actu_lpu"), QStringLiteral("mcmp_lpu")}, true);
    rec.bind(Rest->Rest_trb, QStringLiteral("rest_lis"));
    grid.stretch(2);

    Llen_cbx(Oexh_cbx, Oexh_cbx_sql(), QString());
    Llen_mae(Mone_cbx, QStringLiteral("MONEDAS_PRIN"));
    Llen_cbx(Orig_cbx, Orig_cbx_sql(), QString());
    Llen_mae(Lisr_cbx, QStringLiteral("LISTPREC_PRIN"), QString(), true);
    // Qt makes the first item added to an empty combo box current, so without this the form could
    // open with choices nobody made.
    for (QComboBox* c : {Mone_cbx, Orig_cbx, Oexh_cbx, Lisr_cbx})
        c->setCurrentIndex(-1);
    setMasterLookup(Mone_cbx, QStringLiteral("EDB"));
    // The activated signal comes only from a choice by the user, not from setCurrentIndex. Loading
    // a record therefore does not run Orig_clk, which would wipe the relation just read.
    connect(Orig_cbx, &QComboBox::activated, this, [this] { Orig_clk(); });
    Rela_frm->hide();

    // Documents, entities, the parameters and the document types keep the list by its key.
    rec.keyRule(QStringLiteral("[COMPROBA_DETA].list_rgt,[ENTIDADE_DETA].list_rgt,[PARAMETR_PRIN].list_rgt_vent,"
                               "[PARAMETR_PRIN].list_rgt_cost,[TIPOCOMP_DETA].list_rgt,[TIPOCOMP_CONT].list_rgt_cost,"),
                QStringLiteral("[LISTPREC_PRIN].list_rgt,[LISTPREC_ARTI].list_rgt,[LISTPREC_MARG].list_rgt,"
                               "[LISTPREC_BONI].list_rgt,[LISTPREC_ARTI_HIST].list_rgt,[LISTPREC_USUA].list_rgt,"));
    setRecord(rec, Nomb_trb);
    CodeRead read = rec.codeRead(Nomb_trb);
    read.fill = [this](const Recordset* row) { List_lee(row); };
    setCodeRead(read);
    Sele_foc(List_trb);
    Busq_box(List_trb, QStringLiteral("LIST"));
    Tabi_ord({List_trb, Nomb_trb, Mone_cbx, Orig_cbx, Oexh_cbx, Exhi_trb, Lisr_cbx, Form_trb, Obse_trb, Rest->Rest_trb,
              Rest->Rest_lvw});
    resize(640, 560);
}

// Works in the same steps as frmALMA::Alma_fnc, with the user key as an extra condition that is
// handed to List_bus.
QString frmLPRE::List_fnc(QLineEdit* box, const QString& mode, int user)
{
    LineField field(box);
    if (mode.isEmpty())
        return *Oblg_fnc(field, mode);
    if (box->text().isEmpty()) {
        Colr_fnd(field, mode == u"N" ? normalBackColor() : ErrorBackColor);
        return mode == u"N" ? QStringLiteral("_") : QString();
    }
    // A state other than Missing or Cancelled counts as found, so a new state in CodeFound would
    // be accepted here unless it gets its own test.
    const CodeFound list = List_bus(box->text(), user);
    if (list.state == CodeFound::Missing)
        return Falt_fnc(field, QStringLiteral("II"));
    if (list.state == CodeFound::Cancelled)
        return Falt_fnc(field, QStringLiteral("IA"));
    return Enco_fnc(field, list.name);
}

// Puts the code that Prop_tab gives for the action in the code box and selects it, so that typing
// replaces it. An empty action leaves the box as it is.
void frmLPRE::actionSet(const QString& action)
{
    if (action.isEmpty())
        return;
    Prop_trb(List_trb, Prop_tab(QStringLiteral("LISTPREC_PRIN"), QStringLiteral("list_lis"), action));
    List_trb->selectAll();
}

void frmLPRE::List_lee(const Recordset* row)
{
    // The reset comes before the read because the restriction mark inside Rest is also a bound
    // field of the record, and the value read must be the one that stays.
    Rest->reset();
    rec.read(row);
    Rela_frm->setVisible(Codi_cbx(Orig_cbx) == QStringLiteral("R"));
    // With no row to show, the currency starts from the start parameters. This has to follow the
    // read, since the combo box is one of the record's bound fields.
    if (!row)
        Sele_cbx(Mone_cbx, inicio().Mone_par);
}

// A related list is entered afresh each time the origin "R" is chosen.
void frmLPRE::Orig_clk()
{
    const bool related = Codi_cbx(Orig_cbx) == QStringLiteral("R");
    Rela_frm->setVisible(related);
    if (related) {
        Lisr_cbx->setCurrentIndex(-1);
        Form_trb->clear();
    }
}

// The relation is checked only for a new or an edited list; for other actions the base form's
// answer is the whole answer.
bool frmLPRE::Vali_frm(const QString& action)
{
    // The base result is held back instead of returned at once, so that a missing related list or
    // formula is also marked when another required field is missing.
    const bool base = Form::Vali_frm(action);
    if (action != Act::Nuevo && action != Act::Abrir)
        return base;
    const bool related = Codi_cbx(Orig_cbx) == QStringLiteral("R");
    if (related) {
        // The related list and its formula are painted when missing, for the refusal to lead there.
        const bool list = Cbx_req(Lisr_cbx);
        // Both tests are made before either can refuse: with the list and the formula both blank,
        // the two controls are marked in one go. Text of spaces only counts as blank.
        const bool formula = !Form_trb->text().trimmed().isEmpty();
        Colr_fnd(Form_trb, formula ? normalColor() : ErrorColor);
        if (!list || !formula)
            return false;
    }
    if (!base)
        return false;
    // Under the origin "R" a blank formula has been turned away above, so a blank one here belongs
    // to another origin and needs no check of its form.
    if (!Form_trb->text().trimmed().isEmpty() && !Rela_vld(Form_trb->text())) {
        Mens_box(QStringLiteral("Fórmula de Relacionamiento Incorrecta: un Operador y un Número Distinto de Cero !!"),
                 MB::Exclamation);
        return false;
    }
    return true;
}

bool frmLPRE::Grab_frm(const QString& action)
{
    // The record goes first because the circle check and the admitted users both work with its
    // key.
    if (!Grab_rec(rec, action))
        return false;
    if (action != Act::Nuevo && action != Act::Abrir)
        return true;
    // Inside the lock: a chain of relations that comes back to this list has no price to end on.
    if (!Codi_cbx(Lisr_cbx).isEmpty() && Rela_cir(rec.key(), Codi_cbx(Lisr_cbx).text().toInt(), Form_trb->text()))
        return refuse(QStringLiteral("Relación Circular entre Listas de Precios !!"), MB::Exclamation);
    // Reached only once the relation has been accepted, so a list refused as circular stores no
    // admitted users.
    return Rest->save(rec.key());
}

} // namespace velmor

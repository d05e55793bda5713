// The current-account form's parameters: the frames each mode shows, the entity typed and the filter they give.
#include "accounts/FrmCCTE.h"
#include "accounts/accountlist.h"
#include "accounts/cctemodes.h"
#include "accounts/logic/entityfacts.h"
#include "core/ui.h"
#include "documents/docform/logic/documentheader.h"
#include "documents/entitylookup.h"
#include "framework/bindings.h"
#include "framework/combos.h"
#include "framework/listviews.h"
#include "framework/lookups.h"
#include "framework/panels.h"
#include "framework/queryframes.h"
#include "framework/startparams.h"
#include "framework/vocabulary.h"
#include "lookups/branchcombo.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QTreeWidget>

namespace velmor {

using namespace accounts;
using namespace ccte;

namespace {

// The entity master's menu code of a type, for the "+" key of the code box.
QString masterMenu(const QString& type)
{
    static const QHash<QString, QString> menus = {
        {QStringLiteral("CLI"), QStringLiteral("ACA")}, {QStringLiteral("CLA"), QStringLiteral("ACB")},
        {QStringLiteral("PRO"), QStringLiteral("CCA")}, {QStringLiteral("PRA"), QStringLiteral("CCB")},
        {QStringLiteral("REM"), QStringLiteral("BCA")}, {QStringLiteral("DES"), QStringLiteral("DCA")},
        {QStringLiteral("CLP"), QStringLiteral("OCA")}};
    // A type without an entry, such as "TRJ", gives an empty menu code.
    return menus.value(type);
}

} // namespace

// The parameter frames, each hidden until the mode shows it.
void FrmCCTE::buildParameters()
{
    Para_frm = Body_new<QGroupBox>(QStringLiteral("Para_frm"), QStringLiteral("Parámetros"));
    // This label carries the mode: the opener leaves it in the "Tag" property, and setUp moves it
    // into the text.
    Tcns_fij = Row_add<QLabel>(Para_frm, QStringLiteral("Tcns_fij"), QString());
    Para_frm->hide();

    Parametros = Body_new<QGroupBox>(QStringLiteral("Parametros"), QString());
    Parametros->setFlat(true);
    Grid filters(Parametros);
    // The braces give row, column and then the rows and columns spanned, so this frame stands
    // beside both rows of filters.
    Tipo_frm = filters.frame(QStringLiteral("Tipo_frm"), QStringLiteral("Tipo de Consulta"), {0, 0, 2, 1}, Lay::Stack);
    Tipo_trb0 = Ctrl_new<QRadioButton>(Tipo_frm, QStringLiteral("Tipo_trb(0)"), QStringLiteral("&Pendiente"));
    Tipo_trb1 = Ctrl_new<QRadioButton>(Tipo_frm, QStringLiteral("Tipo_trb(1)"), QStringLiteral("&Histórica"));
    Tipo_trb_mixt = Ctrl_new<QRadioButton>(Tipo_frm, QStringLiteral("Tipo_trb_mixt"), QStringLiteral("&Mixta"));
    Peri_frm = filters.frame(QStringLiteral("Peri_frm"), QStringLiteral("Período"), {0, 1}, Lay::Rows);
    const Period period = Peri_add(this, Peri_frm);
    Fini_trb = period.from;
    Ffin_trb = period.to;
    period.fromLabel->setObjectName(QStringLiteral("Fini_lbl"));
    period.toLabel->setObjectName(QStringLiteral("Ffin_lbl"));
    Fech_frm = filters.frame(QStringLiteral("Fech_frm"), QStringLiteral("Fecha"), {0, 2}, Lay::Rows);
    Fech_trb = addDate(Fech_frm, QStringLiteral("Fech_trb"), QString());
    // The kinds of query show the period or the one date: each keeps its room while it is hidden,
    // so that changing the kind leaves the list and its bar where they are, and the entity's
    // name, which spans the date's column, as wide.
    for (QGroupBox* dates : {Peri_frm, Fech_frm}) {
        QSizePolicy kept = dates->sizePolicy();
        kept.setRetainSizeWhenHidden(true);
        dates->setSizePolicy(kept);
    }
    Mone_frm = filters.frame(QStringLiteral("Mone_frm"), QStringLiteral("Moneda"), {0, 3}, Lay::Row);
    Mone_cbx = Ctrl_new<QComboBox>(Mone_frm, QStringLiteral("Mone_cbx"));
    Pari_trb_hist = Row_add<QRadioButton>(Mone_frm, QStringLiteral("Pari_trb_hist"), QStringLiteral("Hist."));
    Pari_trb_actu = Row_add<QRadioButton>(Mone_frm, QStringLiteral("Pari_trb_actu"), QStringLiteral("Act."));
    Sucu_frm = filters.frame(QStringLiteral("Sucu_frm"), QStringLiteral("Sucursal"), {0, 4}, Lay::Stack);
    Sucu_cbx = Ctrl_new<QComboBox>(Sucu_frm, QStringLiteral("Sucu_cbx"));
    Tent_frm = filters.frame(QStringLiteral("Tent_frm"), QStringLiteral("Tipo de Entidad"), {1, 1}, Lay::Stack);
    Tent_cbx = Ctrl_new<QComboBox>(Tent_frm, QStringLiteral("Tent_cbx"));
    Enti_frm = filters.frame(QStringLiteral("Enti_frm"), QStringLiteral("Entidad"), {1, 2, 1, 2}, Lay::Row);
    Enti_trb = Long_box(Row_add<QLineEdit>(Enti_frm, QStringLiteral("Enti_trb"), QString()),
                        QStringLiteral("ENTIDADE_PRIN"), QStringLiteral("enti_ent"));
    Nomb_trb_enti = Show_box(Row_add<QLineEdit>(Enti_frm, QStringLiteral("Nomb_trb_enti"), QString()));
    // The name is shown whole, as long as the column holds it: the frame's design width cut it.
    Nomb_enti_box(Nomb_trb_enti);
    Enti_acc = Ctrl_new<QToolButton>(Enti_frm, QStringLiteral("Enti_acc"));
    Enti_acc->setIcon(actionIcon(QStringLiteral("Ver")));
    // Holds the entity's numeric key, which Enti_lost fills in and uses to find the entity's
    // currency.
    Enti_rgx = Hide_box(Enti_frm, QStringLiteral("Enti_rgx"));
    // Shares its starting cell with the entity frame. This works because setUp never shows both:
    // the circuit belongs to the query of many entities, the code box to those of one.
    Circ_frm = filters.frame(QStringLiteral("Circ_frm"), QStringLiteral("Circuito de Visita"), {1, 2}, Lay::Stack);
    Circ_cbx = Ctrl_new<QComboBox>(Circ_frm, QStringLiteral("Circ_cbx"));
    Pint_frm = filters.frame(QStringLiteral("Pint_frm"), QStringLiteral("Pintados"), {1, 4}, Lay::Row);
    Pint_mer = Row_add<QPushButton>(Pint_frm, QStringLiteral("Pint_mer"), QStringLiteral("Mercados"));
    Pint_ent = Row_add<QPushButton>(Pint_frm, QStringLiteral("Pint_ent"), QStringLiteral("Entidades"));
    filters.stretch(5);
    // The casts give the braced list a single element type, which the loop needs. The branch and
    // entity frames are not hidden here: the branch shows unless a mode hides it, and each known
    // mode sets the entity frame itself.
    for (QWidget* w :
         {static_cast<QWidget*>(Tipo_frm), static_cast<QWidget*>(Peri_frm), static_cast<QWidget*>(Fech_frm),
          static_cast<QWidget*>(Mone_frm), static_cast<QWidget*>(Tent_frm), static_cast<QWidget*>(Circ_frm),
          static_cast<QWidget*>(Pint_frm), static_cast<QWidget*>(Pint_mer), static_cast<QWidget*>(Pint_ent)})
        w->hide();
}

// The mode the opener wrote into the Tag, applied once.
void FrmCCTE::setUp()
{
    const QString tag = Tcns_fij->property("Tag").toString();
    if (tag.isEmpty())
        return;
    Tcns_fij->setText(tag);
    // Emptying the Tag makes any later call return at once, so the user's choices are not reset.
    Tcns_fij->setProperty("Tag", QString());
    QString caption;
    const QString type = Codi_cbx(Tent_cbx).text();
    QStringList hidden;
    if (tag == u"CNP" || tag == u"CNM") {
        const bool one = tag == u"CNP";
        caption = one ? QStringLiteral("CONSULTA PUNTUAL DE CUENTAS CORRIENTES")
                      : QStringLiteral("CONSULTA MÚLTIPLE DE CUENTAS CORRIENTES");
        Tipo_frm->show();
        Tent_frm->show();
        Mone_frm->show();
        Enti_frm->setVisible(one);
        Circ_frm->setVisible(!one);
        // The query of many entities offers both pickers. That of one entity offers only the
        // markets, and not even these when the entity type at opening is "TRJ".
        Pint_frm->setVisible(!one || type != u"TRJ");
        Pint_mer->setVisible(!one || type != u"TRJ");
        Pint_ent->setVisible(!one);
        // The circuits are loaded only for the query of many entities, the one mode that shows
        // their combo.
        if (!one)
            Llen_mae(Circ_cbx, QStringLiteral("CIRCUITO_PRIN"), QStringLiteral("<TODOS>"), true);
        hidden = {Act::Gestionar, Act::Bibliografia};
        if (!one)
            hidden << Act::IngresoValor;
        Cols_lvw(Anal_lvw, docColumns());
    } else if (tag == u"SLD") {
        caption = QStringLiteral("CONSULTA DE SALDOS EN CUENTA CORRIENTE");
        Tipo_frm->show();
        // The balances reuse the first two kinds under other captions: the first is the balance of
        // now, the second the one at a date, for which Tipo_clk shows the date box. The mixed kind
        // has no meaning here.
        Tipo_trb0->setText(QStringLiteral("Actual"));
        Tipo_trb1->setText(QStringLiteral("A Fecha"));
        Tipo_trb_mixt->hide();
        Tent_frm->show();
        Mone_frm->show();
        Enti_frm->hide();
        Pint_frm->show();
        Pint_mer->show();
        Pint_ent->show();
        Datos()->setTitle(QStringLiteral("Detalle de &Saldos"));
        // These commands are hidden once and stay so, because Tipo_clk returns for this mode
        // before it touches any of them.
        hidden = {Act::VerComprobante, Act::Anotar,       Act::Calcular,  Act::Vencimiento, Act::CambiarEstado,
                  Act::VerNotas,       Act::IngresoValor, Act::Gestionar, Act::Bibliografia};
    } else if (tag == u"GSC" || tag == u"GSP") {
        caption =
            QStringLiteral("GESTIÓN DE ") + (tag == u"GSC" ? QStringLiteral("COBRANZA") : QStringLiteral("PAGOS"));
        Tent_frm->show();
        Enti_frm->show();
        Mone_frm->show();
        // Management also leaves the kind of query hidden, so it stays on the pending one checked
        // below.
        Sucu_frm->hide();
        hidden = {Act::Calcular, Act::Ver};
        Cols_lvw(Anal_lvw, docColumns());
    } else {
        // An unknown mode leaves the frames hidden and the title as it was.
        return;
    }
    setWindowTitle(caption);
    Tipo_trb0->setChecked(true);
    // Called by hand because setChecked sends no clicked signal. It brings the frames and commands
    // into line with the first kind.
    Tipo_clk(0);
    if (tag == u"GSC" || tag == u"GSP")
        Fech_frm->hide();
    for (const QString& w : hidden)
        showWord(w, false);
    setWindowTitle(Capt_mod(caption));
    // Comes last, since it passes over hidden controls and so needs the frames in their final
    // state.
    Foco_ini(tabOrder_);
}

void FrmCCTE::Tipo_clk(int index)
{
    const QString m = mode();
    if (m == u"SLD") {
        // The index counts only for the balances; the other modes read the state of the buttons
        // themselves.
        Fech_frm->setVisible(index == 1);
        return;
    }
    if (!in(m, DocumentModes))
        return;
    const bool pending = Tipo_trb0->isChecked();
    const bool typed = in(m, QStringLiteral("CNP,CNM,"));
    // The list of the other kind of query is not this one's.
    Anal_lvw->clear();
    // Pending takes a single date and historic a period, so at most one of the two frames is
    // visible. In the management modes both stay hidden.
    Fech_frm->setVisible(pending && typed);
    Peri_frm->setVisible(Tipo_trb1->isChecked() && typed);
    // Notes and due date changes apply to what is still owed, so only the pending list offers
    // them.
    for (const QString& w : {QString(Act::Anotar), QString(Act::VerNotas), QString(Act::Vencimiento)})
        showWord(w, pending);
}

void FrmCCTE::Mixt_clk()
{
    if (!in(mode(), DocumentModes))
        return;
    Anal_lvw->clear();
    // The mixed kind works over a period, like the historic one, and likewise offers no commands
    // on due dates.
    Fech_frm->hide();
    Peri_frm->show();
    for (const QString& w : {QString(Act::Anotar), QString(Act::VerNotas), QString(Act::Vencimiento)})
        showWord(w, false);
}

void FrmCCTE::Tent_clk()
{
    Anal_lvw->clear();
    const QString type = Codi_cbx(Tent_cbx).text();
    // The code box has to look up entities of the new type from now on, both by menu and by
    // search.
    setMasterLookup(Enti_trb, masterMenu(type), QStringLiteral("ENTI"), type);
}

// The entity whose rows are shown is the one a command acts on: a changed code empties the list.
void FrmCCTE::Enti_lost()
{
    if (!Enti_trb->isEnabled())
        return;
    const QString type = Codi_cbx(Tent_cbx).text();
    // The code is padded with zeros to the length of Fent_par: with a length of five, "42" becomes
    // "00042". Text that is no positive number stays as typed.
    if (Enti_trb->text().toInt() > 0)
        Enti_trb->setText(QString::number(Enti_trb->text().toInt()).rightJustified(inicio().Fent_par.size(), u'0'));
    Nomb_trb_enti->setText(Enti_fnc(Enti_trb, type, QStringLiteral("O"), QStringLiteral("CNS"), true));
    const QString key = docheader::Enti_key(type, Enti_trb->text());
    // A key that does not convert gives "0" here, so the hidden box still holds a number.
    Enti_rgx->setText(QString::number(key.toInt()));
    // The entity's own currency is proposed. When that leaves nothing selected, the first entry is
    // taken so the combo is not left without a choice.
    Sele_cbx(Mone_cbx, Enti_mon(Enti_rgx->text()));
    if (Mone_cbx->currentIndex() < 0)
        Mone_cbx->setCurrentIndex(0);
    // Compared after the padding, so typing "42" while "00042" is on screen keeps the list.
    if (Enti_trb->text() != shownCode_)
        Anal_lvw->clear();
}

void FrmCCTE::Mone_clk() { Pari_vis(Mone_cbx, Pari_trb_hist, Pari_trb_actu); }

AccountFilter FrmCCTE::filter() const
{
    AccountFilter f;
    f.branch = Sucu_scp(Sucu_cbx);
    f.currency = Codi_cbx(Mone_cbx).text();
    f.userCurrency = inicio().Mone_par;
    // True for any single currency too, because Pari_vis checks the historic button even as it
    // hides it.
    f.storedParity = Pari_trb_hist->isChecked();
    // The pickers' choices travel in the buttons' Tag property; a button that has none gives an
    // empty string.
    f.marketTag = Pint_mer->property("Tag").toString();
    f.entityTag = Pint_ent->property("Tag").toString();
    f.circuit = Codi_cbx(Circ_cbx).text();
    f.entityType = Codi_cbx(Tent_cbx).text();
    f.userKey = par().Urgt_par;
    return f;
}

Kind FrmCCTE::kind() const
{
    if (Tipo_trb0->isChecked())
        return Kind::Pending;
    // Mixed is what remains when neither of the first two buttons is checked. For the balances,
    // pending stands for now and historic for a given date.
    return Tipo_trb1->isChecked() ? Kind::Historic : Kind::Mixed;
}

} // namespace velmor

/*
 * Edits a payment condition with its instalments, its default value type and its admitted users.
 * Cond_lee fills the controls from the tables, and Tipo_clk then shows the instalments or the
 * value type according to the kind. An instalment is typed in the Venc_act panel and enters
 * Venc_lvw through Venc_acc_ok_Click. That list is the working copy: Venc_ctr adds up its shares,
 * and Grab_frm replaces the rows of CONDPAGO_VENC with it.
 */
#include "documents/masters/FrmCOND.h"

#include "core/literals.h"
#include "core/recordset.h"
#include "core/sqlexec.h"
#include "core/ui.h"
#include "core/values.h"
#include "documents/admittedusers.h"
#include "documents/masters/logic/commercialmasters.h"
#include "framework/combos.h"
#include "framework/convert.h"
#include "framework/listviews.h"
#include "framework/lookups.h"
#include "framework/numbering.h"
#include "framework/panels.h"
#include "framework/vocabulary.h"
#include "lookups/logic/codes.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolBar>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace velmor {

namespace {

// The same order holds in the headings of Venc_lvw, the boxes of entry() and the texts Cond_lee
// adds.
enum VencColumn { Dias, Venc, Porc, Obse };

QLineEdit* panelBox(QGroupBox* panel, const QString& name, const QString& caption)
{
    // The frame's name is cut out of the box's: "Venc_dat_dias" gives "Venc" + "_frm" + "_dias".
    // The cut at 8 needs a prefix of four letters followed by "_dat".
    return Ctrl_new<QLineEdit>(Fram_add(panel, name.left(4) + QStringLiteral("_frm") + name.mid(8), caption), name);
}

} // namespace

FrmCOND::FrmCOND() : Form(QStringLiteral("FrmCOND"), QStringLiteral("CONDICIONES DE PAGO"))
{
    Arma_bar({Act::ABM});
    Cond_trb = rec.key(addCode(QStringLiteral("Cond_frm"), QStringLiteral("Cond_trb")), QStringLiteral("cond_cnd"),
                       QStringLiteral("Condición de Pago"));
    Grid grid(Datos());
    Nomb_trb = grid.field<QLineEdit>(rec, QStringLiteral("Nomb_trb"), QStringLiteral("Nombre"),
                                     QStringLiteral("nomb_cnd"), {0, 0, 1, 2}, Bind::Required);
    Tipo_opt = rec.bind(
        grid.put(new OptionGroup(Datos(), QStringLiteral("Tipo_frm"), QStringLiteral("Aplicación de Vencimientos"),
                                 {{"Tipo_trb_plan", "Plan de Pagos", "F"},
                                  {"Tipo_trb_mens", "Mensual", "M"},
                                  {"Tipo_trb_inme", "&Inmediata", "I"},
                                  {"Tipo_trb_fcrd", "Fact. &Créd.", "C"}}),
                 1, 0),
        QStringLiteral("tipo_cnd"));
    // A credit-invoice condition is only kept as it was stored.
    Tipo_opt->button(QStringLiteral("C"))->hide();
    Tipo_opt->onChange([this](const QString& kind) { Tipo_clk(kind); });
    Boni_trb = grid.field<QLineEdit>(rec, QStringLiteral("Boni_trb"), QStringLiteral("% Bon."),
                                     QStringLiteral("boni_cnd"), {1, 1});
    Boni_trb->setMaxLength(9);
    // The box is rewritten with Vali_por's text when it is left. Vali_frm runs the same check
    // again, so a save does not depend on the box having been left.
    connect(Boni_trb, &QLineEdit::editingFinished, this, [this] {
        LineField box(Boni_trb);
        Boni_trb->setText(Vali_por(box));
    });
    Obse_trb = grid.field<QLineEdit>(rec, QStringLiteral("Obse_trb"), QStringLiteral("Observaciones"),
                                     QStringLiteral("obse_cnd"), {2, 0, 1, 2});

    Tval_frm = grid.frame(QStringLiteral("Tval_frm"), QStringLiteral("Tipo de Valor por Omisión"), 3, 0, 1, 2);
    Tval_cbx = rec.bind(Ctrl_new<QComboBox>(Tval_frm, QStringLiteral("Tval_cbx")), QStringLiteral("tval_cnd_omis"));
    (new QVBoxLayout(Tval_frm))->addWidget(Tval_cbx);
    // Only value types with nume_tvl_soli 0 and no tent_tvl are offered.
    Llen_mae(Tval_cbx, QStringLiteral("TIPOVALO_PRIN"), QStringLiteral("<NINGUNO>"), false,
             QStringLiteral("nume_tvl_soli = 0 and tent_tvl is null"));
    setMasterLookup(Tval_cbx, QStringLiteral("ECF"));

    Venc_frm = grid.frame(QStringLiteral("Venc_frm(0)"), QStringLiteral("Detalle de Vencimientos"), 4, 0, 1, 2);
    new QVBoxLayout(Venc_frm);
    // The lambda reads Venc_lvw and Venc_act when a button is pressed, not now, so the bar can be
    // made before them.
    Venc_bar = Tool_new(Venc_frm, QStringLiteral("Venc_bar"), {Act::Nuevo, Act::Abrir, Act::Eliminar},
                        [this](const QString& word) { Itex_lvw(word, Venc_bar, Venc_lvw, Venc_act, entry()); });
    Venc_lvw = Ctrl_new<QTreeWidget>(Venc_frm, QStringLiteral("Venc_lvw"));
    Venc_lvw->setSelectionMode(QAbstractItemView::ExtendedSelection);
    Cols_lvw(Venc_lvw,
             QStringLiteral("<Días  |<Fecha Venc.|>Porcentaje|<Observaciones") + QString(72, QLatin1Char(' ')));
    Venc_act = Fram_add(Venc_frm, QStringLiteral("Venc_act"), QString(), Lay::Row);
    // Days of up to five figures, fewer than the column holds.
    Venc_dat_dias = Narr_box(panelBox(Venc_act, QStringLiteral("Venc_dat_dias"), QStringLiteral("Días")), 5);
    Venc_dat_venc = Fech_box(panelBox(Venc_act, QStringLiteral("Venc_dat_venc"), QStringLiteral("Fecha Vnc.")));
    Venc_dat_porc = Long_box(panelBox(Venc_act, QStringLiteral("Venc_dat_porc"), QStringLiteral("Porcent.")),
                             QStringLiteral("CONDPAGO_VENC"), QStringLiteral("porc_cnv"));
    Venc_dat_obse = Long_box(panelBox(Venc_act, QStringLiteral("Venc_dat_obse"), QStringLiteral("Observaciones")),
                             QStringLiteral("CONDPAGO_VENC"), QStringLiteral("obse_cnv"));
    Venc_acc_ok = Ctrl_new<QPushButton>(Venc_act, QStringLiteral("Venc_acc_ok"), QStringLiteral(" V"));
    Venc_acc_nok = Ctrl_new<QPushButton>(Venc_act, QStringLiteral("Venc_acc_nok"), QStringLiteral("X"));
    // The panel starts hidden; eventFilter takes a panel that is not hidden as an entry in
    // progress.
    Venc_act->hide();
    connect(Venc_acc_ok, &QPushButton::clicked, this, &FrmCOND::Venc_acc_ok_Click);
    connect(Venc_acc_nok, &QPushButton::clicked, this, [this] { Item_lvw_nok(Venc_bar, Venc_lvw, Venc_act); });
    connect(Venc_dat_dias, &QLineEdit::editingFinished, this, [this] {
        // A 0 is shown as an empty box.
        const QString days = Lead_num(Venc_dat_dias->text());
        Venc_dat_dias->setText(days == u"0" ? QString() : days);
    });
    connect(Venc_dat_porc, &QLineEdit::editingFinished, this,
            [this] { Venc_dat_porc->setText(Porc_txt(Venc_dat_porc->text())); });

    Rest =
        new AdmittedUsers(rec, grid.frame(QStringLiteral("Rest_frm"), QStringLiteral("Usuarios Admitidos"), 5, 0, 1, 2),
                          QStringLiteral("rest_cnd"), QStringLiteral("CONDPAGO_USUA"));
    grid.stretch(0);
    grid.stretch(1);

    // Document, entity and document type details keep the condition by its key.
    rec.keyRule(QStringLiteral("[COMPROBA_DETA].cond_rgt,[ENTIDADE_DETA].cond_rgt,[TIPOCOMP_DETA].cond_rgt"),
                QStringLiteral("[CONDPAGO_PRIN].cond_rgt,[CONDPAGO_VENC].cond_rgt,[CONDPAGO_USUA].cond_rgt"));
    setRecord(rec, Nomb_trb);
    CodeRead read = rec.codeRead(Nomb_trb);
    read.normalise = Codi_dig;
    read.fill = [this](const Recordset* row) { Cond_lee(row); };
    setCodeRead(read);
    Sele_foc(Cond_trb);
    setLookup(Cond_trb, [this] { Busq_abr(QStringLiteral("COND"), Cond_trb, QString()); });
    Tabi_ord({Cond_trb, Nomb_trb, Tipo_opt->button(QStringLiteral("F")), Tipo_opt->button(QStringLiteral("M")),
              Tipo_opt->button(QStringLiteral("I")), Boni_trb, Obse_trb, Tval_cbx, Venc_dat_dias, Venc_dat_venc,
              Venc_dat_porc, Venc_dat_obse, Venc_acc_ok, Venc_acc_nok, Venc_lvw, Rest->Rest_trb, Rest->Rest_lvw});
    // This comes after all the controls are made, since it shows, hides and clears them. A form
    // just opened stands as a payment plan.
    Tipo_clk(QStringLiteral("F"));
    resize(640, 680);
}

// The boxes in column order, used both to open an instalment and to accept it.
QList<QWidget*> FrmCOND::entry() const { return {Venc_dat_dias, Venc_dat_venc, Venc_dat_porc, Venc_dat_obse}; }

void FrmCOND::actionSet(const QString& action)
{
    if (action.isEmpty())
        return;
    Prop_trb(Cond_trb, Prop_tab(QStringLiteral("CONDPAGO_PRIN"), QStringLiteral("cond_cnd"), action));
    Cond_trb->selectAll();
}

// Plan and monthly conditions fall due in instalments; an immediate one takes a value type.
void FrmCOND::Tipo_clk(const QString& kind)
{
    // The side that is hidden is also emptied: going to "I" and back to "F" loses the instalments
    // typed, and a plan keeps no value type. Grab_frm relies on this, as it does not test the kind
    // before writing the list. Kind "C" changes neither side.
    if (kind == u"F" || kind == u"M") {
        Tval_frm->hide();
        Venc_frm->show();
        Sele_cbx(Tval_cbx, QString());
    } else if (kind == u"I") {
        Tval_frm->show();
        Venc_frm->hide();
        Venc_lvw->clear();
    }
}

void FrmCOND::Cond_lee(const Recordset* row)
{
    Rest->reset();
    Venc_lvw->clear();
    if (row) {
        // The rows come back in the order Grab_frm numbered them. They are read by rec's key, and
        // a code without a record leaves the list empty.
        for (Recordset rs =
                 Abre_rst(QStringLiteral("select dias_cnv, fech_cnv, porc_cnv, obse_cnv from [CONDPAGO_VENC] "
                                         "where cond_rgt = %1 order by item_cnv")
                              .arg(Lite_rgt(rec.key())));
             rs.isOpen() && !rs.eof(); rs.moveNext()) {
            const QDate due = rs.field(1).toDate();
            // A Null date gives an invalid QDate and is shown as an empty text.
            Agre_lvw(Venc_lvw, {formatNumber(Decimal::fromVariant(rs.field(0)), QStringLiteral("##0")),
                                due.isValid() ? due.toString(QStringLiteral("dd/MM/yyyy")) : QString(),
                                formatNumber(Decimal::fromVariant(rs.field(2)), QStringLiteral("##0.00")), rs.text(3)});
        }
    }
    rec.read(row);
    // The kind is taken after rec.read has set it, and "F" is used for a new condition. Tipo_clk
    // must follow the loading of the list: an immediate condition has one stored row of 100, which
    // is loaded above and cleared here, so that the next save does not write it twice.
    const QString kind = row ? Tipo_opt->code() : QStringLiteral("F");
    Tipo_opt->setCode(kind);
    Tipo_clk(kind);
}

void FrmCOND::Venc_acc_ok_Click()
{
    // A share must be above 0 and at most 100: 0 fails, 100 passes. A text Porc_val cannot read
    // has no value and fails before it is compared.
    const std::optional<Decimal> share = Porc_val(Venc_dat_porc->text());
    Itex_lvw_ok(Venc_bar, Venc_lvw, Venc_act, entry(), share && *share > Decimal(0) && *share <= Decimal(100));
}

// The instalments' shares add up to exactly 100.00; an immediate condition has none of its own.
bool FrmCOND::Venc_ctr() const
{
    const QString kind = Tipo_opt->code();
    // Its single share of 100 is written by Grab_frm itself, so there is nothing to add up.
    if (kind == u"I")
        return true;
    QStringList shares;
    for (int i = 0; i < Venc_lvw->topLevelItemCount(); ++i)
        shares << Venc_lvw->topLevelItem(i)->text(Porc);
    // Three shares of 33.33 add up to 99.99 and are refused; 33.33, 33.33 and 33.34 pass.
    if (Venc_cien(shares))
        return true;
    if (kind != u"C")
        Mens_box(QStringLiteral("La Suma de Porcentajes Debe Ser Igual a 100 !!"), MB::Critical);
    return false;
}

bool FrmCOND::Vali_frm(const QString& action)
{
    // The three checks run one after another and are joined only at the end, so a wrong sum does
    // not keep the bonus and the base checks from running. The shares matter only when the
    // condition is being written.
    const bool shares = (action != Act::Nuevo && action != Act::Abrir) || Venc_ctr();
    LineField bonus(Boni_trb);
    // The returned text is not used; the call must come before refusalOf, which is asked for the
    // box's refusal next.
    Vali_por(bonus);
    const bool bonusOk = refusalOf(Boni_trb).isEmpty();
    const bool base = Form::Vali_frm(action);
    return shares && bonusOk && base;
}

bool FrmCOND::Grab_frm(const QString& action)
{
    // The condition goes first, as the instalments and users below are stored under its key.
    if (!Grab_rec(rec, action))
        return false;
    if (action != Act::Nuevo && action != Act::Abrir)
        return true;
    const QString key = Lite_rgt(rec.key());
    // The instalments are not compared with the stored ones: all are deleted and the list is
    // written anew, so removed and reordered rows need no handling of their own.
    if (!Elim_sql(QStringLiteral("delete from [CONDPAGO_VENC] where cond_rgt = ") + key))
        return false;
    QStringList rows;
    // An immediate condition is stored as one instalment: item 1, 0 days, no date, share 100. The
    // loop below adds nothing to it, because Tipo_clk has emptied the list.
    if (Tipo_opt->code() == u"I")
        rows << QStringLiteral("(%1, 1, 0, Null, 100, Null)").arg(key);
    for (int i = 0; i < Venc_lvw->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* item = Venc_lvw->topLevelItem(i);
        // Items are numbered from 1 by their place in the list, so the third row is item 3
        // whatever it was before. A share that cannot be read is written as 0.
        rows << QStringLiteral("(%1, %2, %3, %4, %5, %6)")
                    .arg(key, QString::number(i + 1), Lite_num(Lead_num(item->text(Dias))),
                         Lite_fch(QDate::fromString(item->text(Venc), QStringLiteral("dd/MM/yyyy"))),
                         Porc_val(item->text(Porc)).value_or(Decimal(0)).toString(), Lite_nrm(item->text(Obse)));
    }
    // One statement carries all the rows, and with none it is skipped, since an insert without
    // values is not valid SQL.
    if (!rows.isEmpty()
        && !Grab_sql(QStringLiteral("insert into [CONDPAGO_VENC] (cond_rgt, item_cnv, dias_cnv, fech_cnv, porc_cnv, "
                                    "obse_cnv) values ")
                     + rows.join(QStringLiteral(", "))))
        return false;
    return Rest->save(rec.key());
}

bool FrmCOND::eventFilter(QObject* watched, QEvent* e)
{
    // While an instalment is being entered, Escape and F12 cancel that entry alone; returning true
    // keeps the key from the base form. With the panel hidden they reach it as usual.
    if (e->type() == QEvent::KeyPress && !Venc_act->isHidden()) {
        const int key = static_cast<QKeyEvent*>(e)->key();
        if (key == Qt::Key_Escape || key == Qt::Key_F12) {
            Item_lvw_nok(Venc_bar, Venc_lvw, Venc_act);
            return true;
        }
    }
    return Form::eventFilter(watched, e);
}

} // namespace velmor

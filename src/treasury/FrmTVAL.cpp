/*
 * Edits a type of value: its numbering, entity, general account, related document type, account in
 * each cash box and admitted users. Most boxes are bound to rec and travel with the row, while the
 * entity, the cash box list and the users need steps of their own. Tval_lee fills them when a code
 * is read, and Grab_frm saves them after the row, under its key. The chosen entity type drives
 * which frames show, through Tent_clk, and the cash box accounts are typed straight into the list
 * by way of eventFilter.
 */
#include "treasury/FrmTVAL.h"

#include "core/literals.h"
#include "core/recordset.h"
#include "core/sqlexec.h"
#include "documents/admittedusers.h"
#include "documents/entitylookup.h"
#include "documents/masters/doctypelookups.h"
#include "framework/candidates.h"
#include "framework/combos.h"
#include "framework/listviews.h"
#include "framework/lookups.h"
#include "framework/startparams.h"
#include "framework/vocabulary.h"
#include "lookups/logic/codes.h"
#include "treasury/logic/valuetypes.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTreeWidget>

namespace velmor {

namespace {

// The order follows the headings given to Cols_lvw and the values given to Agre_lvw; a change in
// one needs the same change in the others. Key is hidden and holds the cash box number that
// Grab_frm sends to the save.
enum CajaColumn { Key, Caja, Cuenta, Descripcion };

// An optional name answer: "_" stands for an empty box.
QString shown(const QString& name) { return name == QLatin1String("_") ? QString() : name; }

} // namespace

FrmTVAL::FrmTVAL() : Form(QStringLiteral("FrmTVAL"), QStringLiteral("TIPOS DE VALORES"))
{
    Arma_bar({Act::ABM});
    Tval_trb = rec.key(addCode(QStringLiteral("Tval_frm"), QStringLiteral("Tval_trb")), QStringLiteral("tval_tvl"),
                       QStringLiteral("Tipo de Valor"));
    Busq_box(Tval_trb, QStringLiteral("TVAL"));
    Grid grid(Datos());
    Nomb_trb = grid.field<QLineEdit>(rec, QStringLiteral("Nomb_trb"), QStringLiteral("Nombre"),
                                     QStringLiteral("nomb_tvl"), {0, 0, 1, 2}, Bind::Required);
    Nume_cbx = grid.field<QComboBox>(rec, QStringLiteral("Nume_cbx"), QStringLiteral("Numerador"),
                                     QStringLiteral("nume_tvl"), {0, 2});
    Tent_cbx = grid.field<QComboBox>(rec, QStringLiteral("Tent_cbx"), QStringLiteral("Tipo de Entidad"),
                                     QStringLiteral("tent_tvl"), {1, 0});
    Enti_frm = grid.frame(QStringLiteral("Enti_frm"), QStringLiteral("Entidad"), 1, 1, 1, 2);
    // Not bound to rec, unlike the account below: Tval_lee fills this box and Grab_frm passes its
    // text to Tval_grb.
    Enti_trb = Long_box(Row_add<QLineEdit>(Enti_frm, QStringLiteral("Enti_trb"), QString()),
                        QStringLiteral("ENTIDADE_PRIN"), QStringLiteral("enti_ent"));
    Nomb_trb_enti = Nomb_enti_box(Show_box(Row_add<QLineEdit>(Enti_frm, QStringLiteral("Nomb_trb_enti"), QString())));
    setLookup(Enti_trb, [this] { Busq_abr(QStringLiteral("ENTI"), Enti_trb, Codi_cbx(Tent_cbx).text()); });
    connect(Enti_trb, &QLineEdit::editingFinished, this, [this] {
        // The name is looked up only while the form is in use. isEnabledTo(this) also checks the
        // frames between the box and the form, so a box inside a disabled frame asks nothing.
        if (!atRest() && Enti_trb->isEnabledTo(this))
            Nomb_trb_enti->setText(
                shown(Enti_fnc(Enti_trb, Codi_cbx(Tent_cbx).text(), QStringLiteral("N"), QString(), true)));
    });
    Cuen_frm = grid.frame(QStringLiteral("Cuen_frm"), QStringLiteral("Cuenta Contable General"), 2, 0, 1, 3);
    Cuen_trb = rec.refer(Long_box(Row_add<QLineEdit>(Cuen_frm, QStringLiteral("Cuen_trb"), QString()),
                                  QStringLiteral("CUENTAS_PRIN"), QStringLiteral("cuen_cta")),
                         QStringLiteral("cuen_rgt"), QStringLiteral("CUENTAS_PRIN"), QStringLiteral("cuen_rgt"),
                         QStringLiteral("cuen_cta"));
    Nomb_trb_cuen = Show_box(rec.show(Row_add<QLineEdit>(Cuen_frm, QStringLiteral("Nomb_trb_cuen"), QString()),
                                      QStringLiteral("cuen_rgt"), QStringLiteral("CUENTAS_PRIN"),
                                      QStringLiteral("cuen_rgt"), QStringLiteral("nomb_cta")));
    setMasterLookup(Cuen_trb, QStringLiteral("FCA"), QStringLiteral("CUEN"));
    connect(Cuen_trb, &QLineEdit::editingFinished, this, [this] {
        if (!atRest() && Cuen_trb->isEnabledTo(this))
            Nomb_trb_cuen->setText(shown(Cuen_fnc(Cuen_trb, QStringLiteral("('F','R')"), QStringLiteral("N"))));
    });

    QGroupBox* rela = grid.frame(QStringLiteral("Tcom_frm"), QStringLiteral("Comprobante Relacionado"), 3, 0, 1, 3);
    Gcmp_trb = rec.bind(Row_add<QCheckBox>(rela, QStringLiteral("Gcmp_trb"), QStringLiteral("Genera Comprobante")),
                        QStringLiteral("gcmp_tvl"));
    Tcom_cbx = rec.bind(Ctrl_lay<QComboBox>(static_cast<QBoxLayout*>(rowLayout(rela)), QStringLiteral("Tcom_cbx"), 1),
                        QStringLiteral("tcom_rgt"));
    // Hiding the document type keeps it: the row keeps what was chosen.
    connect(Gcmp_trb, &QCheckBox::toggled, Tcom_cbx, &QWidget::setVisible);
    // toggled fires only on a change, and the check box starts unticked, so the first state has to
    // be set by hand.
    Tcom_cbx->setVisible(false);

    QGroupBox* cajas = grid.frame(QStringLiteral("Caja_frm"), QStringLiteral("Cuentas por Caja"), 4, 0, 1, 3);
    layOut(cajas, Lay::Stack);
    Caja_lvw = Ctrl_new<QTreeWidget>(cajas, QStringLiteral("Caja_lvw"));
    Cols_lvw(Caja_lvw, QStringLiteral("  |<Caja") + QString(10, QLatin1Char(' ')) + QStringLiteral("|<Cuenta")
                           + QString(8, QLatin1Char(' ')) + QStringLiteral("|<Descripción")
                           + QString(14, QLatin1Char(' ')));
    Caja_lvw->setColumnHidden(Key, true);
    // Lets eventFilter see the keys before the list does; typing accounts depends on it.
    Caja_lvw->installEventFilter(this);

    QGroupBox* part = grid.frame(QStringLiteral("Part_frm"), QStringLiteral("Participación"), 5, 0);
    Caja_trb = rec.bind(Row_add<QCheckBox>(part, QStringLiteral("Caja_trb"), QStringLiteral("Caja")),
                        QStringLiteral("caja_tvl"));
    Ccrd_trb = rec.bind(Row_add<QCheckBox>(part, QStringLiteral("Ccrd_trb"), QStringLiteral("Ctr. Cred.")),
                        QStringLiteral("ccrd_tvl"));
    QGroupBox* exig = grid.frame(QStringLiteral("Exig_frm"), QStringLiteral("Datos Exigibles"), 5, 1, 1, 2);
    // Captions hold accented letters and so are read as UTF-8; the object and column names are
    // plain ASCII, for which Latin-1 is enough.
    const auto flag = [this, exig](const char* name, const char* caption, const char* column) {
        return rec.bind(Row_add<QCheckBox>(exig, QLatin1String(name), QString::fromUtf8(caption)),
                        QLatin1String(column));
    };
    Exig_trb_nume = flag("Exig_trb_nume", "Número", "nume_tvl_soli");
    Exig_trb_fech = flag("Exig_trb_fech", "Fecha", "fech_tvl_soli");
    Exig_trb_clea = flag("Exig_trb_clea", "Clearing", "clea_tvl_soli");
    Exig_trb_cuot = flag("Exig_trb_cuot", "Cuotas", "cuot_tvl_soli");
    Exig_trb_emis = flag("Exig_trb_emis", "Emisor", "emis_tvl_soli");
    Rest =
        new AdmittedUsers(rec, grid.frame(QStringLiteral("Rest_frm"), QStringLiteral("Usuarios Admitidos"), 6, 0, 1, 3),
                          QStringLiteral("rest_tvl"), QStringLiteral("TIPOVALO_USUA"));
    Obse_trb = grid.field<QLineEdit>(rec, QStringLiteral("Obse_trb"), QStringLiteral("Observaciones"),
                                     QStringLiteral("obse_tvl"), {7, 0, 1, 3});
    grid.stretch(1);

    Llen_mae(Nume_cbx, QStringLiteral("NUMERADO_PRIN"), QStringLiteral("<NINGUNO>"));
    // Tent_clk compares against these codes, so a type added here needs a decision there on which
    // frames it shows.
    Llen_mae(Tent_cbx, QStringLiteral("TIPOENTI_PRIN"), QStringLiteral("<NINGUNO>"), false,
             QStringLiteral("tent_ten in ('BAN', 'CUE', 'TRJ')"));
    Llen_mae(Tcom_cbx, QStringLiteral("TIPOCOMP_PRIN"), QStringLiteral("<NINGUNO>"), true);
    setMasterLookup(Nume_cbx, QStringLiteral("XDG"));
    // Connected after the combo is filled, so that filling it does not run Tent_clk for each
    // change; the call that follows sets the frames for the initial choice.
    connect(Tent_cbx, &QComboBox::currentIndexChanged, this, [this] { Tent_clk(); });
    Tent_clk();

    // The entity's code is read with the type; it is written by its key in the save.
    rec.readAlso(Enti_tvl());
    rec.readAlso(Nomb_tvl());
    rec.keyRule(QStringLiteral("[CHEQUERA_PRIN].tval_rgt,[VALORES_PRIN].tval_rgt"),
                QStringLiteral("[TIPOVALO_PRIN].tval_rgt,[TIPOVALO_CAJA].tval_rgt,[TIPOVALO_USUA].tval_rgt"));
    setRecord(rec, Nomb_trb);
    CodeRead read = rec.codeRead(Nomb_trb);
    read.fill = [this](const Recordset* row) { Tval_lee(row); };
    setCodeRead(read);
    Sele_foc(Tval_trb);
    Tabi_ord({Tval_trb, Nomb_trb, Nume_cbx, Tent_cbx, Enti_trb, Cuen_trb, Gcmp_trb, Tcom_cbx, Caja_lvw, Caja_trb,
              Ccrd_trb, Exig_trb_nume, Exig_trb_fech, Exig_trb_clea, Exig_trb_cuot, Rest->Rest_trb, Rest->Rest_lvw,
              Obse_trb, Exig_trb_emis});
    resize(720, 680);
}

// An own bank account or a card posts to its entity's account, not to the type's.
void FrmTVAL::Tent_clk()
{
    // Three outcomes: BAN shows both frames, CUE and TRJ show only the entity, and no type at all
    // shows only the general account. Hiding a frame does not clear its boxes.
    const QString type = Codi_cbx(Tent_cbx).text();
    Cuen_frm->setVisible(type != QLatin1String("TRJ") && type != QLatin1String("CUE"));
    Enti_frm->setVisible(!type.isEmpty());
}

void FrmTVAL::Tval_lee(const Recordset* row)
{
    // The users and the cash box list are emptied first, so nothing of the type shown before stays
    // behind.
    Rest->reset();
    // Every active cash box, the type's own accounts on those it has one in.
    Caja_lvw->clear();
    // Looked up by the code in the box, not by the row, so the cash boxes are listed even when row
    // is null. Those where the type has no account of its own get a line with both account columns
    // blank.
    for (const TypeBox& b : Tval_caj(Tval_trb->text())) {
        QTreeWidgetItem* item = Agre_lvw(Caja_lvw, {b.box, b.name, QString(), QString()});
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(0, b.own ? Qt::Checked : Qt::Unchecked);
        if (b.own) {
            item->setText(Cuenta, b.account);
            item->setText(Descripcion, b.accountName);
        }
    }
    rec.read(row);
    // A null row blanks the entity, which rec.read does not do as these two boxes are not bound to
    // it.
    Enti_trb->setText(row ? row->text(QStringLiteral("enti_ent_tvl")).trimmed() : QString());
    Nomb_trb_enti->setText(row ? row->text(QStringLiteral("nomb_ent_tvl")).trimmed() : QString());
    // Visibility is set outright here and in Tent_clk, since the signals stay silent when two
    // types read in a row have the same tick or the same entity type.
    Tcom_cbx->setVisible(Gcmp_trb->isChecked());
    Tent_clk();
}

// Runs after each digit, so the name is that of the code typed so far, not just of a finished one.
void FrmTVAL::Caja_cta(QTreeWidgetItem* row) { row->setText(Descripcion, Cuen_nom(row->text(Cuenta))); }

bool FrmTVAL::eventFilter(QObject* watched, QEvent* e)
{
    // The list has no cell editor for the account: keys pressed on the current row change its text
    // directly.
    if (watched == Caja_lvw && e->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(e);
        QTreeWidgetItem* row = Caja_lvw->currentItem();
        const QString typed = k->text();
        // Arrows and other keys without text fail the size test. A digit goes at the end: 3 typed
        // on "11" gives "113". Returning true keeps it from the list, which would otherwise use it
        // to search for a row.
        if (row && typed.size() == 1 && typed[0].isDigit()) {
            row->setText(Cuenta, row->text(Cuenta) + typed);
            Caja_cta(row);
            return true;
        }
        if (row && (k->key() == Qt::Key_Backspace || k->key() == Qt::Key_Delete)) {
            // Delete empties the account and Backspace drops its last digit, "113" becoming "11".
            // An empty account is chopped by 0, as QString::chopped must not be asked for more
            // characters than there are.
            row->setText(Cuenta, k->key() == Qt::Key_Delete
                                     ? QString()
                                     : row->text(Cuenta).chopped(row->text(Cuenta).isEmpty() ? 0 : 1));
            // The name is blanked, not looked up again, because the shortened code is no longer
            // the one it described. The next digit brings a name back.
            row->setText(Descripcion, QString());
            return true;
        }
    }
    // Keys not handled above, and events of other widgets, go on to the base form.
    return Form::eventFilter(watched, e);
}

bool FrmTVAL::Grab_frm(const QString& action)
{
    // The row goes first: a new type has no key until it is saved, and both the accounts and the
    // users are stored under that key. Each step runs only if the one before succeeded.
    if (!Grab_rec(rec, action))
        return false;
    // A delete, like other actions that neither create nor change a type, ends with the row.
    if (action != Act::Nuevo && action != Act::Abrir)
        return true;
    const int key = rec.key();
    QList<CashAccount> boxes;
    for (int i = 0; i < Caja_lvw->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* row = Caja_lvw->topLevelItem(i);
        // Only checked rows are sent, even when their account is blank; an account on an unchecked
        // row is dropped.
        if (row->checkState(0) == Qt::Checked)
            boxes.append({row->text(Key).trimmed().toInt(), row->text(Cuenta)});
    }
    // The entity goes as its type code plus its own code. Its text is passed even while Enti_frm
    // is hidden, as hiding the frame leaves the box filled.
    if (!Tval_grb(key, Codi_cbx(Tent_cbx).text(), Enti_trb->text(), boxes))
        return false;
    return Rest->save(key);
}

} // namespace velmor

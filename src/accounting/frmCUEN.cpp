/*
 * Maintains the accounts of the chart, with their grouping account, kind, level, centres and
 * characteristics. The constructor ties most controls to two joined records, rec for the account
 * and deta for its detail. The parent, the level, the obligatory mark and the list of centres are
 * not bound: Cuen_lee fills them and Grab_frm writes them, so a change to one side needs the
 * other. The kind drives which panels show, through Tipo_cam and then Ccnt_cam. Vali_frm guards
 * the tree itself, refusing a parent that would close a loop and a final kind for an account that
 * has dependents.
 */
#include "accounting/frmCUEN.h"

#include "accounting/logic/chart.h"
#include "core/literals.h"
#include "core/recordset.h"
#include "core/sqlexec.h"
#include "core/ui.h"
#include "documents/characteristicstabs.h"
#include "framework/candidates.h"
#include "framework/combos.h"
#include "framework/convert.h"
#include "framework/listviews.h"
#include "framework/lookups.h"
#include "framework/required.h"
#include "framework/seams.h"
#include "framework/startparams.h"
#include "framework/vocabulary.h"
#include "lookups/accountlookup.h"
#include "lookups/masters.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QSlider>
#include <QTabWidget>
#include <QToolButton>
#include <QTreeWidget>

namespace velmor {

using namespace accounting;

namespace {

// The kinds accepted as a parent, in list form. The A is the code of the grouping option in
// Tipo_trb, so final accounts cannot hold others.
const QString Grouping = QStringLiteral("('A')");

} // namespace

frmCUEN::frmCUEN() : Form(QStringLiteral("frmCUEN"), QStringLiteral("CUENTAS CONTABLES"))
{
    Arma_bar({Act::ABM});
    Cuen_trb = rec.key(addCode(QStringLiteral("Cuen_frm"), QStringLiteral("Cuen_trb")), QStringLiteral("cuen_cta"),
                       QStringLiteral("Cuenta Contable"));
    Grid grid(Datos());
    Nomb_trb = grid.field<QLineEdit>(rec, QStringLiteral("Nomb_trb"), QStringLiteral("Nombre"),
                                     QStringLiteral("nomb_cta"), {0, 0, 1, 2}, Bind::Required);
    Aler_acc = grid.put(
        Aler_img(Datos(), [this] { Avis_vnt(QStringLiteral("CUEN"), Cuen_trb->text(), Nomb_trb->text()); }), 0, 2);
    QGroupBox* madr = grid.frame(QStringLiteral("Madr_frm"), QStringLiteral("Cuenta Agrupadora"), 1, 0, 1, 2, Lay::Row);
    // Not bound to a column: Cuen_lee fills it from cuen_mdr, and Grab_frm passes its text to
    // Cuen_grb.
    Madr_trb = Long_box(Ctrl_new<QLineEdit>(madr, QStringLiteral("Madr_trb")), QStringLiteral("CUENTAS_PRIN"),
                        QStringLiteral("cuen_cta"));
    Nomb_trb_cuen = Show_box(Ctrl_new<QLineEdit>(madr, QStringLiteral("Nomb_trb_cuen")));
    setMasterLookup(Madr_trb, QStringLiteral("RFCA"), QStringLiteral("CUEN"));
    Tipo_trb = grid.put(
        new OptionGroup(Datos(), QStringLiteral("Tipo_frm"), QStringLiteral("Tipo de Cuenta"),
                        {{QStringLiteral("Tipo_trb_agru"), QStringLiteral("Agrupadora"), QStringLiteral("A")},
                         {QStringLiteral("Tipo_trb_fina"), QStringLiteral("Final"), QStringLiteral("F")},
                         {QStringLiteral("Tipo_trb_rest"), QStringLiteral("Final Restringida"), QStringLiteral("R")}}),
        1, 2);
    rec.bind(Tipo_trb, QStringLiteral("tipo_cta"));

    auto* Detalle = grid.add<QTabWidget>(QStringLiteral("Detalle"), 2, 0, 1, 3);
    QWidget* page = Page_add(Detalle, QStringLiteral("Deta_tab"), QStringLiteral("Detalles"));
    Grid detail(page);
    Obse_trb = detail.field<QLineEdit>(deta, QStringLiteral("Obse_trb"), QStringLiteral("Observaciones"),
                                       QStringLiteral("obse_ctd"), {0, 0, 1, 2});
    QGroupBox* nive = detail.frame(QStringLiteral("Nive_frm"), QStringLiteral("Nivel"), 1, 0, 1, 1, Lay::Stack);
    Nive_trb = Ctrl_new<QSlider>(nive, QStringLiteral("Nive_trb"));
    Nive_trb->setOrientation(Qt::Horizontal);
    // The slider clamps to this range, so a level worked out as 10 under a parent at 9 stays at 9.
    // The lowest value also serves Madr_chk as the sign that the level may be derived from the
    // parent.
    Nive_trb->setRange(1, 9);
    Nive_trb->setSingleStep(1);
    Nive_trb->setPageStep(1);
    Nive_trb->setTickPosition(QSlider::TicksBelow);
    Mone_cbx = detail.field<QComboBox>(rec, QStringLiteral("Mone_cbx"), QStringLiteral("Moneda de Exhibición"),
                                       QStringLiteral("mone_cta"), {1, 1}, Bind::Required);
    Llen_mae(Mone_cbx, QStringLiteral("MONEDAS_PRIN"));
    setMasterLookup(Mone_cbx, QStringLiteral("REDB"));
    Iacn_cbx = detail.field<QComboBox>(rec, QStringLiteral("Iacn_cbx"), QStringLiteral("Índice de Ajuste"),
                                       QStringLiteral("iacn_cta"), {2, 0});
    // The group box that the grid made around the combo, kept so that Tipo_cam can hide the frame
    // and its title together with the combo.
    Iacn_frm = qobject_cast<QGroupBox*>(Iacn_cbx->parentWidget());
    Llen_mae(Iacn_cbx, QStringLiteral("INDICONT_PRIN"), QStringLiteral("<NINGUNO>"));
    Rela_frm = detail.frame(QStringLiteral("Rela_frm"), QStringLiteral("Relacionamientos"), 2, 1, 1, 1, Lay::Stack);
    Ccnt_trb = rec.bind(Ctrl_new<QCheckBox>(Rela_frm, QStringLiteral("Ccnt_trb"), QStringLiteral("Centros Contables")),
                        QStringLiteral("ccnt_cta"));
    Ccnt_frm =
        detail.frame(QStringLiteral("Ccnt_frm"), QStringLiteral("Centros Contables Asociados"), 3, 0, 1, 2, Lay::Stack);
    Ccnt_cbx = rec.bind(Ctrl_new<QComboBox>(Ccnt_frm, QStringLiteral("Ccnt_cbx")), QStringLiteral("ccnt_rgt"));
    Llen_mae(Ccnt_cbx, QStringLiteral("CENTCONT_PRIN"), QStringLiteral("<NINGUNO>"), true);
    // Written as the product of this box and "Centros Contables": never on without centres.
    Ccnt_trb_obli = Ctrl_new<QCheckBox>(Ccnt_frm, QStringLiteral("Ccnt_trb_obli"), QStringLiteral("Obligatorio"));
    rec.readAlso(QStringLiteral("[CUENTAS_PRIN].ccnt_cta_obli as ccnt_cta_obli"));
    Ccnt_lvw = Ctrl_new<QTreeWidget>(Ccnt_frm, QStringLiteral("Ccnt_lvw"));
    Ccnt_lvw->setRootIsDecorated(false);
    Cols_lvw(Ccnt_lvw, QStringLiteral("       |<Centro Contable                 "));
    QGroupBox* vali = detail.frame(QStringLiteral("Vali_frm"), QStringLiteral("Validez"), 4, 0, 1, 2, Lay::Row);
    Vali_trb_inic =
        rec.bind(Ctrl_new<QDateEdit>(vali, QStringLiteral("Vali_trb_inic")), QStringLiteral("vali_cta_inic"));
    Vali_trb_fina =
        rec.bind(Ctrl_new<QDateEdit>(vali, QStringLiteral("Vali_trb_fina")), QStringLiteral("vali_cta_fina"));
    detail.stretch(1);
    Cara = new documents::CharacteristicsTabs(
        Page_add(Detalle, QStringLiteral("Cara_pag"), QStringLiteral("Características")), CharacteristicArea::Account);
    grid.stretch(1);

    // Columns without a bound control. Cuen_lee takes them from the row by name, so the alias here
    // and the name used there must agree.
    deta.readAlso(QStringLiteral("[CUENTAS_DETA].nive_ctd as nive_ctd"));
    deta.readAlso(Cuen_mdr());
    rec.join(deta);

    // Connected once the frames exist, because the handlers show and hide them.
    Tipo_trb->onChange([this](const QString& type) { Tipo_cam(type); });
    connect(Ccnt_trb, &QCheckBox::toggled, this, [this] { Ccnt_cam(); });
    connect(Madr_trb, &QLineEdit::editingFinished, this, [this] {
        // Leaving the box triggers the check only while it can be edited and the form is in use;
        // otherwise it could colour the box or move the level with nothing being edited.
        if (Madr_trb->isEnabled() && !atRest())
            Madr_chk();
    });

    // The first list holds the columns elsewhere that point to an account, including the parent
    // column of other accounts. The second holds the account's own tables. A new table that keeps
    // an account key belongs in one of the two.
    rec.keyRule(QStringLiteral("[CUENTAS_DETA].cuen_rgt_madr,[TIPOCOMP_CONT].cuen_rgt,[TIPOVALO_PRIN].cuen_rgt,"
                               "[ALMACENE_PRIN].cuen_rgt,[ASIENTOS_CUEN].cuen_rgt,[ASIEMODE_CUEN].cuen_rgt,"
                               "[COMPROBA_DETA].cuen_rgt,[COMPARTI_PRIN].cuen_rgt,[COMPVALO_PRIN].cuen_rgt,"
                               "[MERCADOS_PRIN].cuen_rgt_comp,[MERCADOS_PRIN].cuen_rgt_vent,"
                               "[MERCADOS_PRIN].cuen_rgt_cost,[MERCADOS_PRIN].cuen_rgt_deud,"
                               "[MERCADOS_PRIN].cuen_rgt_acre,[ARTICULO_CONT].cuen_rgt_comp,"
                               "[ARTICULO_CONT].cuen_rgt_vent,[ARTICULO_CONT].cuen_rgt_cost,"
                               "[ARTICULO_CONT].cuen_rgt_amor,[ARTICULO_CONT].cuen_rgt_acum,"
                               "[IMPUESTO_PRIN].cuen_rgt,[ENTIDADE_DETA].cuen_rgt"),
                QStringLiteral("[CUENTAS_PRIN].cuen_rgt,[CUENTAS_DETA].cuen_rgt,[CUENTAS_CCNT].cuen_rgt,"
                               "[CUENTAS_CARA].cuen_rgt,[CUENTAS_AVIS].cuen_rgt,[CUENTAS_EXPL].cuen_rgt"));
    setRecord(rec, Nomb_trb);
    // Keeps the record's usual reading by code but replaces two steps: Cuen_cod normalises what
    // was typed, and Cuen_lee fills the form.
    CodeRead read = rec.codeRead(Nomb_trb);
    read.normalise = Cuen_cod;
    read.fill = [this](const Recordset* row) { Cuen_lee(row); };
    setCodeRead(read);
    Sele_foc(Cuen_trb);
    setLookup(Cuen_trb, [this] { Busq_abr(QStringLiteral("CUEN"), Cuen_trb, QString()); });
    Tabi_ord({Cuen_trb, Nomb_trb, Tipo_trb->buttons().at(0), Tipo_trb->buttons().at(1), Tipo_trb->buttons().at(2),
              Madr_trb, Nive_trb, Ccnt_trb, Ccnt_trb_obli, Ccnt_cbx, Ccnt_lvw, Mone_cbx, Iacn_cbx, Obse_trb,
              Vali_trb_inic, Vali_trb_fina});
    resize(720, 640);
}

QString frmCUEN::Cuen_fnc(QWidget* control, const QString& kinds, const QString& flag)
{
    // The qualifier is needed: without it the name would resolve to this method, which would call
    // itself without end.
    return velmor::Cuen_fnc(control, kinds, flag);
}

void frmCUEN::actionSet(const QString& action) { Aler_vis(Aler_acc, action); }

// Fills the form from the row read, or with the defaults of a new account when row is null. A key
// of 0 then asks for the centres of no particular account.
void frmCUEN::Cuen_lee(const Recordset* row)
{
    refused_.clear();
    const int key = row ? rec.key() : 0;
    Cand_lvw(Ccnt_lvw, Ccnt_can(key), 2);
    Cara->Cara_crg(Cara_sql(CharacteristicArea::Account, QString(), row ? Cuen_trb->text() : QString()));
    rec.read(row);
    Ccnt_trb_obli->setChecked(row && row->field(QStringLiteral("ccnt_cta_obli")).toInt() != 0);
    Madr_trb->setText(row ? row->text(QStringLiteral("cuen_mdr")) : QString());
    const QDate today = seams().now().date();
    // These defaults must follow rec.read, which works on the same bound kind, currency and date
    // boxes. A new account starts as final, at level 1, in the default currency and valid for ten
    // years from today.
    if (!row) {
        Tipo_trb->setCode(QStringLiteral("F"));
        Nive_trb->setValue(1);
        Sele_cbx(Mone_cbx, inicio().Mone_par);
        Vali_trb_inic->setDate(today);
        Vali_trb_fina->setDate(today.addYears(10));
    } else {
        // An empty or unreadable level converts to 0 and is raised to 1, the slider's minimum.
        Nive_trb->setValue(std::max(1, row->text(QStringLiteral("nive_ctd")).trimmed().toInt()));
    }
    // Called directly so that the panels match the kind even if setting it raised no change.
    Tipo_cam(Tipo_trb->code());
    // Only the name is looked up. Madr_chk would also recompute a level of 1, altering an account
    // that was merely read.
    Nomb_trb_cuen->setText(Cuen_nmb(Madr_trb->text()));
}

// Checks the grouping account, shows its name and returns the result: empty when refused, "_" when
// there is no parent and that is accepted. It runs both on leaving the box and again from
// Vali_frm.
QString frmCUEN::Madr_chk()
{
    // Kept because the lookup may empty the box, and the typed text is needed to put it back.
    const QString typed = Madr_trb->text();
    const QString name = velmor::Cuen_fnc(Madr_trb, Grouping, QStringLiteral("N"));
    // A mistyped parent stays in its box, refused: emptied, the account would be saved as a top one.
    if (name.isEmpty() && Madr_trb->text().trimmed().isEmpty() && !typed.trimmed().isEmpty()) {
        Madr_trb->setText(Cuen_cod(typed));
        Colr_fnd(Madr_trb, ErrorColor);
    }
    Nomb_trb_cuen->setText(name);
    // A level still at 1 follows the parent: under a parent at level 2 it becomes 3. A level
    // already set to something else is respected.
    if (Nive_trb->value() == 1)
        Nive_trb->setValue(Cuen_niv(Madr_trb->text()) + 1);
    return name;
}

// Shows the adjustment index and the centres for the final kinds F and R and hides them for a
// grouping account. Ccnt_cam comes last because it tests the visibility just set on Rela_frm.
void frmCUEN::Tipo_cam(const QString& type)
{
    const bool final = type == QLatin1String("F") || type == QLatin1String("R");
    Iacn_frm->setVisible(final);
    Rela_frm->setVisible(final);
    Ccnt_cam();
}

// isVisibleTo answers for the form as if it were shown; isVisible would be false until the window
// is on screen, and the frame would stay hidden when filled before that.
void frmCUEN::Ccnt_cam() { Ccnt_frm->setVisible(Ccnt_trb->isChecked() && Rela_frm->isVisibleTo(this)); }

// An account that others depend on cannot become final. With two dependents, kind F or R gives the
// message and false, while a grouping account passes without counting.
bool frmCUEN::Tipo_ctr()
{
    const QString type = Tipo_trb->code();
    if (type != QLatin1String("F") && type != QLatin1String("R"))
        return true;
    if (Cuen_dep(Cuen_trb->text()) == 0)
        return true;
    Mens_box(QStringLiteral("Tipo de Cuenta Incorrecto, Existen Cuentas que Dependen de Ésta !!"), MB::Exclamation);
    return false;
}

// Each check stands to the left of "&& ok", so it runs even after an earlier one failed and the
// user sees every marked box at once.
bool frmCUEN::Vali_frm(const QString& action)
{
    bool ok = Form::Vali_frm(action);
    const QString parent = Madr_chk();
    ok = !parent.isEmpty() && ok;
    ok = Tipo_ctr() && ok;
    ok = Cbx_req(Mone_cbx) && ok;
    const QString parentCode = Madr_trb->text().trimmed();
    // Both codes are normalised before comparing, so an account typed as its own parent in another
    // notation is still refused.
    ok = (parentCode.isEmpty() || Cuen_cod(parentCode) != Cuen_cod(Cuen_trb->text())) && ok;
    // The loop check needs a real parent, so it is skipped for a refused one and for "_". If B
    // hangs from A, choosing B as the parent of A is refused here.
    if (!parent.isEmpty() && parent != QLatin1String("_")) {
        if (Cuen_cic(rec.key(), Cuen_key(parentCode))) {
            Colr_fnd(Madr_trb, ErrorColor);
            Mens_box(QStringLiteral("Cuenta Agrupadora Incorrecta, Depende de la Cuenta que se Graba !!"),
                     MB::Exclamation);
            ok = false;
        }
    }
    return ok;
}

bool frmCUEN::Guar_frm(const QString& action)
{
    // Characteristics are checked just when creating or opening; an empty answer from Cara_chk
    // means nothing is missing.
    return (action != Act::Nuevo && action != Act::Abrir) || Cara->Cara_chk().isEmpty();
}

// Stores the account itself first. Actions other than creating or opening end there, without
// touching centres or characteristics.
bool frmCUEN::Grab_frm(const QString& action)
{
    if (!Grab_rec(rec, action))
        return false;
    if (action != Act::Nuevo && action != Act::Abrir)
        return true;
    // Read after Grab_rec, so that the centres of an account just created are linked to the key it
    // was stored under.
    const QString key = Lite_rgt(rec.key());
    const bool centres = Ccnt_trb->isChecked();
    // Stays empty when centres are off. Cand_grb is still called with the empty list, so marks
    // left in the hidden list are not saved.
    QStringList keys;
    if (centres)
        for (const QString& centre : Cand_sel(Ccnt_lvw, 0))
            keys << Lite_rgt(centre);
    // The writes run in this order and stop at the first that fails, whose false becomes the
    // result of the save.
    return Cuen_grb(rec.key(), centres && Ccnt_trb_obli->isChecked(), Nive_trb->value(), Madr_trb->text(),
                    Nomb_trb->text())
           && Cand_grb(QStringLiteral("CUENTAS_CCNT"), QStringLiteral("cuen_rgt"), key, QStringLiteral("ccnt_rgt"),
                       keys)
           && Cara->Cara_grb(rec.key());
}

} // namespace velmor

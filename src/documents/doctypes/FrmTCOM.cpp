/*
 * Edits a document type: its main row, three one-to-one rows joined to it, and the list tables for
 * relations, states, users, tax conditions, characteristics, value states and numerators per
 * point. A typed code leads to Tcom_lee, which fills the candidate lists, reads the record into
 * the bound boxes, whose signals fill further lists, and then settles what is visible. Vali_frm
 * checks and Grab_frm writes, the record first, since the template and the list rows hang on its
 * key. Ticks in the lists and the "Tag" property of the template label carry the user's choices
 * until then.
 */
#include "documents/doctypes/FrmTCOM.h"

#include "core/literals.h"
#include "core/params.h"
#include "core/recordset.h"
#include "core/sqlexec.h"
#include "core/ui.h"
#include "documents/doctypes/doctyperelations.h"
#include "documents/doctypes/logic/doctypes.h"
#include "documents/masters/doctypelookups.h"
#include "framework/combos.h"
#include "framework/listviews.h"
#include "framework/lookups.h"
#include "framework/panels.h"
#include "framework/required.h"
#include "framework/seams.h"
#include "framework/vocabulary.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QToolBar>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace velmor {

using namespace doctypes;

namespace {

const QString Kind = QStringLiteral("Tipo de Comprobante");
// What the template choice holds to remove the stored template.
const QString RemoveTemplate = Act::Eliminar;
// The grid of numerators per point: the point, its name, the numerator, its name and last number,
// and the point's branch.
enum PointColumn { PointCode = 0, PointName = 1, Numerator = 2, NumeratorName = 3, LastNumber = 4, Branch = 5 };

// Captions go through UTF-8 because some hold accented letters, such as "Influencia en
// Fidelización"; read as Latin-1 each accented letter would turn into two wrong ones. Object names
// are plain ASCII and can stay Latin-1.
QString text(const char* s) { return QString::fromUtf8(s); }

// A group of three options for a sign (-1, 0, +1), the middle one "Ninguna".
OptionGroup* signGroup(QWidget* parent, const char* frame, const char* caption, const char* name, const char* minus,
                       const char* plus)
{
    // The button index is the code plus one: with the name Exis_trb, "Exis_trb(0)" stands for -1,
    // "Exis_trb(1)" for 0 and "Exis_trb(2)" for 1. Code that finds a button by its name must allow
    // for that shift, while the bound column holds the sign itself.
    auto* g = new OptionGroup(parent, QLatin1String(frame), text(caption));
    const QString n = QLatin1String(name);
    g->add(n + QStringLiteral("(0)"), text(minus), QStringLiteral("-1"));
    g->add(n + QStringLiteral("(1)"), QStringLiteral("Ninguna"), QStringLiteral("0"));
    g->add(n + QStringLiteral("(2)"), text(plus), QStringLiteral("1"));
    return g;
}

QTreeWidget* listIn(QGroupBox* frame, const QString& name, const QString& columns)
{
    // A widget can have a single layout. Frames such as Auto_frm and Usua_frm already got theirs,
    // with a tool bar or a check box in it, and the list must then join that layout instead of
    // trying to set a second one.
    if (!frame->layout())
        new QVBoxLayout(frame);
    auto* list = Ctrl_new<QTreeWidget>(frame, name);
    Cols_lvw(list, columns);
    return list;
}

QTreeWidgetItem* addRow(QTreeWidget* list, const QList<QVariant>& values)
{
    // Qt draws a check box on an item once it has a check state, so the explicit Unchecked is what
    // makes the row tickable. The item is returned for the caller to tick it later.
    QTreeWidgetItem* item = Agre_lvw(list, values);
    item->setCheckState(0, Qt::Unchecked);
    return item;
}

bool ticked(const QTreeWidgetItem* item) { return item->checkState(0) == Qt::Checked; }

// The rows of a list table of the type, but those naming a row of the master cancelled since,
// which the lists no longer show and so must not lose.
QString deleteShown(const QString& table, const QString& column, const QString& master, const QString& masterColumn,
                    const QString& key)
{
    // For TIPOCOMP_ESTA and its column ecmp_rgt, a row whose state has anul filled in
    // ESTACOMP_PRIN stays, and a row whose state is active goes. A row whose master row no longer
    // exists goes as well, because the inner select finds nothing for it. The caller must insert
    // the ticked rows again afterwards.
    return QStringLiteral("delete from [%1] where [%1].tcom_rgt=%5 and not exists (select 1 from [%3] m "
                          "where m.%4 = [%1].%2 and m.anul is not Null)")
        .arg(table, column, master, masterColumn, key);
}

} // namespace

// The order of the steps matters: the pages create the boxes and set the member pointers, and the
// combos, look-ups, reading rules and tab order that follow use those pointers. A new page or box
// therefore has to be created before fillCombos runs.
FrmTCOM::FrmTCOM() : Form(QStringLiteral("FrmTCOM"), QStringLiteral("TIPOS DE COMPROBANTES"))
{
    Arma_bar({Act::ABM});
    Tcom_trb =
        prin.key(addCode(QStringLiteral("Tcom_frm"), QStringLiteral("Tcom_trb")), QStringLiteral("tcom_tcm"), Kind);
    setLookup(Tcom_trb, [this] { Busq_abr(QStringLiteral("TCOM"), Tcom_trb, QString()); });

    Grid grid(Datos());
    Atcm_cbx = grid.field<QComboBox>(prin, QStringLiteral("Atcm_cbx"), QStringLiteral("Área de Tipo de Comprobante"),
                                     QStringLiteral("atcm_tcm"), {0, 0}, Bind::Required);
    Nomb_trb = grid.field<QLineEdit>(prin, QStringLiteral("Nomb_trb"), QStringLiteral("Nombre"),
                                     QStringLiteral("nomb_tcm"), {0, 1}, Bind::Required);
    grid.stretch(1);
    Detalle = grid.add<QTabWidget>(QStringLiteral("Detalle"), 1, 0, 1, 2);
    QWidget* habituales = Page_add(Detalle, QStringLiteral("Habi_tab"), QStringLiteral("Habituales"));
    Habituales = Ctrl_new<QTabWidget>(habituales, QStringLiteral("Habituales"));
    // The one-to-one rows are bound in the order the load shows them (flags before the lists they switch).
    prin.join(deta);
    prin.join(cont);
    prin.join(exis);
    accountingPage(Page_add(Habituales, QStringLiteral("Cont_tab"), QStringLiteral("Contables / Impositivos")));
    articlesPage(Page_add(Habituales, QStringLiteral("Arti_tab"), QStringLiteral("Artículos / Existencias")));
    valuesPage(Page_add(Habituales, QStringLiteral("Valo_tab"), QStringLiteral("Valores / Cta. Cte.")));
    outputPage(Page_add(Habituales, QStringLiteral("Sali_tab"), QStringLiteral("Salida / Proc. Relac.")));
    relationsPage(Page_add(Detalle, QStringLiteral("Rela_tab"), QStringLiteral("Relacionamientos")));
    statesPage(Page_add(Detalle, QStringLiteral("Esta_tab"), QStringLiteral("Estados / Usuarios")));
    // Filled after the pages, as its table holds the combo pointers by value; run earlier, it
    // would copy pointers that are not set yet.
    fillCombos();
    // "+" on a combo offers the master form of its menu code.
    for (const auto& [combo, menu] : {std::pair{Afec_cbx, "FCB"},
                                      {Ctim_cbx, "NCE"},
                                      {Mone_cbx, "EDB"},
                                      {Tval_cbx, "ECF"},
                                      {Caja_cbx_prin, "ECN"},
                                      {Caja_cbx_secu, "ECN"},
                                      {Plnt_cbx, "XDJA"},
                                      {Eart_cbx, "XBO"}})
        setMasterLookup(combo, QLatin1String(menu));

    // The first list names columns of other entities that point at a document type, the second the
    // type's own row and its detail tables. TIPOCOMP_RELA is there twice because a type can stand
    // on either side of a relation, in tcom_rgt or in tcom_rgt_rela. A new detail table of the
    // type belongs in the second list.
    prin.keyRule(QStringLiteral("[AREATCOM_PRIN].tcom_rgt_habi,[COMPROBA_PRIN].tcom_rgt,[TIPOLIQI_TCOM].tcom_rgt,"
                                "[TIPOVALO_PRIN].tcom_rgt,"),
                 QStringLiteral("[TIPOCOMP_PRIN].tcom_rgt,[TIPOCOMP_DETA].tcom_rgt,[TIPOCOMP_CONT].tcom_rgt,"
                                "[TIPOCOMP_EXIS].tcom_rgt,[TIPOCOMP_RELA].tcom_rgt,[TIPOCOMP_RELA].tcom_rgt_rela,"
                                "[TIPOCOMP_ENTI].tcom_rgt,[TIPOCOMP_ESTA].tcom_rgt,[TIPOCOMP_USUA].tcom_rgt,"
                                "[TIPOCOMP_AUTO].tcom_rgt,[TIPOCOMP_CIVA].tcom_rgt,[TIPOCOMP_CARA].tcom_rgt,"
                                "[TIPOCOMP_EVAL].tcom_rgt,[TIPOCOMP_PUNT].tcom_rgt,"));
    // Tcom_lee takes the key of the type from this alias. The joined tables have a tcom_rgt column
    // too, so a name of its own leaves no doubt about which one is meant.
    prin.readAlso(QStringLiteral("[TIPOCOMP_PRIN].tcom_rgt as tcom_key"));
    // No box is bound to the stored template, so it has to be asked for by name; Tcom_lee looks
    // for this column to write the copy of the template.
    deta.readAlso(QStringLiteral("[TIPOCOMP_DETA].xlts_tcd"));
    setRecord(prin, Nomb_trb);
    CodeRead read = prin.codeRead(Nomb_trb);
    read.normalise = [](const QString& typed) { return Tcom_nrm(typed); };
    // A code is completed with "X" to its three letters: blanks are the code "XXX".
    read.blanksAreCode = true;
    // The whole load goes through Tcom_lee instead of a plain read of the record, since the lists,
    // defaults and visibility depend on the type as well. It also gets a null row, for a code that
    // is not stored.
    read.fill = [this](const Recordset* row) { Tcom_lee(row); };
    setCodeRead(read);

    // Nume_dat is indexed here, so accountingPage must already have put its boxes in that list.
    Tabi_ord({Tcom_trb,      Nomb_trb,      Atcm_cbx,           Cont_trb_Infl,
              Afec_cbx,      Tasi_cbx,      Cuen_trb,           Ccnt_cbx,
              Mone_cbx,      List_cbx,      Tart_cbx,           Tart_trb,
              Arti_trb,      Emis_trb,      Emis_trb_vali,      Nume_cbx,
              Detalle,       Cond_cbx,      Impo_trb_mini,      Impo_trb_maxi,
              Exis_trb,      Alma_cbx_prin, Alma_trb_prin_enab, Eexi_cbx_prin,
              Tipo_trb_rela, Alma_cbx_secu, Alma_trb_secu_enab, Eexi_cbx_secu,
              Traz_trb,      Traz_trb_ingr, Ubic_trb,           Valo_trb_movi,
              Ival_trb,      Banc_trb_Infl, Eval_cbx_ingr,      Eval_cbx_pasa,
              Eval_cbx_egre, Copi_trb,      Reng_trb,           Impr_trb,
              Plnt_cbx,      Plan_trb,      Nume_dat[0],        Nume_dat[2],
              Nume_hoj,      Cara_lvw});
    resize(980, 720);
}

// The boxes of this page write to three records: cont for the accounting row, deta for the tax
// category and the fixed date, prin for the signs, the issue flags and the numerator. A box moved
// to another record needs a column that exists in that record's table.
void FrmTCOM::accountingPage(QWidget* page)
{
    Grid g(page);
    QGroupBox* contFrame = g.frame(QStringLiteral("Cont_frm"), QString(), 0, 0, 1, 3);
    Grid c(contFrame);
    Afec_cbx = c.field<QComboBox>(cont, QStringLiteral("Afec_cbx"), QStringLiteral("Afectación"),
                                  QStringLiteral("afec_rgt"), {0, 0});
    QGroupBox* cuen = c.frame(QStringLiteral("Cuen_frm"), QStringLiteral("Cuenta Contable Asociada"), 0, 1);
    // The column holds the key of the account while the box shows its code: refer is given both
    // cuen_rgt, the key, and cuen_cta, the code. The box below follows the same key to show the
    // name, and stays disabled because it is a result and not an entry.
    Cuen_trb = cont.refer(Row_add<QLineEdit>(cuen, QStringLiteral("Cuen_trb"), QString()), QStringLiteral("cuen_rgt"),
                          QStringLiteral("CUENTAS_PRIN"), QStringLiteral("cuen_rgt"), QStringLiteral("cuen_cta"));
    Nomb_trb_cuen =
        cont.show(Row_add<QLineEdit>(cuen, QStringLiteral("Nomb_trb_cuen"), QString()), QStringLiteral("cuen_rgt"),
                  QStringLiteral("CUENTAS_PRIN"), QStringLiteral("cuen_rgt"), QStringLiteral("nomb_cta"));
    Nomb_trb_cuen->setEnabled(false);
    setMasterLookup(Cuen_trb, QStringLiteral("FCA"), QStringLiteral("CUEN"));
    connect(Cuen_trb, &QLineEdit::editingFinished, this, [this] {
        // The name shown is whatever Cuen_fnc returns for the code just typed, so code and name
        // change together. A disabled box is left alone, as its content did not come from the
        // user.
        if (Cuen_trb->isEnabled())
            Nomb_trb_cuen->setText(Cuen_fnc(Cuen_trb, QStringLiteral("('F','R')"), QStringLiteral("N")));
    });
    Tasi_cbx = c.field<QComboBox>(cont, QStringLiteral("Tasi_cbx"), QStringLiteral("Tipo de Asiento"),
                                  QStringLiteral("tasi_tcc"), {0, 2});
    Ccnt_cbx = c.field<QComboBox>(cont, QStringLiteral("Ccnt_cbx"), QStringLiteral("Centro Contable Asociado"),
                                  QStringLiteral("ccnt_rgt"), {1, 0});
    Lisc_cbx = c.field<QComboBox>(cont, QStringLiteral("Lisc_cbx"), QStringLiteral("Lista de Costeo"),
                                  QStringLiteral("list_rgt_cost"), {1, 1});
    // The frame around the combo gets its own object name here, since List_frm_cost does not
    // follow from the name Lisc_cbx.
    Lisc_cbx->parentWidget()->setObjectName(QStringLiteral("List_frm_cost"));
    Ctim_cbx = g.field<QComboBox>(deta, QStringLiteral("Ctim_cbx"), QStringLiteral("Categoría Impositiva"),
                                  QStringLiteral("ctim_rgt"), {1, 0});
    Mone_cbx = g.field<QComboBox>(cont, QStringLiteral("Mone_cbx"), QStringLiteral("Moneda por Omisión"),
                                  QStringLiteral("mone_tcc"), {1, 1});
    // In cont_tcm_infl "Debita" is stored as -1 and "Acredita" as 1. Grab_frm hands this sign to
    // Cont_ctr together with that of the current account, so swapping the two captions would
    // change what that check compares.
    Cont_trb_Infl = prin.bind(
        g.put(signGroup(page, "Cont_frm_Infl", "Influencia Contable", "Cont_trb_Infl", "Debita", "Acredita"), 1, 2),
        QStringLiteral("cont_tcm_infl"));
    Esta_trb_infl = prin.bind(
        g.put(signGroup(page, "Esta_frm_infl", "Influencia Sobre Estadísticas", "Esta_trb_infl", "Resta", "Suma"), 2,
              2),
        QStringLiteral("esta_tcm_infl"));
    QGroupBox* fecha = g.frame(QStringLiteral("Frame1"), QStringLiteral("Fecha"), 2, 1);
    Fech_trb_fija = deta.bind(Row_add<QCheckBox>(fecha, QStringLiteral("Fech_trb_fija"), QStringLiteral("Fija")),
                              QStringLiteral("fech_tcd_fija"));
    Civa_frm = g.frame(QStringLiteral("Civa_frm"), QStringLiteral("Cond. Frente al IVA Asociadas"), 2, 0, 2, 1);
    Civa_lvw =
        listIn(Civa_frm, QStringLiteral("Civa_lvw"), QStringLiteral("            ||<Categoria Fiscal          "));
    // A double click on a tax condition marks it as default or takes the mark away, which is a
    // separate thing from the tick that says the condition is admitted.
    Dblc_any(Civa_lvw, [this] { Civa_omi(); });

    QGroupBox* punt = g.frame(QStringLiteral("Punt_frm"), QStringLiteral("Emisión"), 3, 1);
    // "Activo" is read before "Validado", which then takes its own stored value.
    Emis_trb = prin.bind(Row_add<QCheckBox>(punt, QStringLiteral("Emis_trb"), QStringLiteral("Activo")),
                         QStringLiteral("emis_tcm"));
    Emis_trb_vali = prin.bind(Row_add<QCheckBox>(punt, QStringLiteral("Emis_trb_vali"), QStringLiteral("Validado")),
                              QStringLiteral("emis_tcm_vali"));
    // Unticking "Activo" unticks "Validado" too, whose own signal then empties the grid of points
    // and brings the single numerator back. Qt emits toggled on a real change of state, so setting
    // a box to the state it already has starts nothing.
    connect(Emis_trb, &QCheckBox::toggled, this, [this](bool on) { Emis_trb_vali->setChecked(on); });
    connect(Emis_trb_vali, &QCheckBox::toggled, this, [this] { Emis_vali(); });
    Nume_cbx = g.field<QComboBox>(prin, QStringLiteral("Nume_cbx"), QStringLiteral("Numerador"),
                                  QStringLiteral("nume_tcm"), {3, 2});
    // The cast relies on Grid::field placing the combo directly inside a group box. It is not
    // checked at run time, so a change in how the grid wraps its fields must be followed here and
    // in the other places that cast a parentWidget.
    Nume_frm = static_cast<QGroupBox*>(Nume_cbx->parentWidget());
    setMasterLookup(Nume_cbx, QStringLiteral("XDG"));

    Nume_frm_Punt =
        g.frame(QStringLiteral("Nume_frm_Punt"), QStringLiteral("Numeradores por Punto de Venta"), 4, 0, 1, 3);
    new QVBoxLayout(Nume_frm_Punt);
    // The tool bar offers a single word, Act::Abrir, which opens the current row in the editor
    // panel below. There is no word to add or remove rows, because the rows are the points that
    // Punt_lee returns.
    Nume_bar = Tool_new(Nume_frm_Punt, QStringLiteral("Nume_bar"), {QString(Act::Abrir)},
                        [this](const QString& word) { Item_hoj(word, Nume_bar, Nume_hoj, Nume_act, Nume_dat); });
    Nume_hoj = Ctrl_new<QTableWidget>(Nume_frm_Punt, QStringLiteral("Nume_hoj"));
    Form_hoj(Nume_hoj, QStringLiteral("<Clave |<Detalle                                      |<Numer.|<Nombre          "
                                      "                                       |>Últ. Número |<Suc."));
    Nume_hoj->installEventFilter(this);
    Nume_act = Fram_new(Nume_frm_Punt, QStringLiteral("Nume_act"), QString());
    Nume_frm_Punt->layout()->addWidget(Nume_act);
    const char* labels[] = {"Clave :", "Detalle :", "Numerador :", "Nombre :", "Últ. Núm. :"};
    // The five boxes stand for the first five grid columns, index by index, which lets the
    // PointColumn values address both. Only the numerator (index 2) can be edited. The sixth
    // column, the branch, has no box: it lives in the grid and is read from there on saving.
    for (int i = 0; i < 5; ++i) {
        QLineEdit* box = addText(Nume_act, QStringLiteral("Nume_dat(%1)").arg(i), text(labels[i]));
        box->setEnabled(i == Numerator);
        Nume_dat << box;
    }
    static_cast<QLineEdit*>(Nume_dat[LastNumber])->setAlignment(Qt::AlignRight);
    auto* numerator = static_cast<QLineEdit*>(Nume_dat[Numerator]);
    Long_box(numerator, QStringLiteral("NUMERADO_PRIN"), QStringLiteral("nume_num"));
    // eventFilter watches this box for the loss of focus, to fill in the name and last number of
    // the numerator typed.
    numerator->installEventFilter(this);
    setLookup(numerator, [numerator] { Busq_abr(QStringLiteral("NUME"), numerator, QString()); });
    auto* ok = Row_add<QPushButton>(Nume_act, QStringLiteral("Nume_acc_ok"), QStringLiteral(" V"));
    auto* nok = Row_add<QPushButton>(Nume_act, QStringLiteral("Nume_acc_nok"), QStringLiteral("X"));
    connect(ok, &QPushButton::clicked, this, [this] { Nume_acc(true); });
    connect(nok, &QPushButton::clicked, this, [this] { Nume_acc(false); });
    Nume_dat << ok << nok;
    Nume_dat.resize(5);
    // The editor panel stays out of sight until a row is opened, and the whole frame until
    // "Validado" is ticked, when Emis_vali shows it in place of the single numerator.
    Nume_act->setVisible(false);
    Nume_frm_Punt->setVisible(false);
    // The area decides through dcfi_atc whether the tax conditions are offered. An empty answer
    // converts to 0 and hides the frame. Hiding it does not untick the list, so ticked conditions
    // are still saved.
    connect(Atcm_cbx, &QComboBox::currentIndexChanged, this, [this] {
        Civa_frm->setVisible(
            Rspt_sql(QStringLiteral("select dcfi_atc from [AREATCOM_PRIN] where [AREATCOM_PRIN].atcm_atc=")
                     + Cods_cbx(Atcm_cbx))
                .toInt()
            != 0);
    });
    Civa_frm->setVisible(false);
}

// Most boxes here belong to exis, for stock, or deta, for articles. The pieces are created in
// another order than they appear, since the row and column given to the grid decide the place.
// Creation order still matters where it is the order of binding.
void FrmTCOM::articlesPage(QWidget* page)
{
    // The stock influences take the first rows, above the fold: they decide what the document
    // form shows of its warehouses.
    Grid g(page);
    QGroupBox* traz = g.frame(QStringLiteral("Traz_frm"), QStringLiteral("Trazabilidad"), 2, 0);
    Traz_trb = exis.bind(Row_add<QCheckBox>(traz, QStringLiteral("Traz_trb"), QStringLiteral("Activa")),
                         QStringLiteral("traz_tcx"));
    Traz_trb_ingr =
        exis.bind(Row_add<QCheckBox>(traz, QStringLiteral("Traz_trb_ingr"), QStringLiteral("Admite Ingresos")),
                  QStringLiteral("traz_tcx_ingr"));
    QGroupBox* asim = g.frame(QStringLiteral("Asim_frm"), QStringLiteral("Asimilación de Información"), 2, 1);
    Rapi_trb = deta.bind(addCheck(asim, QStringLiteral("Rapi_trb"), QStringLiteral("Carga Rápida")),
                         QStringLiteral("auto_tcd_arti"));
    Comi_trb = deta.bind(addText(asim, QStringLiteral("Comi_trb"), QStringLiteral("Cant. por Omisión:")),
                         QStringLiteral("omis_tcd_arti"));
    Eart_cbx = g.field<QComboBox>(deta, QStringLiteral("Eart_cbx"), QStringLiteral("Estado Final del Artículo"),
                                  QStringLiteral("eart_rgt"), {2, 2});
    Tart_cbx = g.field<QComboBox>(deta, QStringLiteral("Tart_cbx"), QStringLiteral("Tipo de Artic. por Omisión"),
                                  QStringLiteral("tart_tcd_omis"), {3, 0});
    QGroupBox* trat = g.frame(QStringLiteral("Trat_frm"), QStringLiteral("Tratamiento de Artículos"), 3, 1, 2, 1);
    Cmax_trb = deta.bind(addText(trat, QStringLiteral("Cmax_trb"), QStringLiteral("Cant. Máx. :")),
                         QStringLiteral("maxi_tcd_arti"));
    Pend_trb_arti = deta.bind(addCheck(trat, QStringLiteral("Pend_trb_arti"), QStringLiteral("Administra Pendientes")),
                              QStringLiteral("pend_tcd_arti"));
    Enti_trb_arti =
        deta.bind(addCheck(trat, QStringLiteral("Enti_trb_arti"), QStringLiteral("Limitado Según Entidad Relacionada")),
                  QStringLiteral("enti_tcd_arti"));
    Dife_trb_arti =
        deta.bind(addCheck(trat, QStringLiteral("Dife_trb_arti"), QStringLiteral("Almacenamiento Diferencial")),
                  QStringLiteral("dife_tcd_arti"));
    Estr_trb_arti =
        deta.bind(addCheck(trat, QStringLiteral("Estr_trb_arti"), QStringLiteral("Explosión según Estructura")),
                  QStringLiteral("estr_tcd_arti"));
    for (QLineEdit* box : {Comi_trb, Cmax_trb}) {
        Narr_box(box, 5);
        box->setAlignment(Qt::AlignRight);
    }
    List_cbx = g.field<QComboBox>(deta, QStringLiteral("List_cbx"), QStringLiteral("Lista de Precios"),
                                  QStringLiteral("list_rgt"), {3, 2});
    // The two check boxes about changing and forcing the price list go in the frame of the combo
    // itself, which is why its parent is fetched as a group box.
    auto* list = static_cast<QGroupBox*>(List_cbx->parentWidget());
    List_trb_forz = deta.bind(addCheck(list, QStringLiteral("List_trb_forz"), QStringLiteral("Prioritaria")),
                              QStringLiteral("list_tcd_forz"));
    List_trb_enab = deta.bind(addCheck(list, QStringLiteral("List_trb_enab"), QStringLiteral("Admite Modificación")),
                              QStringLiteral("list_tcd_enab"));
    QGroupBox* arti = g.frame(QStringLiteral("Arti_frm"), QStringLiteral("Tipo / Artículo"), 4, 0);
    Tart_trb = deta.bind(Row_add<QLineEdit>(arti, QStringLiteral("Tart_trb"), QString()), QStringLiteral("tart_tcd"));
    // The column arti_rgt keeps the key of the article, while the box shows the article code and
    // the next one its name. The type in Tart_trb is a column of its own, and both the look-up and
    // the check of the article take it as an argument.
    Arti_trb = deta.refer(Row_add<QLineEdit>(arti, QStringLiteral("Arti_trb"), QString()), QStringLiteral("arti_rgt"),
                          QStringLiteral("ARTICULO_PRIN"), QStringLiteral("arti_rgt"), QStringLiteral("arti_art"));
    Nomb_trb_arti =
        deta.show(Row_add<QLineEdit>(arti, QStringLiteral("Nomb_trb_arti"), QString()), QStringLiteral("arti_rgt"),
                  QStringLiteral("ARTICULO_PRIN"), QStringLiteral("arti_rgt"), QStringLiteral("nomb_art"));
    Nomb_trb_arti->setEnabled(false);
    setLookup(Tart_trb, [this] { Busq_abr(QStringLiteral("TART"), Tart_trb, QString()); });
    setLookup(Arti_trb, [this] { Busq_abr(QStringLiteral("ARTI"), Arti_trb, Tart_trb->text()); });
    connect(Tart_trb, &QLineEdit::editingFinished, this, [this] {
        if (!Tart_trb->isEnabled())
            return;
        // The text is normalised before it is checked, so the check and the save see the same
        // code. The answer of Tart_fnc is not used, as the page has no box for the name of the
        // type.
        Tart_trb->setText(Norm_txt(Tart_trb->text()));
        Tart_fnc(Tart_trb, QString(), QStringLiteral("N"));
    });
    connect(Arti_trb, &QLineEdit::editingFinished, this, [this] {
        if (!Arti_trb->isEnabled())
            return;
        Arti_trb->setText(Norm_txt(Arti_trb->text()));
        // The article is sought under the type now in Tart_trb, so the type has to be entered
        // first. The name box takes whatever the check returns.
        Nomb_trb_arti->setText(Arti_fnc(Arti_trb, Tart_trb->text(), QStringLiteral("N")));
    });

    Exis_trb = exis.bind(
        g.put(signGroup(page, "Exis_frm", "Infl. Sobre el Almacén Principal", "Exis_trb", "Resta", "Suma"), 0, 0),
        QStringLiteral("exis_tcx"));
    Alma_cbx_prin = g.field<QComboBox>(exis, QStringLiteral("Alma_cbx_prin"), QStringLiteral("Almacén Principal"),
                                       QStringLiteral("alma_rgt_prin"), {0, 1});
    Alma_frm_prin = static_cast<QGroupBox*>(Alma_cbx_prin->parentWidget());
    Alma_trb_prin_enab =
        exis.bind(addCheck(Alma_frm_prin, QStringLiteral("Alma_trb_prin_enab"), QStringLiteral("Admite Modificación")),
                  QStringLiteral("enab_tcx_prin"));
    Ubic_trb = exis.bind(addCheck(Alma_frm_prin, QStringLiteral("Ubic_trb"), QStringLiteral("Alm. Ubic.")),
                         QStringLiteral("ubic_tcx"));
    Eexi_cbx_prin =
        g.field<QComboBox>(exis, QStringLiteral("Eexi_cbx_prin"), QStringLiteral("Tipo de Exist. (Alm. Prn.)"),
                           QStringLiteral("eexi_rgt_prin"), {0, 2});
    Eexi_frm_prin = static_cast<QGroupBox*>(Eexi_cbx_prin->parentWidget());
    // Here "Ninguna" has an empty code, unlike the sign groups, where the neutral option is "0".
    // Stock_vis and Tcom_lee therefore test this group with isEmpty and not against "0".
    Tipo_trb_rela = exis.bind(g.put(new OptionGroup(page, QStringLiteral("Tipo_frm_rela"),
                                                    QStringLiteral("Infl. Sobre el Almacén Secundario"),
                                                    {{"Tipo_trb_rela(0)", "Ninguna", ""},
                                                     {"Tipo_trb_rela(1)", "Directa", "D"},
                                                     {"Tipo_trb_rela(2)", "Estructura", "E"}}),
                                    1, 0),
                              QStringLiteral("tipo_tcx_rela"));
    // An OptionGroup is its own frame, so both members point at the same widget: one name is used
    // to read the code and the other to show or hide it.
    Tipo_frm_rela = Tipo_trb_rela;
    Alma_cbx_secu = g.field<QComboBox>(exis, QStringLiteral("Alma_cbx_secu"), QStringLiteral("Almacén Secundario"),
                                       QStringLiteral("alma_rgt_secu"), {1, 1});
    Alma_frm_secu = static_cast<QGroupBox*>(Alma_cbx_secu->parentWidget());
    Alma_trb_secu_enab =
        exis.bind(addCheck(Alma_frm_secu, QStringLiteral("Alma_trb_secu_enab"), QStringLiteral("Admite Modificación")),
                  QStringLiteral("enab_tcx_secu"));
    Eexi_cbx_secu =
        g.field<QComboBox>(exis, QStringLiteral("Eexi_cbx_secu"), QStringLiteral("Tipo de Exist. (Alm. Sec.)"),
                           QStringLiteral("eexi_rgt_secu"), {1, 2});
    Eexi_frm_secu = static_cast<QGroupBox*>(Eexi_cbx_secu->parentWidget());
    // Both groups call Stock_vis because the secondary warehouse depends on the two together: it
    // needs a main influence other than 0 and a relation other than "Ninguna".
    Exis_trb->onChange([this](const QString&) { Stock_vis(); });
    Tipo_trb_rela->onChange([this](const QString&) { Stock_vis(); });
}

// Gathers what the type does with money: admitted and final states of the values, cash boxes,
// amounts, banks and current account. The lists at the top are saved in a table of their own by
// Lists_grb, while the other boxes are bound to deta or prin and go with the record.
void FrmTCOM::valuesPage(QWidget* page)
{
    Grid g(page);
    QGroupBox* eval = g.frame(QStringLiteral("Eval_frm"), QStringLiteral("Estados de Valor Admitidos"), 0, 0, 1, 3);
    auto* lists = new QHBoxLayout(eval);
    // Each tuple carries the address of a member, so the loop can set the three list pointers. The
    // last four letters of the list name make the frame name: "Eval_lvw_ingr" gives "ingr" and so
    // "Eval_fra_ingr". A new list whose name has another ending would need a different rule.
    for (const auto& [list, name, caption] : {std::tuple{&Eval_lvw_ingr, "Eval_lvw_ingr", "Ingreso"},
                                              std::tuple{&Eval_lvw_pasa, "Eval_lvw_pasa", "Pasaje Interno"},
                                              std::tuple{&Eval_lvw_egre, "Eval_lvw_egre", "Egreso"}}) {
        QGroupBox* box = Fram_new(eval, QStringLiteral("Eval_fra_") + QLatin1String(name).right(4), text(caption));
        lists->addWidget(box);
        *list = listIn(box, QLatin1String(name), QStringLiteral("       |<Estado             "));
    }
    Caja_cbx_prin = g.field<QComboBox>(deta, QStringLiteral("Caja_cbx_prin"), QStringLiteral("Caja Principal"),
                                       QStringLiteral("caja_rgt_prin"), {1, 0});
    Caja_cbx_secu = g.field<QComboBox>(deta, QStringLiteral("Caja_cbx_secu"), QStringLiteral("Caja Secundaria"),
                                       QStringLiteral("caja_rgt_secu"), {1, 1});
    QGroupBox* esta =
        g.frame(QStringLiteral("Valo_frm_esta"), QStringLiteral("Estados Finales de Valores"), 1, 2, 2, 1);
    Eval_cbx_ingr = deta.bind(addCombo(esta, QStringLiteral("Eval_cbx_ingr"), QStringLiteral("Ingreso :")),
                              QStringLiteral("eval_rgt_ingr"));
    Eval_cbx_pasa = deta.bind(addCombo(esta, QStringLiteral("Eval_cbx_pasa"), QStringLiteral("Pasaje Int. :")),
                              QStringLiteral("eval_rgt_pasa"));
    Eval_cbx_egre = deta.bind(addCombo(esta, QStringLiteral("Eval_cbx_egre"), QStringLiteral("Egreso :")),
                              QStringLiteral("eval_rgt_egre"));
    Banc_trb_Infl = prin.bind(
        g.put(signGroup(page, "Banc_frm_Infl", "Influencia en Bancos", "Banc_trb_Infl", "Debita", "Acredita"), 2, 0),
        QStringLiteral("banc_tcm_infl"));
    // The codes are letters, with an empty one for "Ninguno": I, E and P. They are separate from
    // the 1, 0 and -1 that TIPOCOMP_EVAL uses for the admitted states of the three lists above.
    Valo_trb_movi = deta.bind(
        g.put(new OptionGroup(page, QStringLiteral("Valo_frm_movi"), QStringLiteral("Movimiento Principal de Valores"),
                              {{"Valo_trb_movi(0)", "Ninguno", ""},
                               {"Valo_trb_movi(1)", "Ingreso", "I"},
                               {"Valo_trb_movi(2)", "Egreso", "E"},
                               {"Valo_trb_movi(3)", "Pase", "P"}}),
              2, 1),
        QStringLiteral("tipo_tcd_movi"));
    // The check box is added inside the option group, which works because the group is itself a
    // group box. It is bound to a column of its own and does not count as one of the options.
    Ival_trb = deta.bind(
        Row_add<QCheckBox>(Valo_trb_movi, QStringLiteral("Ival_trb"), QStringLiteral("Admite Incorporaciones")),
        QStringLiteral("ival_tcd"));
    Tval_cbx = g.field<QComboBox>(deta, QStringLiteral("Tval_cbx"), QStringLiteral("Tipo de Valor por Omisión"),
                                  QStringLiteral("tval_tcd_omis"), {3, 0});
    QGroupBox* impo = g.frame(QStringLiteral("Impo_frm"), QStringLiteral("Importes Controlados"), 3, 1);
    Impo_trb_mini = deta.bind(addText(impo, QStringLiteral("Impo_trb_mini"), QStringLiteral("Mínimo :")),
                              QStringLiteral("impo_tcd_mini"));
    Impo_trb_maxi = deta.bind(addText(impo, QStringLiteral("Impo_trb_maxi"), QStringLiteral("Máximo :")),
                              QStringLiteral("impo_tcd_maxi"));
    for (QLineEdit* box : {Impo_trb_mini, Impo_trb_maxi}) {
        Narr_box(box, 12);
        box->setAlignment(Qt::AlignRight);
        // The amount as typed, its cents kept whatever the display mask.
        connect(box, &QLineEdit::editingFinished, this, [box] { box->setText(Impo_txt(box->text())); });
    }
    Fide_trb_Infl = prin.bind(
        g.put(signGroup(page, "Fide_frm_Infl", "Influencia en Fidelización", "Fide_trb_Infl", "Resta", "Suma"), 3, 2),
        QStringLiteral("fide_tcm"));
    QGroupBox* ccrd = g.frame(QStringLiteral("Ccrd_frm"), QStringLiteral("Controles Activos"), 4, 0);
    Ccrd_trb = prin.bind(Row_add<QCheckBox>(ccrd, QStringLiteral("Ccrd_trb"), QStringLiteral("Crediticio")),
                         QStringLiteral("ccrd_tcm"));
    Ccte_trb = prin.bind(
        g.put(signGroup(page, "Ccte_frm_infl", "Influencia Sobre Cta Cte.", "Ccte_trb", "Resta", "Suma"), 4, 1),
        QStringLiteral("ccte_tcm"));
    Ccte_frm = g.frame(QStringLiteral("Ccte_frm"), QString(), 4, 2);
    Grid c(Ccte_frm);
    Cond_cbx = c.field<QComboBox>(deta, QStringLiteral("Cond_cbx"), QStringLiteral("Condición de Pago"),
                                  QStringLiteral("cond_rgt"), {0, 0});
    Cond_trb_forz = deta.bind(Row_add<QCheckBox>(static_cast<QGroupBox*>(Cond_cbx->parentWidget()),
                                                 QStringLiteral("Cond_trb_forz"), QStringLiteral("Forzada")),
                              QStringLiteral("cond_tcd_forz"));
    // A type without influence on the current account has no use for a payment condition, so the
    // frame is hidden. The combo is also reset, since a condition chosen before would otherwise
    // stay in the hidden combo and be saved with the record.
    Ccte_trb->onChange([this](const QString& code) {
        Ccte_frm->setVisible(code != u"0");
        if (code == u"0")
            Sele_cbx(Cond_cbx, QString());
    });
}

void FrmTCOM::outputPage(QWidget* page)
{
    Grid g(page);
    // The codes run from 0 to 3 and "Ninguna" is "0", not empty. Tcom_lee turns an empty stored
    // value into "0", so that one option is selected.
    Sali_trb = deta.bind(g.put(new OptionGroup(page, QStringLiteral("Sali_frm"), QStringLiteral("Salida por Omisión"),
                                               {{"Sali_trb(0)", "Ninguna", "0"},
                                                {"Sali_trb(1)", "Impresora", "1"},
                                                {"Sali_trb(2)", "Vista Prelim.", "2"},
                                                {"Sali_trb(3)", "Correo Electr.", "3"}}),
                               0, 0),
                         QStringLiteral("sali_tcd"));
    Plnt_cbx = g.field<QComboBox>(deta, QStringLiteral("Plnt_cbx"), QStringLiteral("Plantilla Interna de Impresión"),
                                  QStringLiteral("plnt_rgt"), {0, 1});
    // The frame is called Plat_frm because Plnt_frm is the name of another frame on this page, the
    // one with the type's own template.
    Plnt_cbx->parentWidget()->setObjectName(QStringLiteral("Plat_frm"));
    QGroupBox* cimp = g.frame(QStringLiteral("Cimp_frm"), QStringLiteral("Características de Impresión"), 1, 0);
    Auto_trb_impr =
        deta.bind(addCheck(cimp, QStringLiteral("Auto_trb_impr"), QStringLiteral("Requiere Estar Autorizado")),
                  QStringLiteral("auto_tcd_impr"));
    Copi_trb =
        deta.bind(addText(cimp, QStringLiteral("Copi_trb"), QStringLiteral("Copias :")), QStringLiteral("copi_tcd"));
    Reng_trb = deta.bind(addText(cimp, QStringLiteral("Reng_trb"), QStringLiteral("Items por Hoja :")),
                         QStringLiteral("reng_tcd"));
    Narr_box(Copi_trb, 2);
    Narr_box(Reng_trb, 3);
    Copi_trb->setAlignment(Qt::AlignRight);
    Reng_trb->setAlignment(Qt::AlignRight);
    // Printer and file names and the scripts are kept as typed: their letter case matters.
    Impr_trb = g.field<QLineEdit>(deta, QStringLiteral("Impr_trb"), QStringLiteral("Impresora por Omisión"),
                                  QStringLiteral("impr_tcd"), {1, 1}, Bind::AsTyped);
    QGroupBox* plnt = g.frame(QStringLiteral("Plnt_frm"), QStringLiteral("Plantilla Particular"), 2, 0);
    Plnt_trb = Row_add<QLabel>(plnt, QStringLiteral("Plnt_trb"), QString());
    Plnt_trb->setMinimumSize(32, 32);
    // The label is not a button, so eventFilter catches the double click on it and opens the file
    // dialog.
    Plnt_trb->installEventFilter(this);
    auto* remove = Row_add<QPushButton>(plnt, QStringLiteral("Plnt_acc"), QStringLiteral("X"));
    // The button changes nothing in the database yet. It leaves a mark in the "Tag" property,
    // which has three meanings for Plnt_grb: empty leaves the stored template as it is,
    // RemoveTemplate clears it, and other text is the path of a file to store.
    connect(remove, &QPushButton::clicked, this, [this] {
        Plnt_trb->setProperty("Tag", RemoveTemplate);
        Plnt_trb->clear();
    });
    Plan_trb = g.field<QLineEdit>(deta, QStringLiteral("Plan_trb"), QStringLiteral("Plantilla Física de Impresión"),
                                  QStringLiteral("plan_tcd"), {2, 1}, Bind::AsTyped);
    QGroupBox* acep =
        g.frame(QStringLiteral("Acep_frm"), QStringLiteral("Procesos en la Aceptación del Comprobante"), 3, 0, 1, 2);
    Proc_trb_cntr = deta.bind(addText(acep, QStringLiteral("Proc_trb_cntr"), QStringLiteral("Control :")),
                              QStringLiteral("proc_tcd_cntr"), Bind::AsTyped);
    Proc_trb_inic = deta.bind(addText(acep, QStringLiteral("Proc_trb_inic"), QStringLiteral("Inicial :")),
                              QStringLiteral("proc_tcd_inic"), Bind::AsTyped);
    Proc_trb_fina = deta.bind(addText(acep, QStringLiteral("Proc_trb_fina"), QStringLiteral("Final :")),
                              QStringLiteral("proc_tcd_fina"), Bind::AsTyped);
}

void FrmTCOM::relationsPage(QWidget* page)
{
    Grid g(page);
    QGroupBox* cara = g.frame(QStringLiteral("Cara_frm"), QStringLiteral("Características Asociadas"), 0, 0);
    Cara_lvw = listIn(cara, QStringLiteral("Cara_lvw"), QStringLiteral("       |<Característica               "));
    QGroupBox* comp =
        g.frame(QStringLiteral("Comp_frm"), QStringLiteral("Comprobantes Admitidos en Relacionamientos"), 0, 1);
    // The editor of related types keeps its own state. This form clears it when the action
    // changes, loads it with the type's key in Tcom_lee and saves it at the start of Lists_grb;
    // Comp_lvw is a plain pointer to the list inside it.
    relations_ = new RelationEditor(comp, this);
    Comp_lvw = relations_->list();
}

void FrmTCOM::statesPage(QWidget* page)
{
    Grid g(page);
    QGroupBox* auth = g.frame(QStringLiteral("Auto_frm"), QStringLiteral("Autorizaciones Requeridas"), 0, 0, 2, 1);
    // The layout is created before the tool bar and the list, so listIn finds it and puts the list
    // in the same column.
    new QVBoxLayout(auth);
    Auto_bar = Tool_new(auth, QStringLiteral("Auto_bar"),
                        {Act::Autorizar, Act::Prohibir, Act::Sep, Act::Retroceso, Act::Avance},
                        [this](const QString& word) { Auto_acc(word); });
    // The word of an action is looked for in its data and then in its text, so the tooltip is set
    // whichever of the two Tool_new fills.
    for (QAction* a : Auto_bar->actions()) {
        if (a->data().toString() == Act::Retroceso || a->text() == Act::Retroceso)
            a->setToolTip(QStringLiteral("Disminuir Requerimientos"));
        else if (a->data().toString() == Act::Avance || a->text() == Act::Avance)
            a->setToolTip(QStringLiteral("Aumentar Requerimientos"));
    }
    // Rows have three values: the name, the order in which the user must authorise, and the user's
    // key. The last header is empty, but the column is not spare, as Lists_grb reads the key from
    // it.
    Auto_lvw =
        listIn(auth, QStringLiteral("Auto_lvw"), QStringLiteral("<Usuario                                  |>Req.  |"));
    // Several rows can be selected because Auto_acc ticks or unticks the whole selection at once;
    // stepping the order works on the current row alone.
    Auto_lvw->setSelectionMode(QAbstractItemView::ExtendedSelection);
    QGroupBox* esta = g.frame(QStringLiteral("Esta_frm"), QStringLiteral("Estados Admitidos"), 0, 1);
    Ecmp_lvw =
        listIn(esta, QStringLiteral("Ecmp_lvw"), QStringLiteral("       |<Nombre                                   "));
    Ecmp_cbx = g.field<QComboBox>(deta, QStringLiteral("Ecmp_cbx"), QStringLiteral("Estado por Omisión"),
                                  QStringLiteral("ecmp_rgt"), {1, 1});
    QGroupBox* usua = g.frame(QStringLiteral("Usua_frm"), QStringLiteral("Usuarios Admitidos"), 0, 2, 2, 1);
    new QVBoxLayout(usua);
    Rest_trb = prin.bind(Ctrl_new<QCheckBox>(usua, QStringLiteral("Rest_trb")), QStringLiteral("rest_tcm"));
    Rest_trb->setText(QStringLiteral("Restringido"));
    Rest_lvw = listIn(usua, QStringLiteral("Rest_lvw"), QStringLiteral("<Usuario                                |"));
    // Ticking fills the list of users and groups, and unticking empties it. The list is read again
    // each time, so ticks that were not saved are lost when the box is switched off and on.
    connect(Rest_trb, &QCheckBox::toggled, this, [this] { Rest_lee(); });
}

void FrmTCOM::fillCombos()
{
    // byKey tells whether the combo works with the key of the master or with its code: Afec_cbx is
    // bound to afec_rgt and uses the key, Tasi_cbx is bound to tasi_tcc and uses the code. A wrong
    // flag would make keepStored search the wrong column. A null blank means that no empty choice
    // is offered.
    struct Fill {
        QComboBox* combo;
        const char *table, *blank;
        bool byKey;
        const char* filter;
        const char* column; // the bound column, for the stored reference kept
    };
    const Fill fills[] = {
        {Atcm_cbx, "AREATCOM_PRIN", nullptr, false, nullptr, "atcm_tcm"},
        {Afec_cbx, "AFECTACI_PRIN", "<NINGUNA>", true, nullptr, "afec_rgt"},
        {Tasi_cbx, "TIPOASIE_PRIN", "<NINGUNO>", false, nullptr, "tasi_tcc"},
        {Mone_cbx, "MONEDAS_PRIN", "<NINGUNA>", false, nullptr, "mone_tcc"},
        {Lisc_cbx, "LISTPREC_PRIN", "<NINGUNA>", true, nullptr, "list_rgt_cost"},
        {Alma_cbx_prin, "ALMACENE_PRIN", "<NINGUNO>", true, nullptr, "alma_rgt_prin"},
        {Eexi_cbx_prin, "ESTAEXIS_PRIN", nullptr, true, nullptr, "eexi_rgt_prin"},
        {Alma_cbx_secu, "ALMACENE_PRIN", "<NINGUNO>", true, nullptr, "alma_rgt_secu"},
        {Eexi_cbx_secu, "ESTAEXIS_PRIN", nullptr, true, nullptr, "eexi_rgt_secu"},
        {List_cbx, "LISTPREC_PRIN", "<NINGUNA>", true, nullptr, "list_rgt"},
        {Tart_cbx, "TIPOARTI_PRIN", "<NINGUNO>", false, nullptr, "tart_tcd_omis"},
        {Eart_cbx, "ESTAARTI_PRIN", "<NINGUNO>", true, nullptr, "eart_rgt"},
        {Tval_cbx, "TIPOVALO_PRIN", "<NINGUNO>", false, nullptr, "tval_tcd_omis"},
        {Caja_cbx_prin, "CAJAS_PRIN", "<NINGUNA>", true, nullptr, "caja_rgt_prin"},
        {Caja_cbx_secu, "CAJAS_PRIN", "<NINGUNA>", true, nullptr, "caja_rgt_secu"},
        {Eval_cbx_ingr, "ESTAVALO_PRIN", "<NINGUNO>", true, nullptr, "eval_rgt_ingr"},
        {Eval_cbx_pasa, "ESTAVALO_PRIN", "<NINGUNO>", true, nullptr, "eval_rgt_pasa"},
        {Eval_cbx_egre, "ESTAVALO_PRIN", "<NINGUNO>", true, nullptr, "eval_rgt_egre"},
        {Cond_cbx, "CONDPAGO_PRIN", "<NINGUNA>", true, nullptr, "cond_rgt"},
        {Ctim_cbx, "CATEIMPO_PRIN", "<NINGUNA>", true, "tcti_cti = 'T'", "ctim_rgt"},
        {Ecmp_cbx, "ESTACOMP_PRIN", "<NINGUNO>", true, nullptr, "ecmp_rgt"},
        {Nume_cbx, "NUMERADO_PRIN", "<NINGUNO>", false, nullptr, "nume_tcm"},
        {Ccnt_cbx, "CENTCONT_PRIN", "<NINGUNO>", true, nullptr, "ccnt_rgt"},
        {Plnt_cbx, "PLANTILL_PRIN", "<NINGUNA>", true, nullptr, "plnt_rgt"},
    };
    for (const Fill& f : fills) {
        // The null pointers of the table become empty strings here, as a missing blank or filter
        // is passed on as an empty text.
        Llen_mae(f.combo, QLatin1String(f.table), f.blank ? QLatin1String(f.blank) : QString(), f.byKey,
                 f.filter ? QLatin1String(f.filter) : QString());
        // Each combo except the area is noted for keepStored, which puts back a stored value that
        // the combo no longer lists. An area that is no longer listed is not put back, and the box
        // is a required one.
        if (f.combo != Atcm_cbx)
            kept_.append({f.combo, QLatin1String(f.column), QLatin1String(f.table), f.byKey});
    }
}

// ---- reading ----

void FrmTCOM::actionSet(const QString&)
{
    // A template chosen for a type not saved does not reach the next one.
    Plnt_trb->setProperty("Tag", QString());
    Plnt_trb->clear();
    // The relations and the points of the last type go too, so that they are not on screen under a
    // code that has yet to be read.
    relations_->clear();
    Nume_hoj->setRowCount(0);
    Nume_act->setVisible(false);
}

// Shows a type, or the defaults for a new one when the row is null. The lists come first and the
// record second, because reading the record sets boxes whose signals fill further lists. Stored
// values missing from the combos and the visibility rules come after that, since both need the
// values just read.
void FrmTCOM::Tcom_lee(const Recordset* row)
{
    // Key 0 stands for a type not stored yet. The queries below then bring the candidates alone,
    // with no rows of the type's own, and the lists show everything unticked.
    const int key = row ? row->field(QStringLiteral("tcom_key")).toInt() : 0;
    const QString k = Lite_rgt(key);
    // What the last type kept of rows cancelled since is not offered to this one.
    for (const auto& [combo, value] : std::as_const(shown_))
        if (const int i = combo->findData(value, ComboRole::Code); i >= 0)
            combo->removeItem(i);
    // Emptied here because keepStored adds to it again for the type now being read.
    shown_.clear();
    // Unticked first, so that a stored restriction fills the list for this type.
    Rest_trb->setChecked(false);
    relations_->load(key);

    // The candidate lists: every row not cancelled, the type's own rows sorting right after theirs.
    const auto fill = [](const QString& sql, const std::function<QTreeWidgetItem*(const Recordset&)>& add,
                         const std::function<void(QTreeWidgetItem*, const Recordset&)>& own, int orden) {
        // Each query joins two sets: candidates marked 0 and the type's own rows marked 1, sorted
        // so that an own row follows its candidate. With Cash 0, Cash 1, Cheque 0, the first adds
        // Cash, the second ticks it and the third adds Cheque unticked. The sort must keep name
        // and key ahead of the mark, or two rows with the same name could mix.
        QTreeWidgetItem* last = nullptr;
        for (Recordset rs = Abre_rst(sql); rs.isOpen() && !rs.eof(); rs.moveNext()) {
            // The position of the mark differs between the queries, so each call passes its column
            // number last: 3, 2, 2, 0 and 0. A column added to a select can shift that number.
            if (rs.field(orden).toInt() == 0)
                last = add(rs);
            else if (last)
                own(last, rs);
        }
    };
    // The fills append rows, so a second load without this would show everything twice. Rest_lvw
    // is not among them because Rest_lee clears it.
    for (QTreeWidget* l : {Eval_lvw_ingr, Eval_lvw_pasa, Eval_lvw_egre, Auto_lvw, Ecmp_lvw, Civa_lvw, Cara_lvw})
        l->clear();
    // The shared loop remembers a single row, the one in the "Ingreso" list. These two keep its
    // companions in the other lists, so that an own row can tick whichever of the three it stands
    // for.
    QTreeWidgetItem *pasa = nullptr, *egre = nullptr;
    fill(
        QStringLiteral("select e.eval_rgt, e.nomb_evl, Null as mval_tcv, 0 as orden from [ESTAVALO_PRIN] e "
                       "where e.anul is Null union all "
                       "select e.eval_rgt, e.nomb_evl, v.mval_tcv, 1 from [TIPOCOMP_EVAL] v "
                       "inner join [ESTAVALO_PRIN] e on e.eval_rgt = v.eval_rgt "
                       "where e.anul is Null and v.tcom_rgt = %1 order by 2, 1, 4")
            .arg(k),
        [&](const Recordset& rs) {
            // A state is offered in all three lists, so one candidate makes three rows. The one
            // returned is what the loop hands back to the next function.
            pasa = addRow(Eval_lvw_pasa, {rs.text(0), rs.text(1)});
            egre = addRow(Eval_lvw_egre, {rs.text(0), rs.text(1)});
            return addRow(Eval_lvw_ingr, {rs.text(0), rs.text(1)});
        },
        [&](QTreeWidgetItem* ingr, const Recordset& rs) {
            // A state can have one stored row per movement: 1 ticks it under "Ingreso", 0 under
            // "Pasaje Interno" and -1 under "Egreso". A state stored with 1 and -1 is ticked in
            // the first and last lists. Other values tick nothing. Lists_grb writes the same three
            // numbers.
            const int movement = rs.field(2).toInt();
            QTreeWidgetItem* item = movement == 1 ? ingr : movement == 0 ? pasa : movement == -1 ? egre : nullptr;
            if (item)
                item->setCheckState(0, Qt::Checked);
        },
        3);
    // Authorisers are users, never groups.
    fill(
        QStringLiteral("select u.usua_rgt, u.nomb_usu, 0 as orden, 0 as orde_tca from [USUARIOS_PRIN] u "
                       "where u.tipo_usu = 'U' and u.anul is Null union all "
                       "select u.usua_rgt, u.nomb_usu, 1, a.orde_tca from [TIPOCOMP_AUTO] a "
                       "inner join [USUARIOS_PRIN] u on u.usua_rgt = a.usua_rgt "
                       "where u.tipo_usu = 'U' and u.anul is Null and a.tcom_rgt = %1 order by 2, 1, 3")
            .arg(k),
        [&](const Recordset& rs) {
            // The order column starts empty and is filled for users who are already authorisers.
            // The key goes third, where Lists_grb looks for it.
            return addRow(Auto_lvw, {rs.text(1), QString(), rs.text(0)});
        },
        [](QTreeWidgetItem* item, const Recordset& rs) {
            item->setCheckState(0, Qt::Checked);
            item->setText(1, rs.text(3));
        },
        2);
    // Shared by the lists whose own rows carry nothing but the tick.
    const auto check = [](QTreeWidgetItem* item, const Recordset&) { item->setCheckState(0, Qt::Checked); };
    fill(
        QStringLiteral("select e.ecmp_rgt, e.nomb_ecm, 0 as orden from [ESTACOMP_PRIN] e where e.anul is Null "
                       "union all select e.ecmp_rgt, e.nomb_ecm, 1 from [TIPOCOMP_ESTA] t "
                       "inner join [ESTACOMP_PRIN] e on e.ecmp_rgt = t.ecmp_rgt "
                       "where e.anul is Null and t.tcom_rgt = %1 order by 2, 1, 3")
            .arg(k),
        [&](const Recordset& rs) {
            return addRow(Ecmp_lvw, {rs.text(0), rs.text(1)});
        },
        check, 2);
    fill(
        QStringLiteral("select 0 as orden, c.civa_iva, c.nomb_iva, 0 as omis_tci from [CONDFIVA_PRIN] c "
                       "where c.anul is null union all "
                       "select 1, c.civa_iva, c.nomb_iva, t.omis_tci from [TIPOCOMP_CIVA] t "
                       "inner join [CONDFIVA_PRIN] c on t.civa_tci = c.civa_iva "
                       "where c.anul is null and t.tcom_rgt = %1 order by 2, 1")
            .arg(k),
        [&](const Recordset& rs) {
            // The second value is the default mark, "0" for a condition that is not the default.
            // Civa_omi switches it and Lists_grb saves it. The code is trimmed before it is put in
            // the row.
            return addRow(Civa_lvw, {rs.text(1).trimmed(), QStringLiteral("0"), rs.text(2)});
        },
        [](QTreeWidgetItem* item, const Recordset& rs) {
            item->setCheckState(0, Qt::Checked);
            // The icon and the number say the same thing to the user and to the save, so they have
            // to change together, as they also do in Civa_omi.
            if (rs.field(3).toInt() != 0) {
                item->setText(1, rs.text(3));
                Icsm_lvw(item, QStringLiteral("Ok"));
            }
        },
        0);
    // Only characteristics of the area 'COM' are offered. Both halves of the query need that
    // condition: an own row from another area would have no candidate before it and would tick the
    // row read last.
    fill(
        QStringLiteral("select 0 as orden, c.cara_rgt, c.nomb_car from [CARACTER_PRIN] c "
                       "where c.area_car = 'COM' and c.anul is null union all "
                       "select 1, c.cara_rgt, c.nomb_car from [CARACTER_PRIN] c "
                       "inner join [TIPOCOMP_CARA] t on t.cara_rgt = c.cara_rgt "
                       "where c.area_car = 'COM' and c.anul is null and t.tcom_rgt = %1 order by 3, 2, 1")
            .arg(k),
        [&](const Recordset& rs) {
            return addRow(Cara_lvw, {rs.text(1), rs.text(2)});
        },
        check, 0);

    // Unticked first, so that a stored "Validado" always refills the grid.
    Emis_trb_vali->setChecked(false);
    // Setting the bound boxes runs their handlers: a stored restriction calls Rest_lee, and a
    // stored "Validado" calls Emis_vali and through it Nume_lee. Both look the type up by the code
    // in Tcom_trb, which must already hold the code being read.
    prin.read(row);
    // Comes after the read, since it acts on combos that the read left without a selection.
    keepStored(row);
    if (!row) {
        // Starting limits for a new type: 9999 units, 999 lines per sheet and a top amount of
        // 99999999,99. They are set after the read, so that nothing it does to these boxes
        // replaces them. Impo_txt gives the amount the same form as one typed by the user.
        Cmax_trb->setText(QStringLiteral("9999"));
        Reng_trb->setText(QStringLiteral("999"));
        Impo_trb_maxi->setText(Impo_txt(QStringLiteral("99999999,99")));
    }
    // A value no option stands for shows the neutral one.
    for (OptionGroup* g : {Cont_trb_Infl, Esta_trb_infl, Fide_trb_Infl, Ccte_trb, Exis_trb, Banc_trb_Infl})
        if (!g->button(g->code()) || g->code().isEmpty())
            g->setCode(QStringLiteral("0"));
    // In these two groups the empty code is itself an option, so setting it selects "Ninguna" or
    // "Ninguno".
    for (OptionGroup* g : {Tipo_trb_rela, Valo_trb_movi})
        if (g->code().isEmpty())
            g->setCode(QString());
    if (Sali_trb->code().isEmpty())
        Sali_trb->setCode(QStringLiteral("0"));
    // Called directly, so that the frames are right even when the groups kept their code and
    // reported no change. Vali_frm relies on it, as it asks these frames whether a state of stock
    // is required.
    Stock_vis();

    // The type's own template, copied where printing takes it from.
    const QByteArray bytes = row ? row->field(QStringLiteral("xlts_tcd")).toByteArray() : QByteArray();
    // A stored template shows the mark "XLT" and is written to a file whose name holds the type's
    // code. An existing file is cut to nothing first, or the tail of a longer one would remain
    // behind a shorter template.
    if (!bytes.isEmpty()) {
        Plnt_trb->setText(QStringLiteral("XLT"));
        QFile copy(templateCopy());
        if (copy.open(QIODevice::WriteOnly | QIODevice::Truncate))
            copy.write(bytes);
    } else if (Plnt_trb->property("Tag").toString().isEmpty()) {
        // The mark is cleared when nothing is stored and no choice is waiting in "Tag"; with a
        // file chosen and not saved yet, the label goes on showing it.
        Plnt_trb->clear();
    }
}

// Puts back stored references whose combo no longer lists them, such as a price list cancelled
// after the type was saved. The entry is added for this type alone, so the user sees the stored
// value and can leave it as it is.
void FrmTCOM::keepStored(const Recordset* row)
{
    if (!row)
        return;
    for (const Kept& k : kept_) {
        const QVariant v = row->field(k.column);
        const QString value = v.isNull() ? QString() : v.toString().trimmed();
        // Empty and 0 both mean that nothing is referred to, and a combo with a selection already
        // shows its value. What remains is a reference with no entry of its own.
        if (value.isEmpty() || value == u"0" || k.combo->currentIndex() >= 0)
            continue;
        const Master m = masterOf(k.table);
        // The query has no condition on anul, which is the point of it: a cancelled row still
        // gives its name. It compares the key or the code, according to what the combo works with.
        const QString name =
            Rspt_sql(QStringLiteral("select %1 from [%2] where %3 = %4")
                         .arg(m.name, k.table, k.byKey ? m.key : m.code, k.byKey ? Lite_rgt(value) : Lite_txt(value)));
        // Without a name there is nothing to show, so the combo stays without a selection.
        if (name.isEmpty())
            continue;
        Agre_cbx(k.combo, name, value);
        Sele_cbx(k.combo, value);
        // Noted so that the next load can take the entry out again and not offer it to another
        // type.
        shown_.append({k.combo, value});
    }
}

// Builds the path from the code now in the box, so Tcom_lee and Grab_frm reach the same file as
// long as that code is unchanged. For the code ABC the name is "$$$$_ABC.xlt". The folder in
// Temp_par is joined as it stands and needs its own closing separator, which the fallback to the
// system's temporary folder adds.
QString FrmTCOM::templateCopy() const
{
    const QString folder = par().Temp_par.isEmpty() ? QDir::tempPath() + QLatin1Char('/') : par().Temp_par;
    return folder + QStringLiteral("$$$$_") + Tcom_trb->text() + QStringLiteral(".xlt");
}

// Shows the stock frames that the two influences call for. With -1 and "D" all of them appear,
// with 1 and "Ninguna" the main ones and the choice of relation, and with 0 none.
void FrmTCOM::Stock_vis()
{
    const bool main = Exis_trb->code() != u"0";
    for (QWidget* w : {static_cast<QWidget*>(Alma_frm_prin), static_cast<QWidget*>(Eexi_frm_prin),
                       static_cast<QWidget*>(Tipo_frm_rela)})
        w->setVisible(main);
    // Without a main influence no secondary one can remain, or a hidden choice would be saved.
    // Setting the code may call Stock_vis again through onChange; the test for a code that is not
    // empty ends that after one more turn.
    if (!main && !Tipo_trb_rela->code().isEmpty())
        Tipo_trb_rela->setCode(QString());
    const bool second = main && !Tipo_trb_rela->code().isEmpty();
    Alma_frm_secu->setVisible(second);
    Eexi_frm_secu->setVisible(second);
}

// Lists users and groups with the admitted ones ticked, by the same pairing of candidates and own
// rows as in Tcom_lee. It finds the type by its code and not by its key, as it also runs when the
// user ticks the box. A type without restriction leaves the list empty.
void FrmTCOM::Rest_lee()
{
    Rest_lvw->clear();
    if (!Rest_trb->isChecked())
        return;
    QTreeWidgetItem* last = nullptr;
    for (Recordset rs =
             Abre_rst(QStringLiteral("select u.usua_rgt, u.nomb_usu, u.tipo_usu, 0 as orden from [USUARIOS_PRIN] u "
                                     "where u.anul is Null union all "
                                     "select u.usua_rgt, u.nomb_usu, u.tipo_usu, 1 from [TIPOCOMP_PRIN] t "
                                     "inner join [TIPOCOMP_USUA] r on r.tcom_rgt = t.tcom_rgt "
                                     "inner join [USUARIOS_PRIN] u on u.usua_rgt = r.usua_rgt "
                                     "where u.anul is Null and t.tcom_tcm = %1 order by 3, 2, 1, 4")
                          .arg(Lite_nrm(Tcom_trb->text())));
         rs.isOpen() && !rs.eof(); rs.moveNext()) {
        if (rs.field(3).toInt() == 0) {
            // The name comes first and the key second, the other way round from most lists here;
            // Lists_grb reads the key of this list from the second column.
            last = addRow(Rest_lvw, {rs.text(1), rs.text(0)});
            Icsm_lvw(last, rs.text(2) == u"U" ? QStringLiteral("Usuario") : QStringLiteral("Grupo"));
        } else if (last) {
            last->setCheckState(0, Qt::Checked);
        }
    }
}

// ---- the numerators per point ----

void FrmTCOM::Emis_vali()
{
    // The type has either one numerator or one per point, so the two frames take turns. The grid
    // is emptied in both cases and read again when it is shown, which drops changes made in it and
    // not saved.
    const bool validated = Emis_trb_vali->isChecked();
    Nume_frm->setVisible(!validated);
    Nume_frm_Punt->setVisible(validated);
    Nume_hoj->setRowCount(0);
    if (validated)
        Nume_lee();
}

void FrmTCOM::Nume_lee()
{
    // The points come by the code of the type, as the key is not at hand when the user ticks the
    // box on a new type.
    const QList<Point> points = Punt_lee(Tcom_trb->text());
    Nume_hoj->setRowCount(int(points.size()));
    for (int r = 0; r < points.size(); ++r) {
        const Point& p = points[r];
        // The cells follow the order of PointColumn: cells[2] is the numerator and cells[5] the
        // branch. A column added to the grid has to be added to the enum, to this array and to the
        // loop limit.
        const QString cells[] = {p.point, p.name, p.numerator, p.numeratorName, p.last, p.branch};
        for (int c = 0; c < 6; ++c)
            setCell(Nume_hoj, r, c, cells[c]);
    }
}

void FrmTCOM::Nume_acc(bool accept)
{
    // Rejecting closes the editor through Item_hoj_nok and passes on none of the boxes. Accepting
    // hands them all over, with a last argument that says whether the open row has the name of a
    // point.
    if (!accept) {
        Item_hoj_nok(Nume_bar, Nume_hoj, Nume_act);
        return;
    }
    Item_hoj_ok(Nume_bar, Nume_hoj, Nume_act, Nume_dat, !entryText(Nume_dat[PointName]).isEmpty());
}

// Serves three widgets: the grid, the numerator box and the template label. The key press and the
// double click end here, as they are fully handled; the loss of focus goes on to the base class,
// so that the box still does its own work.
bool FrmTCOM::eventFilter(QObject* watched, QEvent* e)
{
    if (watched == Nume_hoj && e->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(e)->key() == Qt::Key_Return) {
        Item_hoj(QString(Act::Abrir), Nume_bar, Nume_hoj, Nume_act, Nume_dat);
        return true;
    }
    // value() gives a null pointer while the list is still short. The filter is installed on the
    // grid before the boxes exist, so an index into the list here could reach past its end.
    if (watched == Nume_dat.value(Numerator) && e->type() == QEvent::FocusOut) {
        const QString code = entryText(Nume_dat[Numerator]);
        // A text with "+" in it is not taken as a code and leaves the name and number as they
        // were. Other texts refresh both, and for a code that is not found the answers are empty,
        // so the name of the numerator before it does not stay.
        if (!code.contains(QLatin1Char('+'))) {
            const QString where =
                QStringLiteral(" from [NUMERADO_PRIN] where [NUMERADO_PRIN].nume_num=") + Lite_nrm(code);
            setEntryText(Nume_dat[NumeratorName], Rspt_sql(QStringLiteral("select nomb_num") + where));
            setEntryText(Nume_dat[LastNumber], Rspt_sql(QStringLiteral("select ulti_num") + where));
        }
    }
    if (watched == Plnt_trb && e->type() == QEvent::MouseButtonDblClick) {
        const QString file =
            seams().openFile(QString(), QString(), QStringLiteral("Plantillas de Microsoft Excel (*.xlt)|*.xlt"));
        // Closing the dialog without a file keeps the earlier choice. A chosen file is only noted
        // here; Plnt_grb opens and reads it on saving, so it must still be there by then.
        if (!file.isEmpty()) {
            Plnt_trb->setProperty("Tag", file);
            Plnt_trb->setText(QStringLiteral("XLT"));
        }
        return true;
    }
    return Form::eventFilter(watched, e);
}

// ---- the lists ----

void FrmTCOM::Auto_acc(const QString& word)
{
    // The two words that grant or withdraw act on the whole selection and leave the order of each
    // row as it was.
    if (word == Act::Autorizar || word == Act::Prohibir) {
        for (QTreeWidgetItem* item : Auto_lvw->selectedItems())
            item->setCheckState(0, word == Act::Autorizar ? Qt::Checked : Qt::Unchecked);
        return;
    }
    QTreeWidgetItem* item = Auto_lvw->currentItem();
    // Order has a meaning for authorisers alone, so a row without a tick is not stepped.
    if (!item || !ticked(item))
        return;
    const int order = item->text(1).toInt();
    // The order moves one step and stops at 0: from 2 it goes to 3 or 1, and from 0 down it stays
    // at 0. A row just ticked has an empty order, which reads as 0, so its first step up gives 1.
    item->setText(1, QString::number(word == Act::Avance ? order + 1 : std::max(order - 1, 0)));
}

// Switches the default mark of the current tax condition. A ticked row goes from 0 to 1 and back,
// and a row without a tick ends at 0. The other rows are not touched, so more than one can carry
// the mark.
void FrmTCOM::Civa_omi()
{
    if (Civa_lvw->topLevelItemCount() == 0) {
        Mens_box(QStringLiteral("HV"));
        return;
    }
    QTreeWidgetItem* item = Civa_lvw->currentItem();
    if (!item)
        return;
    const bool mark = ticked(item) && item->text(1).toInt() == 0;
    item->setText(1, mark ? QStringLiteral("1") : QStringLiteral("0"));
    Icsm_lvw(item, mark ? QStringLiteral("Ok") : QStringLiteral("Blanco"));
}

// ---- saving ----

bool FrmTCOM::Vali_frm(const QString& action)
{
    // The values are put in order before the base class checks them, so that the check and the
    // save see the same text. For other actions, such as a removal, the boxes are left as they
    // are.
    if (action == Act::Nuevo || action == Act::Abrir) {
        Cmax_trb->setText(Cmax_val(Cmax_trb->text()));
        Comi_trb->setText(Comi_val(Comi_trb->text()));
        for (QLineEdit* box : {Impo_trb_mini, Impo_trb_maxi})
            box->setText(Impo_txt(box->text()));
        // No copies and no lines per sheet are stored as 0, as printing reads them.
        for (QLineEdit* box : {Copi_trb, Reng_trb})
            if (box->text().trimmed().isEmpty())
                box->setText(QStringLiteral("0"));
    }
    // Every check runs, so that each field in fault is painted.
    const bool record = Form::Vali_frm(action);
    // isHidden answers what Stock_vis decided for the frame. isVisible would not do, as it is also
    // false while another tab is in front, and the required state of stock would then go
    // unchecked.
    const bool mainStock = Alma_frm_prin->isHidden() || Cbx_req(Eexi_cbx_prin);
    const bool secondStock = Alma_frm_secu->isHidden() || Cbx_req(Eexi_cbx_secu);
    return record && mainStock && secondStock;
}

bool FrmTCOM::Grab_frm(const QString& action)
{
    // A type that posts its entity on the side its current account does not move it would leave
    // the ledger and the account apart.
    if (action == Act::Nuevo || action == Act::Abrir)
        if (const QString why =
                Cont_ctr(Codi_cbx(Atcm_cbx).text(), Ccte_trb->code().toInt(), Cont_trb_Infl->code().toInt());
            !why.isEmpty())
            return refuse(why, MB::Exclamation);
    // The record comes first: a new type has no key before it is written. The check on the account
    // signs stands above it, so a refusal there leaves the database untouched.
    if (!Grab_rec(prin, action))
        return false;
    // For the remaining actions the record is all there is to write; template, lists and points
    // belong to creating and changing a type.
    if (action != Act::Nuevo && action != Act::Abrir)
        return true;
    // Read after the write, when a new type has its key too. The update below multiplies the two
    // flags: 1 and 1 stay validated, while an inactive type with "Validado" gives 0.
    const int key = prin.key();
    // Validated only while points of issue are active.
    if (!Grab_sql(QStringLiteral("update [TIPOCOMP_PRIN] set emis_tcm_vali=emis_tcm*emis_tcm_vali "
                                 "where [TIPOCOMP_PRIN].tcom_rgt=")
                  + Lite_rgt(key)))
        return false;
    if (!Plnt_grb(key))
        return false;
    // The copy written on loading may no longer match what was just stored, so it is removed; the
    // next load writes it again from the database.
    QFile::remove(templateCopy());
    return Lists_grb(key);
}

// Applies the choice noted in the "Tag" property of the label. It needs the type's row in
// TIPOCOMP_DETA to exist, since it updates that row and does not insert one.
bool FrmTCOM::Plnt_grb(int key)
{
    const QString choice = Plnt_trb->property("Tag").toString();
    // The choice is taken out as it is read, so saving the same type again does not store the file
    // a second time.
    Plnt_trb->setProperty("Tag", QString());
    const QString where = QStringLiteral(" where [TIPOCOMP_DETA].tcom_rgt=") + Lite_rgt(key);
    if (choice == RemoveTemplate)
        return Grab_sql(QStringLiteral("update [TIPOCOMP_DETA] set xlts_tcd=Null") + where);
    if (choice.isEmpty())
        return true;
    QFile file(choice);
    if (!file.open(QIODevice::ReadOnly))
        return refuse(QStringLiteral("No es Posible Leer la Plantilla ") + choice + QStringLiteral(" !!"));
    // The file goes as a parameter, because its bytes are binary and cannot be written safely into
    // the text of the statement.
    return Grab_prm(QStringLiteral("update [TIPOCOMP_DETA] set xlts_tcd=$1") + where, {file.readAll()});
}

// Replaces the detail rows of the type: it deletes the ones shown in the lists and then inserts
// one row per tick. A type without restriction loses all its user rows, including those of
// cancelled users, while the other tables keep the rows that the lists cannot show. The first step
// that fails ends the save.
bool FrmTCOM::Lists_grb(int key)
{
    const QString k = Lite_rgt(key);
    if (!relations_->save(key))
        return false;
    // Rows naming a row cancelled since are not shown, and stay.
    const QString deletes[] = {
        Rest_trb->isChecked() ? deleteShown(QStringLiteral("TIPOCOMP_USUA"), QStringLiteral("usua_rgt"),
                                            QStringLiteral("USUARIOS_PRIN"), QStringLiteral("usua_rgt"), k)
                              : QStringLiteral("delete from [TIPOCOMP_USUA] where [TIPOCOMP_USUA].tcom_rgt=") + k,
        deleteShown(QStringLiteral("TIPOCOMP_AUTO"), QStringLiteral("usua_rgt"), QStringLiteral("USUARIOS_PRIN"),
                    QStringLiteral("usua_rgt"), k),
        deleteShown(QStringLiteral("TIPOCOMP_ESTA"), QStringLiteral("ecmp_rgt"), QStringLiteral("ESTACOMP_PRIN"),
                    QStringLiteral("ecmp_rgt"), k),
        deleteShown(QStringLiteral("TIPOCOMP_CIVA"), QStringLiteral("civa_tci"), QStringLiteral("CONDFIVA_PRIN"),
                    QStringLiteral("civa_iva"), k),
        deleteShown(QStringLiteral("TIPOCOMP_CARA"), QStringLiteral("cara_rgt"), QStringLiteral("CARACTER_PRIN"),
                    QStringLiteral("cara_rgt"), k),
        deleteShown(QStringLiteral("TIPOCOMP_EVAL"), QStringLiteral("eval_rgt"), QStringLiteral("ESTAVALO_PRIN"),
                    QStringLiteral("eval_rgt"), k),
    };
    // All the deletes run before the first insert. TIPOCOMP_EVAL is filled from three lists, so
    // deleting list by list would remove rows just written.
    for (const QString& d : deletes)
        if (!Elim_sql(d))
            return false;
    QStringList inserts;
    // Completes one statement per ticked row: the head ends at the open bracket, the function
    // gives the values and the closing bracket is added here. For type 7 and state 4 the values
    // are "7,4". Rows without a tick give nothing, as their old row is already among the deletes.
    const auto rows = [](QTreeWidget* list, const std::function<QString(const QTreeWidgetItem*)>& values,
                         const QString& head, QStringList& out) {
        for (int i = 0; i < list->topLevelItemCount(); ++i)
            if (const QTreeWidgetItem* r = list->topLevelItem(i); ticked(r))
                out << head + values(r) + QLatin1Char(')');
    };
    if (Rest_trb->isChecked())
        rows(
            Rest_lvw, [&](const QTreeWidgetItem* r) { return k + QLatin1Char(',') + Lite_rgt(r->text(1)); },
            QStringLiteral("insert into [TIPOCOMP_USUA] (tcom_rgt,usua_rgt) values ("), inserts);
    rows(
        Auto_lvw,
        [&](const QTreeWidgetItem* r) {
            // The key is in the third column and an empty order is saved as 0, which is the case
            // of a user ticked and never stepped. The last value, obli_tca, is 1 for each row
            // written here.
            return k + QLatin1Char(',') + Lite_rgt(r->text(2)) + QLatin1Char(',')
                   + Lite_num(r->text(1).isEmpty() ? QStringLiteral("0") : r->text(1)) + QStringLiteral(",1");
        },
        QStringLiteral("insert into [TIPOCOMP_AUTO] (tcom_rgt,usua_rgt,orde_tca,obli_tca) values ("), inserts);
    rows(
        Ecmp_lvw, [&](const QTreeWidgetItem* r) { return k + QLatin1Char(',') + Lite_rgt(r->text(0)); },
        QStringLiteral("insert into [TIPOCOMP_ESTA] (tcom_rgt,ecmp_rgt) values ("), inserts);
    rows(
        Civa_lvw,
        [&](const QTreeWidgetItem* r) {
            // Tax conditions are referred to by code and not by key, hence Lite_nrm where the
            // other lists use Lite_rgt. The second column carries the default mark set by
            // Civa_omi.
            return k + QLatin1Char(',') + Lite_nrm(r->text(0)) + QLatin1Char(',')
                   + Lite_num(r->text(1).isEmpty() ? QStringLiteral("0") : r->text(1));
        },
        QStringLiteral("insert into [TIPOCOMP_CIVA] (tcom_rgt,civa_tci,omis_tci) values ("), inserts);
    rows(
        Cara_lvw, [&](const QTreeWidgetItem* r) { return k + QLatin1Char(',') + Lite_rgt(r->text(0)); },
        QStringLiteral("insert into [TIPOCOMP_CARA] (tcom_rgt,cara_rgt) values ("), inserts);
    // The three lists share one table and differ in mval_tcv: 1, 0 and -1, the numbers Tcom_lee
    // reads back. A state ticked in two lists gives two rows.
    for (const auto& [list, movement] : {std::pair{Eval_lvw_ingr, "1"}, {Eval_lvw_pasa, "0"}, {Eval_lvw_egre, "-1"}})
        rows(
            list,
            [&, m = QLatin1String(movement)](const QTreeWidgetItem* r) {
                return k + QLatin1Char(',') + m + QLatin1Char(',') + Lite_rgt(r->text(0));
            },
            QStringLiteral("insert into [TIPOCOMP_EVAL] (tcom_rgt,mval_tcv,eval_rgt) values ("), inserts);
    for (const QString& i : inserts)
        if (!Grab_sql(i))
            return false;

    QList<Point> points;
    // With "Validado" off the list of points stays empty, and Punt_grb is still called with that
    // empty list and the flag. The grid gives the branch, the point and the numerator; the names
    // and the last number were there to be seen and are passed empty.
    if (Emis_trb_vali->isChecked())
        for (int r = 0; r < Nume_hoj->rowCount(); ++r)
            points.append({cellText(Nume_hoj, r, Branch), cellText(Nume_hoj, r, PointCode), QString(),
                           cellText(Nume_hoj, r, Numerator), QString(), QString()});
    return Punt_grb(key, points, Emis_trb_vali->isChecked());
}

} // namespace velmor

/*
 * Builds and runs the window that creates, opens, shows and deletes one entity of a single type.
 * The constructor binds the boxes to columns through prin, deta and amounts; Enti_lee fills them
 * from a row, or with defaults when there is none, and Grab_frm writes them back. The type reaches
 * the window after construction, through the Tag of Tent_fij, and Tipo_ini must settle it before a
 * code is read, because the queries, lookups and sections depend on it. The sections (users,
 * profiles, articles and so on) are loaded, checked, saved and cleared together through sections_,
 * with a context built at the time of the call. Vali_frm judges the boxes, Guar_frm the column
 * limits and sections, and Grab_frm then stores the main row first, since what follows needs its
 * key.
 */
#include "documents/entities/FrmCLPR.h"

#include "admin/dispatch.h"
#include "core/literals.h"
#include "core/masks.h"
#include "core/params.h"
#include "core/recordset.h"
#include "core/sqlexec.h"
#include "core/values.h"
#include "documents/characteristicstabs.h"
#include "documents/entities/entityarticles.h"
#include "documents/entities/entityhistory.h"
#include "documents/entities/logic/entityrecord.h"
#include "documents/entitylookup.h"
#include "documents/logic/entities.h"
#include "documents/masters/FrmTENT.h"
#include "documents/masters/doctypelookups.h"
#include "documents/recordsides.h"
#include "documents/taxidlookups.h"
#include "framework/FrmMDIS.h"
#include "framework/bindings.h"
#include "framework/combos.h"
#include "framework/commandbar.h"
#include "framework/convert.h"
#include "framework/lookups.h"
#include "framework/numbering.h"
#include "framework/output.h"
#include "framework/required.h"
#include "framework/richtext.h"
#include "framework/seams.h"
#include "framework/startparams.h"
#include "framework/typing.h"
#include "framework/vocabulary.h"
#include "framework/worklog.h"
#include "lookups/logic/address.h"
#include "lookups/logic/codes.h"
#include "lookups/masters.h"
#include "masters/addressparts.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTabBar>
#include <QTabWidget>
#include <QTextEdit>
#include <QToolButton>
#include <QVBoxLayout>

namespace velmor {

namespace {

// The master combos: name, master table, blank item, whether the items are the master's keys, a
// condition on its rows, menu code of the master's form.
struct MasterCombo {
    // Must be the exact object name of a combo the constructor has already created: the filling
    // loop finds it with findChild and uses the result without a null test.
    const char* name;
    const char* table;
    const char* blank;
    // True for the combos bound to an "_rgt" column, which holds a key, and false for those bound
    // to an "_end" column; it has to agree with the column or the stored value will not be found
    // in the list. TenN_cbx is bound to no column and is false because Grab_frm reads a type code
    // from it.
    bool byKey;
    // Null means no condition; the loop turns it into an empty QString before the call.
    const char* filter;
    // Null leaves the combo without a lookup into a master form.
    const char* menu;
};
// A new master combo needs a row here as well as its control. The rows are worked through once,
// near the end of the constructor, when the controls exist.
const MasterCombo Combos[] = {
    {"List_cbx", "LISTPREC_PRIN", "<NINGUNA>", true, nullptr, "XAAA"},
    {"Cond_cbx", "CONDPAGO_PRIN", "<NINGUNA>", true, nullptr, "XAB"},
    {"Resp_cbx", "RESPONSA_PRIN", "<NINGUNO>", false, nullptr, "XAD"},
    {"Merc_cbx", "MERCADOS_PRIN", "<NINGUNO>", true, nullptr, "XAG"},
    {"Tran_cbx", "TRANSPOR_PRIN", "<NINGUNO>", true, nullptr, "XAC"},
    {"Zona_cbx", "ZONAS_PRIN", "<NINGUNA>", false, nullptr, "XCA"},
    {"Alma_cbx", "ALMACENE_PRIN", "<NINGUNO>", true, nullptr, "GCB"},
    {"Mone_cbx", "MONEDAS_PRIN", "<NINGUNA>", false, nullptr, "EDB"},
    {"Fiva_cbx", "CONDFIVA_PRIN", "<NINGUNA>", false, nullptr, nullptr},
    {"Ctim_cbx", "CATEIMPO_PRIN", "", true, "tcti_cti='E'", "NCE"},
    {"Juri_cbx", "JURISDIC_PRIN", "<NINGUNA>", true, nullptr, nullptr},
    {"Circ_cbx", "CIRCUITO_PRIN", "<NINGUNO>", true, nullptr, "XAP"},
    {"Ccrd_cbx", "CATECRED_PRIN", "<NINGUNA>", true, nullptr, "XAH"},
    {"Ccnt_cbx", "CENTCONT_PRIN", "<NINGUNO>", true, nullptr, nullptr},
    {"TenN_cbx", "TIPOENTI_PRIN", "<NINGUNO>", false, nullptr, nullptr},
};

// A null row reads as an empty text, so the same fill code serves a stored entity and a new one.
QString text(const Recordset* row, const char* column) { return row ? row->text(QLatin1String(column)) : QString(); }

// Like text(), but keeps null apart from zero, which days() and percent() rely on.
QVariant value(const Recordset* row, const char* column)
{
    return row ? row->field(QLatin1String(column)) : QVariant();
}

// A stored 0 shows as 0 and a null as a blank box, so "no value" stays distinct from "zero days".
QString days(const QVariant& v) { return v.isNull() ? QString() : formatNumber(Valr_dbl(v), QStringLiteral("##0")); }
QString percent(const QVariant& v)
{
    return v.isNull() ? QString() : formatNumber(Valr_dbl(v), QStringLiteral("##0.00"));
}

QToolButton* Imag_set(QToolButton* b, const char* picture, const char* tip)
{
    b->setIcon(actionIcon(QLatin1String(picture)));
    b->setAutoRaise(true);
    // Without focus the button stays out of the Tab order, and clicking it does not pull the
    // keyboard out of the box beside it, so the click alone does not fire that box's
    // editingFinished.
    b->setFocusPolicy(Qt::NoFocus);
    Tips_ctl({{b, QString::fromUtf8(tip)}});
    return b;
}

// An image button of the shared command images in a frame's row.
QToolButton* Imag_add(QGroupBox* frame, const char* name, const char* picture, const char* tip)
{
    rowLayout(frame);
    return Imag_set(Ctrl_new<QToolButton>(frame, QLatin1String(name)), picture, tip);
}

// An image button beside the box it acts on, shown with it.
QToolButton* Imag_bes(QWidget* box, const char* name, const char* picture, const char* tip)
{
    return Imag_set(Beside_add<QToolButton>(box, QLatin1String(name)), picture, tip);
}

} // namespace

// Creates the controls first, then the sections, the combo contents, the connections and the Tab
// order. Later steps look controls up by object name, so renaming a control means changing the
// name in Combos, in the Tab order list, in Tipo_ini and in Agru_lee too.
FrmCLPR::FrmCLPR() : Form(QStringLiteral("FrmCLPR"), QStringLiteral("ENTIDADES"))
{
    Arma_bar({Act::ABM});
    Enti_trb = Long_box(addCode(QStringLiteral("Enti_frm"), QStringLiteral("Enti_trb")),
                        QStringLiteral("ENTIDADE_PRIN"), QStringLiteral("enti_ent"));
    // Carries the record's key as text between Enti_lee, which writes it, and Guar_frm, which
    // turns it back into a number; an empty box gives 0.
    Enti_rgx = Hide_box(Enti_trb->parentWidget(), QStringLiteral("Enti_rgx"));

    Grid grid(Datos());
    Nomb_trb = grid.field<QLineEdit>(prin, QStringLiteral("Nomb_trb"), QStringLiteral("Razón Social"),
                                     QStringLiteral("nomb_ent"), {0, 0, 1, 3});
    // The alert's key is the type and the code run together: type PRO and code 15 give "PRO15".
    // Both are read at the click, when they are known.
    Aler_acc = grid.put(
        Aler_img(Datos(), [this] { Avis_vnt(QStringLiteral("ENTI"), type() + Enti_trb->text(), Nomb_trb->text()); }), 0,
        3);

    Agru_frm = grid.frame(QStringLiteral("Agru_frm"), QStringLiteral("Entidad Agrupadora"), 1, 0, 1, 4);
    Tent_trb_agru = Row_add<QLineEdit>(Agru_frm, QStringLiteral("Tent_trb_agru"), QString());
    Long_box(Tent_trb_agru, QStringLiteral("ENTIDADE_PRIN"), QStringLiteral("tent_ent"));
    Enti_trb_agru = Row_add<QLineEdit>(Agru_frm, QStringLiteral("Enti_trb_agru"), QString());
    Long_box(Enti_trb_agru, QStringLiteral("ENTIDADE_PRIN"), QStringLiteral("enti_ent"));
    Nomb_trb_enti = Nomb_enti_box(Row_add<QLineEdit>(Agru_frm, QStringLiteral("Nomb_trb_enti"), QString()));
    // Shows a derived name, so it is not typed in; Agru_lee and the lookup of the grouping type
    // write it.
    Nomb_trb_enti->setEnabled(false);
    // Hidden until Tipo_ini shows it for PRA and CLA. The boxes count even while hidden: Enti_lee
    // fills them, Vali_frm refuses an empty one and Grab_frm stores both.
    Agru_frm->hide();
    setMasterLookup(Tent_trb_agru, QStringLiteral("XDF"), QStringLiteral("TENT"));
    // The search is limited to the grouping type standing in Tent_trb_agru when the lookup opens,
    // not to the type of this window.
    setLookup(Enti_trb_agru,
              [this] { Busq_tec(KeyPlusMain, QStringLiteral("ENTI"), Enti_trb_agru, Tent_trb_agru->text()); });

    QGroupBox* domi = grid.frame(QStringLiteral("Domi_frm"), QStringLiteral("Domicilio"), 2, 0, 1, 2);
    Domi_trb = Domi_add(this, deta, domi,
                        {QStringLiteral("dire_end"), QStringLiteral("cpos_end"), QStringLiteral("loca_end"),
                         QStringLiteral("pcia_end"), QStringLiteral("cont_end")});
    // The filter lets eventFilter pass this box's events to Domi_foc, along with the communication
    // box that is currently on show.
    Domi_trb->installEventFilter(this);

    QGroupBox* comu = grid.frame(QStringLiteral("Comu_frm"), QStringLiteral("Medios de Comunicación"), 2, 2, 1, 2);
    auto* comuLayout = new QVBoxLayout(comu);
    Scom_trb = Ctrl_new<QTabBar>(comu, QStringLiteral("Scom_trb"));
    for (const char* tab : {"Teléfonos", "e-Mail", "Página de Internet"})
        Scom_trb->addTab(QString::fromUtf8(tab));
    const char* comuNames[] = {"Comu_trb_tele", "Comu_trb_mail", "Comu_trb_wwww"};
    const char* comuColumns[] = {"tele_end", "mail_end", "wwww_end"};
    const char* comuCaptions[] = {"Teléfonos", "e-Mail", "Página de Internet"};
    for (int i = 0; i < 3; ++i) {
        // AsTyped keeps the save from altering the web address, while telephones and e-mail are
        // bound with Upper.
        Comu_trb[i] = deta.bind(Ctrl_new<QLineEdit>(comu, QLatin1String(comuNames[i])), QLatin1String(comuColumns[i]),
                                i == 2 ? Bind::AsTyped : Bind::Upper, QString::fromUtf8(comuCaptions[i]));
        comuLayout->addWidget(Comu_trb[i]);
        // The starting state is set by hand: adding the first tab makes it current before the
        // handler below is connected, so no signal will do it.
        Comu_trb[i]->setVisible(i == 0);
    }
    // These two filters are what bring the double clicks on e-mail and web address to eventFilter.
    Comu_trb[1]->installEventFilter(this);
    Comu_trb[2]->installEventFilter(this);
    connect(Scom_trb, &QTabBar::currentChanged, this, [this](int tab) {
        for (int i = 0; i < 3; ++i)
            Comu_trb[i]->setVisible(i == tab);
    });

    Detalle = grid.add<QTabWidget>(QStringLiteral("Detalle"), 3, 0, 1, 4);
    grid.stretch(1);
    QWidget* main = Page_add(Detalle, QStringLiteral("Detalle_page(0)"), QStringLiteral("P&rincipal"));
    QWidget* rela = Page_add(Detalle, QStringLiteral("Detalle_page(1)"), QStringLiteral("Relacionamientos"));
    QWidget* hist = Page_add(Detalle, QStringLiteral("Detalle_page(2)"), QStringLiteral("Histórico de Transacciones"));
    QWidget* mens = Page_add(Detalle, QStringLiteral("Detalle_page(3)"), QStringLiteral("Mensajería"));

    Grid page(main);
    QGroupBox* come = page.frame(QStringLiteral("Come_frm"), QStringLiteral("Condiciones Comerciales"), 0, 0, 1, 2);
    List_cbx = deta.bind(addCombo(come, QStringLiteral("List_cbx"), QStringLiteral("Lista de Precios :")),
                         QStringLiteral("list_rgt"));
    Cond_cbx = deta.bind(addCombo(come, QStringLiteral("Cond_cbx"), QStringLiteral("Condic. de Pago :")),
                         QStringLiteral("cond_rgt"));
    // The four numeric boxes go into amounts rather than deta. Guar_frm uses amounts to check
    // their limits, while Enti_lee shows them with their own masks and Grab_frm writes them
    // itself. Binding them to deta as well would set the same column twice in one update.
    Boni_trb = amounts.bind(Long_box(addText(come, QStringLiteral("Boni_trb"), QStringLiteral("% Bonif. :")),
                                     QStringLiteral("ENTIDADE_DETA"), QStringLiteral("boni_end")),
                            QStringLiteral("boni_end"), Bind::Upper, QStringLiteral("% Bonif."));
    Cred_trb = amounts.bind(Long_box(addText(come, QStringLiteral("Cred_trb"), QStringLiteral("Créd. Máx. :")),
                                     QStringLiteral("ENTIDADE_DETA"), QStringLiteral("cred_end")),
                            QStringLiteral("cred_end"), Bind::Upper, QStringLiteral("Créd. Máx."));
    QToolButton* ccte = Imag_bes(Cred_trb, "Ccte_acc", "Historico", "Ver Cuenta Corriente");
    connect(ccte, &QToolButton::clicked, this, [this] { Ccte_abr(); });

    Impo_frm = page.frame(QStringLiteral("Impo_frm"), QStringLiteral("Situación Impositiva"), 0, 2, 1, 2);
    Ctim_cbx = deta.bind(addCombo(Impo_frm, QStringLiteral("Ctim_cbx"), QStringLiteral("Categoría :")),
                         QStringLiteral("ctim_rgt"));
    Fiva_cbx = deta.bind(addCombo(Impo_frm, QStringLiteral("Fiva_cbx"), QStringLiteral("Sit. IVA :")),
                         QStringLiteral("fiva_end"));
    Cuit_trb = deta.bind(addText(Impo_frm, QStringLiteral("Cuit_trb"), QStringLiteral("CUIT :")),
                         QStringLiteral("cuit_end"), Bind::Upper, QStringLiteral("CUIT"));
    connect(Imag_bes(Cuit_trb, "Cuit_acc", "VerNotas", "Verificar Existencia de Constancia"), &QToolButton::clicked,
            this, [this] { documents::Cuit_cns(Cuit_trb); });
    connect(Imag_bes(Cuit_trb, "Afip_acc", "Publicar", "Consulta de Situación Ante la AFIP"), &QToolButton::clicked,
            this, [this] { documents::Taxid_con(documents::TaxidQuery::Registration, Cuit_trb->text()); });
    Inbr_trb = deta.bind(addText(Impo_frm, QStringLiteral("Inbr_trb"), QStringLiteral("Ing. Brutos :")),
                         QStringLiteral("inbr_end"), Bind::AsTyped, QStringLiteral("Ing. Brutos"));
    deta.bind(addCombo(Impo_frm, QStringLiteral("Juri_cbx"), QStringLiteral("Jurisdicción :")),
              QStringLiteral("juri_rgt"));
    deta.bind(addText(Impo_frm, QStringLiteral("Idtr_trb"), QStringLiteral("Id. Tribut. :")),
              QStringLiteral("idtr_end"), Bind::AsTyped | Bind::AnyLength, QStringLiteral("Id. Tribut."));
    connect(Fiva_cbx, &QComboBox::currentIndexChanged, this, [this] { Fiva_clk(); });
    connect(Cuit_trb, &QLineEdit::editingFinished, this, [this] {
        // editingFinished comes on leaving the box as well as on Enter, so nothing is looked up
        // while no action is under way or the box is disabled.
        if (!Cuit_trb->isEnabled() || atRest())
            return;
        documents::Cuit_lee(Cuit_trb, Codi_cbx(Fiva_cbx).text(), type(), Enti_trb->text());
    });
    setLookup(Cuit_trb, [this] { documents::Cuit_bus(Cuit_trb); });

    // Makes a frame with one combo bound to deta and returns the combo. The combo has to be a
    // direct child of the frame: the Ccrd_cbx button is placed by casting its parentWidget() to
    // QGroupBox, and Merc_cbx hides its whole frame the same way.
    const auto single = [&](const char* frame, const char* caption, const char* name, const char* column, Cell at) {
        QGroupBox* f = page.frame(QLatin1String(frame), QString::fromUtf8(caption), at.row, at.column);
        auto* c = deta.bind(Ctrl_new<QComboBox>(f, QLatin1String(name)), QLatin1String(column));
        rowLayout(f)->addWidget(c);
        return c;
    };
    single("Resp_frm", "Responsable", "Resp_cbx", "resp_end", {1, 0});
    Merc_cbx = single("Merc_frm", "Mercado", "Merc_cbx", "merc_rgt", {1, 1});
    single("Tran_frm", "Transporte", "Tran_cbx", "tran_rgt", {1, 2});
    single("Zona_frm", "Zona", "Zona_cbx", "zona_end", {1, 3});
    QComboBox* ccrd = single("Ccrd_frm", "Categoría Crediticia", "Ccrd_cbx", "ccrd_rgt", {2, 0});
    connect(Imag_add(qobject_cast<QGroupBox*>(ccrd->parentWidget()), "Bcra_acc", "Publicar",
                     "Consuta de Situación Ante el BCRA"),
            &QToolButton::clicked, this,
            [this] { documents::Taxid_con(documents::TaxidQuery::Debtors, Cuit_trb->text()); });
    single("Circ_frm", "Circuito de Visita", "Circ_cbx", "circ_rgt", {2, 1});
    Mone_cbx = single("Mone_frm", "Moneda", "Mone_cbx", "mone_end", {2, 2});
    single("Ccnt_frm", "Centro Cont. Asoc.", "Ccnt_cbx", "ccnt_rgt", {2, 3});

    QGroupBox* cuen = page.frame(QStringLiteral("Cuen_frm"), QStringLiteral("Cuenta Contable Asociada"), 3, 0, 1, 2);
    // Neither account box is bound to a record. Enti_lee and Agru_lee fill them through Rest_ctl,
    // and Grab_frm hands the account code to Enti_act instead of to the update.
    Cuen_trb = Row_add<QLineEdit>(cuen, QStringLiteral("Cuen_trb"), QString());
    Long_box(Cuen_trb, QStringLiteral("CUENTAS_PRIN"), QStringLiteral("cuen_cta"));
    Nomb_trb_cuen = Row_add<QLineEdit>(cuen, QStringLiteral("Nomb_trb_cuen"), QString());
    Nomb_trb_cuen->setEnabled(false);
    setMasterLookup(Cuen_trb, QStringLiteral("FCA"), QStringLiteral("CUEN"));
    connect(Cuen_trb, &QLineEdit::editingFinished, this, [this] {
        if (Cuen_trb->isEnabled() && Cuen_trb->isEnabledTo(this) && !atRest()) {
            const QString name = Cuen_fnc(Cuen_trb, QStringLiteral("('F','R')"), QStringLiteral("N"));
            // The "_" that Cuen_fnc can return is a marker and not an account name, so it is shown
            // as blank.
            Nomb_trb_cuen->setText(name == QLatin1String("_") ? QString() : name);
        }
    });

    QGroupBox* vali = page.frame(QStringLiteral("Vali_frm"), QStringLiteral("Validez"), 3, 2);
    // Bound to prin for reading and limits; the save passes both dates to Enti_act, not to the
    // later update of the main row.
    Vali_trb_inic =
        prin.bind(addDate(vali, QStringLiteral("Vali_trb_inic"), QString()), QStringLiteral("vali_ent_inic"));
    Vali_trb_fina =
        prin.bind(addDate(vali, QStringLiteral("Vali_trb_fina"), QString()), QStringLiteral("vali_ent_fina"));
    QGroupBox* usua = page.frame(QStringLiteral("Usua_frm"), QStringLiteral("Autor"), 3, 3);
    Auto_trb = Row_add<QLineEdit>(usua, QStringLiteral("Auto_trb"), QString());
    Auto_trb->setEnabled(false);

    TenN_frm = page.frame(QStringLiteral("TenN_frm"), QStringLiteral("Transformar en"), 4, 0);
    // Left unbound on purpose of the save: the choice is an order to change type, which Grab_frm
    // carries out, and not a value to store in a column.
    TenN_cbx = Ctrl_new<QComboBox>(TenN_frm, QStringLiteral("TenN_cbx"));
    rowLayout(TenN_frm)->addWidget(TenN_cbx);
    QGroupBox* relation = page.frame(QStringLiteral("Rela_frm"), QStringLiteral("Relación"), 4, 1);
    Long_txt(Row_add<QLineEdit>(relation, QStringLiteral("Cprv_trb"), QString()), 16);
    deta.bind(Row_add<QLineEdit>(relation, QStringLiteral("Emis_trb"), QString()), QStringLiteral("punt_end"),
              Bind::AsTyped, QStringLiteral("Punto de Emisión"));
    QGroupBox* prog = page.frame(QStringLiteral("Prog_frm"), QStringLiteral("Programación (en Días)"), 4, 2);
    Anti_trb = amounts.bind(Narr_box(addText(prog, QStringLiteral("Anti_trb"), QStringLiteral("Anticip. :")), 3),
                            QStringLiteral("anti_end"), Bind::Upper, QStringLiteral("Anticip."));
    Firm_trb = amounts.bind(Narr_box(addText(prog, QStringLiteral("Firm_trb"), QStringLiteral("Prog. en Firme :")), 3),
                            QStringLiteral("firm_end"), Bind::Upper, QStringLiteral("Prog. en Firme"));
    QGroupBox* entr = page.frame(QStringLiteral("Entr_frm"), QStringLiteral("Lugar de Entrega"), 4, 3);
    deta.bind(Row_add<QLineEdit>(entr, QStringLiteral("Entr_trb"), QString()), QStringLiteral("entr_end"),
              Bind::AsTyped, QStringLiteral("Lugar de Entrega"));
    QGroupBox* alte = page.frame(QStringLiteral("Alte_frm"), QStringLiteral("Código Alter."), 5, 0);
    // Read and checked through prin, but written by a separate update in Grab_frm, because
    // Enti_act does not receive it.
    Alte_trb = prin.bind(Row_add<QLineEdit>(alte, QStringLiteral("Alte_trb"), QString()), QStringLiteral("alte_ent"),
                         Bind::Upper, QStringLiteral("Código Alter."));
    QGroupBox* obse = page.frame(QStringLiteral("Obse_frm"), QStringLiteral("Observaciones"), 5, 1, 1, 3);
    deta.bind(Row_add<QLineEdit>(obse, QStringLiteral("Obse_trb"), QString()), QStringLiteral("obse_end"), Bind::Upper,
              QStringLiteral("Observaciones"));
    Agru_trb = deta.bind(Row_add<QCheckBox>(obse, QStringLiteral("Agru_trb"), QStringLiteral("Agrupador")),
                         QStringLiteral("agru_end"));
    Agen_trb = deta.bind(Row_add<QCheckBox>(obse, QStringLiteral("Agen_trb"), QStringLiteral("Agendado")),
                         QStringLiteral("agen_end"));
    deta.bind(Row_add<QCheckBox>(obse, QStringLiteral("Prec_trb"), QStringLiteral("Precios Particulares")),
              QStringLiteral("prec_end"));
    users_ = new documents::RecordUsers(Sect_box(page, QStringLiteral("Rest_box"), 6, 0, 1, 2));
    reports_ = new documents::RecordReports(Sect_box(page, QStringLiteral("Info_box"), 6, 2, 1, 2),
                                            documents::RecordKind::Entity);
    QGroupBox* alma = page.frame(QStringLiteral("Alma_frm"), QStringLiteral("Almacén Secundario"), 7, 0, 1, 2);
    rowLayout(alma)->addWidget(
        deta.bind(Ctrl_new<QComboBox>(alma, QStringLiteral("Alma_cbx")), QStringLiteral("alma_rgt")));
    // Hidden but still bound to alma_rgt, so a stored value is read and written back with the rest
    // of deta, and Agru_lee can still fill it.
    alma->hide();

    Grid second(rela);
    // Kept in a local variable, as are the notes and the history: after construction they are
    // reached through sections_ alone. The sections that have a field are also called directly
    // elsewhere.
    auto* characteristics = new documents::CharacteristicsTabs(Sect_box(second, QStringLiteral("Cara_box"), 0, 0),
                                                               CharacteristicArea::Entity);
    profiles_ = new documents::RecordProfiles(Sect_box(second, QStringLiteral("Perf_box"), 0, 1),
                                              documents::RecordKind::Entity);
    articles_ = new documents::EntityArticles(Sect_box(second, QStringLiteral("Arti_box"), 1, 0, 1, 2));
    articles_->Arti_frm_Rela->setTitle(QStringLiteral("Artículos"));
    QGroupBox* acep = second.frame(QStringLiteral("Acep_frm"), QStringLiteral("Procesos en la Aceptación"), 2, 0, 1, 2);
    const char* procNames[] = {"Proc_trb_cntr", "Proc_trb_inic", "Proc_trb_fina"};
    const char* procLabels[] = {"Control :", "Inicial :", "Final :"};
    for (int i = 0; i < 3; ++i) {
        Row_add<QLabel>(acep, QStringLiteral("Proc_lbl(%1)").arg(i), QLatin1String(procLabels[i]));
        Proc_trb[i] = Ctrl_new<QPlainTextEdit>(acep, QLatin1String(procNames[i]));
        rowLayout(acep)->addWidget(Proc_trb[i]);
        // The boxes just display the scripts. Grab_frm runs the copies in scripts_, where 0 is the
        // control script, 1 the initial and 2 the final one, the same order as these names.
        Proc_trb[i]->setEnabled(false);
    }
    acep->hide();
    // The type and the code are passed as functions because neither is known yet, and the code
    // changes with each entity read.
    auto* history = new documents::EntityHistory(
        hist, [this] { return type(); }, [this] { return Enti_trb->text(); });
    Grid notes(mens);
    QGroupBox* detail = notes.frame(QStringLiteral("Deta_frm"), QStringLiteral("Detalles de Interés"), 0, 0);
    // Bound to the rich text column; Grab_frm also stores the same content as plain text in
    // deta_end. This field is not to be confused with the method Deta_trb, which builds the "code
    // - name" text.
    Deta_trb_ = deta.bind(addRich(detail, QStringLiteral("Deta_trb"), QString()), QStringLiteral("deta_end_rtfs"));
    keepCase(Deta_trb_);
    auto* messages =
        new documents::RecordNotes(Sect_box(notes, QStringLiteral("Mens_box"), 1, 0), documents::RecordKind::Entity);
    // In the save's order: users, profiles, characteristics, articles; the others write nothing.
    for (documents::RecordSection* s : std::initializer_list<documents::RecordSection*>{
             users_, profiles_, characteristics, articles_, reports_, messages, history})
        addSection(s);

    QGroupBox* para = grid.frame(QStringLiteral("Para_frm"), QStringLiteral("Parámetros"), 4, 0);
    // The label is the store of the window's type: the opener leaves the type in its Tag and
    // Tipo_ini moves it to the text. The frame around it is never shown here.
    Tent_fij = Row_add<QLabel>(para, QStringLiteral("Tent_fij"), QString());
    para->hide();

    for (const MasterCombo& m : Combos) {
        auto* c = findChild<QComboBox*>(QLatin1String(m.name));
        Llen_mae(c, QLatin1String(m.table), QLatin1String(m.blank), m.byKey,
                 m.filter ? QLatin1String(m.filter) : QString());
        if (m.menu)
            setMasterLookup(c, QLatin1String(m.menu));
    }
    // A list with nothing but its blank item counts 1 and its frame is hidden; with one master row
    // it counts 2 and is shown.
    Merc_cbx->parentWidget()->setVisible(Merc_cbx->count() > 1);
    // Remembered in a field because Vali_frm must know whether there was anything to choose, and
    // must not demand a condition when the master has none.
    fivaShown_ = Fiva_cbx->count() > 1;
    Fiva_cbx->setVisible(fivaShown_);
    // Sets the starting visibility of the tax boxes even if filling the combo changed no index and
    // so sent no signal.
    Fiva_clk();

    connect(Tent_trb_agru, &QLineEdit::editingFinished, this, [this] {
        if (Tent_trb_agru->isEnabled() && !atRest())
            Nomb_trb_enti->setText(FrmTENT::Tent_fnc(Tent_trb_agru, QStringLiteral("O")));
    });
    connect(Enti_trb_agru, &QLineEdit::editingFinished, this, [this] {
        if (Enti_trb_agru->isEnabled() && !atRest())
            Agru_lee();
    });
    connect(Boni_trb, &QLineEdit::editingFinished, this, [this] {
        LineField box(Boni_trb);
        Boni_trb->setText(Vali_por(box));
    });
    connect(Cred_trb, &QLineEdit::editingFinished, this, [this] {
        LineField box(Cred_trb);
        // When Valr_col yields no value the text stays as typed, so the user can correct it.
        // Otherwise it is shown again with the mask that Mask_exa picks for that very value,
        // starting from the general one.
        if (const std::optional<Decimal> value = Valr_col(box, QStringLiteral("Créd. Máx."),
                                                          QStringLiteral("ENTIDADE_DETA"), QStringLiteral("cred_end")))
            Cred_trb->setText(Form_num(QVariant::fromValue(*value), Mask_exa(*value, inicio().Fevl_par)));
    });

    setLookup(Enti_trb, [this] { Busq_tec(KeyPlusMain, QStringLiteral("ENTI"), Enti_trb, type()); });
    // Describes how a typed code becomes a record: normalise gives it the stored format, sql looks
    // for it within the window's type and fill hands the row to Enti_lee, which takes a null row
    // as a new entity.
    CodeRead read;
    read.code = Enti_trb;
    read.kind = QStringLiteral("Entidad");
    read.first = Nomb_trb;
    read.normalise = [](const QString& typed) { return Enti_cmp(Norm_txt(typed), inicio().Fent_par); };
    read.sql = [this](const QString& code) { return Enti_sql(type(), code); };
    read.fill = [this](const Recordset* row) { Enti_lee(row); };
    setCodeRead(read);
    setEntry(Inicial_frm(), Enti_trb);
    // Needed for the FocusIn that makes eventFilter call Enti_foc.
    Enti_trb->installEventFilter(this);
    // The widgets are walked in this order. The "Arti_" names further down are not created by this
    // constructor itself, so the sections must exist before the names are looked up.
    QList<QWidget*> order{Enti_trb, Nomb_trb, Tent_trb_agru, Enti_trb_agru, Domi_trb, Scom_trb};
    for (const char* name :
         {"Comu_trb_tele", "Comu_trb_mail", "Comu_trb_wwww", "List_cbx",    "Cond_cbx",    "Boni_trb",
          "Cred_trb",      "Resp_cbx",      "Merc_cbx",      "Tran_cbx",    "Zona_cbx",    "Ctim_cbx",
          "Fiva_cbx",      "Cuit_trb",      "Inbr_trb",      "Juri_cbx",    "Idtr_trb",    "Ccrd_cbx",
          "Circ_cbx",      "Vali_trb_inic", "Vali_trb_fina", "Cuen_trb",    "Ccnt_cbx",    "Mone_cbx",
          "Alma_cbx",      "Entr_trb",      "Anti_trb",      "Firm_trb",    "Alte_trb",    "Obse_trb",
          "Arti_dat_tart", "Arti_dat_arti", "Arti_dat_cant", "Arti_acc_ok", "Arti_acc_nok"})
        order << findChild<QWidget*>(QLatin1String(name));
    // The boxes written as they stand still take capitals when typed, as every box of the form.
    for (const char* name : {"Comu_trb_wwww", "Inbr_trb", "Idtr_trb", "Emis_trb", "Entr_trb"})
        findChild<QWidget*>(QLatin1String(name))->setProperty("keepCase", false);
    Tabi_ord(order);
    resize(900, 640);
}

// Can still be empty before Tipo_ini has run, so nothing that depends on the type may be computed
// once in the constructor.
QString FrmCLPR::type() const { return Tent_fij->text(); }

void FrmCLPR::addSection(documents::RecordSection* section) { sections_.add(section); }

// The key is a parameter rather than being read from Enti_rgx, because while a new entity is being
// saved Enti_act has already returned its key but the hidden box has not received it.
documents::RecordContext FrmCLPR::context(int key) const
{
    return {key, type(), Enti_trb->text(), action(), process()};
}

void FrmCLPR::frameActivation(bool active)
{
    // The type cannot be read in the constructor, since the opener sets it on the finished form.
    // It is settled once, at the first activation and before the base class reacts to that
    // activation.
    if (active && !typed_)
        Tipo_ini();
    Form::frameActivation(active);
}

// The type fixed for the life of the window: moved from the opener's Tag, then its scripts,
// caption and frames.
void FrmCLPR::Tipo_ini()
{
    // Set before anything else, so that another activation arriving during the work below does not
    // start it again.
    typed_ = true;
    const QString handed = Tent_fij->property("Tag").toString();
    // An empty Tag leaves whatever type the label already shows.
    if (!handed.isEmpty()) {
        Tent_fij->setText(handed);
        Tent_fij->setProperty("Tag", QString());
    }
    const QString t = type();
    const Recordset rs = Abre_rst(QStringLiteral("select [TIPOENTI_PRIN].proc_ten_cntr, [TIPOENTI_PRIN].proc_ten_inic, "
                                                 "[TIPOENTI_PRIN].proc_ten_fina from [TIPOENTI_PRIN] where "
                                                 "[TIPOENTI_PRIN].tent_ten = %1")
                                      .arg(Lite_txt(t)));
    for (int i = 0; i < 3; ++i) {
        // The index follows the column order of the select: control, initial, final. A type
        // without a row leaves the three scripts empty.
        scripts_[i] = rs.isOpen() && !rs.eof() ? rs.text(i) : QString();
        Proc_trb[i]->setPlainText(scripts_[i]);
    }
    setWindowTitle(Enti_cap(windowTitle(), t));
    // More than a matter of looks: Vali_frm asks whether this frame is hidden and then demands
    // neither category nor VAT condition.
    if (t == QLatin1String("CLP"))
        Impo_frm->hide();
    // The combos in these frames stay bound to deta, so hiding them does not drop the values
    // already stored.
    if (t == QLatin1String("PRO") || t == QLatin1String("PRA")) {
        findChild<QWidget*>(QStringLiteral("Zona_frm"))->hide();
        findChild<QWidget*>(QStringLiteral("Ccrd_frm"))->hide();
    }
    // For these two types the user names the grouping entity. For the others the boxes stay hidden
    // and a new entity becomes its own group, which is why Grab_frm tests whether this frame is
    // hidden.
    if (t == QLatin1String("PRA") || t == QLatin1String("CLA")) {
        Agru_frm->show();
        Agru_trb->hide();
    }
    // The profiles and reports on offer depend on the type, so their lists can be loaded only now.
    profiles_->Perf_crg(t);
    reports_->Info_crg(t);
}

// Returning true consumes the event; whatever is not handled here goes on to Form::eventFilter,
// including the FocusIn that triggers Enti_foc.
bool FrmCLPR::eventFilter(QObject* watched, QEvent* e)
{
    if (watched == Enti_trb && e->type() == QEvent::FocusIn && !atRest())
        Enti_foc();
    if (watched == Domi_trb && Domi_foc(this, Domi_trb, Comu_trb[Scom_trb->currentIndex()], watched, e))
        return true;
    // A double click writes to the entity's address or opens its page.
    if (e->type() == QEvent::MouseButtonDblClick && watched == Comu_trb[1]) {
        composeMessage(Comu_trb[1]->text());
        return true;
    }
    if (e->type() == QEvent::MouseButtonDblClick && watched == Comu_trb[2]) {
        // The scheme is put in front here, so the box has to hold the address without it.
        seams().shell(QStringLiteral("http://") + Comu_trb[2]->text());
        return true;
    }
    // F12 and Esc cancel an open article entry panel wherever the focus is, and go no further.
    if (e->type() == QEvent::KeyPress && watched == QApplication::focusWidget()) {
        const int k = static_cast<QKeyEvent*>(e)->key();
        // The key is consumed only when closePanel reports that it closed something; otherwise Esc
        // and F12 keep the meaning they have in Form.
        if ((k == Qt::Key_Escape || k == Qt::Key_F12) && articles_->closePanel())
            return true;
    }
    return Form::eventFilter(watched, e);
}

// Adapts the window to the action that starts; an empty action means that the current one has
// ended.
void FrmCLPR::actionSet(const QString& action)
{
    Aler_vis(Aler_acc, action);
    // A change of type needs a stored entity, so the choice is offered on "Abrir" alone.
    TenN_frm->setVisible(action == Act::Abrir);
    // The grouping entity is walked with Tab only on a new record.
    for (QLineEdit* box : {Tent_trb_agru, Enti_trb_agru})
        box->setFocusPolicy(action == Act::Nuevo ? Qt::StrongFocus : Qt::ClickFocus);
    // Written again from scripts_ because the form clears its boxes between records, while the
    // scripts belong to the type and last as long as the window.
    for (int i = 0; i < 3; ++i)
        Proc_trb[i]->setPlainText(scripts_[i]);
    // Cleared with the form's boxes: on "Nuevo" and when the action ends.
    if (action == Act::Nuevo || action.isEmpty())
        sections_.clear();
    // The code box may already have the focus, and then no FocusIn would arrive to bring the
    // proposal.
    if (!action.isEmpty())
        Enti_foc();
}

// An empty box is a new proposal: the lock of the one before goes with it.
void FrmCLPR::Enti_foc()
{
    if (Enti_trb->text().isEmpty())
        Enti_trb->setReadOnly(false);
    // Runs after the unlock above, so it can lock the box again for a proposed code. A box still
    // read-only at the save tells Grab_frm to draw the number itself.
    Enti_GotFocus(Enti_trb, type(), action());
}

// The tax number and gross income boxes show only with a VAT condition chosen. Vali_frm depends on
// this, passing "O" or "N" to Cuit_vld according to whether Cuit_trb is hidden. It is also called
// after each fill, as a fill need not change the combo's index.
void FrmCLPR::Fiva_clk()
{
    const bool coded = !Codi_cbx(Fiva_cbx).text().isEmpty();
    Cuit_trb->setVisible(coded);
    Inbr_trb->setVisible(coded);
}

// Fills the whole window from a row; a null row prepares a new entity with blanks and defaults.
// The records are read first, because the steps after them depend on the combos or replace what
// the reading left.
void FrmCLPR::Enti_lee(const Recordset* row)
{
    const QString key = text(row, "enti_rgx");
    Enti_rgx->setText(key);
    Enti_trb->setToolTip(key);
    prin.read(row);
    deta.read(row);
    Rest_ctl(!row, {{Cuen_trb, value(row, "cuen_cta")},
                    {Nomb_trb_cuen, value(row, "nomb_cta")},
                    {Auto_trb, value(row, "usua_usu")}});
    Fiva_clk();
    // The box shows one text composed from the address parts; a new entity gets the text composed
    // from four blank parts.
    Domi_trb->setText(row ? Domi_lee(row, {QStringLiteral("dire_end"), QStringLiteral("cpos_end"),
                                           QStringLiteral("loca_end"), QStringLiteral("pcia_end")})
                          : Armadomi(QString(), QString(), QString(), QString()));
    Tent_trb_agru->setText(row ? text(row, "tagr_ent") : Agru_def(type()));
    // A new entity starts as its own grouping entity, so the check of Vali_frm is met even where
    // the grouping frame is hidden.
    Enti_trb_agru->setText(row ? text(row, "eagr_ent") : Enti_trb->text());
    const StartParams& start = inicio();
    // Must follow deta.read and prin.read, which would overwrite these defaults with the blanks of
    // the null row.
    if (!row) {
        Sele_cbx(List_cbx, start.Lpre_par);
        Sele_cbx(Merc_cbx, start.Merc_par);
        Sele_cbx(Mone_cbx, start.Mone_par);
        const QDate today = seams().now().date();
        Vali_trb_inic->setDate(today);
        // Validity runs for ten years. addYears moves to the last valid day when the date does not
        // exist, so a start on 29 February ends on 28 February.
        Vali_trb_fina->setDate(today.addYears(10));
    }
    // These four are filled here because amounts is never read from a row.
    Boni_trb->setText(percent(value(row, "boni_end")));
    Cred_trb->setText(Form_num(value(row, "cred_end"), start.Fevl_par));
    Anti_trb->setText(days(value(row, "anti_end")));
    Firm_trb->setText(days(value(row, "firm_end")));
    // Clears the choice of the entity before, which would otherwise change the type of this one at
    // its save.
    Sele_cbx(TenN_cbx, QString());
    // A new entity has an empty key, which toInt turns into 0. The second argument is false while
    // the entity is merely being viewed.
    sections_.load(context(key.toInt()), action() != Act::Ver);
    if (row && action() == Act::Ver)
        Agre_trb(this, Act::Ver, Deta_trb(Act::Ver));
}

// The grouping entity's commercial settings are copied into the entity; a valid entity that
// groups nothing clears them.
void FrmCLPR::Agru_lee()
{
    // Gives the code its stored format first, since both the check and the query below compare it
    // with stored codes.
    Enti_trb_agru->setText(Enti_cmp(Enti_trb_agru->text(), inicio().Fent_par));
    const QString name = Enti_fnc(Enti_trb_agru, Tent_trb_agru->text(), QStringLiteral("S"), QString(), false);
    Nomb_trb_enti->setText(name);
    // No name means that the entity was refused; the settings already in the window are left
    // alone.
    if (name.isEmpty())
        return;
    // The condition agru_end = 1 is what separates a grouping entity from any valid one: an entity
    // without the mark yields no row, and the fills below then receive nulls.
    const Recordset rs = Abre_rst(QStringLiteral("select * from ENTIDADE_VIEW where agru_end = 1 and tent_ten = %1 "
                                                 "and enti_ent = %2")
                                      .arg(Lite_txt(Tent_trb_agru->text()), Lite_txt(Enti_trb_agru->text())));
    const Recordset* row = rs.isOpen() && !rs.eof() ? &rs : nullptr;
    // The first four pairs are fixed and the combos and texts are appended after them, which is
    // why the loop below starts at index 4. The grouping code is itself in the list, so it gets a
    // null too when no row is found.
    QList<QPair<QWidget*, QVariant>> pairs{{Enti_trb_agru, value(row, "enti_ent")},
                                           {Nomb_trb_enti, value(row, "nomb_ent")},
                                           {Cuen_trb, value(row, "cuen_cta")},
                                           {Nomb_trb_cuen, value(row, "nomb_cta")}};
    for (const char* c : {"Cond_cbx", "Resp_cbx", "Tran_cbx", "Zona_cbx", "Alma_cbx", "Obse_trb", "Fiva_cbx",
                          "Ctim_cbx", "Juri_cbx", "Ccrd_cbx", "Entr_trb"})
        pairs.append({findChild<QWidget*>(QLatin1String(c)), QVariant()});
    const char* columns[] = {"cond_rgt", "resp_end", "tran_rgt", "zona_end", "alma_rgt", "obse_end",
                             "fiva_end", "ctim_rgt", "juri_rgt", "ccrd_rgt", "entr_end"};
    // The names and the columns are parallel lists of eleven and must change together, along with
    // this limit. For example, i = 6 puts fiva_end into pairs[10], which is Fiva_cbx.
    for (int i = 0; i < 11; ++i)
        pairs[4 + i].second = value(row, columns[i]);
    Rest_ctl(!row, pairs);
    const StartParams& start = inicio();
    // Without a row these three fall back to the start parameters, the same defaults a new entity
    // gets, rather than to blank.
    Sele_cbx(List_cbx, row ? text(row, "list_rgt") : start.Lpre_par);
    Sele_cbx(Merc_cbx, row ? text(row, "merc_rgt") : start.Merc_par);
    Sele_cbx(Mone_cbx, row ? text(row, "mone_end") : start.Mone_par);
    Boni_trb->setText(percent(value(row, "boni_end")));
    Cred_trb->setText(Form_num(value(row, "cred_end"), start.Fevl_par));
    // The VAT condition may have come from the grouping entity, so the boxes that depend on it are
    // shown or hidden again.
    Fiva_clk();
}

// Opens the current account form with this entity already chosen. Each control is looked up by
// name and skipped if the form lacks it.
void FrmCLPR::Ccte_abr()
{
    Form* f = newForm(QStringLiteral("FrmCCTE"));
    if (!f)
        return;
    // The kind travels in the Tag, the same way this window receives its own type, so it has to be
    // set before Most_frm shows the form.
    if (auto* kind = f->findChild<QLabel*>(QStringLiteral("Tcns_fij")))
        kind->setProperty("Tag", QStringLiteral("CNP"));
    if (auto* c = f->findChild<QComboBox*>(QStringLiteral("Tent_cbx")))
        Sele_cbx(c, type());
    if (auto* c = f->findChild<QComboBox*>(QStringLiteral("Mone_cbx")))
        Sele_cbx(c, Codi_cbx(Mone_cbx).text());
    if (auto* b = f->findChild<QLineEdit*>(QStringLiteral("Enti_trb")))
        b->setText(Enti_trb->text());
    if (auto* b = f->findChild<QLineEdit*>(QStringLiteral("Nomb_trb_enti")))
        b->setText(Nomb_trb->text());
    Most_frm(f, QStringLiteral("BBCA"));
}

// Each check is stored in its own variable and combined only in the last line. Joining the calls
// with && would stop at the first failure, and the remaining boxes would not be checked in the
// same pass.
bool FrmCLPR::Vali_frm(const QString&)
{
    const bool code = !Enti_fnc(Enti_trb, type(), QString(), QString(), false).isEmpty();
    // A prospect keeps no tax situation: its hidden frame demands neither category nor condition.
    const bool taxed = !Impo_frm->isHidden();
    const bool category = !taxed || Cbx_req(Ctim_cbx);
    const QString vat = Codi_cbx(Fiva_cbx).text();
    // Demanded only when the tax frame is in use and the master offered a condition to choose.
    const bool condition = !taxed || !fivaShown_ || Cbx_req(Fiva_cbx);
    LineField bonus(Boni_trb);
    // Called for its effect on the box and not for the text it returns; the verdict is read by
    // refusalOf in the next line. It is repeated here because a save need not begin by leaving the
    // box.
    Vali_por(bonus);
    const bool bonusOk = refusalOf(Boni_trb).isEmpty();
    // Looks at the boxes even when their frame is hidden, as both values are stored for every
    // type.
    const bool grouping = !Tent_trb_agru->text().trimmed().isEmpty() && !Enti_trb_agru->text().trimmed().isEmpty();
    // isHidden reports the box's own state. isVisible would also be false while another page of
    // Detalle is in front, and the result would then depend on the page the user had open.
    const bool cuit =
        Cuit_vld(Cuit_trb, vat, taxed && !Cuit_trb->isHidden() ? QStringLiteral("O") : QStringLiteral("N"));
    const bool name = Text_req(Nomb_trb);
    return code && category && condition && bonusOk && grouping && cuit && name;
}

// Values too long or out of range for their columns are told before the lock; a section that
// cannot be saved as it stands has told why.
bool FrmCLPR::Guar_frm(const QString& action)
{
    // The remaining actions, such as a deletion, write none of the bound values, so there is
    // nothing to measure.
    if (action != Act::Nuevo && action != Act::Abrir)
        return true;
    // Stops at the first record with a complaint, so one message is shown at a time. This is the
    // one place where amounts is consulted.
    for (const Record* r : {&prin, &deta, &amounts})
        if (const QString why = r->refusal(); !why.isEmpty()) {
            Mens_box(why, MB::Critical);
            return false;
        }
    return sections_.check(context(Enti_rgx->text().toInt()));
}

// Code 15 with the name NORTE gives "15 - NORTE".
QString FrmCLPR::Deta_trb(const QString&) const { return Enti_trb->text() + QStringLiteral(" - ") + Nomb_trb->text(); }

// Saves or deletes the entity in a fixed order and stops with false at the first step that fails.
// An action other than "Nuevo" and "Abrir" takes the deletion branch, with the initial script run
// before it and the final one after.
bool FrmCLPR::Grab_frm(const QString& action)
{
    const bool writes = action == Act::Nuevo || action == Act::Abrir;
    const QString format = inicio().Fent_par;
    // Tells whether a code is taken within one type; the same code may exist under another type,
    // so both are compared.
    const auto stored = [](const QString& kind, const QString& code) {
        return !Rspt_sql(QStringLiteral("select 1 from [ENTIDADE_PRIN] where tent_ent = %1 and enti_ent = %2")
                             .arg(Lite_txt(kind), Lite_txt(code)))
                    .isEmpty();
    };
    // A free number of a type: the numerator's, or past the highest code of a type without one.
    const auto next = [&](const QString& kind) {
        // The function passed in lets Nume_ult recognise numbers already in use. Each candidate is
        // put in the stored format first, or it would not match the codes in the table.
        const QString number = Nume_ult(QStringLiteral("ENT"), kind, QString(), QStringLiteral("S"),
                                        [&](const QString& n) { return stored(kind, Form_ent(Val_num(n), format)); });
        // An empty answer means that the type has no numerator: with 41 as its highest code, 42 is
        // taken and then formatted.
        return Form_ent(number.isEmpty() ? Enti_max(kind) + 1 : Val_num(number), format);
    };
    // A read-only box holds a proposal made when it got the focus, possibly long ago; the number
    // is drawn only now. A code typed by the user is kept as it is.
    if (action == Act::Nuevo && Enti_trb->isReadOnly()) {
        // The box would cut a longer number into another entity's code.
        const QString code = next(type());
        if (const QString why = Exce_cod(code, Enti_trb->maxLength()); !why.isEmpty())
            return refuse(why, MB::Exclamation);
        Enti_trb->setText(code);
        // With the frame hidden the entity groups itself, so the grouping code must follow the
        // number just drawn and not the proposal.
        if (Agru_frm->isHidden())
            Enti_trb_agru->setText(Enti_trb->text());
    }
    // Another workstation may have stored the code since it was read.
    if (action == Act::Nuevo && stored(type(), Enti_trb->text()))
        return refuse(QStringLiteral("Entidad Existente !!"), MB::Exclamation);

    const int key = Enti_act({action, Enti_trb->text(), type(), Nomb_trb->text(), Vali_trb_inic->date(),
                              Vali_trb_fina->date(), users_->Rest_trb()->isChecked(), Cuen_trb->text()},
                             par().Urgt_par);
    // No key: the insert failed (already told), or the entity was deleted meanwhile.
    if (!key)
        return action != Act::Nuevo && refuse(QStringLiteral("Entidad Inexistente !!"), MB::Exclamation);
    // Runs when the main row has its key but before its details and sections are written.
    if (!Scri_run(scripts_[1], key))
        return false;
    if (writes) {
        // The detail row is written in a single update: the bound columns from deta, the grouping
        // entity and the numeric boxes added below.
        QStringList set{QStringLiteral("ccte_end = 1"), deta.assignments(),
                        Agru_set(Tent_trb_agru->text(), Enti_trb_agru->text())};
        for (QLineEdit* box : {Anti_trb, Firm_trb, Boni_trb, Cred_trb})
            set << QStringLiteral("%1 = %2").arg(box == Anti_trb   ? QStringLiteral("anti_end")
                                                 : box == Firm_trb ? QStringLiteral("firm_end")
                                                 : box == Boni_trb ? QStringLiteral("boni_end")
                                                                   : QStringLiteral("cred_end"),
                                                 Lite_num(box->text()));
        // A plain copy of the notes, kept beside the rich text that deta.assignments() already
        // covers.
        set << QStringLiteral("deta_end = %1").arg(Lite_txt(Norm_txt(plainText(Deta_trb_), QStringLiteral("xxNxx"))));
        const QString where = QStringLiteral(" where enti_rgt = ") + QString::number(key);
        // The two tables share the key enti_rgt. The main row receives just the alternative code
        // here, since its other values went through Enti_act.
        if (!Grab_sql(QStringLiteral("update [ENTIDADE_PRIN] set alte_ent = %1").arg(Lite_nrm(Alte_trb->text()))
                      + where)
            || !Grab_sql(QStringLiteral("update [ENTIDADE_DETA] set ") + set.join(QStringLiteral(", ")) + where))
            return false;
        // The sections get the key returned by Enti_act, which for a new entity exists only from
        // that call on.
        if (!sections_.save(context(key)))
            return false;
        // Clearing the tick removes nothing from the agenda here; it just skips this step.
        if (Agen_trb->isChecked()
            && !Agen_grb(type(), Enti_trb->text(), par().Usua_par, Nomb_trb->text(), Comu_trb[0]->text(),
                         Comu_trb[1]->text()))
            return false;
        const QString newType = Codi_cbx(TenN_cbx).text();
        // Comes after the sections because their context still carries the old type and code.
        // next() is evaluated only when a type was chosen, so a number of the new type is not
        // drawn on an ordinary save.
        if (!newType.isEmpty() && !Tipo_grb(key, newType, next(newType)))
            return false;
    } else {
        QStringList done{action, QString::number(key)};
        // Borr_why turns the procedure's result into a reason for refusal; an empty one means that
        // the entity was deleted.
        if (const QString why = Borr_why(Ejec_ret(QStringLiteral("BORRE_ENTIDADE"), done)); !why.isEmpty())
            return refuse(why);
    }
    // The last step of saving, converting and deleting alike; its result is the result of the
    // whole operation.
    return Scri_run(scripts_[2], key);
}

} // namespace velmor

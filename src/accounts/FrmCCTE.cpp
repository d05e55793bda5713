#include "accounts/FrmCCTE.h"

#include "accounts/accountlist.h"
#include "accounts/claims.h"
#include "accounts/duepanel.h"
#include "accounts/logic/claims.h"
#include "accounts/logic/interest.h"
#include "accounts/logic/outputnames.h"
#include "accounts/statepanel.h"
#include "admin/dispatch.h"
#include "core/literals.h"
#include "core/recordset.h"
#include "core/sqlexec.h"
#include "core/ui.h"
#include "core/values.h"
#include "documents/entitylookup.h"
#include "documents/entityopener.h"
#include "documents/logic/documentheader.h"
#include "documents/recordopening.h"
#include "framework/FrmMDIS.h"
#include "framework/activity.h"
#include "framework/combos.h"
#include "framework/commandbar.h"
#include "framework/convert.h"
#include "framework/listviews.h"
#include "framework/lookups.h"
#include "framework/output.h"
#include "framework/outputtarget.h"
#include "framework/panels.h"
#include "framework/progress.h"
#include "framework/queryframes.h"
#include "framework/seams.h"
#include "framework/startparams.h"
#include "framework/templates.h"
#include "framework/twips.h"
#include "framework/vocabulary.h"
#include "framework/worklog.h"
#include "platform/workbook/workbook.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTextEdit>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>

namespace velmor {

using namespace accounts;

namespace {

const QString DocumentModes = QStringLiteral("CNP,CNM,GSC,GSP,");
const QString OneEntityModes = QStringLiteral("CNP,GSC,GSP,");

bool in(const QString& mode, const QString& list)
{
    return !mode.isEmpty() && list.split(QLatin1Char(','), Qt::SkipEmptyParts).contains(mode);
}

// The entity master's menu code of a type, for the "+" key of the code box.
QString masterMenu(const QString& type)
{
    static const QHash<QString, QString> menus = {
        {QStringLiteral("CLI"), QStringLiteral("ACA")}, {QStringLiteral("CLA"), QStringLiteral("ACB")},
        {QStringLiteral("PRO"), QStringLiteral("CCA")}, {QStringLiteral("PRA"), QStringLiteral("CCB")},
        {QStringLiteral("REM"), QStringLiteral("BCA")}, {QStringLiteral("DES"), QStringLiteral("DCA")},
        {QStringLiteral("CLP"), QStringLiteral("OCA")}};
    return menus.value(type);
}

QDate today() { return seams().now().date(); }

} // namespace

FrmCCTE::FrmCCTE() : Form(QStringLiteral("FrmCCTE"), QStringLiteral("CUENTAS CORRIENTES"))
{
    setStretch(QStringLiteral("VH"));
    Arma_bar({});

    Para_frm = Body_new<QGroupBox>(QStringLiteral("Para_frm"), QStringLiteral("Parámetros"));
    Tcns_fij = Row_add<QLabel>(Para_frm, QStringLiteral("Tcns_fij"), QString());
    Para_frm->hide();

    Parametros = Body_new<QGroupBox>(QStringLiteral("Parametros"), QString());
    Parametros->setFlat(true);
    Grid filters(Parametros);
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
    Enti_acc = Ctrl_new<QToolButton>(Enti_frm, QStringLiteral("Enti_acc"));
    Enti_acc->setIcon(actionIcon(QStringLiteral("Ver")));
    Enti_rgx = Hide_box(Enti_frm, QStringLiteral("Enti_rgx"));
    Circ_frm = filters.frame(QStringLiteral("Circ_frm"), QStringLiteral("Circuito de Visita"), {1, 2}, Lay::Stack);
    Circ_cbx = Ctrl_new<QComboBox>(Circ_frm, QStringLiteral("Circ_cbx"));
    Pint_frm = filters.frame(QStringLiteral("Pint_frm"), QStringLiteral("Pintados"), {1, 4}, Lay::Row);
    Pint_mer = Row_add<QPushButton>(Pint_frm, QStringLiteral("Pint_mer"), QStringLiteral("Mercados"));
    Pint_ent = Row_add<QPushButton>(Pint_frm, QStringLiteral("Pint_ent"), QStringLiteral("Entidades"));
    filters.stretch(5);
    for (QWidget* w :
         {static_cast<QWidget*>(Tipo_frm), static_cast<QWidget*>(Peri_frm), static_cast<QWidget*>(Fech_frm),
          static_cast<QWidget*>(Mone_frm), static_cast<QWidget*>(Tent_frm), static_cast<QWidget*>(Circ_frm),
          static_cast<QWidget*>(Pint_frm), static_cast<QWidget*>(Pint_mer), static_cast<QWidget*>(Pint_ent)})
        w->hide();

    const Results results =
        Arma_res(QStringLiteral("Detalle de Comprobantes"),
                 {Act::Actualizar,      Act::Sep,      Act::Anotar,         Act::Calcular,     Act::Vencimiento,
                  Act::CambiarEstado,   Act::Sep,      Act::VerComprobante, Act::Ver,          Act::VerNotas,
                  Act::IngresoValor,    Act::Sep,      Act::Gestionar,      Act::Bibliografia, Act::Sep,
                  Act::VistaPreliminar, Act::Imprimir, Act::Guardar,        Act::Publicar,     Act::Enviar},
                 [this](const QString& word) { command(word); });
    Anal_bar = results.bar;
    Anal_lvw = results.list;
    Anal_lvw->setRootIsDecorated(false);
    Anal_lvw->setSelectionMode(QAbstractItemView::ExtendedSelection);
    Anal_lvw->setProperty("ImageList", QVariantMap{{QStringLiteral("Notas"), actionIcon(QStringLiteral("Notas"))},
                                                   {QStringLiteral("Estado"), actionIcon(Act::CambiarEstado)}});
    Anal_lvw->installEventFilter(this);
    connect(Anal_lvw, &QTreeWidget::itemDoubleClicked, this, [this] { Anal_dbl(); });

    // The interest panel over the list.
    Inte_act = Fram_add(Datos(), QStringLiteral("Inte_act"), QString(), Lay::Rows);
    Inte_rate = addText(Inte_act, QStringLiteral("Inte_dat(0)"), QStringLiteral("% Interés Mens. :"), 6);
    Fapl_trb = addDate(Inte_act, QStringLiteral("Fapl_trb"), QStringLiteral("Fecha de Ref. :"));
    Inte_net = Show_box(addText(Inte_act, QStringLiteral("Inte_dat(2)"), QStringLiteral("Importe Neto :"), 10));
    Inte_tax = addText(Inte_act, QStringLiteral("Inte_dat(5)"), QStringLiteral("Impuestos :"), 6);
    Inte_taxes = Show_box(addText(Inte_act, QStringLiteral("Inte_dat(3)"), QString(), 10));
    Inte_gross = Show_box(addText(Inte_act, QStringLiteral("Inte_dat(4)"), QStringLiteral("Importe Bruto :"), 10));
    for (QLineEdit* b : {Inte_rate, Inte_net, Inte_tax, Inte_taxes, Inte_gross})
        b->setAlignment(Qt::AlignRight);
    Apli_frm = Fram_add(Inte_act, QStringLiteral("Apli_frm"), QStringLiteral("Forma de Aplic."), Lay::Row);
    Apli_trb0 = Row_add<QRadioButton>(Apli_frm, QStringLiteral("Apli_trb(0)"), QStringLiteral("Distribuida"));
    Apli_trb1 = Row_add<QRadioButton>(Apli_frm, QStringLiteral("Apli_trb(1)"), QStringLiteral("Consolidada"));
    QGroupBox* inteButtons = Fram_add(Inte_act, QStringLiteral("Inte_bot"), QString(), Lay::Row);
    auto* inteCal = Row_add<QPushButton>(inteButtons, QStringLiteral("Inte_cal"), QStringLiteral("&Calcular"));
    auto* inteOk = Row_add<QPushButton>(inteButtons, QStringLiteral("Inte_acc_ok"), QStringLiteral(" V"));
    auto* inteNok = Row_add<QPushButton>(inteButtons, QStringLiteral("Inte_acc_nok"), QStringLiteral("X"));
    Apli_frm->hide();
    Inte_act->hide();
    const std::pair<QLineEdit*, QString> inteBoxes[] = {{Inte_rate, QStringLiteral("% Interés Mens.")},
                                                        {Inte_tax, QStringLiteral("Impuestos")}};
    for (const std::pair<QLineEdit*, QString>& inte : inteBoxes) {
        QLineEdit* b = inte.first;
        const QString caption = inte.second;
        connect(b, &QLineEdit::editingFinished, this, [b, caption] {
            LineField box(b);
            if (const std::optional<Decimal> value = Valr_box(box, caption))
                b->setText(formatNumber(value->rounded(4), QStringLiteral("##0.00")));
        });
    }
    connect(inteCal, &QPushButton::clicked, this, [this] { Inte_cal(); });
    connect(inteOk, &QPushButton::clicked, this, [this] { Inte_ok(); });
    connect(inteNok, &QPushButton::clicked, this, [this] { Inte_act->hide(); });

    // The values received from the entity, over the list.
    Valo_frm = Fram_add(Datos(), QStringLiteral("Valo_frm"), QStringLiteral("Valores"), Lay::Stack);
    auto* valoNok = Ctrl_new<QPushButton>(Valo_frm, QStringLiteral("Valo_acc_nok"), QStringLiteral("X"));
    Valo_lvw = Ctrl_new<QTreeWidget>(Valo_frm, QStringLiteral("Valo_lvw"));
    Valo_lvw->setRootIsDecorated(false);
    Valo_lvw->setToolTip(QStringLiteral("Hoja de Resultados de la Consulta"));
    Cols_lvw(Valo_lvw, QStringLiteral("<Fecha               |<Ent.   |<Nombre            |<T.V. |>Número        "
                                      "|>Importe       |<Observación         |<T.Ds.|<Dest.|<Razón Social     "
                                      "|>Acumulado ||"));
    connect(valoNok, &QPushButton::clicked, this, [this] { Valo_frm->hide(); });
    Valo_frm->hide();

    // The due-date panel and the notes panel over the list.
    dues_ = std::make_unique<DuePanel>(this, Datos(), Anal_lvw, 2, true);
    Nota_act = Fram_add(Datos(), QStringLiteral("Nota_act"), QString(), Lay::Stack);
    Nota_bar = Ctrl_new<QToolBar>(Nota_act, QStringLiteral("Nota_bar"));
    Nota_dat = Rich_box(Nota_act, QStringLiteral("Nota_dat(0)"), Nota_bar);
    QGroupBox* notaButtons = Fram_add(Nota_act, QStringLiteral("Nota_bot"), QString(), Lay::Row);
    Nota_acc_ok = Row_add<QPushButton>(notaButtons, QStringLiteral("Nota_acc_ok"), QStringLiteral(" V"));
    auto* notaNok = Row_add<QPushButton>(notaButtons, QStringLiteral("Nota_acc_nok"), QStringLiteral("X"));
    connect(Nota_acc_ok, &QPushButton::clicked, this, [this] { Nota_ok(); });
    connect(notaNok, &QPushButton::clicked, this, [this] { Nota_nok(); });
    Nota_act->hide();

    // The management panel, over the list's frame.
    Gest_act = Body_new<QGroupBox>(QStringLiteral("Gest_act"), QString());
    layOut(Gest_act, Lay::Stack);
    Gest_trb_hist = Rich_box(Gest_act, QStringLiteral("Gest_trb_hist"));
    Gest_trb_hist->setReadOnly(true);
    Gehi_acc_nok = Ctrl_new<QPushButton>(Gest_act, QStringLiteral("Gehi_acc_nok"), QStringLiteral("X"));
    Gest_bar = Ctrl_new<QToolBar>(Gest_act, QStringLiteral("Gest_bar"));
    Gest_trb_actu = Rich_box(Gest_act, QStringLiteral("Gest_trb_actu"), Gest_bar);
    QGroupBox* next = Fram_add(Gest_act, QStringLiteral("Fech_frm_prox"), QStringLiteral("Próx. LLamado"), Lay::Row);
    Fech_trb_prox = Ctrl_lay<QDateEdit>(qobject_cast<QBoxLayout*>(rowLayout(next)), QStringLiteral("Fech_trb_prox"));
    Avis_trb = Row_add<QCheckBox>(next, QStringLiteral("Avis_trb"), QStringLiteral("Aviso"));
    Gest_trb_info = Rich_box(Gest_act, QStringLiteral("Gest_trb_info"));
    QGroupBox* gestButtons = Fram_add(Gest_act, QStringLiteral("Gest_bot"), QString(), Lay::Row);
    auto* ante = Ctrl_new<QToolButton>(gestButtons, QStringLiteral("Gest_acc_ante"));
    ante->setIcon(actionIcon(Act::Bibliografia));
    ante->setToolTip(QStringLiteral("Ver Histórico de Contactos"));
    Gest_acc_ok = Row_add<QPushButton>(gestButtons, QStringLiteral("Gest_acc_ok"), QStringLiteral(" V"));
    auto* gestNok = Row_add<QPushButton>(gestButtons, QStringLiteral("Gest_acc_nok"), QStringLiteral("X"));
    connect(ante, &QToolButton::clicked, this, [this] { Gest_his(); });
    connect(Gehi_acc_nok, &QPushButton::clicked, this, [this] {
        Gest_trb_hist->hide();
        Gehi_acc_nok->hide();
    });
    connect(Gest_acc_ok, &QPushButton::clicked, this, [this] { Gest_ok(); });
    connect(gestNok, &QPushButton::clicked, this, [this] { Gest_nok(); });
    Gest_trb_info->installEventFilter(this);
    Gest_act->hide();

    // The state panel, outside the list's frame, which it disables while open.
    states_ = std::make_unique<StatePanel>(this, Datos());

    const QDate now = today();
    Fini_trb->setDate(QDate(now.year(), now.month(), 1));
    Ffin_trb->setDate(now);
    Fech_trb->setDate(now);
    Fapl_trb->setDate(now);
    Pari_trb_hist->setChecked(true);

    Llen_mae(Mone_cbx, QStringLiteral("MONEDAS_PRIN"), QStringLiteral("<UNIFICADA>"));
    Sucu_llen(Sucu_cbx);
    Llen_mae(Tent_cbx, QStringLiteral("TIPOENTI_PRIN"));
    Tent_cbx->setCurrentIndex(-1);
    Sucu_frm->setVisible(par().Acce_par >= QStringLiteral("6"));
    Pint_ent->setProperty("Tag", QStringLiteral("not ('')##nomb_ent##"));
    Pint_mer->setProperty("Tag", QStringLiteral("not (0)##nomb_mer##"));

    connect(Tipo_trb0, &QRadioButton::clicked, this, [this] { Tipo_clk(0); });
    connect(Tipo_trb1, &QRadioButton::clicked, this, [this] { Tipo_clk(1); });
    connect(Tipo_trb_mixt, &QRadioButton::clicked, this, [this] { Mixt_clk(); });
    connect(Tent_cbx, &QComboBox::currentIndexChanged, this, [this] { Tent_clk(); });
    connect(Mone_cbx, &QComboBox::currentIndexChanged, this, [this] { Mone_clk(); });
    connect(Enti_trb, &QLineEdit::editingFinished, this, [this] { Enti_lost(); });
    Sele_foc(Enti_trb);
    connect(Enti_acc, &QToolButton::clicked, this, [this] {
        if (!Nomb_trb_enti->text().isEmpty())
            Enti_abr(Codi_cbx(Tent_cbx).text(), Enti_trb->text());
    });
    connect(Pint_ent, &QPushButton::clicked, this, [this] { Enti_pint(Pint_ent, Tent_cbx); });
    connect(Pint_mer, &QPushButton::clicked, this, [this] { Merc_pint(Pint_mer); });
    Mone_clk();

    Tips_ctl({{Enti_acc, QStringLiteral("Ver Datos de la Entidad")},
              {Anal_lvw, QStringLiteral("Hoja de Resultados de la Consulta")}});
    const QList<QPair<QString, QString>> tips = {
        {Act::Anotar, QStringLiteral("Tomar Notas")},
        {Act::Calcular, QStringLiteral("Cálculo de Intereses")},
        {Act::Vencimiento, QStringLiteral("Cambiar Vencimiento y Observaciones")},
        {Act::CambiarEstado, QStringLiteral("Cambio de Estado")},
        {Act::VerNotas, QStringLiteral("Ver Anotaciones")},
        {Act::IngresoValor, QStringLiteral("Exhibir Valores")},
        {Act::Gestionar, QStringLiteral("Agregar Contacto")},
        {Act::Bibliografia, QStringLiteral("Ver Histórico de Contactos")}};
    for (const auto& [word, tip] : tips)
        if (QAction* a = Anal_bar->findChild<QAction*>(word))
            a->setToolTip(tip);
    tabOrder_ = {Fini_trb,      Ffin_trb,      Enti_trb,  Nota_dat,      Gest_trb_hist, Gehi_acc_nok,
                 Gest_trb_actu, Fech_trb_prox, Avis_trb,  Gest_trb_info, Anal_lvw,      Inte_rate,
                 Fapl_trb,      Inte_tax,      Tipo_trb0, Tent_cbx,      Circ_cbx};
    Tabi_ord(tabOrder_);
    // The parameter frames of every mode side by side: the design width would hide the last ones.
    resize(twipsToPx(14400), twipsToPx(6390) + 120);
}

FrmCCTE::~FrmCCTE() = default;

QString FrmCCTE::mode() const { return Tcns_fij->text(); }

bool FrmCCTE::running() const { return !Parametros->isEnabled(); }

void FrmCCTE::showEvent(QShowEvent* e)
{
    Form::showEvent(e);
    setUp();
}

void FrmCCTE::showWord(const QString& word, bool on)
{
    if (QAction* a = Anal_bar->findChild<QAction*>(word))
        a->setVisible(on);
}

// The mode the opener wrote into the Tag, applied once.
void FrmCCTE::setUp()
{
    const QString tag = Tcns_fij->property("Tag").toString();
    if (tag.isEmpty())
        return;
    Tcns_fij->setText(tag);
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
        Pint_frm->setVisible(!one || type != u"TRJ");
        Pint_mer->setVisible(!one || type != u"TRJ");
        Pint_ent->setVisible(!one);
        if (!one)
            Llen_mae(Circ_cbx, QStringLiteral("CIRCUITO_PRIN"), QStringLiteral("<TODOS>"), true);
        hidden = {Act::Gestionar, Act::Bibliografia};
        if (!one)
            hidden << Act::IngresoValor;
        Cols_lvw(Anal_lvw, docColumns());
    } else if (tag == u"SLD") {
        caption = QStringLiteral("CONSULTA DE SALDOS EN CUENTA CORRIENTE");
        Tipo_frm->show();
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
        hidden = {Act::VerComprobante, Act::Anotar,       Act::Calcular,  Act::Vencimiento, Act::CambiarEstado,
                  Act::VerNotas,       Act::IngresoValor, Act::Gestionar, Act::Bibliografia};
    } else if (tag == u"GSC" || tag == u"GSP") {
        caption =
            QStringLiteral("GESTIÓN DE ") + (tag == u"GSC" ? QStringLiteral("COBRANZA") : QStringLiteral("PAGOS"));
        Tent_frm->show();
        Enti_frm->show();
        Mone_frm->show();
        Sucu_frm->hide();
        hidden = {Act::Calcular, Act::Ver};
        Cols_lvw(Anal_lvw, docColumns());
    } else {
        return;
    }
    setWindowTitle(caption);
    Tipo_trb0->setChecked(true);
    Tipo_clk(0);
    if (tag == u"GSC" || tag == u"GSP")
        Fech_frm->hide();
    for (const QString& w : hidden)
        showWord(w, false);
    setWindowTitle(Capt_mod(caption));
    Foco_ini(tabOrder_);
}

void FrmCCTE::Tipo_clk(int index)
{
    const QString m = mode();
    if (m == u"SLD") {
        Fech_frm->setVisible(index == 1);
        return;
    }
    if (!in(m, DocumentModes))
        return;
    const bool pending = Tipo_trb0->isChecked();
    const bool typed = in(m, QStringLiteral("CNP,CNM,"));
    Fech_frm->setVisible(pending && typed);
    Peri_frm->setVisible(Tipo_trb1->isChecked() && typed);
    for (const QString& w : {QString(Act::Anotar), QString(Act::VerNotas), QString(Act::Vencimiento)})
        showWord(w, pending);
}

void FrmCCTE::Mixt_clk()
{
    if (!in(mode(), DocumentModes))
        return;
    Fech_frm->hide();
    Peri_frm->show();
    for (const QString& w : {QString(Act::Anotar), QString(Act::VerNotas), QString(Act::Vencimiento)})
        showWord(w, false);
}

void FrmCCTE::Tent_clk()
{
    Anal_lvw->clear();
    const QString type = Codi_cbx(Tent_cbx).text();
    setMasterLookup(Enti_trb, masterMenu(type), QStringLiteral("ENTI"), type);
}

// The entity whose rows are shown is the one a command acts on: a changed code empties the list.
void FrmCCTE::Enti_lost()
{
    if (!Enti_trb->isEnabled())
        return;
    const QString type = Codi_cbx(Tent_cbx).text();
    if (Enti_trb->text().toInt() > 0)
        Enti_trb->setText(QString::number(Enti_trb->text().toInt()).rightJustified(inicio().Fent_par.size(), u'0'));
    Nomb_trb_enti->setText(Enti_fnc(Enti_trb, type, QStringLiteral("O"), QStringLiteral("CNS"), true));
    const QString key = docheader::Enti_key(type, Enti_trb->text());
    Enti_rgx->setText(QString::number(key.toInt()));
    Sele_cbx(Mone_cbx, Rspt_sql(QStringLiteral("select [ENTIDADE_DETA].mone_end from [ENTIDADE_DETA] where "
                                               "[ENTIDADE_DETA].enti_rgt=")
                                + Lite_rgt(Enti_rgx->text()))
                           .trimmed());
    if (Mone_cbx->currentIndex() < 0)
        Mone_cbx->setCurrentIndex(0);
    if (Enti_trb->text() != shownCode_)
        Anal_lvw->clear();
}

void FrmCCTE::Mone_clk() { Pari_vis(Mone_cbx, Pari_trb_hist, Pari_trb_actu); }

bool FrmCCTE::eventFilter(QObject* watched, QEvent* e)
{
    if (Tecl_act(this, watched, e)) {
        // A query under way is not started again from inside its own wait.
        if (!running())
            Cons_cte();
        return true;
    }
    if (watched == Gest_trb_info && e->type() == QEvent::FocusOut)
        Info_lost();
    if (e->type() == QEvent::KeyPress) {
        const auto* k = static_cast<QKeyEvent*>(e);
        if (k->key() == Qt::Key_Escape && closePanel())
            return true;
        if (watched == Anal_lvw && (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter)) {
            Anal_dbl();
            return true;
        }
    }
    return Form::eventFilter(watched, e);
}

// Esc closes the open panel, never the form under it.
bool FrmCCTE::closePanel()
{
    if (states_->isShown()) {
        states_->cancel();
        return true;
    }
    if (Inte_act->isVisible()) {
        Inte_act->hide();
        return true;
    }
    if (Nota_act->isVisible()) {
        Nota_nok();
        return true;
    }
    if (Gest_act->isVisible()) {
        Gest_nok();
        return true;
    }
    if (dues_->isShown()) {
        dues_->cancel();
        return true;
    }
    if (Valo_frm->isVisible()) {
        Valo_frm->hide();
        return true;
    }
    return false;
}

AccountFilter FrmCCTE::filter() const
{
    AccountFilter f;
    f.branch = Codi_cbx(Sucu_cbx).text();
    f.currency = Codi_cbx(Mone_cbx).text();
    f.userCurrency = inicio().Mone_par;
    f.storedParity = Pari_trb_hist->isChecked();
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
    return Tipo_trb1->isChecked() ? Kind::Historic : Kind::Mixed;
}

void FrmCCTE::Cons_cte()
{
    const QString m = mode();
    if (m.isEmpty() || running())
        return;
    Cons_eje(Parametros, Anal_bar, [this, m] {
        if (in(m, OneEntityModes)) {
            if (Nomb_trb_enti->text().isEmpty())
                Anal_lvw->clear();
            else
                Cons_ent();
        } else if (m == u"CNM") {
            Cons_mul();
        } else if (m == u"SLD") {
            Cons_sld();
        }
    });
}

void FrmCCTE::Cons_ent()
{
    Agre_trb(this, QStringLiteral("Consulta"), Enti_trb->text() + QStringLiteral(" - ") + Nomb_trb_enti->text());
    Anal_lvw->clear();
    const AccountFilter f = filter();
    const int entity = Enti_key(f.entityType, Enti_trb->text(), f.userKey);
    Enti_rgx->setText(QString::number(entity));
    shownCode_ = Enti_trb->text();
    shownEntity_ = entity;
    const Kind k = kind();
    ListRows rows;
    if (k == Kind::Pending) {
        Recordset rs = Abre_rst(Pend_sql(f, entity, Fech_trb->date(), today()));
        rows = Fill_ent(rs, k, Decimal(), QDate(), today());
    } else if (k == Kind::Historic) {
        Recordset start = Abre_rst(Inic_sql(f, entity, Fini_trb->date()));
        const Decimal opening = start.eof() ? Decimal() : Valr_mon(start.field(0));
        const QString left = start.eof() ? QString() : start.text(1);
        Recordset rs = Abre_rst(Hist_sql(f, entity, Fini_trb->date(), Ffin_trb->date()));
        rows = Fill_ent(rs, k, opening, Fini_trb->date(), today(), left);
    } else {
        Recordset rs = Abre_rst(Mixt_sql(f, entity, Fini_trb->date(), Ffin_trb->date()), true);
        rows = Fill_ent(rs, k, Decimal(), QDate(), today());
    }
    Fill_lvw(Anal_lvw, rows);
}

void FrmCCTE::Cons_mul()
{
    Agre_trb(this, QStringLiteral("Consulta"), Text_cbx(Tent_cbx));
    const AccountFilter f = filter();
    const Kind k = kind();
    QString sql;
    if (k == Kind::Pending)
        sql = Mult_pen_sql(f, Fech_trb->date(), today());
    else if (k == Kind::Historic)
        sql = Mult_his_sql(f, Fini_trb->date(), Ffin_trb->date());
    else
        sql = Mult_mix_sql(f, Fini_trb->date(), Ffin_trb->date());
    Recordset rs = Abre_rst(sql, true);
    Fill_lvw(Anal_lvw, Fill_mul(rs, k, today()));
}

void FrmCCTE::Cons_sld()
{
    const AccountFilter f = filter();
    if (Tipo_trb0->isChecked()) {
        Agre_trb(this, QStringLiteral("Consulta"), Text_cbx(Tent_cbx));
        Cols_lvw(Anal_lvw, currentBalanceColumns());
        Recordset rs = Abre_rst(Sald_act_sql(f, Fech_trb->date()), true);
        Fill_lvw(Anal_lvw, Fill_act(rs));
    } else if (Tipo_trb1->isChecked()) {
        Cols_lvw(Anal_lvw, datedBalanceColumns());
        Recordset rs = Abre_rst(Sald_fec_sql(f, Fech_trb->date()), true);
        Fill_lvw(Anal_lvw, Fill_fec(rs));
    }
}

QTreeWidgetItem* FrmCCTE::selectedRow() const
{
    if (QTreeWidgetItem* item = Anal_lvw->currentItem())
        return item;
    return Anal_lvw->topLevelItemCount() ? Anal_lvw->topLevelItem(0) : nullptr;
}

void FrmCCTE::command(const QString& word)
{
    const QString m = mode();
    if (word == Act::Actualizar) {
        Cons_cte();
        return;
    }
    if (Anal_lvw->topLevelItemCount() == 0) {
        Mens_box(QStringLiteral("HV"));
        return;
    }
    if (isOutput(word))
        output(word);
    else if (word == Act::Calcular && in(m, QStringLiteral("CNP,CNM,")))
        Inte_abr();
    else if ((word == Act::VerComprobante && in(m, DocumentModes)) || (word == Act::Ver && m == u"SLD"))
        Anal_dbl();
    else if (word == Act::CambiarEstado && in(m, DocumentModes))
        states_->open(selectedRow()->text(0));
    else if (word == Act::Vencimiento && Tipo_trb0->isChecked())
        dues_->open(selectedRow());
    else if (word == Act::Anotar && Tipo_trb0->isChecked() && !selectedRow()->text(0).isEmpty())
        Nota_abr(true);
    else if (word == Act::VerNotas && in(m, DocumentModes) && Tipo_trb0->isChecked())
        Nota_abr(false);
    else if (word == Act::IngresoValor && Tipo_trb0->isChecked())
        Valo_abr();
    else if ((word == Act::Gestionar || word == Act::Bibliografia) && in(m, QStringLiteral("GSC,GSP,")))
        Gest_abr(word == Act::Bibliografia);
}

void FrmCCTE::Gest_abr(bool history)
{
    Gest_trb_hist->setVisible(history);
    Gehi_acc_nok->hide();
    // The information box holds the text of the entity on screen whichever way the panel opens:
    // closing it compares with what was loaded, and writes to the entity it was loaded for.
    infoEntity_ = shownEntity_;
    Gest_trb_info->setHtml(Info_lee(infoEntity_));
    infoShown_ = Gest_trb_info->toHtml();
    if (!history) {
        Gest_trb_actu->clear();
        Fech_trb_prox->setDate(today().addDays(7));
    }
    Gest_acc_ok->setVisible(!history);
    Gest_act->show();
    if (history)
        Gest_his();
    else
        Gest_trb_actu->setFocus();
    lockBar(Anal_bar, true);
    Anal_lvw->setEnabled(false);
    Enti_frm->setEnabled(false);
    Tent_frm->setEnabled(false);
}

void FrmCCTE::Gest_his()
{
    Gest_trb_hist->setPlainText(Recl_his(shownEntity_));
    Gest_trb_hist->show();
    Gehi_acc_nok->setVisible(Gest_acc_ok->isVisible());
    Gest_trb_hist->setFocus();
}

void FrmCCTE::Gest_ok()
{
    Claim c;
    c.entity = shownEntity_;
    c.entityCode = shownCode_;
    c.entityName = Nomb_trb_enti->text();
    c.nextCall = Fech_trb_prox->date();
    c.plain = Gest_trb_actu->toPlainText();
    c.rich = Gest_trb_actu->toHtml();
    c.remind = Avis_trb->isChecked();
    for (int i = 0; i < Anal_lvw->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* item = Anal_lvw->topLevelItem(i);
        if (item->isSelected() && item->text(0).toInt() > 0 && item->text(2).toInt() > 0)
            c.dues << ClaimDue{item->text(0).toInt(), item->text(2).toInt(),
                               Valr_imp(item->text(5)) + Valr_imp(item->text(6))};
    }
    Recl_grb(this, c);
    Gest_nok();
}

void FrmCCTE::Gest_nok()
{
    Info_lost();
    Gest_acc_ok->show();
    Anal_lvw->setEnabled(true);
    lockBar(Anal_bar, false);
    Enti_frm->setEnabled(true);
    Tent_frm->setEnabled(true);
    Gest_act->hide();
}

// The entity's text is written only when it changed, in both its forms.
void FrmCCTE::Info_lost()
{
    if (!Gest_act->isVisible() || infoEntity_ == 0 || Gest_trb_info->toHtml() == infoShown_)
        return;
    if (Info_grb(infoEntity_, Gest_trb_info->toPlainText(), Gest_trb_info->toHtml()))
        infoShown_ = Gest_trb_info->toHtml();
}

namespace {

QList<workbook::Value> documentRow(const QTreeWidgetItem* item)
{
    return {workbook::Value(item->text(1)), workbook::Value(item->text(2)), dateCell(item->text(3)),
            dateCell(item->text(4)),        amountCell(item->text(5)),      amountCell(item->text(6)),
            amountCell(item->text(7)),      workbook::Value(item->text(8))};
}

} // namespace

void FrmCCTE::output(const QString& word)
{
    if (word == Act::Enviar) {
        const QString to = Rspt_sql(QStringLiteral("select ENTIDADE_VIEW.mail_end from ENTIDADE_VIEW where "
                                                   "ENTIDADE_VIEW.enti_rgx=")
                                    + Lite_rgt(Enti_rgx->text()));
        Sali_mai(to, QString(), QString(), QStringLiteral("CUENTA CORRIENTE ") + Nomb_trb_enti->text());
    } else {
        Sali_acc(word);
    }
    if (inicio().Sali_par.isEmpty())
        return;
    const QString m = mode();
    if (in(m, QStringLiteral("CNP,SLD,GSC,GSP,"))) {
        Hoja_cte();
    } else if (m == u"CNM") {
        int selected = 0;
        for (int i = 0; i < Anal_lvw->topLevelItemCount(); ++i)
            selected += Anal_lvw->topLevelItem(i)->isSelected() ? 1 : 0;
        if (selected > 1)
            Hoja_ent();
        else
            Hoja_cte();
    }
}

// The entity's fields on row 1 of the second sheet.
void FrmCCTE::writeEntity(const QString& sql, int last)
{
    Sele_hoj(2);
    Recordset rs = Abre_rst(sql);
    if (!rs.eof()) {
        QList<workbook::Value> values;
        for (int c = 0; c < last; ++c)
            values << workbook::Value(rs.text(c));
        Llen_rng(values, QStringLiteral("A:") + Colu_xls(last), 1);
    }
    Sele_hoj(1);
}

void FrmCCTE::Hoja_cte()
{
    const QString m = mode();
    const SheetRun run(Anal_bar, true);
    if (!Abre_pln(par().Plan_par, QStringLiteral("FrmCCTE")))
        return;
    const bool balances = m == u"SLD";
    if (m == u"CNM")
        Sele_hoj(3, QStringLiteral("Limpie"));
    else if (balances)
        Sele_hoj(4, QStringLiteral("Limpie"));
    const int last = balances ? 7 : 8;
    int r = Fila_tit();
    if (m != u"CNM") {
        ++r;
        Band_xls(r, last, workbook::Line::Double, true);
        Llen_rng(workbook::Value(
                     balances ? QStringLiteral("*") + Fech_trb->date().toString(QStringLiteral("dd/MM/yyyy"))
                                    + QStringLiteral("*")
                              : Nomb_trb_enti->text() + QStringLiteral("    (") + Enti_trb->text() + QLatin1Char(')')),
                 QStringLiteral("A:A"), r);
    }
    if (in(m, OneEntityModes)) {
        writeEntity(
            QStringLiteral("select [ENTIDADE_PRIN].tent_ent, [ENTIDADE_PRIN].enti_ent, [ENTIDADE_PRIN].nomb_ent, "
                           "[ENTIDADE_DETA].fiva_end, [ENTIDADE_DETA].dire_end, [ENTIDADE_DETA].cpos_end, "
                           "[ENTIDADE_DETA].loca_end, [ENTIDADE_DETA].pcia_end, [PROVINCI_PRIN].nomb_cia, "
                           "[ENTIDADE_DETA].tele_end, [ENTIDADE_DETA].cuit_end, [ENTIDADE_DETA].inbr_end, "
                           "[ENTIDADE_DETA].cont_end from [ENTIDADE_PRIN] left outer join [ENTIDADE_DETA] on "
                           "[ENTIDADE_DETA].enti_rgt=[ENTIDADE_PRIN].enti_rgt left outer join [PROVINCI_PRIN] "
                           "on [PROVINCI_PRIN].pcia_cia=[ENTIDADE_DETA].pcia_end where "
                           "[ENTIDADE_PRIN].enti_rgt=")
                + Lite_rgt(shownEntity_),
            13);
    }
    const int rows = Anal_lvw->topLevelItemCount();
    Avan_prg(QStringLiteral("I"), rows);
    const QString type = Codi_cbx(Tent_cbx).text();
    for (int i = 0; i < rows; ++i) {
        const QTreeWidgetItem* item = Anal_lvw->topLevelItem(i);
        Avan_prg(QStringLiteral("A"));
        ++r;
        if (!balances) {
            if (m == u"CNM" && item->text(1) != u"TOTAL" && item->text(3).trimmed().isEmpty()) {
                Band_xls(r, 8, workbook::Line::Dashed, false);
                Llen_rng(workbook::Value(item->text(1)), QStringLiteral("A:A"), r);
            } else {
                Llen_rng(documentRow(item), QStringLiteral("A:H"), r);
            }
        } else if (Tipo_trb0->isChecked()) {
            Llen_rng({workbook::Value(type), workbook::Value(item->text(1)), workbook::Value(item->text(2)),
                      amountCell(item->text(3)), amountCell(item->text(4)), amountCell(item->text(5)),
                      amountCell(item->text(6))},
                     QStringLiteral("A:G"), r);
        } else {
            Llen_rng({workbook::Value(type), workbook::Value(item->text(1)), workbook::Value(item->text(2)),
                      amountCell(item->text(3)), amountCell(item->text(4))},
                     QStringLiteral("A:E"), r);
        }
    }
    Fina_xls(r, last);
}

// One workbook per selected entity, each in a file of its own when the target is a file.
void FrmCCTE::Hoja_ent()
{
    const SheetRun run(Anal_bar, true);
    const OutputTarget base = currentTarget();
    const bool named = base.kind == OutputTarget::Kind::File || base.kind == OutputTarget::Kind::WebPage;
    QSet<QString> used;
    const int rows = Anal_lvw->topLevelItemCount();
    for (int i = 0; i < rows;) {
        const QTreeWidgetItem* head = Anal_lvw->topLevelItem(i);
        if (!head->text(0).startsWith(QLatin1Char('E')) || !head->isSelected()) {
            ++i;
            continue;
        }
        if (!Abre_pln(par().Plan_par, QStringLiteral("FrmCCTE")))
            break;
        int r = Fila_tit();
        const QString key = head->text(0).mid(1);
        writeEntity(QStringLiteral("select ENTIDADE_VIEW.tent_ten, ENTIDADE_VIEW.enti_ent, ENTIDADE_VIEW.nomb_ent, "
                                   "ENTIDADE_VIEW.fiva_end, ENTIDADE_VIEW.dire_end, ENTIDADE_VIEW.cpos_end, "
                                   "ENTIDADE_VIEW.loca_end, ENTIDADE_VIEW.pcia_end, [PROVINCI_PRIN].nomb_cia, "
                                   "ENTIDADE_VIEW.tele_end, ENTIDADE_VIEW.cuit_end, ENTIDADE_VIEW.inbr_end from "
                                   "ENTIDADE_VIEW left outer join [PROVINCI_PRIN] on "
                                   "[PROVINCI_PRIN].pcia_cia=ENTIDADE_VIEW.pcia_end where ENTIDADE_VIEW.enti_rgx=")
                        + Lite_rgt(key),
                    12);
        Recordset who =
            Abre_rst(QStringLiteral("select nomb_ent, enti_ent from [ENTIDADE_PRIN] where enti_rgt=") + Lite_rgt(key));
        // Each entity's rows end at the next entity; the closing blank and total rows are the
        // whole list's, not the last entity's.
        for (++i; i < rows && !Anal_lvw->topLevelItem(i)->text(0).startsWith(QLatin1Char('E')); ++i) {
            const QTreeWidgetItem* item = Anal_lvw->topLevelItem(i);
            if (item->text(0).isEmpty() && (item->text(1).isEmpty() || item->text(1) == u"TOTAL"))
                continue;
            Avan_prg(QStringLiteral("A"));
            Llen_rng(documentRow(item), QStringLiteral("A:H"), ++r);
        }
        if (named) {
            OutputTarget t = base;
            t.text = Nomb_sal(base.text, who.text(0), who.text(1), used);
            setTarget(t);
        }
        Fina_xls(r, 8);
    }
}

QList<DueKey> FrmCCTE::selectedDues() const
{
    QList<DueKey> keys;
    for (int i = 0; i < Anal_lvw->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* item = Anal_lvw->topLevelItem(i);
        if (item->isSelected() && item->text(0).toInt() > 0 && item->text(2).toInt() > 0)
            keys << DueKey{item->text(0).toInt(), item->text(2).toInt()};
    }
    return keys;
}

// The values received from the entity still in portfolio, or delivered with a value date ahead.
void FrmCCTE::Valo_abr()
{
    Valo_frm->show();
    Acti_vnt(QStringLiteral("I"), QStringLiteral("RIS"));
    Recordset rs = Abre_rst(
        QStringLiteral(
            "select VALORES_VIEW.fech_vad, VALORES_VIEW.tent_ent, VALORES_VIEW.enti_ent, VALORES_VIEW.nomb_ent, "
            "VALORES_VIEW.tval_tvl, VALORES_VIEW.nume_val, VALORES_VIEW.impo_vad, VALORES_VIEW.obse_vad, "
            "VALORES_VIEW.tent_ent_dest, VALORES_VIEW.enti_ent_dest, VALORES_VIEW.nomb_ent_dest, "
            "VALORES_VIEW.valo_rgx, VALORES_VIEW.impo_vad*case when VALORES_VIEW.mone_vad<>%3 then "
            "nullif(VALORES_VIEW.pari_vad, 0) else 1 end from VALORES_VIEW where (VALORES_VIEW.eval_evl='C' or "
            "(VALORES_VIEW.eval_evl='E' and VALORES_VIEW.fech_vad>=now())) and VALORES_VIEW.tent_ent_orig=%1 "
            "and VALORES_VIEW.enti_ent_orig=%2 and VALORES_VIEW.nume_tvl_soli=1 order by VALORES_VIEW.fech_vad")
            .arg(Cods_cbx(Tent_cbx), Lite_nrm(shownCode_), Lite_nrm(inicio().Mone_par)),
        true);
    Acti_vnt(QStringLiteral("A"), QStringLiteral("IIH"));
    Valo_lvw->clear();
    const QString mask = centsMask(inicio().Fevl_par);
    // The running total is in the user's currency, each value at its own parity; a value without
    // one is left out of it and told.
    Decimal running;
    QStringList unrated;
    for (; !rs.eof(); rs.moveNext()) {
        const Decimal amount = Valr_mon(rs.field(6));
        if (rs.isNull(12))
            unrated << rs.text(4).trimmed() + QLatin1Char(' ') + rs.text(5).trimmed();
        else
            running += Valr_mon(rs.field(12));
        Agre_lvw(Valo_lvw, {rs.field(0).toDate().toString(QStringLiteral("dd/MM/yyyy")), rs.text(2), rs.text(3),
                            rs.text(4), rs.text(5), Form_num(QVariant::fromValue(amount), mask), rs.text(7), rs.text(8),
                            rs.text(9), rs.text(10), Form_num(QVariant::fromValue(running), mask), rs.text(11)});
    }
    Acti_vnt(QStringLiteral("F"), QString());
    if (!unrated.isEmpty())
        Mens_box(QStringLiteral("Existen Valores sin Paridad, no Computados en el Acumulado: ")
                     + unrated.join(QStringLiteral(", ")) + QStringLiteral(" !!"),
                 MB::Exclamation);
}

void FrmCCTE::Nota_abr(bool adding)
{
    Nota_dat->clear();
    if (!adding) {
        const QTreeWidgetItem* row = selectedRow();
        Nota_dat->setPlainText(Nota_txt({row->text(0).toInt(), row->text(2).toInt()}));
    }
    Nota_acc_ok->setVisible(adding);
    Nota_act->show();
    Nota_dat->setFocus();
    if (adding) {
        lockBar(Anal_bar, true);
        Anal_lvw->setEnabled(false);
        Enti_frm->setEnabled(false);
        Tent_frm->setEnabled(false);
    }
}

void FrmCCTE::Nota_ok()
{
    const QString plain = Nota_dat->toPlainText();
    const QList<DueKey> keys = selectedDues();
    if (!plain.trimmed().isEmpty() && !keys.isEmpty()
        && Nota_grb(this, keys, plain, Nota_dat->toHtml(), par().Usua_par))
        for (int i = 0; i < Anal_lvw->topLevelItemCount(); ++i) {
            QTreeWidgetItem* item = Anal_lvw->topLevelItem(i);
            if (item->isSelected() && item->text(0).toInt() > 0 && item->text(2).toInt() > 0)
                Icrp_lvw(item, QStringLiteral("Notas"), 10);
        }
    Nota_nok();
}

void FrmCCTE::Nota_nok()
{
    Nota_acc_ok->show();
    Anal_lvw->setEnabled(true);
    lockBar(Anal_bar, false);
    Enti_frm->setEnabled(true);
    Tent_frm->setEnabled(true);
    Nota_act->hide();
}

void FrmCCTE::Anal_dbl()
{
    if (Anal_lvw->topLevelItemCount() == 0) {
        Mens_box(QStringLiteral("HV"));
        return;
    }
    const QTreeWidgetItem* row = selectedRow();
    const QString text = row->text(0);
    const QString m = mode();
    if (in(m, DocumentModes) && text.toInt() != 0) {
        Comp_abr(text);
        return;
    }
    if (!text.startsWith(QLatin1Char('E')) || text.mid(1).toInt() == 0)
        return;
    const QString key = text.mid(1);
    if (m == u"CNM") {
        Enti_abr(QString(), key);
        return;
    }
    if (m != u"SLD")
        return;
    Recordset rs = Abre_rst(QStringLiteral("select tent_ent, enti_ent, nomb_ent from [ENTIDADE_PRIN] where "
                                           "[ENTIDADE_PRIN].enti_rgt=")
                            + Lite_rgt(key));
    if (rs.eof())
        return;
    Form* f = newForm(QStringLiteral("FrmCCTE"));
    if (!f)
        return;
    f->findChild<QLabel*>(QStringLiteral("Tcns_fij"))->setProperty("Tag", QStringLiteral("CNP"));
    Sele_cbx(f->findChild<QComboBox*>(QStringLiteral("Sucu_cbx")), Codi_cbx(Sucu_cbx).text());
    Sele_cbx(f->findChild<QComboBox*>(QStringLiteral("Tent_cbx")), rs.text(0).trimmed());
    Sele_cbx(f->findChild<QComboBox*>(QStringLiteral("Mone_cbx")), Codi_cbx(Mone_cbx).text());
    f->findChild<QDateEdit*>(QStringLiteral("Fech_trb"))->setDate(Fech_trb->date());
    f->findChild<QLineEdit*>(QStringLiteral("Enti_trb"))->setText(rs.text(1));
    f->findChild<QLineEdit*>(QStringLiteral("Nomb_trb_enti"))->setText(rs.text(2));
    Most_frm(f, QStringLiteral("BBCA"), QString(), false, QString());
}

void FrmCCTE::Inte_abr()
{
    Inte_net->clear();
    Inte_taxes->clear();
    Inte_gross->clear();
    Fapl_trb->setDate(today());
    Apli_trb0->setChecked(true);
    Inte_act->show();
    Inte_rate->setFocus();
}

namespace {

QList<InterestRow> interestRows(const QTreeWidget* list)
{
    QList<InterestRow> rows;
    for (int i = 0; i < list->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* item = list->topLevelItem(i);
        InterestRow r;
        r.selected = item->isSelected();
        for (int c = 0; c < list->columnCount(); ++c)
            r.cells << item->text(c);
        rows << r;
    }
    return rows;
}

} // namespace

void FrmCCTE::Inte_cal()
{
    // A rate or tax that is no number read whole computes nothing.
    LineField rateBox(Inte_rate);
    LineField taxBox(Inte_tax);
    const std::optional<Decimal> rate = Valr_box(rateBox, QStringLiteral("% Interés Mens."));
    if (!rate)
        return;
    const std::optional<Decimal> tax = Valr_box(taxBox, QStringLiteral("Impuestos"));
    if (!tax)
        return;
    Apli_frm->show();
    const Interest r = accounts::Inte_cal(interestRows(Anal_lvw), *rate, tax->rounded(4), Fapl_trb->date());
    const QString mask = centsMask(inicio().Fevl_par);
    Inte_net->setText(Form_num(QVariant::fromValue(r.net), mask));
    Inte_taxes->setText(Form_num(QVariant::fromValue(r.tax), mask));
    Inte_gross->setText(Form_num(QVariant::fromValue(Valr_imp(Inte_net->text()) + Valr_imp(Inte_taxes->text())), mask));
}

void FrmCCTE::Inte_ok()
{
    const QString mask = centsMask(inicio().Fevl_par);
    if (Apli_trb0->isChecked()) {
        LineField rateBox(Inte_rate);
        const std::optional<Decimal> typed = Valr_box(rateBox, QStringLiteral("% Interés Mens."));
        if (!typed)
            return;
        const Decimal rate = *typed;
        for (int i = 0; i < Anal_lvw->topLevelItemCount(); ++i) {
            QTreeWidgetItem* item = Anal_lvw->topLevelItem(i);
            const QDate due = QDate::fromString(item->text(4).trimmed(), QStringLiteral("dd/MM/yyyy"));
            if (!item->isSelected() || !due.isValid())
                continue;
            const Decimal factor = Inte_fac(rate, daysTo(due, Fapl_trb->date()));
            const int column = Valr_imp(item->text(5)).isZero() ? 6 : 5;
            item->setText(column, formatNumber((Valr_imp(item->text(column)) * factor).rounded(2), mask));
        }
    } else {
        const Decimal gross = Valr_imp(Inte_gross->text());
        Agre_lvw(Anal_lvw,
                 {QString(), QStringLiteral("INTERESES"), QString(), today().toString(QStringLiteral("dd/MM/yyyy")),
                  Fapl_trb->date().toString(QStringLiteral("dd/MM/yyyy")),
                  gross.sign() > 0 ? formatNumber(gross, AmountMask) : QStringLiteral(" "),
                  gross.sign() < 0 ? formatNumber(gross.abs(), AmountMask) : QStringLiteral(" "), QString(),
                  QString()});
    }
    QList<QStringList> rows;
    for (const InterestRow& r : interestRows(Anal_lvw))
        rows << r.cells;
    const QStringList balances = Sald_rec(rows, mask);
    for (int i = 0; i < balances.size(); ++i)
        Anal_lvw->topLevelItem(i)->setText(7, balances[i]);
    Inte_act->hide();
}

} // namespace velmor

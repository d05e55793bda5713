#include "liquidation/FrmLIQU.h"

#include "clinical/opening.h"
#include "clinical/patients/patientlookup.h"
#include "core/literals.h"
#include "core/params.h"
#include "core/recordset.h"
#include "core/sqlexec.h"
#include "core/ui.h"
#include "core/values.h"
#include "framework/activity.h"
#include "framework/bindings.h"
#include "framework/combos.h"
#include "framework/convert.h"
#include "framework/listviews.h"
#include "framework/lookups.h"
#include "framework/notespanel.h"
#include "framework/numbering.h"
#include "framework/queryframes.h"
#include "framework/seams.h"
#include "framework/startparams.h"
#include "framework/twips.h"
#include "framework/typing.h"
#include "framework/vocabulary.h"
#include "liquidation/liqprint.h"
#include "liquidation/logic/liquidations.h"
#include "masters/logic/vouchercharges.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QToolBar>
#include <QTreeWidget>

#include <utility>

namespace velmor {

namespace {

const QString AmountMask = QStringLiteral("#####0.00");
const QString Columns = QStringLiteral(
    "|<Orig. ||<Fecha           ||<Paciente                                  ||<Cobertura Médica|<Plan      "
    "|<Nº Afiliado      ||<Profesional                ||<Cargo       |<Detalle                         "
    "|>Cant.|>Importe    ");
const QString Total = QStringLiteral("TOT");
// The list's columns the form reads back.
enum Col {
    Origin = 1,
    Voucher = 2,
    Date = 3,
    Patient = 4,
    PatientName = 5,
    ProfessionalName = 11,
    Sequence = 12,
    Quantity = 15,
    Amount = 16,
    Last = 16
};
// Room for an amount typed into the list: twelve figures, the separator and a sign.
constexpr int AmountWidth = 14;
const QString StillAdmitted = QStringLiteral("Observe que el Paciente aún se Encuentra Internado !!");
const QStringList OutputActions{Act::Imprimir, Act::Guardar, Act::Enviar};

// The form that shows the voucher of an origin, and its number box.
struct Viewer {
    const char* origin;
    const char* form;
    const char* box;
};
constexpr Viewer Viewers[] = {{"ATE", "FrmATEN", "Aten_trb"},
                              {"EST", "FrmESTU", "Estu_trb"},
                              {"REC", "FrmRECE", "Rece_trb"},
                              {"INT", "FrmADMI", "Admi_trb"},
                              {"ADI", "FrmMANU", "Manu_trb"}};

// The text of a line's amount whose refusal was told, until it is typed again.
constexpr int ToldRole = Qt::UserRole + 40;

int amountDecimals() { return Deci_col(QStringLiteral("LIQUIDAC_ARAN"), QStringLiteral("impo_lia")); }

// A line's amount as typed, read whole; 0 for one that does not read, which the save refuses.
Decimal amountOf(const QTreeWidgetItem* item)
{
    return typedNumber(item->text(Amount), amountDecimals()).value_or(Decimal());
}

// Why the amount typed on a line cannot be stored as it stands: a text that is no number, one
// with more decimals than the line keeps, or an amount below zero; "" when it can.
QString amountRefusal(const QTreeWidgetItem* item)
{
    const QString typed = item->text(Amount);
    if (QString why = typedRefusal(typed, QStringLiteral("Importe"), amountDecimals()); !why.isEmpty())
        return why;
    if (typedNumber(typed).value_or(Decimal()).isNegative())
        return QStringLiteral("Importe Está Fuera de Rango !!");
    return QString();
}

} // namespace

FrmLIQU::FrmLIQU() : Form(QStringLiteral("FrmLIQU"), QStringLiteral("LIQUIDACIONES"))
{
    setStretch(QStringLiteral("VH"));
    Arma_bar({Act::Nuevo, Act::Abrir, Act::Ver, Act::Sep, Act::Anular, Act::Eliminar, Act::Imprimir, Act::Guardar,
              Act::Enviar, Act::Sep, Act::Aceptar});

    Para_frm = Fram_new(this, QStringLiteral("Para_frm"), QStringLiteral("Parámetros"));
    Area_fij = Row_add<QLabel>(Para_frm, QStringLiteral("Area_fij"), QString());
    Para_frm->hide();
    addToBody(Para_frm);

    Liqu_trb = addCode(QStringLiteral("Liqu_frm"), QStringLiteral("Liqu_trb"), QStringLiteral("Nº Liquid."));
    Long_box(Liqu_trb, QStringLiteral("LIQUIDAC_PRIN"), QStringLiteral("liqu_liq"));
    Liqu_rgx = Hide_box(Inicial_frm(), QStringLiteral("Liqu_rgx"));

    Grid grid(Datos());
    Reli_frm = grid.frame(QStringLiteral("Reli_frm"), QStringLiteral("Reliq."), 0, 0);
    Reli_trb = Row_add<QCheckBox>(Reli_frm, QStringLiteral("Reli_trb"), QString());
    Fech_trb = Fech_box(grid.field<QLineEdit>(QStringLiteral("Fech_trb"), QStringLiteral("Fecha"), {0, 1}), true);
    Pint_frm = grid.frame(QStringLiteral("Pint_frm"), QStringLiteral("Pintados"), 0, 2);
    Pint_prf = Row_add<QPushButton>(Pint_frm, QStringLiteral("Pint_prf"), QStringLiteral("Profesionales"));
    Pint_obr = Row_add<QPushButton>(Pint_frm, QStringLiteral("Pint_obr"), QStringLiteral("Coberturas"));
    for (QPushButton* b : {Pint_prf, Pint_obr}) {
        b->setStyleSheet(QStringLiteral("background-color: #ff8080"));
        b->hide();
    }
    Pint_prf->setProperty("Tag", liq::AllProfessionals);
    Pint_obr->setProperty("Tag", liq::AllCoverages);
    Pint_frm->hide();
    Obra_frm = grid.frame(QStringLiteral("Obra_frm"), QStringLiteral("Cobertura Médica"), {0, 3}, Lay::Row);
    Obra_cbx = Ctrl_new<QComboBox>(Obra_frm, QStringLiteral("Obra_cbx"));
    Plan_cbx = Ctrl_new<QComboBox>(Obra_frm, QStringLiteral("Plan_cbx"));
    Obra_frm->hide();
    Prof_frm = grid.frame(QStringLiteral("Prof_frm"), QStringLiteral("Profesional"), {0, 4}, Lay::Row);
    Prof_cbx = Ctrl_new<QComboBox>(Prof_frm, QStringLiteral("Prof_cbx"));
    Prof_frm->hide();
    Peri_frm = grid.frame(QStringLiteral("Peri_frm"), QStringLiteral("Período"), 0, 5);
    Fini_trb = Fech_box(addText(Peri_frm, QStringLiteral("Fini_trb"), QStringLiteral("Desde :")), true);
    Ffin_trb = Fech_box(addText(Peri_frm, QStringLiteral("Ffin_trb"), QStringLiteral("Hasta :")), true);
    Paci_frm = grid.frame(QStringLiteral("Paci_frm"), QStringLiteral("Paciente"), {1, 0, 1, 6}, Lay::Row);
    Paci_trb = Long_box(Ctrl_new<QLineEdit>(Paci_frm, QStringLiteral("Paci_trb")), QStringLiteral("PACIENTE_PRIN"),
                        QStringLiteral("paci_pac"));
    Paci_acc = Ctrl_new<QPushButton>(Paci_frm, QStringLiteral("Paci_acc"), QStringLiteral("Ver"));
    Nomb_pac = Show_box(Long_box(Ctrl_new<QLineEdit>(Paci_frm, QStringLiteral("Nomb_pac")),
                                 QStringLiteral("PACIENTE_PRIN"), QStringLiteral("nomb_pac")));
    Admi_cbx = Ctrl_new<QComboBox>(Paci_frm, QStringLiteral("Admi_cbx"));
    Admi_acc = Ctrl_new<QPushButton>(Paci_frm, QStringLiteral("Admi_acc"), QStringLiteral("Ver"));
    Tips_ctl(
        {{Paci_acc, QStringLiteral("Ver Datos del Paciente")}, {Admi_acc, QStringLiteral("Ver Datos de la Admisión")}});
    Paci_frm->hide();

    Detalle = grid.add<QTabWidget>(QStringLiteral("Detalle"), 2, 0, 1, 6);
    QWidget* cargos = Page_add(Detalle, QStringLiteral("Carg_tab"), QStringLiteral("Detalle de Cargos a Liquidar"));
    Anal_bar =
        Tool_new(cargos, QStringLiteral("Anal_bar"), {Act::Actualizar, Act::Sep, Act::Eliminar, Act::Sep, Act::Ver},
                 [this](const QString& word) { Anal_cmd(word); });
    Anal_lvw = Ctrl_new<QTreeWidget>(cargos, QStringLiteral("Anal_lvw"));
    Cols_lvw(Anal_lvw, Columns);
    Anal_lvw->setSelectionMode(QAbstractItemView::ExtendedSelection);
    Anal_lvw->setRootIsDecorated(false);
    Anal_lvw->header()->setSectionsClickable(true);
    Anal_lvw->installEventFilter(this);
    QWidget* mensajeria = Page_add(Detalle, QStringLiteral("Mens_tab"), QStringLiteral("Mensajería"));
    Mens_frm = Ctrl_new<QGroupBox>(mensajeria, QStringLiteral("Mens_frm"));
    Mens_frm->setTitle(QStringLiteral("Mensajería"));
    notes_ = new NotesPanel(Mens_frm, QStringLiteral("LIQ"), [this] { return Liqu_rgx->text().toInt(); });
    grid.stretchRow(2);
    grid.stretch(5);

    CodeRead read;
    read.code = Liqu_trb;
    read.kind = QStringLiteral("Liquidación");
    read.normalise = [](const QString& typed) { return liq::Liqu_nrm(typed); };
    read.sql = [this](const QString& number) {
        return QStringLiteral("select l.liqu_rgt, l.anul from [LIQUIDAC_PRIN] l inner join [LIQUIDAC_DETA] d on "
                              "d.liqu_rgt = l.liqu_rgt where l.liqu_liq = %1 and l.tipo_liq = %2")
            .arg(Lite_txt(number), Lite_txt(mode()));
    };
    read.fill = [this](const Recordset* row) { Liqu_lee(row); };
    setCodeRead(read);
    // Its cancellation frees its lines: a save of a cancelled one would link them again.
    Anul_grd([this] {
        return QStringLiteral("select anul from [LIQUIDAC_PRIN] where liqu_liq = ") + Lite_txt(Liqu_trb->text());
    });
    setEntry(Inicial_frm(), Liqu_trb);

    connect(Anal_lvw->header(), &QHeaderView::sectionClicked, this, [this](int section) { Anal_ord(section + 1); });
    // A line whose amount cannot be stored as typed is told as it is left, and stays as typed.
    connect(Anal_lvw, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem*, QTreeWidgetItem* left) {
        if (left && Anal_lvw->indexOfTopLevelItem(left) >= 0)
            Impo_dej(left);
    });
    connect(Obra_cbx, &QComboBox::activated, this, [this] { Obra_cbx_Click(); });
    connect(Pint_prf, &QPushButton::clicked, this, [this] {
        Pint_lst(Pint_prf, QStringLiteral("select prof_prf as col1, nomb_prf as col2 from [PROFESIO_PRIN]"),
                 QStringLiteral("prof_prf"), QStringLiteral("nomb_prf"),
                 QStringLiteral("<Código|<Apellido y Nombres") + QString(34, QLatin1Char(' ')));
    });
    connect(Pint_obr, &QPushButton::clicked, this, [this] {
        Pint_lst(Pint_obr, QStringLiteral("select obra_obr as col1, nomb_obr as col2 from [OBRASOCI_PRIN]"),
                 QStringLiteral("obra_obr"), QStringLiteral("nomb_obr"), QString());
    });
    connect(Paci_acc, &QPushButton::clicked, this, [this] {
        if (!Paci_trb->text().trimmed().isEmpty())
            Abre_frm(QStringLiteral("FrmPACI"), QStringLiteral("Paci_trb"), Paci_trb->text(), Act::Ver);
    });
    connect(Admi_acc, &QPushButton::clicked, this, [this] {
        if (Codi_cbx(Admi_cbx).text().isEmpty())
            return;
        const QString number =
            Rspt_sql(QStringLiteral("select inte_int from [INTERNAC_PRIN] where inte_rgt = ") + Codn_cbx(Admi_cbx));
        Abre_frm(QStringLiteral("FrmADMI"), QStringLiteral("Admi_trb"), number, Act::Ver);
    });
    // The output actions print what the lock confirmed, once it is released.
    connect(this, &Form::confirmed, this, [this] {
        const QString number = printing_;
        printing_.clear();
        if (!number.isEmpty())
            Liqu_prn(number, mode(), !Obra_frm->isHidden() || !Paci_frm->isHidden());
    });
    Paci_trb->installEventFilter(this);
    setMasterLookup(Paci_trb, QStringLiteral("VAA"), QStringLiteral("PACI"));

    Llen_mae(Obra_cbx, QStringLiteral("OBRASOCI_PRIN"), QString(), true);
    Llen_mae(Prof_cbx, QStringLiteral("PROFESIO_PRIN"), QString(), true);
    Obra_cbx->setCurrentIndex(-1);
    Prof_cbx->setCurrentIndex(-1);
    Obra_cbx_Click();
    Tabi_ord({Liqu_trb, Fech_trb, Pint_prf, Pint_obr, Obra_cbx, Plan_cbx, Prof_cbx, Paci_trb, Fini_trb, Ffin_trb});
    Datos()->setEnabled(false);
    resize(twipsToPx(13800), twipsToPx(7800));
}

QString FrmLIQU::mode() const { return Area_fij->text(); }

void FrmLIQU::showEvent(QShowEvent* e)
{
    Form::showEvent(e);
    Area_fij_Change();
}

void FrmLIQU::frameActivation(bool active)
{
    // Opened on one liquidation (the queries): the number its opener wrote is the one to read.
    if (active)
        openedOn_ = Comm_bar()->tag().startsWith(QLatin1String("AUTO(")) && !Liqu_trb->text().trimmed().isEmpty();
    Area_fij_Change();
    Form::frameActivation(active);
}

void FrmLIQU::Area_fij_Change()
{
    const QString m = mode();
    if (!mode_.isEmpty() || (m != liq::Coverage && m != liq::Professional))
        return;
    mode_ = m;
    // A coverage's liquidation by patient (a stay's) reads as its menu item does.
    const QString kind = m == liq::Professional ? QStringLiteral(" A PROFESIONALES")
                         : Paci_frm->isHidden() ? QStringLiteral(" A COBERTURAS MÉDICAS")
                                                : QStringLiteral(" A COBERTURAS POR PACIENTE");
    setWindowTitle(Capt_add(title(), kind));
    Busq_box(Liqu_trb, QStringLiteral("LIQU"), m);
}

QStringList FrmLIQU::confirmedActions() const
{
    return {Act::Nuevo, Act::Abrir, Act::Anular, Act::Eliminar, Act::Imprimir, Act::Guardar, Act::Enviar};
}

void FrmLIQU::actionSet(const QString& action)
{
    printing_.clear();
    if (!std::exchange(openedOn_, false))
        Liqu_trb->setText(liq::Liqu_prx(action));
    if (action == Act::Nuevo && Liqu_trb->text().isEmpty())
        Mens_box(liq::NumbersExhausted, MB::Critical);
    else if (action == Act::Nuevo)
        leaveChecks();
    else
        Liqu_trb->selectAll();
}

QTreeWidgetItem* FrmLIQU::addRow(const QList<QVariant>& values, const QString& amount, bool red)
{
    QTreeWidgetItem* item = Agre_lvw(Anal_lvw, values);
    item->setText(Amount, amount);
    if (red)
        for (int c = 1; c <= Last; ++c)
            item->setForeground(c, QColor(255, 0, 0));
    return item;
}

void FrmLIQU::Tota_liq()
{
    const int n = Anal_lvw->topLevelItemCount();
    if (n && Anal_lvw->topLevelItem(n - 1)->text(0) == Total)
        delete Anal_lvw->takeTopLevelItem(n - 1);
    Decimal total;
    for (int i = 0; i < Anal_lvw->topLevelItemCount(); ++i)
        total += amountOf(Anal_lvw->topLevelItem(i));
    QList<QVariant> values{Total, QString(), QString(), QStringLiteral("T O T A L")};
    while (values.size() < Quantity)
        values << QString();
    values << QStringLiteral(" ");
    addRow(values, formatNumber(total, AmountMask), false);
}

void FrmLIQU::Cand_liq()
{
    Acti_vnt(QStringLiteral("I"), QStringLiteral("Requiriendo Información al Servidor de Datos"));
    Anal_lvw->clear();
    liq::Gathering g;
    g.kind = mode();
    // An admission's run shows its coverage too: the coverage chosen is the one it bills.
    g.scope = !Prof_frm->isHidden()   ? liq::Scope::Professional
              : !Paci_frm->isHidden() ? liq::Scope::Admission
                                      : liq::Scope::Coverage;
    g.from = typedDate(Fini_trb);
    g.to = typedDate(Ffin_trb);
    g.coverage = Codn_cbx(Obra_cbx).toInt();
    g.plan = Codi_cbx(Plan_cbx).text();
    g.professional = Codn_cbx(Prof_cbx).toInt();
    g.admission = Codn_cbx(Admi_cbx).toInt();
    g.professionals = Pint_prf->property("Tag").toString();
    g.coverages = Pint_obr->property("Tag").toString();
    g.reliquidate = Reli_trb->isChecked();
    g.number = Liqu_trb->text();
    if (!g.from.isValid() || !g.to.isValid()) {
        Acti_vnt(QStringLiteral("F"), QString());
        return;
    }
    const auto found = liq::Cand_liq(g);
    Acti_vnt(QStringLiteral("A"), QStringLiteral("Incorporando Información a la Hoja de Trabajo"));
    for (const liq::Candidate& c : found.value_or(QList<liq::Candidate>()))
        addRow({c.tariffing, c.origin, c.voucher, c.date, c.patient, c.patientName, c.coverage, c.coverageName, c.plan,
                c.member, c.professional, c.professionalName, c.sequence, c.chargeCode, c.chargeName, c.quantity},
               formatNumber(c.amount, AmountMask), c.linked);
    Tota_liq();
    Acti_vnt(QStringLiteral("F"), QString());
    // A coverage's period leaves its stays out: said, or their lines seem forgotten.
    g.reliquidate = false;
    g.stays = g.kind == liq::Coverage && g.scope == liq::Scope::Coverage && !Obra_frm->isHidden();
    if (const auto stays = g.stays ? liq::Cand_liq(g) : std::nullopt; stays && !stays->isEmpty())
        Mens_box(liq::StaysApart, MB::Exclamation);
}

void FrmLIQU::Anal_ord(int column)
{
    const int n = Anal_lvw->topLevelItemCount();
    if (n && Anal_lvw->topLevelItem(n - 1)->text(0) == Total)
        delete Anal_lvw->takeTopLevelItem(n - 1);
    Orde_lvw(Anal_lvw, column);
    Tota_liq();
}

void FrmLIQU::Anal_cmd(const QString& word)
{
    if (word == Act::Actualizar) {
        Cand_liq();
        return;
    }
    if (Anal_lvw->topLevelItemCount() <= 1) {
        Mens_box(QStringLiteral("HV"));
        return;
    }
    if (word == Act::Eliminar) {
        for (int i = Anal_lvw->topLevelItemCount() - 2; i >= 0; --i)
            if (Anal_lvw->topLevelItem(i)->isSelected())
                delete Anal_lvw->takeTopLevelItem(i);
        Tota_liq();
    } else if (word == Act::Ver) {
        Anal_ver();
    }
}

void FrmLIQU::Anal_ver()
{
    const QList<QTreeWidgetItem*> picked = Anal_lvw->selectedItems();
    QTreeWidgetItem* row = picked.isEmpty() ? nullptr : picked.first();
    if (!row || row->text(0) == Total)
        return;
    const QString origin = row->text(Origin).trimmed();
    if (origin == QLatin1String("TUR")) {
        Abre_frm(QStringLiteral("FrmPACI"), QStringLiteral("Paci_trb"), row->text(Patient), Act::Ver);
        return;
    }
    for (const Viewer& v : Viewers) {
        if (origin != QLatin1String(v.origin))
            continue;
        const VoucherTable* t = voucherTable(origin);
        const QString number = Rspt_sql(QStringLiteral("select %1 from [%2] where %3 = %4")
                                            .arg(QLatin1String(t->number), QLatin1String(t->table),
                                                 QLatin1String(t->key), Lite_rgt(row->text(Voucher).toInt())));
        Abre_frm(QLatin1String(v.form), QLatin1String(v.box), number, Act::Ver);
    }
}

void FrmLIQU::Liqu_lee(const Recordset* row)
{
    const QString act = action();
    const bool nuevo = act == Act::Nuevo;
    const QString number = Liqu_trb->text();
    notes_->clear();
    Mens_frm->setEnabled(!nuevo);
    const liq::Stored s = liq::Liqu_lee(number, mode()).value_or(liq::Stored());
    Pint_prf->setProperty("Tag", nuevo ? liq::AllProfessionals : s.professionals);
    Pint_obr->setProperty("Tag", nuevo ? liq::AllCoverages : s.coverages);

    Anal_lvw->clear();
    for (const liq::Candidate& c : s.lines)
        addRow({c.tariffing, c.origin, c.voucher, c.date, c.patient, c.patientName, c.coverage, c.coverageName, c.plan,
                c.member, c.professional, c.professionalName, c.sequence, c.chargeCode, c.chargeName, c.quantity},
               formatNumber(c.amount, AmountMask), false);
    Tota_liq();

    const bool found = row != nullptr && s.found;
    Liqu_rgx->setText(found ? QString::number(s.key) : QString());
    Paci_trb->setText(found ? s.patient : QString());
    Nomb_pac->setText(found ? s.patientName : QString());
    Obra_cbx->setCurrentIndex(-1);
    if (found)
        Sele_cbx(Obra_cbx, QString::number(s.coverage));
    Obra_cbx_Click();
    if (found)
        Sele_cbx(Plan_cbx, s.plan);
    else
        Plan_cbx->setCurrentIndex(-1);
    Prof_cbx->setCurrentIndex(-1);
    if (found)
        Sele_cbx(Prof_cbx, QString::number(s.professional));
    const QDate today = seams().now().date();
    const auto dateText = [&](const QDate& d) { return found ? d.toString(DateShape) : today.toString(DateShape); };
    Fech_trb->setText(dateText(s.date));
    Fini_trb->setText(dateText(s.from));
    Ffin_trb->setText(dateText(s.to));
    Admi_cbx->setCurrentIndex(-1);
    if (found && s.admission)
        Sele_cbx(Admi_cbx, QString::number(s.admission));

    if (OutputActions.contains(act)) {
        const bool coverage = !Codi_cbx(Obra_cbx).text().isEmpty();
        const bool professional = !Codi_cbx(Prof_cbx).text().isEmpty();
        Paci_frm->setVisible(!Paci_trb->text().isEmpty());
        Obra_frm->setVisible(coverage);
        Prof_frm->setVisible(professional);
        Pint_frm->setVisible(coverage || professional);
        Peri_frm->setVisible(coverage || professional);
    }
    if (!Paci_frm->isHidden()) {
        Anal_lvw->setColumnWidth(PatientName, 0);
        Anal_lvw->setColumnWidth(ProfessionalName, 0);
    }
    if ((nuevo && !found) || (found && (act == Act::Abrir || act == Act::Ver))) {
        QWidget* focus = nullptr;
        if (!Prof_frm->isHidden())
            focus = Prof_cbx;
        if (!Obra_frm->isHidden())
            focus = Obra_cbx;
        if (!Paci_frm->isHidden())
            focus = Paci_trb;
        if (focus)
            focus->setFocus(Qt::OtherFocusReason);
    }
}

void FrmLIQU::Obra_cbx_Click()
{
    Plan_cbx->clear();
    Agre_cbx(Plan_cbx, QStringLiteral("<TODOS>"), QString());
    const QString coverage = Codn_cbx(Obra_cbx);
    if (coverage != QLatin1String("Null"))
        for (Recordset rs = Abre_rst(QStringLiteral("select plan_obp from [OBRASOCI_PLAN] where obra_rgt = %1 and "
                                                    "anul is Null order by nomb_obp")
                                         .arg(coverage));
             !rs.eof(); rs.moveNext())
            Agre_cbx(Plan_cbx, rs.text(0).trimmed(), rs.text(0).trimmed());
    Plan_cbx->setCurrentIndex(0);
}

void FrmLIQU::Paci_val()
{
    Paci_trb->setText(Norm_txt(Paci_trb->text()));
    if (!Paci_trb->isEnabled())
        return;
    Nomb_pac->setText(Paci_fnc(Paci_trb, QStringLiteral("O"), true));
    Recordset rs = Abre_rst(QStringLiteral("select paci_rgt, plan_pac, inte_rgt, obra_rgt from [PACIENTE_PRIN] "
                                           "where paci_pac = %1")
                                .arg(Lite_txt(Paci_trb->text())));
    if (!rs.isOpen() || rs.eof())
        return;
    Obra_cbx->setCurrentIndex(-1);
    Sele_cbx(Obra_cbx, QString::number(rs.field(3).toInt()));
    Obra_cbx_Click();
    Sele_cbx(Plan_cbx, rs.text(1).trimmed());
    Llen_cbx(Admi_cbx,
             QStringLiteral("select i.inte_rgt, to_char(d.fech_itd_inic, 'DD/MM/YYYY HH24:MI') from [INTERNAC_PRIN] i "
                            "inner join [INTERNAC_DETA] d on d.inte_rgt = i.inte_rgt where i.paci_rgt = %1 and "
                            "i.anul is Null order by d.fech_itd_inic desc")
                 .arg(rs.field(0).toInt()),
             QString());
    Admi_cbx->setCurrentIndex(-1);
    if (!rs.isNull(2))
        Mens_box(StillAdmitted, MB::Exclamation);
}

bool FrmLIQU::eventFilter(QObject* watched, QEvent* e)
{
    if (watched == Paci_trb && e->type() == QEvent::FocusOut && leftByUser(e))
        Paci_val();
    if (watched == Anal_lvw && e->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(e);
        if (k->key() == Qt::Key_F5 && !(k->modifiers() & Qt::ShiftModifier)) {
            Cand_liq();
            return true;
        }
        if (Anal_lvw->topLevelItemCount() && Tecl_col(Anal_lvw, Amount, k, AmountWidth, false)) {
            Tota_liq();
            return true;
        }
    }
    return Form::eventFilter(watched, e);
}

bool FrmLIQU::Impo_dej(QTreeWidgetItem* item)
{
    if (item->text(0) == Total)
        return true;
    const QString why = amountRefusal(item);
    item->setBackground(Amount, why.isEmpty() ? QBrush() : QBrush(colorFromSystem(ErrorColor)));
    if (why.isEmpty() || item->data(Amount, ToldRole).toString() == item->text(Amount))
        return why.isEmpty();
    item->setData(Amount, ToldRole, item->text(Amount));
    Mens_box(why, MB::Exclamation);
    return false;
}

bool FrmLIQU::Vali_frm(const QString& action)
{
    if (Codi_req(Liqu_trb).isEmpty())
        return false;
    if (action != Act::Nuevo && action != Act::Abrir)
        return true;
    bool valid = true;
    for (QLineEdit* box : {Fech_trb, Fini_trb, Ffin_trb})
        valid = valid && typedDate(box).isValid();
    // Without its totals row the list was never gathered: there is no amount to store.
    const int n = Anal_lvw->topLevelItemCount();
    if (!valid || !n || Anal_lvw->topLevelItem(n - 1)->text(0) != Total)
        return false;
    // An amount that cannot be stored as typed stops the save, told again on its line.
    for (int i = 0; i + 1 < n; ++i)
        if (QTreeWidgetItem* item = Anal_lvw->topLevelItem(i); !amountRefusal(item).isEmpty()) {
            item->setData(Amount, ToldRole, QVariant());
            Anal_lvw->setCurrentItem(item, Amount);
            Impo_dej(item);
            return false;
        }
    return true;
}

bool FrmLIQU::Grab_frm(const QString& action)
{
    if (OutputActions.contains(action)) {
        if (Rspt_sql(QStringLiteral("select count(*) from [LIQUIDAC_PRIN] where liqu_liq = ")
                     + Lite_txt(Liqu_trb->text()))
            == QLatin1String("0"))
            return refuse(QStringLiteral("Liquidación Inexistente !!"), MB::Exclamation);
        printing_ = Liqu_trb->text();
        return true;
    }
    liq::Liquidation l;
    l.kind = mode();
    l.number = Liqu_trb->text();
    l.date = typedDate(Fech_trb);
    l.from = typedDate(Fini_trb);
    l.to = typedDate(Ffin_trb);
    l.fromText = Fini_trb->text();
    l.toText = Ffin_trb->text();
    l.patient = Paci_trb->text();
    l.patientName = Nomb_pac->text();
    l.admission = Codn_cbx(Admi_cbx).toInt();
    l.coverage = Codn_cbx(Obra_cbx).toInt();
    l.plan = Codi_cbx(Plan_cbx).text();
    l.professional = Codn_cbx(Prof_cbx).toInt();
    l.professionals = Pint_prf->property("Tag").toString();
    l.coverages = Pint_obr->property("Tag").toString();
    l.reliquidate = Reli_trb->isChecked();
    const int n = Anal_lvw->topLevelItemCount();
    for (int i = 0; i + 1 < n; ++i) {
        const QTreeWidgetItem* item = Anal_lvw->topLevelItem(i);
        if (!item->text(Voucher).trimmed().isEmpty())
            l.lines << liq::Line{item->text(0).toInt(), item->text(Sequence).toInt(), amountOf(item)};
    }
    if (n)
        l.total = amountOf(Anal_lvw->topLevelItem(n - 1));
    l.branch = inicio().Sucu_par;
    l.user = par().Usua_par;
    l.userKey = par().Urgt_par.toInt();
    // An amount its column cannot hold is told before anything is written.
    if (const QString why = action == Act::Nuevo || action == Act::Abrir ? liq::Liqu_ref(l) : QString(); !why.isEmpty())
        return refuse(why, MB::Exclamation);
    if (action == Act::Nuevo) {
        const QString next = liq::Liqu_sig();
        if (next.isEmpty())
            return refuse(liq::NumbersExhausted);
        if (const QString why = Exce_cod(next, Liqu_trb->maxLength()); !why.isEmpty())
            return refuse(why, MB::Exclamation);
        l.number = next;
        Liqu_trb->setText(next);
    }
    liq::Refusal why;
    if (liq::Liqu_grb(action, l, why))
        return true;
    return why.text.isEmpty() ? false : refuse(why.text, MB::Exclamation);
}

QString FrmLIQU::Deta_trb(const QString&) const { return Liqu_trb->text(); }

} // namespace velmor

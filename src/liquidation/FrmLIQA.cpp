/*
 * Moves charges to another coverage, plan or professional, listing them by patient, coverage or
 * professional as the text of Area_fij says. A chosen subject makes Reas_arm load its charges into
 * the grid, which from then on is the working copy. Asig_abr opens the panel for the current row,
 * Asig_acc_Click writes the choice into the cells and Reas_pre prices the lines again from them.
 * Nothing is stored until Grab_frm hands gridLines to Reas_grb. The methods share one convention:
 * the row with an empty Key cell is the total and not a charge.
 */
#include "liquidation/FrmLIQA.h"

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
#include "framework/listviews.h"
#include "framework/lookups.h"
#include "framework/progress.h"
#include "framework/queryframes.h"
#include "framework/twips.h"
#include "framework/typing.h"
#include "framework/vocabulary.h"
#include "liquidation/logic/reassign.h"
#include "masters/logic/vouchercharges.h"

#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QToolBar>
#include <QVBoxLayout>

namespace velmor {

namespace {

const QString AmountMask = QStringLiteral("#####0.00");

QString gridSpec()
{
    return QStringLiteral("|<Orig. |Comp.|<Fecha          ||<Paciente                      ||<Cobertura Médica"
                          "|<Plan        ||<Profesional                      ||<Cargo            "
                          "|<Detalle                                |>Cant.|>Importe    ");
}

// The order is that of the headings in gridSpec, sixteen in both, and of the cells list in
// Reas_arm, which fills Key to Quantity by position. A new column has to be added at the same
// place in all three.
enum Col {
    Key,
    Origin,
    Voucher,
    Date,
    Patient,
    PatientName,
    Coverage,
    CoverageName,
    Plan,
    Professional,
    ProfessionalName,
    Sequence,
    Charge,
    ChargeName,
    Quantity,
    Amount
};

// The form holds the coverage's code while plans hang on its record key, hence the join. Annulled
// plans are left out. The plan code is selected twice, so an entry's code and its shown text are
// the same.
QString plansOf(const QString& coverage)
{
    return QStringLiteral("select plan_obp, plan_obp from [OBRASOCI_PRIN] inner join [OBRASOCI_PLAN] on "
                          "[OBRASOCI_PLAN].obra_rgt = [OBRASOCI_PRIN].obra_rgt where [OBRASOCI_PRIN].obra_obr = %1 "
                          "and [OBRASOCI_PLAN].anul is Null order by [OBRASOCI_PLAN].nomb_obp")
        .arg(Lite_txt(coverage));
}

QString text(const QTableWidget* grid, int row, int column) { return cellText(grid, row, column); }

} // namespace

FrmLIQA::FrmLIQA() : Form(QStringLiteral("FrmLIQA"), QStringLiteral("REASIGNACIÓN DE CARGOS"))
{
    setStretch(QStringLiteral("VH"));
    Arma_bar({Act::Nuevo, Act::Sep, Act::Aceptar});
    QGroupBox* para = Fram_new(this, QStringLiteral("Para_frm"), QStringLiteral("Parámetros"));
    // Sits in a hidden frame and carries the mode, which mode() reads anew at each call.
    Area_fij = Row_add<QLabel>(para, QStringLiteral("Area_fij"), QString());
    para->hide();
    addToBody(para);

    layOut(Inicial_frm(), Lay::Row);
    Paci_frm = Fram_add(Inicial_frm(), QStringLiteral("Paci_frm"), QStringLiteral("Paciente"), Lay::Row);
    Paci_trb = Long_box(Ctrl_new<QLineEdit>(Paci_frm, QStringLiteral("Paci_trb")), QStringLiteral("PACIENTE_PRIN"),
                        QStringLiteral("paci_pac"));
    Nomb_pac = Show_box(Long_box(Ctrl_new<QLineEdit>(Paci_frm, QStringLiteral("Nomb_pac")),
                                 QStringLiteral("PACIENTE_PRIN"), QStringLiteral("nomb_pac")));
    Paci_acc = Ctrl_new<QPushButton>(Paci_frm, QStringLiteral("Paci_acc"));
    Obra_frm = Fram_add(Inicial_frm(), QStringLiteral("Obra_frm"), QStringLiteral("Cobertura Médica"), Lay::Row);
    Obra_cbx = Ctrl_new<QComboBox>(Obra_frm, QStringLiteral("Obra_cbx"));
    Obra_acc = Ctrl_new<QPushButton>(Obra_frm, QStringLiteral("Obra_acc"));
    Prof_frm = Fram_add(Inicial_frm(), QStringLiteral("Prof_frm"), QStringLiteral("Profesional"), Lay::Row);
    Prof_cbx = Ctrl_new<QComboBox>(Prof_frm, QStringLiteral("Prof_cbx"));
    Prof_acc = Ctrl_new<QPushButton>(Prof_frm, QStringLiteral("Prof_acc"));
    for (QPushButton* b : {Paci_acc, Obra_acc, Prof_acc}) {
        b->setIcon(actionIcon(Act::Ver));
        b->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    }
    // All three subject frames start hidden; Area_fij_Change shows the one that belongs to the
    // mode.
    for (QGroupBox* f : {Paci_frm, Obra_frm, Prof_frm})
        f->hide();
    setMasterLookup(Paci_trb, QStringLiteral("VAA"), QStringLiteral("PACI"));
    setMasterLookup(Prof_cbx, QStringLiteral("VC"), QStringLiteral("PROF"));

    Datos()->setTitle(QStringLiteral("Detalle de Cargos"));
    growFrame(Datos());
    auto* detail = new QVBoxLayout(Datos());
    Anal_bar = Tool_new(Datos(), QStringLiteral("Anal_bar"), {Act::Abrir, Act::Sep, Act::Ordenar, Act::Sep, Act::Ver},
                        [this](const QString& word) { Anal_cmd(word); });
    detail->addWidget(Anal_bar);
    Anal_hoj = Ctrl_lay<QTableWidget>(detail, QStringLiteral("Anal_hoj"), 1);
    Form_hoj(Anal_hoj, gridSpec());
    // Cells are changed by code alone, so Reas_pre and gridLines can rely on what Reas_arm and
    // Asig_acc_Click wrote.
    Anal_hoj->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Anal_hoj->setSelectionBehavior(QAbstractItemView::SelectRows);

    Asig_act = Fram_new(Datos(), QStringLiteral("Asig_act"), QString());
    detail->addWidget(Asig_act);
    Grid panel(Asig_act);
    panel.add<QLabel>(QStringLiteral("Asig_lbl(0)"), QStringLiteral("Cob. Médica :"), 0, 0);
    Asig_cbx0 = panel.add<QComboBox>(QStringLiteral("Asig_cbx(0)"), 0, 1);
    panel.add<QLabel>(QStringLiteral("Asig_lbl(1)"), QStringLiteral("Plan :"), 0, 2);
    Asig_cbx1 = panel.add<QComboBox>(QStringLiteral("Asig_cbx(1)"), 0, 3);
    panel.add<QLabel>(QStringLiteral("Asig_lbl(2)"), QStringLiteral("Profesional :"), 0, 4);
    Asig_cbx2 = panel.add<QComboBox>(QStringLiteral("Asig_cbx(2)"), 0, 5);
    Asig_acc0 = panel.add<QPushButton>(QStringLiteral("Asig_acc(0)"), QStringLiteral(" V"), 0, 6);
    Asig_acc1 = panel.add<QPushButton>(QStringLiteral("Asig_acc(1)"), QStringLiteral("X"), 0, 7);
    panel.stretch(5);
    Asig_act->hide();
    Busq_box(Asig_cbx0, QStringLiteral("OBRA"));
    Busq_box(Asig_cbx2, QStringLiteral("PROF"));

    Llen_mae(Prof_cbx, QStringLiteral("PROFESIO_PRIN"));
    Llen_mae(Obra_cbx, QStringLiteral("OBRASOCI_PRIN"));
    Prof_cbx->setCurrentIndex(-1);
    Obra_cbx->setCurrentIndex(-1);

    // The activated signal comes from a user's pick and not from setCurrentIndex, so filling or
    // presetting these combos in code does not start a reload.
    connect(Obra_cbx, &QComboBox::activated, this, [this] { Subj_cbx_Click(Obra_cbx); });
    connect(Prof_cbx, &QComboBox::activated, this, [this] { Subj_cbx_Click(Prof_cbx); });
    // The plan chosen so far is read before the refill and selected again if the new coverage has
    // a plan of the same code; otherwise the plan is left unchosen.
    connect(Asig_cbx0, &QComboBox::activated, this, [this] { Plan_lle(Codi_cbx(Asig_cbx1).text()); });
    connect(Asig_acc0, &QPushButton::clicked, this, [this] { Asig_acc_Click(0); });
    connect(Asig_acc1, &QPushButton::clicked, this, [this] { Asig_acc_Click(1); });
    connect(Paci_acc, &QPushButton::clicked, this, [this] {
        if (!Paci_trb->text().trimmed().isEmpty())
            Abre_frm(QStringLiteral("FrmPACI"), QStringLiteral("Paci_trb"), Paci_trb->text(), Act::Ver);
    });
    connect(Prof_acc, &QPushButton::clicked, this, [this] {
        if (!Codi_cbx(Prof_cbx).isEmpty())
            Abre_frm(QStringLiteral("FrmPROF"), QStringLiteral("Prof_trb"), Codi_cbx(Prof_cbx).text(), Act::Ver);
    });
    connect(Obra_acc, &QPushButton::clicked, this, [this] {
        if (!Codi_cbx(Obra_cbx).isEmpty())
            Abre_frm(QStringLiteral("FrmOBRA"), QStringLiteral("Obra_trb"), Codi_cbx(Obra_cbx).text(), Act::Ver);
    });
    Paci_trb->installEventFilter(this);
    Tabi_ord({Paci_trb, Anal_hoj, Asig_cbx0, Asig_cbx1, Asig_cbx2, Asig_acc0, Asig_acc1});
    // Wide enough for the amount column beside the charge's detail.
    resize(twipsToPx(15600), twipsToPx(7200));
}

QString FrmLIQA::mode() const { return Area_fij->text(); }

// The entry control of the mode; any mode other than coverage or professional falls back to the
// patient box, as subjectCode does. The two must stay in step.
QWidget* FrmLIQA::subject() const
{
    if (mode() == reassign::ByCoverage)
        return Obra_cbx;
    if (mode() == reassign::ByProfessional)
        return Prof_cbx;
    return Paci_trb;
}

QString FrmLIQA::subjectCode() const
{
    if (mode() == reassign::ByCoverage)
        return Codi_cbx(Obra_cbx).text();
    if (mode() == reassign::ByProfessional)
        return Codi_cbx(Prof_cbx).text();
    return Paci_trb->text();
}

void FrmLIQA::showEvent(QShowEvent* e)
{
    // The mode is taken up at show time, so its label has to be written before the form is shown.
    Form::showEvent(e);
    Area_fij_Change();
}

void FrmLIQA::Area_fij_Change()
{
    const QString m = mode();
    // Later show events with the same mode end here, so the title and the entry control are set up
    // once.
    if (m == shownMode_)
        return;
    struct Mode {
        QString code, suffix;
        QGroupBox* frame;
        int hidden;
    };
    // Each mode names the grid column to hide: the subject's own name, which would be the same on
    // every row.
    const Mode modes[] = {{reassign::ByPatient, QStringLiteral(" POR PACIENTE"), Paci_frm, PatientName},
                          {reassign::ByCoverage, QStringLiteral(" POR COBERTURA MÉDICA"), Obra_frm, CoverageName},
                          {reassign::ByProfessional, QStringLiteral(" POR PROFESIONAL"), Prof_frm, ProfessionalName}};
    for (const Mode& d : modes) {
        if (d.code != m)
            continue;
        // Recorded just for a mode found in the table, so an unknown text leaves shownMode_ as it
        // was and the next show looks again.
        shownMode_ = m;
        setWindowTitle(Capt_mod(QStringLiteral("REASIGNACIÓN DE CARGOS") + d.suffix));
        d.frame->show();
        Anal_hoj->setColumnHidden(d.hidden, true);
        setEntry(Inicial_frm(), subject());
    }
}

QStringList FrmLIQA::confirmedActions() const { return {Act::Nuevo}; }

void FrmLIQA::actionSet(const QString&)
{
    // Without a listed subject, the next patient entered is loaded even if it is the same one as
    // before.
    listed_.clear();
    moved_ = false;
    Anal_hoj->setRowCount(0);
    Asig_act->hide();
    // The detail stays locked until Paci_val or Subj_cbx_Click has a subject to list.
    Datos()->setEnabled(false);
}

bool FrmLIQA::eventFilter(QObject* watched, QEvent* e)
{
    if (watched == Paci_trb && e->type() == QEvent::FocusIn)
        Sele_txt(Paci_trb);
    // Validation runs when leftByUser accepts the focus change, not on every loss of focus.
    if (watched == Paci_trb && e->type() == QEvent::FocusOut && leftByUser(e))
        Paci_val();
    return Form::eventFilter(watched, e);
}

void FrmLIQA::Paci_val()
{
    Paci_trb->setText(Norm_txt(Paci_trb->text()));
    // A disabled box or another mode means the patient is not the subject here, so nothing is
    // looked up.
    if (!Paci_trb->isEnabled() || mode() != reassign::ByPatient)
        return;
    // Leaving the box again for the same patient keeps the reassignments not yet accepted: the
    // confirmation itself moves the focus out of it.
    if (moved_ && Paci_trb->text() == listed_)
        return;
    Nomb_pac->setText(Paci_fnc(Paci_trb, QStringLiteral("O"), true));
    // The name doubles as the result of the lookup: empty means no such patient, and Vali_frm
    // later relies on the same test.
    const bool found = !Nomb_pac->text().trimmed().isEmpty();
    Datos()->setEnabled(found);
    if (found)
        Reas_arm();
}

void FrmLIQA::Subj_cbx_Click(QComboBox* combo)
{
    const bool chosen = !Codi_cbx(combo).isEmpty();
    Datos()->setEnabled(chosen);
    if (chosen)
        Reas_arm();
}

void FrmLIQA::Reas_arm()
{
    // Paired with the closing call near the end of the method; an early return added between the
    // two would leave the activity open.
    Acti_vnt(QStringLiteral("I"), QStringLiteral("RIS"));
    Asig_act->hide();
    Anal_hoj->setRowCount(0);
    Decimal total;
    const QList<ReassignLine> lines = Reas_lst(mode(), subjectCode());
    // listed_ and moved_ together let Paci_val tell a mere return to the same patient from a new
    // one.
    listed_ = subjectCode();
    moved_ = false;
    // One row more than the charges. It is left without a Key, so addTotal finds it and puts the
    // total there. With no charges the grid has just that row, showing zero.
    Anal_hoj->setRowCount(int(lines.size()) + 1);
    for (int r = 0; r < int(lines.size()); ++r) {
        const ReassignLine& l = lines.at(r);
        // The qualified name is needed because the member Reas_pre hides the free pricing
        // function. Each line is rounded before it is added: a price of 10.333 times 3 is 30.999
        // and counts as 31.00, so two such lines total 62.00 and match the amounts shown.
        const Decimal amount = (velmor::Reas_pre(l.charge, l.coverage, l.plan) * Decimal(l.quantity)).rounded(2);
        total += amount;
        const QList<QVariant> cells{QString::number(l.tariffing),
                                    l.origin,
                                    QString::number(l.voucher),
                                    l.date.toString(QStringLiteral("dd/MM/yyyy HH:mm")),
                                    l.patient,
                                    l.patientName,
                                    l.coverage,
                                    l.coverageName,
                                    l.plan,
                                    l.professional,
                                    l.professionalName,
                                    QString::number(l.sequence),
                                    l.charge,
                                    l.chargeName,
                                    QString::number(l.quantity)};
        for (int c = 0; c < int(cells.size()); ++c)
            setCell(Anal_hoj, r, c, cells.at(c));
        setCell(Anal_hoj, r, Amount, QVariant::fromValue(amount), AmountMask);
    }
    addTotal(total);
    Acti_vnt(QStringLiteral("F"), QString());
    Anal_hoj->setFocus();
}

// Finds the total by its empty Key wherever it stands, or gives -1 when the grid has none, as
// after the removal made for sorting.
int FrmLIQA::totalRow() const
{
    for (int r = 0; r < Anal_hoj->rowCount(); ++r)
        if (text(Anal_hoj, r, Key).isEmpty())
            return r;
    return -1;
}

void FrmLIQA::addTotal(const Decimal& total)
{
    int r = totalRow();
    // No total row yet, so one is appended; otherwise the existing one is overwritten and the grid
    // never gains a second.
    if (r < 0) {
        r = Anal_hoj->rowCount();
        Anal_hoj->setRowCount(r + 1);
    }
    setCell(Anal_hoj, r, Date, QStringLiteral("T O T A L"));
    setCell(Anal_hoj, r, Amount, QVariant::fromValue(total), AmountMask);
}

void FrmLIQA::Anal_cmd(const QString& word)
{
    if (word == Act::Ordenar) {
        // The total line stays the last one whatever the column sorted.
        const int t = totalRow();
        if (t >= 0)
            Anal_hoj->removeRow(t);
        Orde_hoj(Anal_hoj);
        // Puts the total back below the sorted lines, computing it again from the cells.
        Reas_pre();
        return;
    }
    if (Anal_hoj->rowCount() == 0) {
        Mens_box(QStringLiteral("HV"));
        return;
    }
    const int r = Anal_hoj->currentRow();
    // The total row is no charge: it can be neither reassigned nor opened.
    if (r < 0 || text(Anal_hoj, r, Key).isEmpty())
        return;
    if (word == Act::Abrir)
        Asig_abr();
    else if (word == Act::Ver)
        Reas_ver();
}

void FrmLIQA::Asig_abr()
{
    const int r = Anal_hoj->currentRow();
    Llen_mae(Asig_cbx0, QStringLiteral("OBRASOCI_PRIN"));
    // Cleared first, so a code that is missing from the list leaves the combo without a choice
    // instead of on some other entry.
    Asig_cbx0->setCurrentIndex(-1);
    Sele_cbx(Asig_cbx0, text(Anal_hoj, r, Coverage));
    // Has to follow the coverage's selection, because Plan_lle reads the coverage from that combo.
    Plan_lle(text(Anal_hoj, r, Plan));
    Llen_mae(Asig_cbx2, QStringLiteral("PROFESIO_PRIN"));
    Asig_cbx2->setCurrentIndex(-1);
    Sele_cbx(Asig_cbx2, text(Anal_hoj, r, Professional));
    Asig_act->show();
    Asig_cbx0->setFocus();
    // With the bar off, the grid cannot be sorted while the panel is open. Asig_acc_Click turns it
    // on again.
    Anal_bar->setEnabled(false);
}

void FrmLIQA::Plan_lle(const QString& keep)
{
    Llen_cbx(Asig_cbx1, plansOf(Codi_cbx(Asig_cbx0).text()), QString());
    Asig_cbx1->setCurrentIndex(-1);
    if (!keep.isEmpty())
        Sele_cbx(Asig_cbx1, keep);
}

void FrmLIQA::Asig_acc_Click(int index)
{
    Asig_act->hide();
    const int r = Anal_hoj->currentRow();
    // Index 0 applies the choice and 1 drops it. Coverage and plan are both required, since the
    // price depends on them; the professional may stay empty, which blanks the line's code and
    // name.
    if (index == 0 && r >= 0 && !text(Anal_hoj, r, Key).isEmpty() && !Codi_cbx(Asig_cbx0).isEmpty()
        && !Codi_cbx(Asig_cbx1).isEmpty()) {
        Relo_cur(true);
        setCell(Anal_hoj, r, Coverage, Codi_cbx(Asig_cbx0).text());
        setCell(Anal_hoj, r, CoverageName, Text_cbx(Asig_cbx0));
        setCell(Anal_hoj, r, Plan, Codi_cbx(Asig_cbx1).text());
        setCell(Anal_hoj, r, Professional, Codi_cbx(Asig_cbx2).text());
        setCell(Anal_hoj, r, ProfessionalName, Codi_cbx(Asig_cbx2).isEmpty() ? QString() : Text_cbx(Asig_cbx2));
        // From here on Paci_val keeps the grid when the user leaves the box with the same patient,
        // until a reload or a new action clears the flag.
        moved_ = true;
        // Comes after the cells are written, because the pricing reads coverage and plan from
        // them.
        Reas_pre();
        Relo_cur(false);
    }
    // Reached on every path, including a cancelled or incomplete choice.
    Anal_bar->setEnabled(true);
}

// Every line priced again at its own coverage and plan; the total is their exact sum.
void FrmLIQA::Reas_pre()
{
    Decimal total;
    for (int r = 0; r < Anal_hoj->rowCount(); ++r) {
        // Skipping the total keeps the former sum from being added into the new one.
        if (text(Anal_hoj, r, Key).isEmpty())
            continue;
        const Decimal amount =
            (velmor::Reas_pre(text(Anal_hoj, r, Charge), text(Anal_hoj, r, Coverage), text(Anal_hoj, r, Plan))
             * Decimal(text(Anal_hoj, r, Quantity).toInt()))
                .rounded(2);
        total += amount;
        setCell(Anal_hoj, r, Amount, QVariant::fromValue(amount), AmountMask);
    }
    addTotal(total);
}

void FrmLIQA::Reas_ver()
{
    const int r = Anal_hoj->currentRow();
    const QString origin = text(Anal_hoj, r, Origin);
    // These rows have no entry in the table below; the patient's record is opened instead.
    if (origin == QLatin1String("TUR")) {
        Abre_frm(QStringLiteral("FrmPACI"), QStringLiteral("Paci_trb"), text(Anal_hoj, r, Patient), Act::Ver);
        return;
    }
    // Maps an origin to the form that shows it and the box that takes its number. An origin opens
    // when it is both here and known to voucherTable; with either missing, the method returns
    // without doing anything.
    static const QHash<QString, QPair<QString, QString>> forms{
        {QStringLiteral("ATE"), {QStringLiteral("FrmATEN"), QStringLiteral("Aten_trb")}},
        {QStringLiteral("EST"), {QStringLiteral("FrmESTU"), QStringLiteral("Estu_trb")}},
        {QStringLiteral("REC"), {QStringLiteral("FrmRECE"), QStringLiteral("Rece_trb")}},
        {QStringLiteral("INT"), {QStringLiteral("FrmADMI"), QStringLiteral("Admi_trb")}},
        {QStringLiteral("ADI"), {QStringLiteral("FrmMANU"), QStringLiteral("Manu_trb")}}};
    const auto form = forms.constFind(origin);
    const VoucherTable* table = voucherTable(origin);
    if (form == forms.constEnd() || !table)
        return;
    // The grid holds the voucher's record key while the form is opened by its number, so the
    // number is fetched from the origin's own table first.
    const QString number = Rspt_sql(QStringLiteral("select %1 from [%2] where %3 = %4")
                                        .arg(QLatin1String(table->number), QLatin1String(table->table),
                                             QLatin1String(table->key), Lite_rgt(text(Anal_hoj, r, Voucher))))
                               .trimmed();
    Abre_frm(form->first, form->second, number, Act::Ver);
}

bool FrmLIQA::Vali_frm(const QString&)
{
    // Typed text alone is not enough: the name is filled by the lookup in Paci_val, so an unknown
    // patient is refused here.
    if (mode() == reassign::ByPatient)
        return !Nomb_pac->text().trimmed().isEmpty();
    return !subjectCode().trimmed().isEmpty();
}

// Carries every charge row, changed or not, with the two keys that identify it and its three
// assignable values; the remaining fields keep their defaults. A grid of five charges and a total
// gives five lines.
QList<ReassignLine> FrmLIQA::gridLines() const
{
    QList<ReassignLine> lines;
    for (int r = 0; r < Anal_hoj->rowCount(); ++r) {
        if (text(Anal_hoj, r, Key).isEmpty())
            continue;
        ReassignLine l;
        l.tariffing = text(Anal_hoj, r, Key).toInt();
        l.sequence = text(Anal_hoj, r, Sequence).toInt();
        l.coverage = text(Anal_hoj, r, Coverage);
        l.plan = text(Anal_hoj, r, Plan);
        l.professional = text(Anal_hoj, r, Professional);
        lines << l;
    }
    return lines;
}

bool FrmLIQA::Grab_frm(const QString&)
{
    bool liquidated = false;
    if (Reas_grb(gridLines(), &liquidated))
        return true;
    // Reas_grb reports through the flag whether a liquidated charge was the cause. That case is
    // refused with its own message; another failure just returns false.
    return liquidated ? refuse(reassign::Liquidated) : false;
}

// Describes the subject as code and name: code 120 named GENERAL reads "120 - GENERAL". In patient
// mode both come from the text boxes, otherwise from the mode's combo.
QString FrmLIQA::Deta_trb(const QString&) const
{
    if (mode() == reassign::ByPatient)
        return Paci_trb->text() + QStringLiteral(" - ") + Nomb_pac->text();
    const QComboBox* c = mode() == reassign::ByCoverage ? Obra_cbx : Prof_cbx;
    return Codi_cbx(c).text() + QStringLiteral(" - ") + Text_cbx(c);
}

} // namespace velmor

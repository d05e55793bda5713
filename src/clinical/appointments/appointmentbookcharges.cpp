/*
 * Runs the charge grid of a give, from the typed code to the co-payment shown. A typed character
 * stamps the line with the current tab's type, and leaving the code cell looks up the name and
 * fills in the quantity, coverage, plan and professional. Changes to a code or quantity lead to
 * Cose_cal, which reads the grid and so must come after the line is filled. The coverage, plan and
 * professional widgets belong to the caller and are read at the moment of use, so they must
 * outlive this object. Sheet lines count from 1 while the table widget's rows count from 0, hence
 * the + 1 and - 1 between them.
 */
#include "clinical/appointments/appointmentbookcharges.h"

#include "core/literals.h"
#include "core/recordset.h"
#include "core/sqlexec.h"
#include "core/values.h"
#include "framework/combos.h"
#include "framework/listviews.h"
#include "framework/lookups.h"
#include "framework/sheet.h"
#include "framework/twips.h"
#include "framework/typing.h"
#include "framework/vocabulary.h"
#include "masters/chargelookup.h"
#include "masters/chargesgrid.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTableWidget>
#include <QTextEdit>

namespace velmor {

namespace {

// Column positions in the grid. The two after Professional, Last - 1 and Last, hold the general
// and the particular requirements as rich text.
constexpr int Type = 0, Code = 1, Name = 2, Quantity = 3, Coverage = 4, Plan = 5, Professional = 6, Last = 8;
constexpr int EntryLines = 15;
const QString CopaymentMask = QStringLiteral("#####0.00");
// In the order of the tabs added in the constructor, since tabKey pairs them by index.
const QStringList TabKeys = {QStringLiteral("P"), QStringLiteral("M"), QStringLiteral("O")};

} // namespace

BookCharges::BookCharges(QWidget* panel, QComboBox* coverage, QComboBox* plan, QLineEdit* professional)
    : QObject(panel), coverage_(coverage), plan_(plan), professional_(professional)
{
    Cargos = Ctrl_new<QTabBar>(panel, QStringLiteral("Cargos"));
    for (const char* caption : {"Prácticas", "Medicamentos", "Otros Conceptos"})
        Cargos->addTab(QString::fromUtf8(caption));
    Carg_hoj = Ctrl_new<QTableWidget>(panel, QStringLiteral("Carg_hoj"));
    // The bars split this into nine columns, 0 to 8, which must match the column constants above.
    Form_hoj(Carg_hoj, QStringLiteral("|<Cargo        |<Detalle") + QString(55, QLatin1Char(' '))
                           + QStringLiteral("|>Cant.|Obra|Plan|Prof||"));
    Carg_hoj->verticalHeader()->hide();
    Carg_hoj->setMinimumHeight(twipsToPx(2000));
    sheet_ = new Sheet(Carg_hoj);
    sheet_->setColumn(Code, {SheetColumn::Text, 0, {}});
    sheet_->setColumn(Quantity, {SheetColumn::Whole, 4, QStringLiteral("####")});
    sheet_->onKey([this](QKeyEvent* k) {
        const int r = Carg_hoj->currentRow() + 1;
        const int c = Carg_hoj->currentColumn();
        if (r < 1 || r > sheet_->lines())
            return false;
        // Delete on the code empties the whole line, type and requirements included, so the
        // co-payment is worked out again without it.
        if (k->key() == Qt::Key_Delete && c == Code) {
            for (int col = Type; col <= Last; ++col)
                sheet_->setText(r, col, QString());
            Cose_cal();
            return true;
        }
        // The type has to be on the line before the cell is left, because leave passes it to the
        // name lookup and filter decides by it.
        const QString typed = k->text();
        if ((c == Code || c == Quantity) && typed.size() == 1 && typeable(typed.at(0)))
            sheet_->setText(r, Type, tabKey());
        if (c == Code && typed == QLatin1String("+")) {
            Busq_abr(QStringLiteral("CARG"), Carg_hoj, tabKey());
            return true;
        }
        return false;
    });
    sheet_->onLeave([this](int r, int c) { leave(r, c); });
    connect(Cargos, &QTabBar::currentChanged, this, [this] { filter(); });

    Impo_frm = Fram_new(panel, QStringLiteral("Impo_frm"), QStringLiteral("Coseguro"));
    Impo_trb = Row_add<QLineEdit>(Impo_frm, QStringLiteral("Impo_trb"), QString());
    Impo_trb->setAlignment(Qt::AlignRight);
    Requ_acc = Row_add<QPushButton>(Impo_frm, QStringLiteral("Requ_acc"), QStringLiteral(">"));
    Requ_acc->setToolTip(QStringLiteral("Exhibir Requisitos"));
    Requ_frm = Fram_new(panel, QStringLiteral("Requ_frm"), QStringLiteral("Requisitos y Condiciones Particulares"));
    auto* requ = new QHBoxLayout(Requ_frm);
    for (QTextEdit** box : {&Requ_trb_gene, &Requ_trb_part}) {
        *box = new QTextEdit(Requ_frm);
        (*box)->setReadOnly(true);
        requ->addWidget(*box);
    }
    Requ_trb_gene->setObjectName(QStringLiteral("Requ_trb_gene"));
    Requ_trb_part->setObjectName(QStringLiteral("Requ_trb_part"));
    Requ_frm->hide();
    // The frames join the panel's layout only if it already has one, so the panel needs its layout
    // before this object is built.
    if (QLayout* l = panel->layout()) {
        l->addWidget(Impo_frm);
        l->addWidget(Requ_frm);
    }
    connect(Requ_acc, &QPushButton::clicked, this, [this] { Requ_acc_Click(); });
    connect(Carg_hoj, &QTableWidget::currentCellChanged, this, [this] { showRequirements(); });
}

void BookCharges::Requ_acc_Click()
{
    // The button's caption is the state itself: ">" means the requirements are closed, "<" open.
    // setShown reads it too, so hiding and showing the charges brings the requirements back as
    // they were left.
    const bool show = Requ_acc->text() == QLatin1String(">");
    Requ_frm->setVisible(show);
    Requ_acc->setText(show ? QStringLiteral("<") : QStringLiteral(">"));
    Requ_acc->setToolTip((show ? QStringLiteral("Ocultar") : QStringLiteral("Exhibir"))
                         + QStringLiteral(" Requisitos"));
}

void BookCharges::showRequirements()
{
    // A line without a code shows the line above it; the first one, nothing.
    int r = Carg_hoj->currentRow() + 1;
    if (r >= 1 && sheet_->text(r, Code).isEmpty())
        --r;
    // r is 0 when the first line is blank or the grid has no current cell, and both boxes are then
    // emptied.
    Requ_trb_gene->setHtml(r >= 1 ? sheet_->text(r, Last - 1) : QString());
    Requ_trb_part->setHtml(r >= 1 ? sheet_->text(r, Last) : QString());
}

// Falls back to the first key when the tab strip has no current tab.
QString BookCharges::tabKey() const { return TabKeys.value(Cargos->currentIndex(), TabKeys.first()); }

void BookCharges::reset()
{
    sheet_->clearLines();
    for (int i = 0; i < EntryLines; ++i)
        sheet_->addLine();
    Impo_trb->setText(formatNumber(Decimal(), CopaymentMask));
    Carg_hoj->setCurrentCell(0, Code);
}

void BookCharges::setShown(bool on)
{
    Cargos->setVisible(on);
    Carg_hoj->setVisible(on);
    Impo_frm->setVisible(on);
    Requ_frm->setVisible(on && Requ_acc->text() == QLatin1String("<"));
}

QList<turnos::BookedCharge> BookCharges::lines() const
{
    QList<turnos::BookedCharge> out;
    for (int r = 1; r <= sheet_->lines(); ++r)
        if (!sheet_->text(r, Name).isEmpty())
            out.append({r, sheet_->text(r, Code), sheet_->text(r, Quantity)});
    return out;
}

void BookCharges::leave(int row, int column)
{
    if (column == Code) {
        const QString code = sheet_->text(row, Code);
        // A "+" in the code belongs to the charge search, not to a code, so nothing is looked up
        // or recalculated.
        if (code.isEmpty() || code.contains(QLatin1Char('+')))
            return;
        const QString name = Carg_fnc(Carg_hoj, sheet_->text(row, Type), QStringLiteral("N"));
        // The lookup's "_" is stored as an empty name, which keeps the line out of lines().
        sheet_->setText(row, Name, name == QLatin1String("_") ? QString() : name);
        // Only a blank quantity becomes 1; a number already typed is kept.
        if (!sheet_->text(row, Name).isEmpty() && sheet_->isBlank(row, Quantity))
            sheet_->setText(row, Quantity, QStringLiteral("1"));
        // Copies taken as the code cell is left: a later change of coverage, plan or professional
        // does not touch lines already filled.
        sheet_->setText(row, Coverage, Codi_cbx(coverage_).text());
        sheet_->setText(row, Plan, Codi_cbx(plan_).text());
        sheet_->setText(row, Professional, professional_->text());
        // The two queries run only while the requirements are on screen, which spares them on each
        // code typed with the frame closed.
        if (!sheet_->text(row, Name).isEmpty() && Requ_frm->isVisible()) {
            // Hides the outer code on purpose of the queries: this one is the SQL literal, not the
            // plain text.
            const QString code = Lite_txt(sheet_->text(row, Code));
            sheet_->setText(row, Last - 1,
                            Rspt_sql(QStringLiteral("select d.requ_crd_rtfs from [CARGOS_DETA] d inner join "
                                                    "[CARGOS_PRIN] c on c.carg_rgt=d.carg_rgt where c.carg_crg=")
                                     + code));
            sheet_->setText(row, Last,
                            Rspt_sql(QStringLiteral("select q.requ_crq_rtfs from [CARGOS_REQU] q inner join "
                                                    "[CARGOS_PRIN] c on c.carg_rgt=q.carg_rgt where c.carg_crg=")
                                     + code + QStringLiteral(" and q.obra_rgt=") + Codn_cbx(coverage_)
                                     + QStringLiteral(" and q.plan_crq=") + Cods_cbx(plan_)));
        }
    }
    if (column == Code || column == Quantity)
        Cose_cal();
}

void BookCharges::filter()
{
    const QString key = tabKey();
    for (int r = 1; r <= sheet_->lines(); ++r) {
        const QString type = sheet_->text(r, Type);
        // Lines without a type are left alone, so blank lines stay available under any tab. On tab
        // M, lines of type P and O are hidden.
        if (!type.isEmpty())
            Carg_hoj->setRowHidden(r - 1, type != key);
    }
}

void BookCharges::Cose_cal()
{
    const Recordset fixed = Abre_rst(QStringLiteral("select l.impo_prp_paci from [PROFESIO_PLAN] l "
                                                    "inner join [PROFESIO_PRIN] p on p.prof_rgt=l.prof_rgt "
                                                    "where p.prof_prf=")
                                     + Lite_txt(professional_->text()) + QStringLiteral(" and l.obra_rgt=")
                                     + Codn_cbx(coverage_) + QStringLiteral(" and l.plan_prp=") + Cods_cbx(plan_));
    Decimal amount = fixed.eof() ? Decimal() : Decimal::fromVariant(fixed.field(0));
    // No agreed row and an agreed amount of 0 are treated alike: both fall back to the sum. A
    // fixed amount replaces the sum and is not added to it: with 500 fixed and lines worth 800 the
    // result is 500; with 0 fixed it is 800.
    if (amount.isZero())
        amount = Cose_fnc(Carg_hoj);
    Impo_trb->setText(formatNumber(amount, CopaymentMask));
}

} // namespace velmor

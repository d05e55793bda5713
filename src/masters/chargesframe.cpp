/*
 * Fills and reads the grid of a voucher's charges and keeps the cells that follow from a code in
 * step with what is typed. The sheet calls key() for a keystroke and leave() for a cell that is
 * left: key() marks the row in typed_, and leave() looks the code up only in marked rows. The tabs
 * hide the lines of other types, and the stamps copy a choice of the form into the lines already
 * named. Sheet rows and typed_ count from 1, table rows from 0.
 */
#include "masters/chargesframe.h"

#include "core/literals.h"
#include "framework/bindings.h"
#include "framework/combos.h"
#include "framework/convert.h"
#include "framework/listviews.h"
#include "framework/lookups.h"
#include "framework/sheet.h"
#include "framework/typing.h"
#include "framework/vocabulary.h"
#include "masters/chargelookup.h"
#include "masters/chargesgrid.h"

#include <QComboBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QStyle>
#include <QTabBar>
#include <QTableWidget>

#include <algorithm>
#include <utility>

namespace velmor {

namespace {

// Split at the bars this gives seven headings, the first one empty, in the order of the Column
// enum. A form's own spec must keep that order, because cells are addressed by the enum.
const QString GridColumns = QStringLiteral(
    "|<Cargo        |<Detalle                                                       |>Cant.|Obra|Plan|Prof");
// In the order of the captions added to the tab strip: the tab's index picks the letter stored in
// the Type column.
const QStringList TabKeys{QStringLiteral("P"), QStringLiteral("M"), QStringLiteral("O")};

} // namespace

ChargesFrame::ChargesFrame(QWidget* parent, QComboBox* coverage, QComboBox* plan, std::function<QString()> professional,
                           const QString& columns)
    : QObject(parent), coverage_(coverage), plan_(plan), professional_(std::move(professional))
{
    Cargos = Ctrl_new<QTabBar>(parent, QStringLiteral("Cargos"));
    for (const QString& caption :
         {QStringLiteral("Prácticas"), QStringLiteral("Medicamentos"), QStringLiteral("Otros Conceptos")})
        Cargos->addTab(caption);
    Carg_hoj = Ctrl_new<QTableWidget>(parent, QStringLiteral("Carg_hoj"));
    Carg_hoj->verticalHeader()->hide();
    Form_hoj(Carg_hoj, columns.isEmpty() ? GridColumns : columns);
    // The plan and the professional are shown by their codes: their narrow headings would cut
    // them until a cell is painted.
    const QFontMetrics metrics = Carg_hoj->fontMetrics();
    // The focus margin plus one pixel, on both sides of the text.
    const int margin = 2 * (Carg_hoj->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, Carg_hoj) + 1);
    // A column only grows here: a code of four characters is measured as "NNNN", and the width
    // from the heading stays when it is larger.
    for (const auto& [column, chars] :
         {std::pair{int(Plan), Long_col(QStringLiteral("ARANCELA_CARG"), QStringLiteral("plan_arg"))},
          std::pair{int(Professional), Long_col(QStringLiteral("PROFESIO_PRIN"), QStringLiteral("prof_prf"))}})
        if (!Carg_hoj->isColumnHidden(column))
            Carg_hoj->setColumnWidth(column,
                                     std::max(Carg_hoj->columnWidth(column),
                                              metrics.horizontalAdvance(QString(chars, QLatin1Char('N'))) + margin));
    sheet_ = new Sheet(Carg_hoj);
    sheet_->setColumn(Code,
                      {SheetColumn::Text, Long_col(QStringLiteral("CARGOS_PRIN"), QStringLiteral("carg_crg")), {}});
    sheet_->setColumn(Quantity, {SheetColumn::Whole, 4, QStringLiteral("####")});
    sheet_->onKey([this](QKeyEvent* k) { return key(k); });
    sheet_->onLeave([this](int r, int c) { leave(r, c); });
    // Connected last: adding the first tab already emits currentChanged, and filter() needs
    // sheet_.
    connect(Cargos, &QTabBar::currentChanged, this, [this](int tab) { filter(tab); });
}

void ChargesFrame::load(const QString& origin, int voucher)
{
    // Voucher 0 stands for none: the date becomes invalid and only the empty rows are shown.
    dated_ = voucher ? Aran_fch(origin, voucher) : QDate();
    show(voucher ? Aran_lee(origin, voucher) : QList<ChargeRow>{});
}

void ChargesFrame::show(const QList<ChargeRow>& rows)
{
    Carg_hoj->setEnabled(false);
    // The marks are row numbers. Kept over a refill, they would make leave() overwrite the
    // coverage, plan and professional of stored lines.
    typed_.clear();
    sheet_->clearLines();
    // Coverage 0 is shown as an empty cell, which chargeLines() reads back as 0.
    for (const ChargeRow& l : rows)
        sheet_->addLine({l.type, l.code, l.name, l.quantity, l.coverage ? QString::number(l.coverage) : QString(),
                         l.plan, l.professional});
    for (int i = 0; i < entryRows_; ++i)
        sheet_->addLine();
    // After a fill the lines of every type are visible whichever tab is current, since filter()
    // runs only when the tab changes.
    for (int r = 0; r < Carg_hoj->rowCount(); ++r)
        Carg_hoj->setRowHidden(r, false);
    sheet_->paint();
    Carg_hoj->setCurrentCell(0, Code);
    Carg_hoj->setEnabled(true);
    if (!rows.isEmpty())
        recalc();
}

// Rows with no type keep their visibility, so the empty entry rows stay at hand on each tab. Tab
// 1, for example, shows the "M" lines and hides those with "P" or "O".
void ChargesFrame::filter(int tab)
{
    for (int r = 1; r <= sheet_->lines(); ++r)
        if (!sheet_->isBlank(r, Type))
            Carg_hoj->setRowHidden(r - 1, sheet_->text(r, Type) != TabKeys.value(tab));
}

// Lines hidden by the tab are stamped too. Rows without a name are passed over, so an empty row or
// a refused code gains nothing, and the totals run once after the loop.
void ChargesFrame::stamp(int column, const QString& value)
{
    for (int r = 1; r <= sheet_->lines(); ++r)
        if (!sheet_->isBlank(r, Name))
            sheet_->setText(r, column, value);
    recalc();
}

void ChargesFrame::stampCoverage() { stamp(Coverage, Codi_cbx(coverage_).text()); }

void ChargesFrame::stampPlan() { stamp(Plan, Codi_cbx(plan_).text()); }

void ChargesFrame::stampProfessional() { stamp(Professional, professional_ ? professional_() : QString()); }

void ChargesFrame::commit() { sheet_->commit(); }

void ChargesFrame::recalc() const
{
    if (Cose_cal)
        Cose_cal();
}

// Answers true for Delete and "+" in the code column, which are dealt with here in full. Other
// keys answer false, even when they marked the row or set its type.
bool ChargesFrame::key(QKeyEvent* k)
{
    const int row = Carg_hoj->currentRow() + 1;
    const int column = Carg_hoj->currentColumn();
    const bool typedKey = k->text().size() == 1 && typeable(k->text().at(0));
    // Backspace changes the code as much as a character does. The mark lasts until the next
    // show(), so each later leaving of the cell looks the code up again.
    if (column == Code && (k->key() == Qt::Key_Backspace || typedKey))
        typed_.insert(row);
    if (column == Code && k->key() == Qt::Key_Delete) {
        for (int c = 0; c < Carg_hoj->columnCount(); ++c)
            sheet_->setText(row, c, QString());
        recalc();
        return true;
    }
    // The type must be in the row before leave() runs, as the lookup is narrowed by it: a digit
    // typed on the second tab puts "M" there.
    if ((column == Code || column == Quantity) && typedKey)
        sheet_->setText(row, Type, TabKeys.value(Cargos->currentIndex()));
    if (column == Code && k->text() == QLatin1String("+")) {
        Busq_abr(QStringLiteral("CARG"), Carg_hoj, TabKeys.value(Cargos->currentIndex()));
        return true;
    }
    return false;
}

void ChargesFrame::leave(int row, int column)
{
    if (column == Quantity) {
        recalc();
        return;
    }
    // A "+" in the cell belongs to the search and is no code to look up.
    if (column != Code || sheet_->isBlank(row, Code) || sheet_->text(row, Code).contains(QLatin1Char('+')))
        return;
    if (typed_.contains(row)) {
        const QString name = Carg_fnc(Carg_hoj, sheet_->text(row, Type), QStringLiteral("N"));
        // "_" is the lookup's answer for an allowed empty field, not a name. A refused code gives
        // "", which empties the name and so keeps the row out of lines().
        sheet_->setText(row, Name, name == QLatin1String("_") ? QString() : name);
        // Only a blank quantity becomes 1; one typed earlier is kept.
        if (!sheet_->isBlank(row, Name) && sheet_->isBlank(row, Quantity))
            sheet_->setText(row, Quantity, QStringLiteral("1"));
        sheet_->setText(row, Coverage, Codi_cbx(coverage_).text());
        sheet_->setText(row, Plan, Codi_cbx(plan_).text());
        sheet_->setText(row, Professional, professional_ ? professional_() : QString());
        recalc();
    }
    // A stored line left untouched is still the current charge: what hangs on it is shown again.
    if (!sheet_->isBlank(row, Name) && onCharge)
        onCharge(row);
}

QList<VoucherChargeLine> ChargesFrame::lines() const
{
    QList<VoucherChargeLine> out;
    const QList<ChargeLine> rows = chargeLines();
    // chargeLines() returns an entry for each grid row, blank ones included, so entry i is sheet
    // row i + 1. The professional is read from the sheet because ChargeLine does not carry it.
    for (qsizetype i = 0; i < rows.size(); ++i)
        if (!rows[i].name.isEmpty())
            out << VoucherChargeLine{rows[i].code, rows[i].quantity, rows[i].coverage, rows[i].plan,
                                     sheet_->text(int(i) + 1, Professional)};
    return out;
}

// The qualified name reaches the free function; unqualified, it would find this member, which
// takes no argument.
QList<ChargeLine> ChargesFrame::chargeLines() const { return velmor::chargeLines(Carg_hoj); }

} // namespace velmor

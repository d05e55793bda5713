#include "masters/practicestructure.h"

#include "core/decimal.h"
#include "core/literals.h"
#include "core/recordset.h"
#include "core/sqlexec.h"
#include "core/values.h"
#include "framework/bindings.h"
#include "framework/form.h"
#include "framework/listviews.h"
#include "framework/lookups.h"
#include "framework/sheet.h"
#include "framework/vocabulary.h"
#include "masters/chargelookup.h"
#include "masters/logic/practicestructure.h"
#include "masters/practicelookup.h"

#include <QKeyEvent>
#include <QLayout>
#include <QPair>
#include <QTableWidget>
#include <QVBoxLayout>

namespace velmor {

namespace {

// Free rows offered below the stored ones at each reading.
constexpr int FreeLines = 16;

// The charge codes typed into the grid are as short as the practice codes they mirror.
constexpr int ChargeCodeCap = 9;

// The quantities the charges table holds.
constexpr int MaxQuantity = 32767;
constexpr int MinQuantity = -32768;

const QString QuantityMask = QStringLiteral("####");

// Columns of the composition grid and of the charges grid.
enum PartColumn { PartCode = 0, PartUnused = 1, PartName = 2 };
enum ChargeColumn { ChargeCode = 0, ChargeName = 1, ChargeQuantity = 2 };

// The data row (system numbering) and column of the grid's current cell; row 0 outside the rows.
QPair<int, int> current(const QTableWidget* grid)
{
    const int row = grid->currentRow() + 1;
    return {row >= 1 && row <= grid->rowCount() ? row : 0, grid->currentColumn()};
}

// "+" in a code cell is typed into it like any character and then opens the search, once the
// key has been taken, so that the search writes over the "+".
void searchAfterPlus(QTableWidget* grid, QKeyEvent* k, const QString& kind)
{
    if (k->text() != QLatin1String("+"))
        return;
    QMetaObject::invokeMethod(
        grid,
        [grid, kind] {
            if (grid->isEnabled())
                Busq_abr(kind, grid, QString());
        },
        Qt::QueuedConnection);
}

// The free rows below the rows read, the input cells painted, and the grid open on its first row.
void offerLines(Sheet* sheet)
{
    for (int i = 0; i < FreeLines; ++i)
        sheet->addLine();
    sheet->paint();
    sheet->grid()->setCurrentCell(0, 0);
    sheet->grid()->setEnabled(true);
}

QTableWidget* gridOn(QWidget* tab, const QString& name, const QString& spec)
{
    if (!tab->layout())
        new QVBoxLayout(tab);
    auto* grid = Ctrl_new<QTableWidget>(tab, name);
    Form_hoj(grid, spec);
    grid->setMinimumHeight(150);
    return grid;
}

} // namespace

PracticeStructure::PracticeStructure(Form& form, QWidget* tab) : QObject(tab)
{
    Estr_hoj =
        gridOn(tab, QStringLiteral("Estr_hoj"),
               QStringLiteral("<Práctica") + QString(5, u' ') + QStringLiteral("||<Detalle") + QString(158, u' '));
    Carg_hoj = gridOn(tab, QStringLiteral("Carg_hoj"),
                      QStringLiteral("<Cargo") + QString(8, u' ') + QStringLiteral("|<Detalle") + QString(98, u' ')
                          + QStringLiteral("|>Cantidad"));

    parts_ = new Sheet(Estr_hoj);
    parts_->setColumn(
        PartCode, {SheetColumn::Text, Long_col(QStringLiteral("PRACTICA_ESTR"), QStringLiteral("prac_prx_rela")), {}});
    // The hidden column is neither read nor stored: it takes no typing.
    parts_->setColumn(PartUnused, {SheetColumn::Fixed, 0, {}});
    parts_->onKey([this](QKeyEvent* k) { return Estr_tec(k); });
    parts_->onLeave([this](int row, int column) { Estr_lee(row, column); });

    charges_ = new Sheet(Carg_hoj);
    charges_->setColumn(ChargeCode, {SheetColumn::Text, ChargeCodeCap, {}});
    // A whole number: "," or "." marks decimals, which a quantity drops.
    charges_->setColumn(ChargeQuantity, {SheetColumn::Whole, 0, QuantityMask, false, true});
    charges_->onKey([this](QKeyEvent* k) { return Carg_tec(k); });
    charges_->onLeave([this](int row, int column) { Carg_lee(row, column); });

    // The form's key preview first, wherever the tab was put: typing arrives upper-cased.
    Estr_hoj->installEventFilter(&form);
    Carg_hoj->installEventFilter(&form);
}

// ---- typing ----

bool PracticeStructure::Estr_tec(QKeyEvent* k)
{
    const auto [row, column] = current(Estr_hoj);
    if (!Estr_hoj->isEnabled() || row == 0 || column != PartCode)
        return false;
    // A code being changed no longer names the practice shown.
    if (k->key() == Qt::Key_Backspace || k->key() == Qt::Key_Delete)
        parts_->setText(row, PartName, QString());
    searchAfterPlus(Estr_hoj, k, QStringLiteral("PRAC"));
    return false;
}

bool PracticeStructure::Carg_tec(QKeyEvent* k)
{
    const auto [row, column] = current(Carg_hoj);
    if (!Carg_hoj->isEnabled() || row == 0 || column != ChargeCode)
        return false;
    if (k->key() == Qt::Key_Backspace) {
        charges_->setText(row, ChargeName, QString());
    } else if (k->key() == Qt::Key_Delete) {
        // No charge, no line.
        charges_->setText(row, ChargeName, QString());
        charges_->setText(row, ChargeQuantity, QString());
    }
    searchAfterPlus(Carg_hoj, k, QStringLiteral("CARG"));
    return false;
}

// ---- leaving a cell ----

void PracticeStructure::Estr_lee(int row, int column)
{
    if (column != PartCode)
        return;
    QString name;
    if (!parts_->isBlank(row, PartCode) && !parts_->text(row, PartCode).contains(u'+'))
        name = Prac_fnc(Estr_hoj, QStringLiteral("N"));
    parts_->setText(row, PartName, name);
}

void PracticeStructure::Carg_lee(int row, int column)
{
    if (column != ChargeCode)
        return;
    QString name;
    if (!charges_->isBlank(row, ChargeCode) && !charges_->text(row, ChargeCode).contains(u'+'))
        name = Carg_fnc(Carg_hoj, QString(), QStringLiteral("N"));
    charges_->setText(row, ChargeName, name);
    if (!name.isEmpty() && charges_->isBlank(row, ChargeQuantity))
        charges_->setAmount(row, ChargeQuantity, 1);
}

// The whole number a quantity cell holds, as its column reads it.
Decimal PracticeStructure::quantity(int row) const { return charges_->amount(row, ChargeQuantity); }

// ---- reading and writing ----

void PracticeStructure::load(const QString& practiceCode)
{
    loaded_ = practiceCode;
    const QString code = Lite_txt(practiceCode);

    Estr_hoj->setEnabled(false);
    parts_->clearLines();
    // One under the other: a gap left at the last save is closed at the next.
    for (const PracticeComponent& c : practiceComponents(practiceCode, 1))
        parts_->addLine({c.code, QString(), c.name});
    offerLines(parts_);

    Carg_hoj->setEnabled(false);
    charges_->clearLines();
    for (Recordset rs = Abre_rst(QStringLiteral("select c.carg_crg, c.nomb_crg, g.cant_pro from [PRACTICA_CARG] g "
                                                "inner join [CARGOS_PRIN] c on c.carg_rgt = g.carg_rgt "
                                                "where g.prac_pro = %1 order by g.item_pro")
                                     .arg(code));
         rs.isOpen() && !rs.eof(); rs.moveNext()) {
        const int row = charges_->addLine({rs.text(0), rs.text(1)});
        charges_->setAmount(row, ChargeQuantity, Decimal::fromVariant(rs.field(2)));
    }
    offerLines(charges_);
}

QString PracticeStructure::refusal() const
{
    for (int r = 1; r <= parts_->lines(); ++r)
        if (!parts_->isBlank(r, PartName) && !loaded_.isEmpty() && parts_->text(r, PartCode) == loaded_)
            return QStringLiteral("Una Práctica no Puede Ser Componente de sí Misma !!");
    for (int r = 1; r <= charges_->lines(); ++r) {
        const Decimal n = quantity(r);
        if (!charges_->isBlank(r, ChargeName) && (n > Decimal(MaxQuantity) || n < Decimal(MinQuantity)))
            return QStringLiteral("La Cantidad del Cargo %1 Excede el Máximo Admitido (%2) !!")
                .arg(charges_->text(r, ChargeCode), QString::number(MaxQuantity));
    }
    return QString();
}

bool PracticeStructure::save(const QString& practiceCode)
{
    const QString code = Lite_txt(practiceCode);
    if (!Grab_sql(QStringLiteral("delete from [PRACTICA_ESTR] where prac_prx = ") + code))
        return false;
    QStringList rows;
    for (int r = 1; r <= parts_->lines(); ++r)
        if (!parts_->isBlank(r, PartCode) && !parts_->isBlank(r, PartName))
            rows << QStringLiteral("(%1, %2, %3)").arg(code, QString::number(r), Lite_txt(parts_->text(r, PartCode)));
    if (!rows.isEmpty()
        && !Grab_sql(QStringLiteral("insert into [PRACTICA_ESTR] (prac_prx, secu_prx, prac_prx_rela) values ")
                     + rows.join(QStringLiteral(", "))))
        return false;

    if (!Grab_sql(QStringLiteral("delete from [PRACTICA_CARG] where prac_pro = ") + code))
        return false;
    rows.clear();
    for (int r = 1; r <= charges_->lines(); ++r) {
        const Decimal n = quantity(r);
        if (charges_->isBlank(r, ChargeName) || n.isZero())
            continue;
        rows << QStringLiteral("(%1, %2, (select carg_rgt from [CARGOS_PRIN] where carg_crg = %3), %4)")
                    .arg(code, QString::number(r), Lite_txt(charges_->text(r, ChargeCode)), n.toString());
    }
    return rows.isEmpty()
           || Grab_sql(QStringLiteral("insert into [PRACTICA_CARG] (prac_pro, item_pro, carg_rgt, cant_pro) values ")
                       + rows.join(QStringLiteral(", ")));
}

} // namespace velmor

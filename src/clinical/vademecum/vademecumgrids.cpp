/*
 * Builds read-only tables for four kinds of row list, fills them from rows already read and joins
 * repeated texts down a column. The kind used to build a table must be given again to fill it,
 * since the price and date columns are found by an index that depends on it. The columns to join
 * are remembered in a dynamic property on the table itself, so a refill lays the joins again
 * without the caller asking. Separate helpers handle level sliders and toolbar tooltips.
 */
#include "clinical/vademecum/vademecumgrids.h"

#include "framework/listviews.h"
#include "framework/startparams.h"
#include "framework/vocabulary.h"

#include <QAbstractItemView>
#include <QAction>
#include <QBoxLayout>
#include <QDateTime>
#include <QHash>
#include <QHeaderView>
#include <QSet>
#include <QSlider>
#include <QTableWidget>
#include <QToolBar>
#include <QVariant>

namespace velmor {

namespace {

QString blanks(int n) { return QString(n, QLatin1Char(' ')); }

// The order of the headings fixes the column numbers that hiddenOf, priceColumn and the date case
// in Vade_lle rely on: in Presentations, Precio is 2 and Vigencia is 3.
QString specOf(VadeGrid kind)
{
    switch (kind) {
    case VadeGrid::Presentations:
        return QStringLiteral("Nº|<Detalle") + blanks(125) + QStringLiteral("|>Precio") + blanks(12)
               + QStringLiteral("|<Vigencia") + blanks(6) + QStringLiteral("|>Troquel") + blanks(4)
               + QStringLiteral("|>Cód. Barras") + blanks(8);
    case VadeGrid::Links:
        return QStringLiteral("Imp.|Código|<Detalle") + blanks(68) + QStringLiteral("|Especific.") + blanks(1)
               + QStringLiteral("|<Vía Adm.|<Medio Pr.");
    case VadeGrid::Medicines:
        return QStringLiteral("Med.|Pres.|<Medicamento") + blanks(39) + QStringLiteral("|<Presentación") + blanks(45)
               + QStringLiteral("|>Precio") + blanks(6) + QStringLiteral("|<Laboratorio") + blanks(16);
    case VadeGrid::Alternatives:
        break;
    }
    return QStringLiteral("Med.|Pres.|<Medicamento") + blanks(31) + QStringLiteral("|<Presentación") + blanks(42)
           + QStringLiteral("|>Precio") + blanks(6) + QStringLiteral("|<Laboratorio") + blanks(3);
}

QList<int> hiddenOf(VadeGrid kind)
{
    switch (kind) {
    case VadeGrid::Presentations:
        return {0, 4, 5};
    case VadeGrid::Links:
        return {0, 1, 3, 4, 5};
    case VadeGrid::Medicines:
    case VadeGrid::Alternatives:
        break;
    }
    return {0, 1};
}

// -1 matches no column, so no cell of Links gets the amount mask.
int priceColumn(VadeGrid kind) { return kind == VadeGrid::Presentations ? 2 : kind == VadeGrid::Links ? -1 : 4; }

const char* MergedProperty = "vademecumMerged";

} // namespace

QTableWidget* Vade_hoj(QWidget* parent, const QString& name, VadeGrid kind)
{
    auto* grid = Ctrl_new<QTableWidget>(parent, name);
    Form_hoj(grid, specOf(kind));
    for (int c : hiddenOf(kind))
        grid->setColumnHidden(c, true);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->verticalHeader()->hide();
    return grid;
}

void Vade_lle(QTableWidget* grid, VadeGrid kind, const VadeRows& rows)
{
    grid->clearSpans();
    // Dropping to zero rows first discards the old cells; a row shorter than the grid would
    // otherwise leave earlier text in the columns it does not reach.
    grid->setRowCount(0);
    grid->setRowCount(int(rows.size()));
    const int price = priceColumn(kind);
    for (int r = 0; r < rows.size(); ++r) {
        const QList<QVariant>& row = rows.at(r);
        for (int c = 0; c < row.size() && c < grid->columnCount(); ++c) {
            QVariant v = row.at(c);
            if (v.isNull())
                v = QString();
            else if (kind == VadeGrid::Presentations && c == 3)
                v = v.toDateTime().toString(QStringLiteral("dd/MM/yyyy"));
            // The null test reads the source row because v may already hold a replacement text.
            setCell(grid, r, c, v, c == price && !row.at(c).isNull() ? inicio().Fevl_par : QString());
        }
    }
    // Column 2 is visible in every kind, while column 0 is hidden in all of them.
    if (!rows.isEmpty())
        grid->setCurrentCell(0, grid->columnCount() > 2 ? 2 : 0);
    const QList<int> merged = grid->property(MergedProperty).value<QList<int>>();
    // An empty list adds no column and only lays the remembered joins over the new rows.
    if (!merged.isEmpty())
        Vade_mrg(grid, {});
}

void Vade_mrg(QTableWidget* grid, const QList<int>& columns)
{
    QList<int> merged = grid->property(MergedProperty).value<QList<int>>();
    for (int c : columns)
        if (!merged.contains(c))
            merged << c;
    grid->setProperty(MergedProperty, QVariant::fromValue(merged));
    grid->clearSpans();
    for (int c : merged) {
        int start = 0;
        // The extra step at rowCount closes the last run. With A, A, B: row 1 matches, row 2
        // differs and a span of two is laid from row 0, and step 3 ends B, a run of one that needs
        // no span.
        for (int r = 1; r <= grid->rowCount(); ++r) {
            if (r < grid->rowCount() && cellText(grid, r, c) == cellText(grid, start, c))
                continue;
            if (r - start > 1)
                grid->setSpan(start, c, r - start, 1);
            start = r;
        }
    }
}

QString Vade_cel(const QTableWidget* grid, int column)
{
    if (!grid || grid->rowCount() == 0)
        return {};
    const int row = grid->currentRow() < 0 ? 0 : grid->currentRow();
    return cellText(grid, row, column);
}

QSlider* Vade_sld(QWidget* frame, const QString& name, int top)
{
    if (!frame->layout())
        new QVBoxLayout(frame);
    auto* s = Ctrl_new<QSlider>(frame, name);
    s->setOrientation(Qt::Horizontal);
    s->setRange(0, top);
    s->setSingleStep(1);
    s->setPageStep(1);
    s->setTickPosition(QSlider::TicksBelow);
    s->setTickInterval(1);
    return s;
}

void Vade_niv(QSlider* slider, const QString& level)
{
    bool ok = false;
    const int n = level.trimmed().toInt(&ok);
    // The range is checked here because setValue would clamp: on a 0..3 slider, 5 shows as 0 and
    // not as 3.
    slider->setValue(ok && n >= slider->minimum() && n <= slider->maximum() ? n : 0);
}

void Vade_tip(QToolBar* bar)
{
    static const QHash<QString, QString> tips{
        {Act::Nuevo, QStringLiteral("Nuevo (Agregar)")},
        {Act::Abrir, QStringLiteral("Abrir (Modificar)")},
        {Act::Eliminar, QStringLiteral("Eliminar (Borrar)")},
        {Act::Ver, QStringLiteral("Ver (Consultar)")},
        {Act::Buscar, QStringLiteral("Buscar")},
        {Act::Pegar, QStringLiteral("Pegar (Carga Asistida)")},
    };
    // Actions are matched by their data; one whose data is not in the table keeps the tooltip it
    // had.
    for (QAction* a : bar->actions())
        if (tips.contains(a->data().toString()))
            a->setToolTip(tips.value(a->data().toString()));
}

} // namespace velmor

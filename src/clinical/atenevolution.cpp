/*
 * Shows the earlier values of one parameter for a patient as a grid, a list or a chart, and opens
 * the attention behind a list row. Each Evol_est reads the lines through Evol_lee and fills its
 * own kind of widget, doing nothing while the frame is hidden. The chart keeps the labels, values
 * and axis of its last drawing, so switching between bars and line needs no new read.
 */
#include "clinical/atenevolution.h"

#include "clinical/opening.h"
#include "core/literals.h"
#include "core/sqlexec.h"
#include "core/ui.h"
#include "framework/FrmMDIS.h"
#include "framework/actions.h"
#include "framework/combos.h"
#include "framework/form.h"
#include "framework/listviews.h"
#include "framework/vocabulary.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QTableWidget>
#include <QToolBar>
#include <QTreeWidget>
#include <QtCharts/QBarCategoryAxis>
#include <QtCharts/QBarSeries>
#include <QtCharts/QBarSet>
#include <QtCharts/QLineSeries>
#include <QtCharts/QValueAxis>

namespace velmor {

namespace {

QString dateText(const QDateTime& d) { return d.date().toString(QStringLiteral("dd/MM/yyyy")); }

} // namespace

EvolutionChart::EvolutionChart(QWidget* parent, const QString& name) : QChartView(parent)
{
    setObjectName(name);
    setRenderHint(QPainter::Antialiasing);
    chart()->legend()->hide();
    setMinimumHeight(160);
}

// Filters the lines down to those with a number, works out the axis from them and the range, then
// builds the series. Labels and values are filled in step, so one index means the same reading in
// both.
void EvolutionChart::draw(const QList<EvolutionLine>& lines, const EvolutionRange& range)
{
    QList<Decimal> numbers;
    labels_.clear();
    values_.clear();
    for (const EvolutionLine& l : lines) {
        // A row stored without a number (the parameter had another kind then) has no place here.
        if (!l.number)
            continue;
        numbers.append(*l.number);
        // The axis label keeps day and month: "07/03/2024" becomes "07/03".
        labels_.append(dateText(l.date).left(5));
        values_.append(l.number->toDouble());
    }
    // Past this point Evol_eje has at least one number to work from.
    if (numbers.isEmpty())
        return;
    axis_ = Evol_eje(range, numbers);
    show();
    rebuild();
}

// The kind is stored even when nothing is drawn yet, so the next draw uses it.
void EvolutionChart::setKind(Kind kind)
{
    kind_ = kind;
    if (!labels_.isEmpty())
        rebuild();
}

void EvolutionChart::mouseDoubleClickEvent(QMouseEvent* e)
{
    setKind(kind_ == Bars ? Line : Bars);
    QChartView::mouseDoubleClickEvent(e);
}

// Rebuilds everything from labels_, values_ and axis_, so those must be set first. The old series
// and axes go before the new ones are added.
void EvolutionChart::rebuild()
{
    QChart* c = chart();
    c->removeAllSeries();
    for (QAbstractAxis* a : c->axes())
        c->removeAxis(a);
    auto* x = new QBarCategoryAxis;
    x->append(labels_);
    auto* y = new QValueAxis;
    y->setRange(axis_.minimum, axis_.maximum);
    // Ticks include both ends: 5 divisions need 6 ticks. With no divisions the axis keeps its
    // default count.
    if (axis_.divisions > 0)
        y->setTickCount(axis_.divisions + 1);
    c->addAxis(x, Qt::AlignBottom);
    c->addAxis(y, Qt::AlignLeft);
    QAbstractSeries* series = nullptr;
    if (kind_ == Bars) {
        auto* set = new QBarSet(QString());
        for (double v : values_)
            *set << v;
        auto* bars = new QBarSeries;
        bars->append(set);
        series = bars;
    } else {
        auto* line = new QLineSeries;
        // The x value is the reading's index, because the category axis puts its first category at
        // 0.
        for (int i = 0; i < values_.size(); ++i)
            line->append(i, values_.at(i));
        series = line;
    }
    // The series must belong to the chart before it can be attached to axes, and the axes were
    // added above for the same reason.
    c->addSeries(series);
    series->attachAxis(x);
    series->attachAxis(y);
}

QToolBar* Evol_bar(QWidget* frame, const QString& name, const std::function<void(const QString& word)>& run)
{
    QToolBar* bar = Tool_new(frame, name, {Act::Ver, Graficar, Act::Sep, Act::AltoAmp, Act::AltoRed}, run);
    const QMap<QString, QString> tips{{Act::Ver, QStringLiteral("Ver Evolución")},
                                      {Graficar, QStringLiteral("Graficar Evolución")},
                                      {Act::AltoAmp, QStringLiteral("Exhibir Ocasionales")},
                                      {Act::AltoRed, QStringLiteral("Ocultar Ocasionales")}};
    // Actions are matched by their data word; one without an entry in the map, such as a
    // separator, is passed over.
    for (QAction* a : bar->actions())
        if (tips.contains(a->data().toString()))
            a->setToolTip(tips.value(a->data().toString()));
    return bar;
}

// Climbs from the section's parent to the nearest Form, so a section nested in other widgets still
// finds its form; without one, the top-level window serves.
QWidget* holder(const QWidget* section)
{
    for (QWidget* w = section->parentWidget(); w; w = w->parentWidget())
        if (qobject_cast<Form*>(w))
            return w;
    return section->window();
}

// The patient picked in the form's Paci_cbx wins over the loaded one, which is used when there is
// no such combo or its code is empty.
QString evolutionPatient(const QWidget* section, const QString& loaded)
{
    if (const QWidget* w = holder(section))
        if (const auto* combo = w->findChild<QComboBox*>(QStringLiteral("Paci_cbx"))) {
            const ComboCode code = Codi_cbx(combo);
            if (!code.isEmpty())
                return code.text();
        }
    return loaded;
}

void Evol_est(QGroupBox* frame, QTableWidget* grid, const QString& patient, const QString& parameter)
{
    // isHidden tests the frame's own hidden state, so a frame whose parent isn't on screen yet is
    // still filled.
    if (frame->isHidden())
        return;
    grid->show();
    grid->setRowCount(0);
    for (const EvolutionLine& l : Evol_lee(patient, parameter, false)) {
        const int r = grid->rowCount();
        grid->insertRow(r);
        const QStringList cells{dateText(l.date), l.detail, l.professional};
        for (int c = 0; c < cells.size(); ++c)
            grid->setItem(r, c, new QTableWidgetItem(cells.at(c)));
    }
}

void Evol_est(QGroupBox* frame, QTreeWidget* list, const QString& patient, const QString& parameter)
{
    if (frame->isHidden())
        return;
    list->show();
    list->clear();
    // The first column must hold the attention's key, as Evol_abr reads it back from there.
    for (const EvolutionLine& l : Evol_lee(patient, parameter, false))
        Agre_lvw(list, {QString::number(l.attention), dateText(l.date), l.detail, l.professional});
}

void Evol_est(QGroupBox* frame, EvolutionChart* chart, const QString& patient, const QString& parameter)
{
    if (frame->isHidden())
        return;
    EvolutionRange range;
    // The read is handed the range to fill, so it has to come before the drawing that uses it.
    const QList<EvolutionLine> lines = Evol_lee(patient, parameter, true, &range);
    chart->draw(lines, range);
}

void Evol_abr(QTreeWidget* list)
{
    if (list->topLevelItemCount() == 0) {
        Mens_box(QStringLiteral("HV"));
        return;
    }
    // Without a current row the first one is opened; the list is known not to be empty here.
    const QTreeWidgetItem* item = list->currentItem() ? list->currentItem() : list->topLevelItem(0);
    // The row carries the key aten_rgt, while the form is opened by aten_ate, so one is looked up
    // from the other.
    const QString number = Rspt_sql(QStringLiteral("select aten_ate from [ATENCION_PRIN] where "
                                                   "[ATENCION_PRIN].aten_rgt = ")
                                    + Lite_rgt(item->text(0)));
    Abre_frm(QStringLiteral("FrmATEN"), QStringLiteral("Aten_trb"), number, Act::Ver);
}

} // namespace velmor

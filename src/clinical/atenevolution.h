#pragma once

// The evolution of a statistical parameter over the patient's attentions, shared by the grid and
// the tree of parameters: the lines of a list or a grid, and a chart of a number's values.
#include "clinical/attentions/logic/attentionsections.h"
#include "framework/actions.h"

#include <QtCharts/QChartView>

#include <functional>

class QGroupBox;
class QToolBar;
class QTableWidget;
class QTreeWidget;

namespace velmor {

// The chart of a parameter's values, oldest first: bars at first; a double click switches it
// between bars and a line, keeping its data.
class EvolutionChart : public QChartView {
public:
    enum Kind { Bars = 1, Line = 3 };
    EvolutionChart(QWidget* parent, const QString& name);
    // Draws the lines; none leave the chart as it was.
    void draw(const QList<EvolutionLine>& lines, const EvolutionRange& range);
    Kind kind() const { return kind_; }
    void setKind(Kind kind);
    QStringList labels() const { return labels_; }
    EvolutionAxis axis() const { return axis_; }

protected:
    void mouseDoubleClickEvent(QMouseEvent* e) override;

private:
    void rebuild();
    Kind kind_ = Bars;
    QStringList labels_;
    QList<double> values_;
    EvolutionAxis axis_;
};

// The word of the toolbars' chart button.
inline const QString Graficar = Act::Graficar;
// The toolbar of a parameter tab: "Ver", "Graficar", a separator, "AltoAmp", "AltoRed", with their
// tool tips; a click runs `run` with the word.
QToolBar* Evol_bar(QWidget* frame, const QString& name, const std::function<void(const QString& word)>& run);

// The form holding a section (its window when no form holds it): forms share one main window.
QWidget* holder(const QWidget* section);

// The patient whose evolution is shown: the attention form's patient choice when it has one,
// else the patient the section was loaded with.
QString evolutionPatient(const QWidget* section, const QString& loaded);

// Evol_est: fills the target with the parameter's evolution for the patient, only while the
// frame is shown. Lists get the newest first (their item text the attention's key), the chart
// the oldest first.
void Evol_est(QGroupBox* frame, QTableWidget* grid, const QString& patient, const QString& parameter);
void Evol_est(QGroupBox* frame, QTreeWidget* list, const QString& patient, const QString& parameter);
void Evol_est(QGroupBox* frame, EvolutionChart* chart, const QString& patient, const QString& parameter);

// Shows the attention of a list line in a new attention form, read-only ("Hoja Vacía !!" when the
// list is empty).
void Evol_abr(QTreeWidget* list);

} // namespace velmor

#pragma once

// The statistical parameters of the attention: one book of values that the grid of the
// "Estadística" tab and the tree of the "Estructurada" tab both show and edit, written once per
// save whichever of the two tabs are visible.
#include "clinical/attentions/logic/attentionsections.h"
#include "clinical/attentionsection.h"

#include <QObject>
#include <QWidget>

class QGroupBox;
class QTableWidget;
class QToolBar;
class QTreeWidget;

namespace velmor {

class EvolutionChart;
class Sheet;

class ParameterBook : public QObject {
    Q_OBJECT

public:
    explicit ParameterBook(QObject* parent);
    // The book of the form that `section` lives in: one is made for the first section.
    static ParameterBook* of(QWidget* section);

    const QList<AttentionParameter>& parameters() const { return parameters_; }
    const AttentionParameter* parameter(const QString& code) const;
    QString value(const QString& code) const { return values_.value(code); }
    const ParameterValues& values() const { return values_; }
    void setValue(const QString& code, const QString& value);

    void load(const AttentionContext& context);
    void clear();
    QString check() const; // shows the refusal
    // Writes the values once in a save, whichever section asks first.
    bool save(const AttentionContext& context);
    bool remove(const AttentionContext& context);

signals:
    void reloaded();
    void changed(const QString& code);

private:
    QList<AttentionParameter> parameters_;
    ParameterValues values_;
    // What the last save wrote, and in which server transaction.
    struct Written {
        QString transaction;
        int attention = 0;
        ParameterValues values;
        bool operator==(const Written&) const = default;
    } written_;
};

// The grid of the "Estadística" tab: Esta_frm "Parámetros Actuales" (Esta_bar, Esta_hoj, the
// options list Opci_lvw) and the evolution frame Evol_frm (Evol_hoj, Evol_chr).
class AtenParameters : public QWidget, public AttentionSection {
    Q_OBJECT

public:
    explicit AtenParameters(QWidget* parent, ParameterBook* shared = nullptr);
    ParameterBook* book() const;

    void loadAttention(const AttentionContext& context) override;
    void clearAttention() override;
    void setEditable(bool editable) override;
    QString checkAttention(const AttentionContext& context) const override;
    bool saveAttention(const AttentionContext& context) override;
    bool deleteAttention(const AttentionContext& context) override;

    // The toolbar's words: "Ver", "Graficar", "AltoAmp", "AltoRed".
    void Acci_est(const QString& word);

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;
    void showEvent(QShowEvent* e) override;

private:
    void fill();
    void showRow(int row);
    int rowOf(const QString& code) const;
    QString kindOf(int row) const;
    void Vali_est(int row);
    void Opci_abr(int row);
    void Opci_cie();
    bool typed(QKeyEvent* k);
    QString currentCode() const;

    ParameterBook* fixed_;
    mutable ParameterBook* book_ = nullptr;
    QString patient_;
    QGroupBox* Esta_frm;
    QToolBar* Esta_bar;
    QTableWidget* Esta_hoj;
    Sheet* sheet_;
    QTreeWidget* Opci_lvw;
    QGroupBox* Evol_frm;
    QTableWidget* Evol_hoj;
    EvolutionChart* Evol_chr;
};

} // namespace velmor

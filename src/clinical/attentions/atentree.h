#pragma once

// The tree of the "Estructurada" tab: the same parameters as the grid, titles as branches, the
// selected node's value in an editor of its kind (Estr_frm_text, _nume, _fech, _opci, _tabl),
// and the evolution frame Evol_frm_estr with its list and chart.
#include "clinical/attentionsection.h"

#include <QWidget>

class QComboBox;
class QGroupBox;
class QLineEdit;
class QTableWidget;
class QToolBar;
class QTreeWidget;
class QTreeWidgetItem;

namespace velmor {

class EvolutionChart;
class ParameterBook;

class AtenTree : public QWidget, public AttentionSection {
    Q_OBJECT

public:
    explicit AtenTree(QWidget* parent, ParameterBook* shared = nullptr);
    ParameterBook* book() const;

    void loadAttention(const AttentionContext& context) override;
    void clearAttention() override;
    void setEditable(bool editable) override;
    QString checkAttention(const AttentionContext& context) const override;
    bool saveAttention(const AttentionContext& context) override;
    bool deleteAttention(const AttentionContext& context) override;

    // The toolbar's words: "Ver", "Graficar" (the others do nothing here).
    void Acci_str(const QString& word);
    // Shows the editor of the selected node.
    void Edit_nod();
    // Hides the evolution frame when it is shown, the editors keeping their heights; tells
    // whether it was shown.
    bool Evol_cie();

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;
    void showEvent(QShowEvent* e) override;

private:
    void fill();
    void showValue(const QString& code);
    QString selectedCode() const;
    QString selectedKind() const;
    void editorLeft(QWidget* editor);
    void commitEditor();
    void evolution();

    ParameterBook* fixed_;
    mutable ParameterBook* book_ = nullptr;
    QString patient_;
    QGroupBox* Estr_frm;
    QToolBar* Estr_bar;
    QTreeWidget* Estr_tvw;
    QGroupBox* Estr_frm_text;
    QLineEdit* Estr_trb_text;
    QGroupBox* Estr_frm_nume;
    QLineEdit* Estr_trb_nume;
    QGroupBox* Estr_frm_fech;
    QLineEdit* Estr_trb_fech;
    QGroupBox* Estr_frm_opci;
    QTreeWidget* Estr_lvw_opci;
    QGroupBox* Estr_frm_tabl;
    QComboBox* Estt_cbx;
    QTableWidget* Estr_hoj;
    QGroupBox* Evol_frm_estr;
    QTreeWidget* Evol_lvw_estr;
    EvolutionChart* Evol_chr_estr;
};

} // namespace velmor

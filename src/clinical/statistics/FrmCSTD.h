#pragma once

#include "clinical/statistics/logic/statparameters.h"
#include "clinical/statistics/logic/statquery.h"
#include "framework/form.h"

class QComboBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QTableWidget;
class QToolBar;
class QTreeWidget;
class QTreeWidgetItem;

namespace velmor {

// The statistical query of patients: the patients with attentions, narrowed by their diagnosis, a
// text of their clinical texts and the values of the statistical parameters their attentions
// recorded; a patient's history opens from the list, and the list goes to the "FrmCSTD"
// template. Nothing is written but the work log of an output.
class FrmCSTD final : public Form {
    Q_OBJECT
public:
    FrmCSTD();

    // The buttons of Anal_bar, by their tags.
    void command(const QString& word);
    void Cons_std();
    void Hist_abr();
    void Expo_std();
    // The filter the controls hold.
    StatFilter filter() const;

protected:
    bool running() const override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void Pane_abr(QGroupBox* panel, QWidget* focus);
    void Pane_cie(QGroupBox* panel);
    // The entry control of the selected parameter, shown with its value.
    void Estr_sel();
    // The value of the entry control left, into the filter grid's row of the selected parameter.
    void Estr_val(QWidget* editor);
    int selectedRow() const; // the grid's row (0-based) of the selected node; -1 when none
    QString kindOf(int row) const;

    QGroupBox* Parametros;
    QComboBox* Diag_cbx;
    QPushButton* Filt_lib;
    QPushButton* Filt_par;
    QGroupBox* Libr_frm;
    QLineEdit* Libr_trb;
    QGroupBox* Estr_frm;
    QTreeWidget* Estr_tvw;
    QTableWidget* Estr_hoj;
    QLineEdit* Estr_trb_text;
    QLineEdit* Estr_trb_nume;
    QLineEdit* Estr_trb_fech;
    QTreeWidget* Estr_lvw_opci;
    QComboBox* Estt_cbx;
    QToolBar* Anal_bar;
    QTreeWidget* Anal_lvw;
    QList<QTreeWidgetItem*> nodes_;
    bool filling_ = false;
};

} // namespace velmor

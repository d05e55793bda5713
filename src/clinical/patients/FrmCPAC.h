#pragma once

#include "framework/form.h"

#include <QList>

class QComboBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class QTabWidget;
class QTableWidget;
class QToolBar;
class QTreeWidget;

namespace velmor {

// The patient queries: the patients of a coverage and plan ("PXO"), the patients carrying
// chosen profiles ("PXP"), and the patients who used most attentions, study requests and
// prescriptions in a period under a coverage and plan ("CXP"). The menu code writes the mode
// into Area_fij before the form is shown; it never changes afterwards. A row opens the
// patient's card; the result goes to the "FrmCPAC" template.
class FrmCPAC final : public Form {
    Q_OBJECT
public:
    FrmCPAC();

    // The mode set up ("PXO", "PXP", "CXP"); empty before.
    QString mode() const { return mode_; }
    // Sets the form up for the mode in Area_fij; once.
    void Area_fij_Change();
    // The toolbar's buttons, by their tags.
    void command(const QString& word);
    // Paci_cns: runs the query of the mode.
    void Paci_cns();
    // The selected row's patient in a new card, read only.
    void Most_pac();
    // Paci_xls: the result shown into the template.
    void Paci_xls();

protected:
    bool running() const override;
    bool eventFilter(QObject* watched, QEvent* e) override;
    void showEvent(QShowEvent* e) override;

private:
    QGroupBox* Para_frm;
    QLabel* Area_fij;
    QGroupBox* Parametros;
    QGroupBox* Cobe_frm;
    QComboBox* Obra_cbx;
    QComboBox* Plan_cbx;
    QGroupBox* Peri_frm;
    QDateEdit* Fini_trb;
    QDateEdit* Ffin_trb;
    // The profile slots 1 to 6 are elements 0 to 5.
    QList<QGroupBox*> Atri_frm;
    QList<QComboBox*> Atri_cbx;
    QToolBar* Anal_bar;
    QTreeWidget* Anal_lvw;
    QTabWidget* Consumos;
    QTableWidget* Aten_hoj;
    QTableWidget* Estu_hoj;
    QTableWidget* Rece_hoj;

    void Obra_cbx_Click();
    void fillList(const QString& sql);
    void fillGrid(QTableWidget* grid, const QString& table, const QString& number, const QString& date);
    QTableWidget* shownGrid() const;
    QString coverageConditions() const;

    QString mode_;
};

} // namespace velmor

#pragma once

#include "clinical/appointments/logic/appointmentqueries.h"
#include "framework/form.h"

class QComboBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;
class QToolBar;

namespace velmor {

class OptionGroup;

// The appointment queries: the mode written into Area_fij before the form shows decides its
// caption, filters, statement and grid; the grid goes to the "FrmCTUR" template, one sheet per
// mode. Nothing is written to the database.
class FrmCTUR final : public Form {
    Q_OBJECT
public:
    FrmCTUR();

    QString mode() const { return mode_; }
    // Sets the form up for the mode in Area_fij; once.
    void Area_fij_Change();
    // The toolbar's buttons, by their tags.
    void command(const QString& word);
    // Runs the mode's query into the grid.
    void Anal_lle();
    // The grid into the template.
    void Anal_xls();

protected:
    bool running() const override;
    bool eventFilter(QObject* watched, QEvent* e) override;
    void showEvent(QShowEvent* e) override;

private:
    QueryFilter filter() const;
    void clearGrid();
    void pick(QPushButton* button);
    void exportRow(int sheetRow, int gridRow, int lastColumn);

    QLabel* Area_fij;
    QGroupBox* Parametros;
    QGroupBox* Peri_frm;
    QDateEdit* Fini_trb;
    QDateEdit* Ffin_trb;
    OptionGroup* Esta_frm;
    QGroupBox* Fech_frm;
    QDateEdit* Fech_trb;
    QGroupBox* Mese_frm;
    QComboBox* Mese_cbx;
    QGroupBox* Anio_frm;
    QLineEdit* Anio_trb;
    QGroupBox* Paci_frm;
    QLineEdit* Paci_trb;
    QLineEdit* Nomb_pac;
    QGroupBox* Pint_frm;
    QPushButton* Pint_esp;
    QPushButton* Pint_prf;
    QPushButton* Pint_obr;
    QGroupBox* Mctu_frm;
    QComboBox* Mctu_cbx;
    QGroupBox* Prof_frm;
    QComboBox* Prof_cbx;
    QToolBar* Anal_bar;
    QTableWidget* Anal_hoj;

    QString mode_;
};

} // namespace velmor

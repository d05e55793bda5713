#pragma once

#include "framework/form.h"

class QCheckBox;
class QComboBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class QTableWidget;
class QToolBar;

namespace velmor {

// The availability queries over a period: the records of one bed ("CDP"), the beds of a type
// against the days, coloured by the share of slots held ("CGD"), and the beds of a type against
// the half-hours of a day covered by transits ("CGH"). The menu code writes the mode into
// Area_fij; a cell of a graphic opens the records of its bed, a record its voucher.
class FrmCDSP final : public Form {
    Q_OBJECT
public:
    FrmCDSP();

    QString mode() const { return mode_; }
    // Sets the form up for the mode in Area_fij.
    void Area_fij_Change();
    // The buttons of Anal_bar, by their tags.
    void command(const QString& word);
    // Runs the query of the mode.
    void Cons_dis();

protected:
    bool running() const override;
    bool eventFilter(QObject* watched, QEvent* e) override;
    void showEvent(QShowEvent* e) override;

private:
    void Arma_cdp();
    void Arma_cgd();
    void Arma_cgh();
    void Ver_pla();
    void Ver_cmp();
    void Disp_xls();
    void graphicSheet(int firstColumn, int labelColumn, int firstRow);
    QString kinds() const;

    QLabel* Area_fij;
    QGroupBox* Parametros;
    QGroupBox* Opci_frm;
    QCheckBox* Tipo_trb0;
    QCheckBox* Tipo_trb1;
    QGroupBox* Peri_frm;
    QDateEdit* Fini_trb;
    QDateEdit* Ffin_trb;
    QLabel* Peri_lbl_desd;
    QLabel* Peri_lbl_hast;
    QGroupBox* Plaz_frm;
    QComboBox* Plaz_cbx;
    QGroupBox* Tpla_frm;
    QComboBox* Tpla_cbx;
    QToolBar* Anal_bar;
    QTableWidget* Anal_hoj;

    QString mode_;
};

} // namespace velmor

#pragma once

#include "framework/form.h"

class QComboBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class QToolBar;
class QTreeWidget;

namespace velmor {

// The reservations of a bed type on a day, with their patients, coverages, details and a mark
// for each requirement of the type they ask for. It only reads. The menu code writes the mode
// "TPL" into Area_fij; the form lists only in that mode.
class FrmCRES final : public Form {
    Q_OBJECT
public:
    FrmCRES();

    void Area_fij_Change();
    // Lists the reservations of the chosen type and day.
    void Cons_res();

protected:
    bool running() const override;
    bool eventFilter(QObject* watched, QEvent* e) override;
    void showEvent(QShowEvent* e) override;

private:
    void Tpla_cbx_Click();

    QLabel* Area_fij;
    QGroupBox* Parametros;
    QComboBox* Tpla_cbx;
    QDateEdit* Fech_trb;
    QToolBar* Anal_bar;
    QTreeWidget* Anal_lvw;
    QString mode_;
};

} // namespace velmor

#pragma once

#include "framework/form.h"

class QGroupBox;
class QLabel;
class QPushButton;
class QToolBar;
class QTreeWidget;

namespace velmor {

// The pending transits ahead: the planned admissions from today on ("ING") or the stays whose
// planned exit is today or later ("EGR"), narrowed by painted bed types and beds. It only reads;
// a row opens the patient's card or the reservation, and the list goes to the template "FrmCTRA".
class FrmCTRA final : public Form {
    Q_OBJECT
public:
    FrmCTRA();

    void Area_fij_Change();
    // Lists the pending transits of the mode.
    void Cons_tra();
    // Copies the list into the mode's sheet and delivers it.
    void Expo_tra();

protected:
    bool running() const override;
    bool eventFilter(QObject* watched, QEvent* e) override;
    void showEvent(QShowEvent* e) override;

private:
    void command(const QString& word);
    void pick(QPushButton* button);

    QLabel* Area_fij;
    QGroupBox* Parametros;
    QGroupBox* Pint_frm;
    QPushButton* Pint_tpl;
    QPushButton* Pint_pla;
    QToolBar* Anal_bar;
    QTreeWidget* Anal_lvw;
    QString mode_;
};

} // namespace velmor

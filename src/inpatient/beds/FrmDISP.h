#pragma once

#include "framework/form.h"

class QComboBox;
class QDateEdit;
class QLabel;
class QPushButton;

namespace velmor {

class OptionGroup;
struct BedChoice;

// The slots of one bed or a painted group of beds over a period of days: generated in mode "HAB",
// the free ones removed in mode "DES" (the mode is written into Area_fij by the menu).
class FrmDISP final : public Form {
    Q_OBJECT
public:
    FrmDISP();

protected:
    QStringList confirmedActions() const override;
    void actionSet(const QString& action) override;
    bool Guar_frm(const QString& action) override;
    bool Grab_frm(const QString& action) override;
    QString Deta_trb(const QString& action) const override;
    void showEvent(QShowEvent* e) override;

private:
    void Area_fij_Change();
    BedChoice chosenBeds() const;

    QLabel* Area_fij;
    QDateEdit* Fini_trb;
    QDateEdit* Ffin_trb;
    OptionGroup* Tipo_trb;
    QComboBox* Plaz_cbx;
    QPushButton* Pint_pla;
    QGroupBox* Plaz_frm;
    QGroupBox* Pint_frm;
    QString mode_;
};

} // namespace velmor

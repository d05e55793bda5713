#pragma once

#include "framework/form.h"

class QLineEdit;
class QPushButton;
class QSlider;
class QTabWidget;
class QTableWidget;
class QToolBar;

namespace velmor {

class OptionGroup;

// The medicine card ("VADEMÉCUM"): one medicine of the vademecum, read only, with its
// presentations, therapeutic actions and drugs, and the alternatives that share one of them.
// Opened by other forms for a code, always in "Ver".
class FrmMEDI final : public Form {
    Q_OBJECT
public:
    FrmMEDI();

    // Opens a new card on the medicine (the opener's road: its code, then "Ver").
    static FrmMEDI* open(const QString& code);

    void frameActivation(bool active) override;

private:
    void Medi_lee(const Recordset* row);
    void Alte_bus(QTableWidget* grid, QChar kind);
    void Alte_ver();

    QLineEdit* Medi_trb;
    QLineEdit* Nomb_trb;
    QLineEdit* Labo_trb;
    QLineEdit* Nomb_lab;
    OptionGroup* Orig_frm;
    OptionGroup* Vent_frm;
    QSlider* Psic_trb;
    QSlider* Estu_trb;
    QTabWidget* Detalle;
    QTableWidget* Pres_hoj;
    QToolBar* Tera_bar;
    QTableWidget* Tera_hoj;
    QToolBar* Drog_bar;
    QTableWidget* Drog_hoj;
    QWidget* Alte_frm;
    QTableWidget* Alte_hoj;
    QToolBar* Alte_bar;
    QPushButton* Alte_acc;
};

// The public look-ups of the vademecum, on a text box or a grid's current cell. Medi_fnc: the
// medicine's name ("_" optional and empty; "" on failure, told; the text itself with an empty
// obligation, which only checks that it is not blank); the coverage is not used; with `alerts`
// the medicine's alerts are shown. A code found by its name replaces the text.
QString Medi_fnc(QWidget* control, const QString& obligation, int coverage = 0, bool alerts = false);
// Prsn_fnc: the name of the presentation of the medicine; an empty obligation is required too.
QString Prsn_fnc(QWidget* control, const QString& medicine, const QString& obligation,
                 const QString& filter = QString());
// Drog_fnc: the drug's name, as Medi_fnc without alerts.
QString Drog_fnc(QWidget* control, const QString& obligation, bool alerts = false);

} // namespace velmor

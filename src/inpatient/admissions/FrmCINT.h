#pragma once

#include "framework/form.h"

class QCheckBox;
class QComboBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class QToolBar;
class QTreeWidget;

namespace velmor {

namespace inpatient {
struct InpatientMode;
}

// The listings of the inpatient side in six modes (admissions, inpatients now, extensions,
// discharges, indications, stays in a period), each ending with its total row. It only reads;
// a row opens its record read-only, and the list goes to the template "FrmCINT".
class FrmCINT final : public Form {
    Q_OBJECT
public:
    FrmCINT();

    void Area_fij_Change();
    // Runs the mode's statement and fills the list.
    void Cint_cns();
    // Copies the list into the mode's sheet and delivers it.
    void Cint_pln();
    // Opens the selected row's record with "Ver".
    void Most_cmp();

protected:
    bool running() const override;
    bool eventFilter(QObject* watched, QEvent* e) override;
    void showEvent(QShowEvent* e) override;

private:
    void command(const QString& word);

    QLabel* Area_fij;
    QGroupBox* Parametros;
    QGroupBox* Deta_frm;
    QCheckBox* Ambu_trb;
    QGroupBox* Prof_frm;
    QComboBox* Prof_cbx;
    QGroupBox* Peri_frm;
    QDateEdit* Fini_trb;
    QDateEdit* Ffin_trb;
    QGroupBox* Obra_frm;
    QComboBox* Obra_cbx;
    QToolBar* Anal_bar;
    QTreeWidget* Anal_lvw;
    const inpatient::InpatientMode* mode_ = nullptr;
};

} // namespace velmor

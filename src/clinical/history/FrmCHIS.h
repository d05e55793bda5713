#pragma once

#include "clinical/history/chisstate.h"
#include "framework/form.h"

class QComboBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QTabWidget;

namespace velmor {

class ChisGeneral;
class ChisImages;
class ChisLibre;
class ChisMedication;
class ChisParameters;
class ChisStudies;

// The read-only browser of one patient's clinical history: the patient typed or given by the
// opening form, two filters (diagnosis, episode), and six tabs rebuilt together at every change
// of patient or filter. It has no entry actions; it writes only the work-log entries of its
// outputs.
class FrmCHIS final : public Form {
    Q_OBJECT
public:
    FrmCHIS();

    // Loading the patient of the box (the box left).
    void Paci_lee();
    // Every tab rebuilt for the patient and the filters.
    void Filt_act();

protected:
    void frameActivation(bool active) override;
    void actionSet(const QString& action) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void Filt_clk(QComboBox* combo, int index);
    bool keys(QKeyEvent* k);

    ChisState state_;
    QGroupBox* Parametros = nullptr;
    QLineEdit* Paci_trb = nullptr;
    QLineEdit* Nomb_pac = nullptr;
    QLineEdit* Paci_rgx = nullptr;
    QPushButton* Paci_acc = nullptr;
    QComboBox* Diag_cbx = nullptr;
    QComboBox* Epis_cbx = nullptr;
    QLineEdit* Prof_trb = nullptr;
    QLineEdit* Nomb_prf = nullptr;
    QTabWidget* Detalle = nullptr;
    ChisGeneral* general_ = nullptr;
    ChisLibre* libre_ = nullptr;
    ChisParameters* parameters_ = nullptr;
    ChisImages* images_ = nullptr;
    ChisStudies* studies_ = nullptr;
    ChisMedication* medication_ = nullptr;
    bool focused_ = false; // the patient box took the keyboard at the first activation
};

} // namespace velmor

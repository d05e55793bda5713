#pragma once

// The "Medicación" tab of the history browser: the patient's prescriptions, newest first, with
// the medicine lines of the one whose row becomes current; a prescription opened read-only, a
// medicine searched for, the whole history sent out. The patient's whole record, not filtered.
#include <QWidget>

class QGroupBox;
class QLineEdit;
class QPushButton;
class QTableWidget;
class QToolBar;

namespace velmor {

struct ChisState;

class ChisMedication final : public QWidget {
    Q_OBJECT
public:
    ChisMedication(QWidget* parent, const ChisState* state);

    // Refills the list; a medicine text keeps the prescriptions with a line of that medicine.
    void Rece_crg(const QString& medicine);
    void Medi_bot(const QString& word);
    // "Confirmar" (0) or "Cerrar" (1) of the search panel.
    void Medi_clk(int index);

private:
    void lines();

    const ChisState* state_ = nullptr;
    QToolBar* Medi_bar = nullptr;
    QTableWidget* Medi_hoj = nullptr;
    QTableWidget* Medi_hoj_deta = nullptr;
    QGroupBox* Medi_frm = nullptr;
    QLineEdit* Medi_trb = nullptr;
    QPushButton* Medi_acc[2]{};
};

} // namespace velmor

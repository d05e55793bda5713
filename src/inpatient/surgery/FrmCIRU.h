#pragma once

#include "framework/bindings.h"

#include <array>

class QComboBox;
class QLineEdit;
class QPushButton;
class QTextEdit;
class QTreeWidget;

namespace velmor {

class OptionGroup;
class Recordset;

// The surgeries of patients: the patient and the admission open when it is saved, the type,
// modality and state, the pre-operative diagnosis and the general considerations, and the
// surgical team ticked in four lists by role.
class FrmCIRU final : public Form {
    Q_OBJECT
public:
    FrmCIRU();

protected:
    bool Vali_frm(const QString& action) override;
    bool Grab_frm(const QString& action) override;
    QString Deta_trb(const QString& action) const override;
    QStringList confirmedActions() const override;
    void actionSet(const QString& action) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void Ciru_lee(const Recordset* row);
    // The chosen patient's admission and bed; an empty diagnosis takes the admission's.
    void Leer_int();
    void Paci_num();
    void Equi_lle();

    Record rec{QStringLiteral("CIRUGIAS_PRIN")};
    Record deta{QStringLiteral("CIRUGIAS_DETA")};
    QLineEdit* Ciru_trb;
    QComboBox* Paci_cbx;
    QLineEdit* Paci_trb;
    QLineEdit* Nomb_pac;
    QPushButton* Paci_acc;
    QLineEdit* Admi_trb;
    QLineEdit* Plaz_trb;
    QLineEdit* Fech_trb;
    QTextEdit* Diag_trb_preo;
    QTextEdit* Deta_trb_;
    OptionGroup* Tcir_trb;
    OptionGroup* Esta_trb;
    QComboBox* Tpcr_cbx;
    std::array<QTreeWidget*, 4> Equi_lvw{};
};

} // namespace velmor

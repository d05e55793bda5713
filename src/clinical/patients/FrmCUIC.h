#pragma once

#include "framework/bindings.h"

class QLineEdit;

namespace velmor {

// The change of a patient's number: only PACIENTE_PRIN.paci_pac is rewritten, since every other
// record refers to the patient by paci_rgt and follows him.
class FrmCUIC final : public Form {
    Q_OBJECT
public:
    FrmCUIC();

protected:
    bool Vali_frm(const QString& action) override;
    bool Grab_frm(const QString& action) override;
    QString Deta_trb(const QString& action) const override;
    QStringList confirmedActions() const override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    QLineEdit* Paci_trb;
    QLineEdit* Nomb_pac;
    QLineEdit* Nuev_trb;

    // The patient of the current number: the look-up fills the name, and with "Nuevo" the new
    // number opens only for a stored patient.
    void Paci_val();
    // A new number some patient already holds is told and emptied.
    void Nuev_val();
    QString newNumber() const;

    // The patient of the current number and the one, if any, already holding the new number.
    Record prin{QStringLiteral("PACIENTE_PRIN")};
    Record otro{QStringLiteral("PACIENTE_PRIN")};
};

} // namespace velmor

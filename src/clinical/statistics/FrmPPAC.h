#pragma once

#include "framework/bindings.h"

class QCheckBox;
class QLineEdit;

namespace velmor {

// The patient statistical parameters (PARAPACI_PRIN): the items the patient card keeps one value
// of per patient (PACIENTE_ESTA), with their order and how the card and the history show them.
class FrmPPAC final : public Form {
    Q_OBJECT
public:
    FrmPPAC();

protected:
    bool Grab_frm(const QString& action) override;
    void actionSet(const QString& action) override;

private:
    Record rec{QStringLiteral("PARAPACI_PRIN")};
    QLineEdit* Ppac_trb;
    QLineEdit* Nomb_trb;
    QLineEdit* Orde_trb;
    QCheckBox* Hist_trb;
    QCheckBox* Dest_trb;
};

} // namespace velmor

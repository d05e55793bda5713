#pragma once

#include "framework/bindings.h"

class QLineEdit;

namespace velmor {

class ChargesFrame;
class Recordset;

// The statistical diagnoses: a code, a name, observations and the charges that usually go with
// the diagnosis. Patients and clinical vouchers keep a diagnosis by its key.
class FrmDIAG final : public Form {
    Q_OBJECT
public:
    FrmDIAG();

protected:
    bool Grab_frm(const QString& action) override;
    void actionSet(const QString& action) override;

private:
    void Diag_lee(const Recordset* row);

    Record rec{QStringLiteral("DIAGNOST_PRIN")};
    QLineEdit* Diag_trb;
    QLineEdit* Nomb_trb;
    QLineEdit* Obse_trb;
    ChargesFrame* charges_;
};

} // namespace velmor

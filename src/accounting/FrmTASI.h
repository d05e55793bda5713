#pragma once

#include "framework/bindings.h"

class QComboBox;
class QLineEdit;
class QPlainTextEdit;

namespace velmor {

class OptionGroup;

// The journal-entry types (TIPOASIE_PRIN): the prefix of an entry's identifier, the area whose
// books it belongs to, the numerator that numbers it and the scripts its saves run.
class FrmTASI final : public Form {
    Q_OBJECT
public:
    FrmTASI();

protected:
    bool Grab_frm(const QString& action) override;

private:
    void Tasi_lee(const Recordset* row);

    Record rec{QStringLiteral("TIPOASIE_PRIN")};
    QLineEdit* Tasi_trb;
    QLineEdit* Nomb_trb;
    OptionGroup* Area_trb;
    QLineEdit* Orde_trb;
    QComboBox* Nume_cbx;
    QLineEdit* Obse_trb;
    QPlainTextEdit* Proc_trb_cntr;
    QPlainTextEdit* Proc_trb_inic;
    QPlainTextEdit* Proc_trb_fina;
};

} // namespace velmor

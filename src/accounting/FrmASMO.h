#pragma once

#include "framework/bindings.h"

class QComboBox;
class QKeyEvent;
class QLineEdit;
class QTableWidget;

namespace velmor {

class OptionGroup;

// The model entries (ASIEMODE_PRIN with their lines ASIEMODE_CUEN): named lists of final
// accounts with debit and credit amounts or percentages under an assignment; the journal-entry
// form pastes their accounts.
class FrmASMO final : public Form {
    Q_OBJECT
public:
    FrmASMO();

    // True when the lines balance ("Importes") or add up to 100 ("Porcentajes"); tells otherwise.
    bool Cntr_asm();

protected:
    bool Vali_frm(const QString& action) override;
    bool Grab_frm(const QString& action) override;
    void actionSet(const QString& action) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void Asmo_lee(const Recordset* row);
    bool Cuen_key(QKeyEvent* k);
    void Cuen_dej(int row, int column);

    Record rec{QStringLiteral("ASIEMODE_PRIN")};
    QLineEdit* Asmo_trb;
    QLineEdit* Nomb_trb;
    OptionGroup* Tipo_trb;
    QComboBox* Afec_cbx;
    QLineEdit* Obse_trb;
    QTableWidget* Cuen_hoj;
    bool loading_ = false;
};

} // namespace velmor

#pragma once

#include "framework/bindings.h"

class QComboBox;
class QLineEdit;

namespace velmor {

// The cheque books of the institution's bank accounts: saving one makes a value for each cheque
// number of its range, waiting in the book until a document issues it.
class FrmCHEQ final : public Form {
    Q_OBJECT
public:
    FrmCHEQ();

protected:
    bool Vali_frm(const QString& action) override;
    bool Grab_frm(const QString& action) override;
    void actionSet(const QString& action) override;

private:
    // The range told wrong, its last number emptied; true when it is right.
    bool Rang_chk();

    Record rec{QStringLiteral("CHEQUERA_PRIN")};
    QLineEdit* Cheq_trb;
    QLineEdit* Nomb_trb;
    QComboBox* Tval_cbx;
    QComboBox* Enti_cbx;
    QLineEdit* Inic_trb;
    QLineEdit* Fina_trb;
    QLineEdit* Obse_trb;
};

} // namespace velmor

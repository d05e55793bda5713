#pragma once

#include "framework/bindings.h"

class QComboBox;
class QLineEdit;

namespace velmor {

// The surgical team: the people who take part in surgeries, each with a title, a licence and
// one surgical role.
class FrmEQUI final : public Form {
    Q_OBJECT
public:
    FrmEQUI();

protected:
    bool Vali_frm(const QString& action) override;
    void actionSet(const QString& action) override;

private:
    Record rec{QStringLiteral("EQUIQUIR_PRIN")};
    QLineEdit* Equi_trb;
    QLineEdit* Nomb_trb;
    QComboBox* Titu_cbx;
    QLineEdit* Matr_trb;
    QComboBox* Aqui_cbx;
    QLineEdit* Obse_trb;
};

} // namespace velmor

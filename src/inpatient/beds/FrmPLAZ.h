#pragma once

#include "framework/bindings.h"

class QComboBox;
class QLineEdit;

namespace velmor {

// The beds: code and name, bed type, room, own slot length, the charge for occupying it.
class FrmPLAZ final : public Form {
    Q_OBJECT
public:
    FrmPLAZ();

protected:
    void actionSet(const QString& action) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    Record rec{QStringLiteral("PLAZAS_PRIN")};
    QLineEdit* Plaz_trb;
    QLineEdit* Nomb_trb;
    QComboBox* Tipo_cbx;
    QLineEdit* Habi_trb;
    QLineEdit* Inte_trb;
    QLineEdit* Carg_trb;
    QLineEdit* Nomb_crg;
    QLineEdit* Obse_trb;
};

} // namespace velmor

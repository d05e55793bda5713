#pragma once

#include "framework/bindings.h"

class QLineEdit;

namespace velmor {

class Recordset;

// The pharmacies where patients take their prescriptions (FARMACIA_PRIN with its one
// FARMACIA_DETA row): code and name, address, phones and mail, opening hours and observations.
class FrmFARM final : public Form {
    Q_OBJECT
public:
    FrmFARM();

protected:
    void actionSet(const QString& action) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void Farm_lee(const Recordset* row);

    Record prin{QStringLiteral("FARMACIA_PRIN")};
    Record deta{QStringLiteral("FARMACIA_DETA")};
    QLineEdit* Farm_trb;
    QLineEdit* Nomb_trb;
    QLineEdit* Domi_trb;
    QLineEdit* Tele_trb;
    QLineEdit* Mail_trb;
    QLineEdit* Hora_trb;
    QLineEdit* Obse_trb;
};

} // namespace velmor

#pragma once

#include "framework/bindings.h"

class QLineEdit;

namespace velmor {

class Recordset;

// The external providers that perform practices and studies (PRESTADO_PRIN with its one
// PRESTADO_DETA row): code and name, address and contact, phones and mail, opening hours and
// observations.
class FrmPRST final : public Form {
    Q_OBJECT
public:
    FrmPRST();

protected:
    void actionSet(const QString& action) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    QLineEdit* Prst_trb;
    QLineEdit* Nomb_trb;
    QLineEdit* Domi_trb;
    QLineEdit* Tele_trb;
    QLineEdit* Mail_trb;
    QLineEdit* Hora_trb;
    QLineEdit* Obse_trb;

    void Prst_lee(const Recordset* row);

    Record prin{QStringLiteral("PRESTADO_PRIN")};
    Record deta{QStringLiteral("PRESTADO_DETA")};
};

} // namespace velmor

#pragma once

#include "framework/bindings.h"

class QLineEdit;

namespace velmor {

class AdmittedUsers;

// The currencies (MONEDAS_PRIN), each known everywhere by its one-letter code, and the users
// admitted to a restricted one.
class FrmMONE final : public Form {
    Q_OBJECT
public:
    FrmMONE();

protected:
    bool Grab_frm(const QString& action) override;

private:
    Record rec{QStringLiteral("MONEDAS_PRIN")};
    QLineEdit* Mone_trb;
    QLineEdit* Nomb_trb;
    QLineEdit* Alte_trb;
    QLineEdit* Obse_trb;
    AdmittedUsers* Rest;
};

} // namespace velmor

#pragma once

#include "framework/bindings.h"

class QLineEdit;

namespace velmor {

class AdmittedUsers;

// The markets (MERCADOS_PRIN): lines of business with their five default accounts, and the
// users admitted to a restricted one.
class frmMERC final : public Form {
    Q_OBJECT
public:
    frmMERC();

protected:
    bool Grab_frm(const QString& action) override;

private:
    Record rec{QStringLiteral("MERCADOS_PRIN")};
    QLineEdit* Merc_trb;
    QLineEdit* Nomb_trb;
    QLineEdit* Cuen_trb[5];
    QLineEdit* Nomb_trb_cuen[5];
    QLineEdit* Obse_trb;
    AdmittedUsers* Rest;
};

} // namespace velmor

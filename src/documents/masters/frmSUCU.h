#pragma once

#include "framework/bindings.h"

class QLineEdit;

namespace velmor {

class AdmittedUsers;

// The branches (SUCURSAL_PRIN), known everywhere by their one-letter code, with the users
// admitted to a restricted one.
class frmSUCU final : public Form {
    Q_OBJECT
public:
    frmSUCU();

    // The check of a branch's code typed in a box, by the master look-up rule (see FrmNUME).
    static QString Sucu_fnc(QLineEdit* box, const QString& obli);

protected:
    bool Grab_frm(const QString& action) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    Record rec{QStringLiteral("SUCURSAL_PRIN")};
    QLineEdit* Sucu_trb;
    QLineEdit* Nomb_trb;
    QLineEdit* Domi_trb;
    QLineEdit* Obse_trb;
    AdmittedUsers* Rest;
};

} // namespace velmor

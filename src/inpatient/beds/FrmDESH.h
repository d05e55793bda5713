#pragma once

#include "framework/bindings.h"
#include "inpatient/momentboxes.h"

class QComboBox;
class QLineEdit;
class QTextEdit;

namespace velmor {

class Recordset;

// The disablings of beds (a transit of kind "DES"): a bed out of service over a period, with a
// reason, observations and a detail. While one is in force the bed takes no patient.
class FrmDESH final : public Form {
    Q_OBJECT
public:
    FrmDESH();

protected:
    bool Vali_frm(const QString& action) override;
    bool Grab_frm(const QString& action) override;
    QString Deta_trb(const QString& action) const override;
    void actionSet(const QString& action) override;

private:
    void Desh_lee(const Recordset* row);

    Record rec{QStringLiteral("TRANSITO_PRIN")};
    Record deta{QStringLiteral("TRANSITO_DETA")};
    QLineEdit* Rese_trb;
    QLineEdit* Tipo_trb; // the kind, always "DES"
    QComboBox* Plaz_cbx;
    QLineEdit* Fech_trb;
    Moment ingr, egre;
    QComboBox* Mdpl_cbx;
    QLineEdit* Obse_trb;
    QTextEdit* Deta_trb_;
};

} // namespace velmor

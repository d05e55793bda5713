#pragma once

#include "framework/bindings.h"

class QLineEdit;
class QTableWidget;

namespace velmor {

class Recordset;
class Sheet;

// The bed types: code and name, the slot length of their beds, the visiting hours and the
// requirements a reservation may ask for.
class FrmTPLA final : public Form {
    Q_OBJECT
public:
    FrmTPLA();

protected:
    bool Grab_frm(const QString& action) override;

private:
    void Tpla_lee(const Recordset* row);
    bool Requ_grb(int type);

    Record rec{QStringLiteral("TIPOPLAZ_PRIN")};
    QLineEdit* Tpla_trb;
    QLineEdit* Nomb_trb;
    QLineEdit* Inte_trb;
    QLineEdit* Visi_trb_inic;
    QLineEdit* Visi_trb_fina;
    QLineEdit* Obse_trb;
    QTableWidget* Requ_hoj;
    Sheet* requ_;
};

// The slot length box of a bed or bed type: on leaving it shows 30 minutes at least.
void Inte_box(QLineEdit* box);

} // namespace velmor

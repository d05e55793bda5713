#pragma once

#include "clinical/studies/logic/resultmodels.h"
#include "framework/bindings.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

namespace velmor {

class Recordset;
class Sheet;

// The result models of study requests: a code, a name, observations, a stored spreadsheet
// template and the ordered list of parameters whose values the results entry takes. Saving
// renumbers the parameters by their order and carries their stored results along.
class FrmMRES final : public Form {
    Q_OBJECT
public:
    FrmMRES();

protected:
    bool Vali_frm(const QString& action) override;
    bool Grab_frm(const QString& action) override;
    void actionSet(const QString& action) override;

private:
    QLineEdit* Mres_trb;
    QLineEdit* Nomb_trb;
    QLineEdit* Obse_trb;
    QLabel* Plnt_trb;
    QPushButton* Plnt_acc;
    QTableWidget* Para_hoj;

    void Mres_lee(const Recordset* row);
    bool Para_tec(int key);
    QList<ModelParameter> Para_lin() const;

    Record rec{QStringLiteral("MODEREST_PRIN")};
    Sheet* sheet_;
};

} // namespace velmor

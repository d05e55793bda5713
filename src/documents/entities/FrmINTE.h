#pragma once

#include "framework/bindings.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QToolButton;

namespace velmor {

class Recordset;

// The institution's internal sectors: entities of the type "SEC" with their price list, account,
// costs and observations.
class FrmINTE final : public Form {
    Q_OBJECT
public:
    FrmINTE();

protected:
    bool Vali_frm(const QString& action) override;
    bool Grab_frm(const QString& action) override;
    QString Deta_trb(const QString& action) const override;
    void actionSet(const QString& action) override;

private:
    void Inte_lee(const Recordset* row);
    QString type() const;

    // The costs, for their checks: they are written as numbers, an empty one as 0.
    Record cost{QStringLiteral("ENTIDADE_COST")};
    QLabel* Tent_fij;
    QLineEdit* Enti_rgx;
    QLineEdit* Enti_trb;
    QLineEdit* Nomb_trb;
    QToolButton* Aler_acc;
    QComboBox* List_cbx;
    QLineEdit* Cuen_trb;
    QLineEdit* Nomb_trb_cuen;
    QLineEdit* Cost_trb[3];
    QLineEdit* Obse_trb;
};

} // namespace velmor

#pragma once

#include "framework/form.h"

class QLineEdit;
class QTableWidget;

namespace velmor {

class Sheet;

// The budgets of a year: one row per active imputation, one column per month.
class FrmPRMF final : public Form {
    Q_OBJECT
public:
    FrmPRMF();

protected:
    bool Vali_frm(const QString& action) override;
    bool Grab_frm(const QString& action) override;
    QString Deta_trb(const QString& action) const override;
    QStringList confirmedActions() const override;
    void actionSet(const QString& action) override;

private:
    void Arma_hoj();
    void Limp_hoj();

    QLineEdit* Anio_trb;
    QTableWidget* Conc_hoj;
    Sheet* sheet;
    // The year the grid holds: the save rewrites it, whatever the box says meanwhile.
    int year_ = 0;
};

} // namespace velmor

#pragma once

#include "framework/form.h"

#include <QList>
#include <QStringList>

class QComboBox;
class QTabBar;
class QTableWidget;

namespace velmor {

class Sheet;

// The price list of a coverage: the price of every live charge for the coverage, or for each of
// its plans when it is priced per plan, one grid per charge type.
class FrmCNTD final : public Form {
    Q_OBJECT
public:
    FrmCNTD();

protected:
    bool Vali_frm(const QString& action) override;
    bool Grab_frm(const QString& action) override;
    QString Deta_trb(const QString& action) const override;
    QStringList confirmedActions() const override;

private:
    void Carg_obr();
    void showGrid(int index);

    QComboBox* Obra_cbx;
    QTabBar* Detalle;
    QList<QTableWidget*> Carg_hoj; // (1) practices, (2) medicines, (3) other concepts at 0, 1, 2
    QList<Sheet*> sheets;
    bool perPlan_ = false;
    QStringList plans_;
};

} // namespace velmor

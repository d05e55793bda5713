#pragma once

#include "framework/bindings.h"
#include "masters/logic/coverages.h"

#include <QList>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QTableWidget;
class QTextEdit;

namespace velmor {

class Recordset;
class Sheet;

// The health coverages: code and name, address and contact, phones and mail, the tariffing
// flags and contract, the imputation and entity the coverage's money goes to, a synopsis, and
// the coverage's plans.
class FrmOBRA final : public Form {
    Q_OBJECT
public:
    FrmOBRA();

    // A new instance showing the coverage of the code with only "Ver" (the liquidation forms).
    static FrmOBRA* Ver_obr(const QString& code);

protected:
    bool Grab_frm(const QString& action) override;
    void actionSet(const QString& action) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    QLineEdit* Obra_trb;
    QLineEdit* Nomb_trb;
    QLineEdit* Domi_trb;
    QLineEdit* Tele_trb;
    QLineEdit* Mail_trb;
    QCheckBox* Auto_trb;
    QCheckBox* Aran_trb_plan;
    QCheckBox* Limi_trb_prac;
    QComboBox* Cont_cbx;
    QComboBox* Impu_cbx;
    QComboBox* Enti_cbx;
    QLineEdit* Obse_trb;
    QTableWidget* Plan_hoj;
    QTextEdit* Cobe_trb;

    void Obra_lee(const Recordset* row);
    void Plan_lee(const QString& code);
    QList<PlanLine> Plan_hoj_lin() const;
    void Aran_clk(bool perPlan);

    Record prin{QStringLiteral("OBRASOCI_PRIN")};
    Record deta{QStringLiteral("OBRASOCI_DETA")};
    Sheet* plans_;
};

} // namespace velmor

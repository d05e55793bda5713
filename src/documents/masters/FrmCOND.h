#pragma once

#include "framework/bindings.h"

class QComboBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QToolBar;
class QTreeWidget;

namespace velmor {

class AdmittedUsers;
class OptionGroup;

// The payment conditions (CONDPAGO_PRIN): how a document's amount falls due, at once or in
// instalments whose shares add up to 100 %, with the users admitted to a restricted one.
class FrmCOND final : public Form {
    Q_OBJECT
public:
    FrmCOND();

protected:
    void actionSet(const QString& action) override;
    bool Vali_frm(const QString& action) override;
    bool Grab_frm(const QString& action) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void Cond_lee(const Recordset* row);
    void Tipo_clk(const QString& kind);
    bool Venc_ctr() const;
    void Venc_acc_ok_Click();
    QList<QWidget*> entry() const;

    Record rec{QStringLiteral("CONDPAGO_PRIN")};
    QLineEdit* Cond_trb;
    QLineEdit* Nomb_trb;
    OptionGroup* Tipo_opt;
    QLineEdit* Boni_trb;
    QLineEdit* Obse_trb;
    QGroupBox* Tval_frm;
    QComboBox* Tval_cbx;
    QGroupBox* Venc_frm;
    QToolBar* Venc_bar;
    QTreeWidget* Venc_lvw;
    QGroupBox* Venc_act;
    QLineEdit* Venc_dat_dias;
    QLineEdit* Venc_dat_venc;
    QLineEdit* Venc_dat_porc;
    QLineEdit* Venc_dat_obse;
    QPushButton* Venc_acc_ok;
    QPushButton* Venc_acc_nok;
    AdmittedUsers* Rest;
};

} // namespace velmor

#pragma once

#include "framework/bindings.h"

class QGroupBox;
class QLineEdit;
class QPushButton;
class QTableWidget;
class QToolBar;

namespace velmor {

class OptionGroup;

// The accounting adjustment indices (INDICONT_PRIN) with their values by date (INDICONT_VALO):
// accounts name one by its code; nothing computes with the values.
class FrmIACN final : public Form {
    Q_OBJECT
public:
    FrmIACN();

protected:
    bool Vali_frm(const QString& action) override;
    bool Grab_frm(const QString& action) override;
    void actionSet(const QString& action) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void Iacn_lee(const Recordset* row);
    void Indi_cmd(const QString& word);
    void Pega_cal();

    Record rec{QStringLiteral("INDICONT_PRIN")};
    QLineEdit* Iacn_trb;
    QLineEdit* Nomb_trb;
    OptionGroup* Tipo_trb;
    QLineEdit* Obse_trb;
    QToolBar* Indi_bar;
    QTableWidget* Indi_hoj;
    QGroupBox* Indi_act;
    QList<QWidget*> Indi_dat;
    QPushButton* Indi_acc_ok;
    QPushButton* Indi_acc_nok;
};

} // namespace velmor

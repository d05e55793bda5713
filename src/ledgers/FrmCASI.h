#pragma once

#include "framework/form.h"
#include "ledgers/ledgerframes.h"

class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QChartView;
class QToolBar;
class QTreeWidget;

namespace velmor {

// The entry queries of one area: one row per entry ("GEN") or one per line under its entry's
// heading row ("DET"), over a period and the painted types, accounts, assignments and folders.
// A row opens its entry.
class FrmCASI final : public Form {
    Q_OBJECT
public:
    FrmCASI();

    void Cons_asi();

protected:
    bool running() const override;
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void Tcns_cam();
    void Anal_cmd(const QString& word);
    void Asie_abr();
    void Cons_ema();
    int Mese_per() const;
    void Impr_asi(const QString& kind);
    void Graf_asi();

    LedgerFrames m;
    QLabel* Aasi_fij;
    QDateEdit* Fini_trb;
    QDateEdit* Ffin_trb;
    QPushButton* Peri_acc;
    QLineEdit* Hora_trb_inic;
    QLineEdit* Hora_trb_fina;
    QPushButton* Pint_tas;
    QPushButton* Pint_cta;
    QToolBar* Anal_bar;
    QTreeWidget* Anal_lvw;
    QChartView* Anal_chr;
    bool setUp_ = false;
};

} // namespace velmor

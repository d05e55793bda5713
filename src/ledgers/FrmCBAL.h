#pragma once

#include "framework/form.h"
#include "ledgers/ledgerframes.h"

class QDateEdit;
class QGroupBox;
class QSlider;
class QToolBar;
class QTreeWidget;

namespace velmor {

// The balances of one area rolled up the account tree: the trial balance ("SUM") down to a
// level with its totals, and the presentation balance ("PRS") with each account in the column of
// its level. A row opens the ledger of its account.
class FrmCBAL final : public Form {
    Q_OBJECT
public:
    FrmCBAL();

    void Suma_bal();

protected:
    bool running() const override;
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void Tcns_cam();
    void Bala_cmd(const QString& word);
    void Mayo_abr();
    void Impr_bal(const QString& kind);

    LedgerFrames m;
    QGroupBox* Peri_frm;
    QDateEdit* Fini_trb;
    QDateEdit* Ffin_trb;
    QGroupBox* Fech_frm;
    QDateEdit* Fech_trb;
    QSlider* Nive_trb;
    QToolBar* Bala_bar;
    QTreeWidget* Anal_lvw;
    QStringList currencies_; // the codes of the currency columns, in their order
    bool setUp_ = false;
};

} // namespace velmor

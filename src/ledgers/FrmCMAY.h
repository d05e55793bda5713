#pragma once

#include "framework/form.h"
#include "ledgers/ledgerframes.h"

class QCheckBox;
class QComboBox;
class QDateEdit;
class QGroupBox;
class QLineEdit;
class QToolBar;
class QTreeWidget;

namespace velmor {

// The ledgers of one area: the lines of an account (and the accounts under it), of a centre, or
// of both, with the balance brought forward, the running balance and the period's totals; lines
// are ticked as reconciled and open their entry.
class FrmCMAY final : public Form {
    Q_OBJECT
public:
    FrmCMAY();

    void Cons_may();

protected:
    bool running() const override;
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void Tcns_cam();
    void Anal_cmd(const QString& word);
    void Asie_abr();
    void Tild_may(bool on);
    void Impr_may();

    LedgerFrames m;
    QGroupBox* Cuen_frm;
    QLineEdit* Cuen_trb;
    QLineEdit* Nomb_trb_cuen;
    QGroupBox* Ccnt_frm;
    QComboBox* Ccnt_cbx;
    QDateEdit* Fini_trb;
    QDateEdit* Ffin_trb;
    QCheckBox* Renu_trb;
    QToolBar* Anal_bar;
    QTreeWidget* Anal_lvw;
    bool setUp_ = false;
};

} // namespace velmor

#pragma once

#include "framework/form.h"

class QDateEdit;
class QGroupBox;
class QToolBar;
class QTreeWidget;

namespace velmor {

class OptionGroup;

// The surgeries with their surgeons, the unauthorised ones or those of a period, and the
// authorisation that admits a surgery to its charges and printed forms.
class FrmACIR final : public Form {
    Q_OBJECT
public:
    FrmACIR();

    void Cons_aut();

protected:
    bool running() const override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void command(const QString& word);
    void Auto_cir();

    QGroupBox* Parametros;
    OptionGroup* Esta_trb;
    QGroupBox* Peri_frm;
    QDateEdit* Fini_trb;
    QDateEdit* Ffin_trb;
    QToolBar* Anal_bar;
    QTreeWidget* Anal_lvw;
};

} // namespace velmor

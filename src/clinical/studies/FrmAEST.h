#pragma once

#include "framework/form.h"

class QComboBox;
class QDateEdit;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QToolBar;
class QTreeWidget;
class QTreeWidgetItem;

namespace velmor {

class ChargesFrame;
class OptionGroup;

// The queue of study requests awaiting authorisation (or all those of a period), and the frame in
// which one of them is authorised: its charges rewritten, the request stamped and printed.
class FrmAEST final : public Form {
    Q_OBJECT
public:
    FrmAEST();

    // The queue query.
    void Anal_cns();
    // The selected request opened for authorisation (double click, Enter, "Autorizar").
    void Auto_abr();
    // The frame's buttons: 0 confirms, 1 dismisses.
    void Auto_acc_Click(int index);

protected:
    bool running() const override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void command(const QString& word);
    void Cose_cal();
    void Obra_cbx_Click();
    void Pegar();
    void Auto_cie();

    QGroupBox* Parametros;
    OptionGroup* Esta_trb;
    QGroupBox* Peri_frm;
    QDateEdit* Fini_trb;
    QDateEdit* Ffin_trb;
    QToolBar* Anal_bar;
    QTreeWidget* Anal_lvw;

    QGroupBox* Auto_frm;
    QLineEdit* Clav_trb;
    QLineEdit* Paci_trb;
    QLineEdit* Nomb_pac;
    QComboBox* Obra_cbx;
    QComboBox* Plan_cbx;
    QComboBox* Prof_cbx;
    QLineEdit* Impo_trb;
    QToolBar* Carg_bar;
    QPushButton* Auto_acc0;
    QPushButton* Auto_acc1;
    ChargesFrame* charges_;
    QTreeWidgetItem* open_ = nullptr; // the queue's row of the request in the frame
};

} // namespace velmor

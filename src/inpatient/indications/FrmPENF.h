#pragma once

#include "framework/form.h"

class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QTextEdit;
class QToolBar;
class QTreeWidget;

namespace velmor {

// The nursing sheet: the executions of medical indications still pending for the patients in a
// bed, by due time; a nurse marks one done with a note or annuls it, and opens its indication.
class FrmPENF final : public Form {
    Q_OBJECT
public:
    FrmPENF();

    void Area_fij_Change();
    // Lists the pending executions.
    void Penf_cns();

protected:
    bool running() const override;
    bool eventFilter(QObject* watched, QEvent* e) override;
    void showEvent(QShowEvent* e) override;

private:
    void command(const QString& word);
    void Most_cmp();
    void Anul_eje();
    void Nove_acc_Click(int index);
    // The mark's outcome told; true when it was written.
    bool told(int result);
    bool inMode() const { return mode_; }

    QLabel* Area_fij;
    QGroupBox* Parametros;
    QComboBox* Tpla_cbx;
    QToolBar* Anal_bar;
    QTreeWidget* Anal_lvw;
    QGroupBox* Nove_frm;
    QTextEdit* Nove_trb;
    QPushButton* Nove_acc0;
    QPushButton* Nove_acc1;
    bool mode_ = false;
};

} // namespace velmor

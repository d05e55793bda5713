#pragma once

#include "framework/form.h"

#include <QStringList>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTextEdit;
class QToolBar;
class QTreeWidget;

namespace velmor {

// The administration console: the work log, the alerts of the logged user or the save-lock
// queue, listed by period and filters, shown in full, deleted and sent to a workbook. The menu
// code chooses the mode ("TRG", "TRU", "AVI", "BLO") by writing it into the Tag of Tcns_fij.
class FrmSIST final : public Form {
    Q_OBJECT
public:
    FrmSIST();

    // The mode, once the window was set up; empty before.
    QString mode() const;

protected:
    bool running() const override;
    bool eventFilter(QObject* watched, QEvent* e) override;
    void showEvent(QShowEvent* e) override;

private:
    bool logMode() const;
    void setUp();
    void deleteRows();
    void output(const QString& word);
    void showDetail();
    // The toolbar commands, by their tags.
    void command(const QString& word);
    // Llen_con: fills the list.
    void Llen_con();

    QLabel* Tcns_fij;
    QGroupBox* Para_frm;
    QGroupBox* Parametros;
    QGroupBox* Peri_frm;
    QDateEdit* Fini_trb;
    QDateEdit* Ffin_trb;
    QGroupBox* Usua_frm;
    QComboBox* Usua_cbx;
    QGroupBox* Fras_frm;
    QLineEdit* Fras_trb;
    QGroupBox* Alca_frm;
    QCheckBox* Cons_trb;
    QToolBar* Anal_bar;
    QTreeWidget* Anal_lvw;
    QGroupBox* Deta_act;
    QTextEdit* Deta_trb;
    QPushButton* Deta_acc_nok;
};

} // namespace velmor

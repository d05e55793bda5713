#pragma once

#include "docqueries/logic/documentquery.h"
#include "framework/form.h"

class QCheckBox;
class QComboBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QToolBar;
class QTreeWidget;

namespace velmor {

class OptionGroup;

// The query of one document area's documents: the area written into Atcm_fij before the form
// shows sets it up once; the user filters, chooses the documents or the area's second view
// (article lines, values or applied due dates), opens what a line names, gives a document a new
// state and sends the list to the "FrmCCOM" template. Writes only the states and the work log.
class FrmCCOM final : public Form {
    Q_OBJECT
public:
    FrmCCOM();

    // The per-area set-up of the first activation; once.
    void Atcm_fij_Change();
    // The buttons of Anal_bar, by their words.
    void command(const QString& word);
    void Cons_cmp();
    ccom::View view() const;
    ccom::QueryFilter filter() const;

protected:
    bool running() const override;
    bool eventFilter(QObject* watched, QEvent* e) override;
    void showEvent(QShowEvent* e) override;

private:
    void chooseView();
    void clearList();
    bool hasData() const;
    void pick(QPushButton* button);
    void openDocument();
    void Ver_lin();
    void Expo_cmp();
    // The state dialog.
    void Ecmp_abr();
    void Ecmp_ok();
    void Ecmp_cer();

    QLabel* Atcm_fij;
    QGroupBox* Parametros;
    QDateEdit* Fini_trb;
    QDateEdit* Ffin_trb;
    QLineEdit* Hora_trb_inic;
    QLineEdit* Hora_trb_fina;
    QPushButton* Peri_acc;
    QGroupBox* Emis_frm;
    QComboBox* Emis_cbx;
    QGroupBox* Sucu_frm;
    QComboBox* Sucu_cbx;
    QComboBox* Esta_cbx;
    QCheckBox* Pend_trb;
    QCheckBox* Repi_trb;
    QPushButton* Pint_tcm;
    QPushButton* Pint_ten;
    QPushButton* Pint_ent;
    QPushButton* Pint_tar;
    QPushButton* Pint_mer;
    QCheckBox* Ccte_trb;
    OptionGroup* Deta_frm;
    QRadioButton* Deta_trb_comp;
    QRadioButton* Deta_trb_arti;
    QToolBar* Anal_bar;
    QTreeWidget* Anal_lvw;
    QGroupBox* Ecmp_frm;
    QComboBox* Ecmp_cbx;
    QTreeWidget* Ecmp_lvw;
    QPushButton* Ecmp_acc_ok;
    QPushButton* Ecmp_acc_nok;

    bool setUp_ = false;
    ccom::View shown_ = ccom::View::None; // the view the list holds
    int stateDocument_ = 0;               // the document of the open state dialog
};

} // namespace velmor

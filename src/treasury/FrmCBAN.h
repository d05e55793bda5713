#pragma once

#include "framework/form.h"
#include "treasury/logic/bankqueries.h"

class QComboBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolBar;
class QTreeWidget;

namespace velmor {

class OptionGroup;

// The movements of a bank account, by accreditation date or by document date, and those of the
// cash boxes, each with its opening balance and running balance; the accreditation date of the
// listed values may be changed. The kind comes in Tcns_fij and stays for the form's life.
class FrmCBAN final : public Form {
    Q_OBJECT
public:
    FrmCBAN();

protected:
    bool running() const override;
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void Tcns_ini();
    void command(const QString& word);
    void Cons_ban();
    void Pari_msg(const QString& missing);
    BankQuery query() const;
    void Abre_cmp();
    void Facr_abr();
    void Facr_grb();
    void Expo_ban();

    QString kind_;
    QLabel* Tcns_fij;
    QGroupBox* Parametros;
    QDateEdit* Fini_trb;
    QDateEdit* Ffin_trb;
    QLineEdit* Hora_trb_inic;
    QLineEdit* Hora_trb_fina;
    QPushButton* Peri_acc;
    QGroupBox* Fech_frm;
    QDateEdit* Fech_trb;
    QGroupBox* Enti_frm;
    QComboBox* Enti_cbx;
    OptionGroup* Conc_frm;
    OptionGroup* Orde_frm;
    QGroupBox* Mone_frm;
    QComboBox* Mone_cbx;
    QGroupBox* Tval_frm;
    QComboBox* Tval_cbx;
    QGroupBox* Caja_frm;
    QComboBox* Caja_cbx;
    QGroupBox* Usua_frm;
    QComboBox* Usua_cbx;
    QGroupBox* Sucu_frm;
    QComboBox* Sucu_cbx;
    QToolBar* Anal_bar;
    QTreeWidget* Anal_lvw;
    QGroupBox* Fech_act;
    QDateEdit* Facr_trb;
    QPushButton* Fech_acc_ok;
    QPushButton* Fech_acc_nok;
};

} // namespace velmor

#pragma once

#include "framework/form.h"
#include "treasury/logic/valuequeries.h"

class QComboBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolBar;
class QToolButton;
class QTreeWidget;

namespace velmor {

// The follow-up of the numbered values: the movements of one value, the values in a state, the
// institution's delivered cheques by due date, and the values received from or delivered to an
// entity; with the detail of one value, its annulment while it waits in its cheque book and the
// change of its holder. The kind comes in Tcns_fij and stays for the form's life.
class FrmCVAL final : public Form {
    Q_OBJECT
public:
    FrmCVAL();

    const QString& kind() const { return kind_; }

protected:
    bool running() const override;
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void Tcns_ini();
    void command(const QString& word);
    void Cons_val();
    ValueQuery query() const;
    void Tval_clk();
    void Valo_det();
    void Anul_val();
    void Tene_abr();
    void Tene_grb(bool ok);
    void Abre_cmp();
    void Ver_pnt();
    void Expo_val();
    // The list's column that holds the document's key, and the internal number's.
    int documentColumn() const;
    int valueColumn() const;

    QString kind_;
    QLabel* Tcns_fij;
    QGroupBox* Parametros;
    QGroupBox* Tval_frm;
    QComboBox* Tval_cbx;
    QGroupBox* Tent_frm;
    QComboBox* Tent_cbx;
    QGroupBox* Enti_frm;
    QLineEdit* Enti_trb;
    QLineEdit* Nomb_trb_enti;
    QGroupBox* Nume_frm;
    QLineEdit* Nume_trb;
    QToolButton* Valo_acc;
    QGroupBox* Peri_frm;
    QDateEdit* Fini_trb;
    QDateEdit* Ffin_trb;
    QLineEdit* Hora_trb_inic;
    QLineEdit* Hora_trb_fina;
    QPushButton* Peri_acc;
    QGroupBox* Esta_frm;
    QComboBox* Eval_cbx;
    QGroupBox* Caja_frm;
    QComboBox* Caja_cbx;
    QGroupBox* Usua_frm;
    QComboBox* Usua_cbx;
    QGroupBox* Pint_frm;
    QPushButton* Pint_tvl;
    QPushButton* Pint_ent;
    QToolBar* Anal_bar;
    QTreeWidget* Anal_lvw;
    QGroupBox* Deta_frm;
    QList<QLineEdit*> detail_;
    QToolButton* Anul_acc;
    QPushButton* Deta_acc_nok;
    QGroupBox* Tene_frm;
    QComboBox* Tene_cbx;
    QPushButton* Tene_acc_ok;
    QPushButton* Tene_acc_nok;
};

} // namespace velmor

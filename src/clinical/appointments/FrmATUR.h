#pragma once

#include "framework/form.h"

#include <functional>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabBar;
class QTableWidget;
class QTextEdit;
class QToolBar;
class QTreeWidget;
class QTreeWidgetItem;

namespace velmor {

class OptionGroup;
class ChargesFrame;

// Prints the voucher of a fund movement by its number. The cash funds install it at start; the
// desk books the co-payment's movement and has its voucher printed when the imputation asks.
using FundVoucher = std::function<void(const QString& number)>;
void setFundVoucher(FundVoucher print);

// The attendance desk: the given appointments of a day; for one of today's, a panel that
// records the patient's arrival with the co-payment, its cash-fund income and the visit's "TUR"
// charges, or undoes it.
class FrmATUR final : public Form {
    Q_OBJECT
public:
    FrmATUR();

    // Fills the list with the appointments of the day in Fech_trb.
    void Turn_lst();
    // Requests on the selected appointment: record its arrival, undo it.
    void Asis_cnf();
    void Asis_cnc();
    // The panel's buttons: confirm (0), close (1).
    void Atur_acc_Click(int index);

protected:
    bool running() const override;
    bool eventFilter(QObject* watched, QEvent* e) override;
    void showEvent(QShowEvent* e) override;

private:
    void command(const QString& word);
    void Asis_pnl(const QString& mode);
    void closePanel();
    void Obra_cbx_Click();
    void Plan_cbx_Click();
    void Requ_lee(int row);
    void Cose_cal();
    void Requ_acc_Click();
    void notify(int professional);
    // Opens a new ticket for the arrival and fills it once it is ready.
    void Tick_emi(const QString& patient, const QString& professional, const QString& voucher,
                  const QList<QStringList>& rows, const QString& amount);
    QTreeWidgetItem* selected() const;

    OptionGroup* Esta_frm;
    QDateEdit* Fech_trb;
    QGroupBox* Parametros;
    QToolBar* Anal_bar;
    QTreeWidget* Anal_lvw;

    QGroupBox* Atur_frm;
    QPushButton* Atur_acc0;
    QPushButton* Atur_acc1;
    QCheckBox* Avis_trb;
    QCheckBox* Impr_trb_turn;
    QTableWidget* Carg_hoj;
    ChargesFrame* charges_;
    QGroupBox* Requ_frm;
    QPushButton* Requ_acc;
    QTextEdit* Requ_trb_gene;
    QTextEdit* Requ_trb_part;
    QLineEdit* Clav_trb;
    QLineEdit* Ftua_trb;
    QLineEdit* Hora_trb;
    QLineEdit* Prof_trb;
    QLineEdit* Nomb_prf;
    QLineEdit* Paci_trb;
    QLineEdit* Nomb_pac;
    QLineEdit* Impu_trb;
    QGroupBox* Impo_frm;
    QLineEdit* Impo_trb;
    QComboBox* Obra_cbx;
    QComboBox* Plan_cbx;
    QGroupBox* Fpag_frm;
    QComboBox* Fpag_cbx;
    QList<QLabel*> labels_;

    QDate listed_;          // the day the list shows
    QString defaultCharge_; // the grid's Tag while the panel is open
};

} // namespace velmor

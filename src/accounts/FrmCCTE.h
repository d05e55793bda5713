#pragma once

#include "accounts/logic/accountqueries.h"
#include "accounts/logic/duenotes.h"
#include "framework/bindings.h"

#include <memory>

class QComboBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QToolBar;
class QToolButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace velmor {

// The current-account query: one entity's pending due dates or statement ("CNP", and the
// collection and payment management "GSC" / "GSP"), several entities' ("CNM") and the balances of
// the entities of a type ("SLD"). The opener writes the mode into the Tag of Tcns_fij; the first
// showing applies it for the life of the form. The list's commands open the document or the
// entity, compute interest and change a document's state.
class FrmCCTE final : public Form {
    Q_OBJECT
public:
    FrmCCTE();
    ~FrmCCTE() override;

    QString mode() const;
    // Cons_cte: the query of the mode into the list.
    void Cons_cte();
    // The drill-down of the selected row.
    void Anal_dbl();

protected:
    bool running() const override;
    bool eventFilter(QObject* watched, QEvent* e) override;
    void showEvent(QShowEvent* e) override;

private:
    QGroupBox* Para_frm;
    QLabel* Tcns_fij;
    QGroupBox* Parametros;
    QGroupBox* Tipo_frm;
    QRadioButton* Tipo_trb0;
    QRadioButton* Tipo_trb1;
    QRadioButton* Tipo_trb_mixt;
    QGroupBox* Peri_frm;
    QDateEdit* Fini_trb;
    QDateEdit* Ffin_trb;
    QGroupBox* Fech_frm;
    QDateEdit* Fech_trb;
    QGroupBox* Mone_frm;
    QComboBox* Mone_cbx;
    QRadioButton* Pari_trb_hist;
    QRadioButton* Pari_trb_actu;
    QGroupBox* Sucu_frm;
    QComboBox* Sucu_cbx;
    QGroupBox* Tent_frm;
    QComboBox* Tent_cbx;
    QGroupBox* Enti_frm;
    QLineEdit* Enti_trb;
    QLineEdit* Nomb_trb_enti;
    QToolButton* Enti_acc;
    QLineEdit* Enti_rgx;
    QGroupBox* Circ_frm;
    QComboBox* Circ_cbx;
    QGroupBox* Pint_frm;
    QPushButton* Pint_mer;
    QPushButton* Pint_ent;
    QToolBar* Anal_bar;
    QTreeWidget* Anal_lvw;
    // Interest.
    QGroupBox* Inte_act;
    QLineEdit* Inte_rate; // Inte_dat(0)
    QDateEdit* Fapl_trb;
    QLineEdit* Inte_net;   // Inte_dat(2)
    QLineEdit* Inte_taxes; // Inte_dat(3)
    QLineEdit* Inte_gross; // Inte_dat(4)
    QLineEdit* Inte_tax;   // Inte_dat(5)
    QGroupBox* Apli_frm;
    QRadioButton* Apli_trb0;
    QRadioButton* Apli_trb1;
    // Due-date change and notes.
    QGroupBox* Nota_act;
    class QTextEdit* Nota_dat;
    QToolBar* Nota_bar;
    class QPushButton* Nota_acc_ok;
    // The entity's values.
    QGroupBox* Valo_frm;
    QTreeWidget* Valo_lvw;
    // Collection and payment management.
    QGroupBox* Gest_act;
    class QTextEdit* Gest_trb_hist;
    QPushButton* Gehi_acc_nok;
    class QTextEdit* Gest_trb_actu;
    QToolBar* Gest_bar;
    QDateEdit* Fech_trb_prox;
    class QCheckBox* Avis_trb;
    class QTextEdit* Gest_trb_info;
    QPushButton* Gest_acc_ok;
    int shownEntity_ = 0; // the key of the entity whose rows the list shows
    QString infoShown_;
    int infoEntity_ = 0; // the entity whose information text the box was loaded with
    std::unique_ptr<class StatePanel> states_;
    std::unique_ptr<class DuePanel> dues_;
    QList<QWidget*> tabOrder_; // the design's tab order, its first shown control focused on opening
    QString shownCode_;        // the entity code of the list shown

    // The pieces of the form, built in this order.
    void buildParameters();
    void buildInterest();
    void buildValues();
    void buildNotes();
    void buildManagement();
    void setUp();
    void Tipo_clk(int index);
    void Mixt_clk();
    void Tent_clk();
    void Enti_lost();
    void Mone_clk();
    void showWord(const QString& word, bool on);
    void command(const QString& word);
    accounts::AccountFilter filter() const;
    accounts::Kind kind() const;
    void Cons_ent();
    void Cons_mul();
    void Cons_sld();
    QTreeWidgetItem* selectedRow() const;
    void Inte_abr();
    void Inte_cal();
    void Inte_ok();
    bool closePanel();
    QList<accounts::DueKey> selectedDues() const;
    void Valo_abr();
    void Nota_abr(bool adding);
    void Nota_ok();
    void Nota_nok();
    void Gest_abr(bool history);
    void Gest_his();
    void Gest_ok();
    void Gest_nok();
    void Info_lost();
    void output(const QString& word);
    void Hoja_cte();
    void Hoja_ent();
    void writeEntity(const QStringList& fields);
};

} // namespace velmor

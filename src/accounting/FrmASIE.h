#pragma once

#include "core/decimal.h"
#include "framework/form.h"

#include <optional>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class QTableWidget;
class QToolBar;

namespace velmor {

class Sheet;

// The journal entries entered by hand, in the diary, budget or summary area that the mode label
// Aasi_fij holds: header, lines, related entries, currency and rates, folder; numbered through
// the entry type and saved under the exclusive save lock. Entries posted by documents are shown
// here, never changed. The pieces: the number and the reading of an entry (entrynumber.cpp), the
// lines and their pastes (entrylines.cpp), the related entries and the summary (entrylinks.cpp),
// the confirmation and the save (entryconfirm.cpp), the printout (entryprint.cpp).
class FrmASIE final : public Form {
    Q_OBJECT
public:
    FrmASIE();

    // The check of an entry number in a box: with an empty flag the entry's own number (not 0,
    // else "Número Incorrecto !!"); otherwise an entry of the form's branch and the type, whose
    // reference it returns ("_" for an empty box under "N").
    QString Nume_ctr(QLineEdit* box, const QString& type, const QString& flag);
    // True when the lines balance; tells the difference otherwise.
    bool Bala_asi();
    // Why an amount or a rate of the entry cannot be stored ("" when all can).
    QString Rang_asi() const;
    // Recomputes the debit-credit difference box.
    void Dife_cal();

    bool Conf_abm() override;

protected:
    bool Vali_frm(const QString& action) override;
    bool Guar_frm(const QString& action) override;
    bool Grab_frm(const QString& action) override;
    QString Deta_trb(const QString& action) const override;
    QStringList confirmedActions() const override;
    void actionSet(const QString& action) override;
    void committed(const QString& action) override;
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void Aasi_act();
    void Nume_pro();
    void Nume_lee();
    void Fech_cam();
    void Mone_cam();
    void Cuen_cmd(const QString& word);
    void Cuen_dej(int row, int column);
    bool Cuen_key(QKeyEvent* k);
    // The amount typed in the line panel's debit (3) or credit (4) box, read whole; nothing when it
    // does not read or is below zero.
    std::optional<Decimal> panelAmount(int box) const;
    // The entry's rate as typed in its box, read whole (0 when it does not read).
    Decimal typedRate() const;
    void Cuen_ok();
    void Resu_arm();
    void Asmo_pro();
    void Asmo_ok();
    void Asmo_fin();
    void Sald_pro(bool closing);
    void Rela_cmd(const QString& word);
    void Rela_lee(int field);
    void Rela_ok();
    // Writes one pass; `closing` is the key pass 0 wrote, and receives it.
    bool Grab_pas(const QString& action, int pass, int& closing);
    void Asie_imp();
    QString typeCode() const;
    QString entryId() const;
    int entryKey() const;

    QLabel* Aasi_fij;
    QLabel* Sucu_fij;
    QComboBox* Tasi_cbx;
    QLineEdit* Nume_trb;
    QComboBox* Merc_cbx;
    QGroupBox* Peri_frm;
    QLineEdit* Fini_trb;
    QLineEdit* Ffin_trb;
    QComboBox* Tasr_cbx;
    QComboBox* Afec_cbx;
    QDateEdit* Fech_trb;
    QLineEdit* Refe_trb;
    QLineEdit* Deti_trb;
    QLineEdit* Impo_trb;
    QTabWidget* Detalle;
    QToolBar* Cuen_bar;
    QTableWidget* Cuen_hoj;
    QGroupBox* Cuen_act;
    QList<QWidget*> Cuen_dat;
    QPushButton* Cuen_acc_ok;
    QPushButton* Cuen_acc_nok;
    QCheckBox* Cier_trb;
    QGroupBox* Asmo_frm;
    QComboBox* Asmo_cbx;
    QPushButton* Asmo_acc_ok;
    QPushButton* Asmo_acc_nok;
    QToolBar* Rela_bar;
    QTableWidget* Rela_hoj;
    QGroupBox* Rela_act;
    QList<QWidget*> Rela_dat;
    QPushButton* Rela_acc_ok;
    QPushButton* Rela_acc_nok;
    QPlainTextEdit* Deta_trb_;
    QLineEdit* Renu_trb;
    QLineEdit* Actu_trb_usua;
    QLineEdit* Actu_trb_fech;
    QComboBox* Mone_cbx;
    QLineEdit* Pari_trb;
    QTableWidget* Pari_hoj;
    Sheet* Pari_sht;
    QLineEdit* Carp_trb;
    QLineEdit* Nomb_trb_carp;
    QLineEdit* Proc_trb_cntr;
    QLineEdit* Proc_trb_inic;
    QLineEdit* Proc_trb_fina;
    QString area_;
    bool shown_ = false;
    bool loading_ = false;
    bool numbered_ = false; // Nuevo on a type with a numerator: the number is drawn at the save
    QStringList logged_;    // the work-log details of the passes before the last one
    // The proposal another workstation saved meanwhile and the number the save kept instead.
    QString takenNumber_, keptNumber_;
    // The entry the last confirmation saved, for its printout once the form is cleared.
    struct Printed {
        QString action, branch, id;
    } printed_;
};

} // namespace velmor

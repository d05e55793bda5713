#pragma once

#include "framework/form.h"

#include <QList>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace velmor {

class OptionGroup;

// The user's desk books, one per mode written into the Tag of Tcns_fij by the menu: the phone
// book ("TEL"), private or shared entries, and the diary of commitments ("COM"), whose new
// commitments reach their user as a reminder message at their date and hour. An entry is typed
// into the mode's panel and accepted (" V") or dropped ("X"); each one is written at once.
class FrmAGEN final : public Form {
    Q_OBJECT
public:
    FrmAGEN();

    // The mode once the window was set up ("TEL" or "COM"); empty before.
    QString mode() const;

    // Acci_age: the action of the bar or the list keys.
    void Acci_age(const QString& action);
    // Llen_age: the list read again (with the search phrase while the search frame is shown).
    void Llen_age();
    // The list as shown, into the template's sheet of the mode, to the chosen output.
    void Impr_age();
    // The panels' accept.
    void Tele_ok();
    void Comp_ok();

protected:
    void actionSet(const QString& action) override;
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    QLabel* Tcns_fij;
    QGroupBox* Para_frm;
    QGroupBox* Fras_frm;
    QLineEdit* Fras_trb;
    QCheckBox* Ampl_trb;
    QTreeWidget* Agen_lvw;
    QGroupBox* Tele_act;
    QLineEdit* Tele_dat_nomb;
    QLineEdit* Tele_dat_tele;
    QLineEdit* Tele_dat_mail;
    OptionGroup* Cont_frm_Infl;
    QRadioButton* Tele_dat_part;
    QRadioButton* Tele_dat_grup;
    QLineEdit* Tele_dat_pert;
    QPushButton* Tele_acc_ok;
    QPushButton* Tele_acc_nok;
    QGroupBox* Comp_act;
    QList<QLineEdit*> Comp_dat;
    QPushButton* Comp_acc_ok;
    QPushButton* Comp_acc_nok;

    bool phoneBook() const;
    void setUp();
    void dropPanel();
    void leaveBox(QLineEdit* box);
    void enterBox(QLineEdit* box);
    // The record key of a list row (0 for a date row or a row without one).
    static int rowKey(const QTreeWidgetItem* row);

    // The record the open panel edits: kept apart from the list, which a refresh may refill.
    int openKey_ = 0;
};

} // namespace velmor

#pragma once

#include "framework/form.h"

class QDateEdit;
class QGroupBox;
class QToolBar;
class QTreeWidget;
class QTreeWidgetItem;

namespace velmor {

class OptionGroup;

// The reception's call list for confirming bookings with the patients: pending bookings from
// today on, or every booking of a period. Confirming mails the patient a reminder and tells the
// professional's users; the list goes to the "FrmOTUR" template.
class FrmOTUR final : public Form {
    Q_OBJECT
public:
    FrmOTUR();

    // The toolbar's buttons, by their tags.
    void command(const QString& word);
    // Llen_cnf: fills the list for the filter.
    void Llen_cnf();
    // Tild_cnf: confirms the selected rows; Dest_cnf: withdraws their confirmation.
    void Tild_cnf();
    void Dest_cnf();
    // Expo_cnf: the list into the template, once the output target is set.
    void Expo_cnf();

protected:
    bool running() const override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    QGroupBox* Parametros;
    QGroupBox* Peri_frm;
    QDateEdit* Fini_trb;
    QDateEdit* Ffin_trb;
    OptionGroup* Esta_frm;
    QToolBar* Anal_bar;
    QTreeWidget* Anal_lvw;

    bool pending() const;
    bool empty() const;
    // The focused row's booking is confirmed.
    bool focusedConfirmed() const;
    QList<QTreeWidgetItem*> selectedRows() const;
    static void showState(QTreeWidgetItem* row, bool confirmed);
};

} // namespace velmor

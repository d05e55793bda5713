#pragma once

#include "framework/form.h"

class QLineEdit;
class QToolBar;
class QTreeWidget;

namespace velmor {

// The waiting list of the appointments: opened by the book for its patient and professional,
// "Aceptar" adds the patient to the professional's list with a remark and closes; the list
// shows every professional's entries, whose patient card can be seen or which can be removed.
class FrmTLES final : public Form {
    Q_OBJECT
public:
    FrmTLES();

    void Comm_men_Click();
    void Espe_bar_Click(const QString& word);
    // The entries of every professional, by professional and age.
    void Espe_lle();

protected:
    void showEvent(QShowEvent* e) override;

private:
    QLineEdit* Prof_trb;
    QLineEdit* Nomb_prf;
    QLineEdit* Paci_trb;
    QLineEdit* Nomb_pac;
    QLineEdit* Obse_trb;
    QToolBar* Espe_bar;
    QTreeWidget* Espe_lvw;
};

} // namespace velmor

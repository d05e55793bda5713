#pragma once

#include <QToolBar>

class QComboBox;
class QLineEdit;

namespace velmor {

// The direct-access bar of an attention, Acci_bar: for the attention's patient it opens the
// clinical history, the appointment book (with the attention's professional), a new study
// request or a new prescription. It reads the attention form's patient and professional boxes
// and writes nothing itself.
class AtenBar final : public QToolBar {
    Q_OBJECT
public:
    // The keys of the buttons, in order.
    static const QStringList Keys;

    AtenBar(QWidget* parent, QLineEdit* Paci_trb, QLineEdit* Nomb_pac, QComboBox* Paci_cbx, QLineEdit* Prof_trb);

    // A button's click by its key, which stays in the bar's Tag.
    void Acci_bar_Click(const QString& key);
    // Button i (from 1).
    QAction* button(int i) const;

private:
    void history();
    void book();
    // A new request or prescription form, given the patient once its data area is open.
    void newVoucher(const QString& className);

    QLineEdit* Paci_trb;
    QLineEdit* Nomb_pac;
    QComboBox* Paci_cbx;
    QLineEdit* Prof_trb;
};

} // namespace velmor

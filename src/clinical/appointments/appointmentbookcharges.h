#pragma once

#include "clinical/appointments/logic/appointments.h"

#include <QList>
#include <QWidget>

class QComboBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QTabBar;
class QTextEdit;
class QTableWidget;

namespace velmor {

class Sheet;

// The visit charges typed while giving a slot: the grid Carg_hoj (type, code, name, quantity,
// coverage key, plan code, professional code), the tab strip Cargos of the charge types, and the
// co-payment Impo_trb. The coverage and plan are the book's patient's; the professional the
// slot's. Built inside the confirmation panel, on its layout.
class BookCharges : public QObject {
    Q_OBJECT
public:
    BookCharges(QWidget* panel, QComboBox* coverage, QComboBox* plan, QLineEdit* professional);

    // Every give starts with an empty grid of 15 lines.
    void reset();
    // The lines with a charge name, for the booking.
    QList<turnos::BookedCharge> lines() const;
    void setShown(bool on);
    QTableWidget* grid() const { return Carg_hoj; }
    // Cose_cal: the professional's fixed co-payment for the coverage plan, else the sum of the
    // lines' patient prices.
    void Cose_cal();

private:
    QString tabKey() const;
    void leave(int row, int column);
    void filter();
    // Requ_acc: shows or hides the requirements of the current line.
    void Requ_acc_Click();
    void showRequirements();

    QComboBox* coverage_;
    QComboBox* plan_;
    QLineEdit* professional_;
    QTabBar* Cargos;
    QTableWidget* Carg_hoj;
    Sheet* sheet_;
    QGroupBox* Impo_frm;
    QLineEdit* Impo_trb;
    QPushButton* Requ_acc;
    QGroupBox* Requ_frm;
    QTextEdit* Requ_trb_gene;
    QTextEdit* Requ_trb_part;
};

} // namespace velmor

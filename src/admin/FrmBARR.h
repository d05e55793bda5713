#pragma once

#include "framework/form.h"

class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;

namespace velmor {

// The user's quick-access bar: up to ten menu codes, one button each, opened by a click or by
// the digit of their place (counted from the left); "Nuevo" opens the panel that adds,
// replaces or deletes an entry.
class FrmBARR final : public Form {
    Q_OBJECT
public:
    FrmBARR();

    // Shows the single bar: loads and builds it the first time, else shows it as it was.
    static FrmBARR* Most_bar();
    static FrmBARR* instance();

    // Rebuilds the buttons from the user's entries.
    void Llen_bar();
    // The entry panel's buttons.
    void Acep_acc_ok_Click();
    void Acep_acc_nok_Click();

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    static bool mayOpen(const QString& code);
    void buttonClicked(const QString& tag);
    void openByDigit(int digit);
    int buttons() const;
    void fitWidth();

    QFrame* panel_;
    QLineEdit* orde_;
    QLineEdit* pres_;
    QString user_; // the user whose entries the bar shows
    QLineEdit* tttx_;
    QPushButton* ok_;
    QPushButton* nok_;
};

} // namespace velmor

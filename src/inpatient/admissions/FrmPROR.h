#pragma once

#include "framework/bindings.h"
#include "inpatient/momentboxes.h"

class QComboBox;
class QLineEdit;
class QPushButton;
class QTextEdit;

namespace velmor {

class Recordset;

// The stay extensions: an open admission's expected exit moved to a new one, with the reason, a
// detail and the bed the patient stays in, whose slots of the added period he takes.
class FrmPROR final : public Form {
    Q_OBJECT
public:
    FrmPROR();

protected:
    bool Vali_frm(const QString& action) override;
    bool Grab_frm(const QString& action) override;
    QString Deta_trb(const QString& action) const override;
    QStringList confirmedActions() const override;
    void actionSet(const QString& action) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void Pror_lee(const Recordset* row);
    // The admission chosen for a new extension: its patient, expected exit and current bed.
    void Admi_cho();
    // The beds of the chosen type, the bed of the code selected.
    void Plad_lle(const QString& bed);

    Record rec{QStringLiteral("PRORROGA_PRIN")};
    Record deta{QStringLiteral("PRORROGA_DETA")};
    QLineEdit* Pror_trb;
    QComboBox* Admi_cbx;
    QComboBox* Paci_cbx;
    QPushButton* Admi_acc;
    QLineEdit* Fech_trb;
    Moment ante, egre;
    QTextEdit* Moti_trb;
    QTextEdit* Deta_trb_;
    QComboBox* Tpld_cbx;
    QComboBox* Plad_cbx;
    QPushButton* Tpla_acc;
    QPushButton* Hist_acc;
    QLineEdit* Actu_trb_usua;
    QLineEdit* Actu_trb_fech;
    QString printed_; // the number the sheet prints once the save is over
};

} // namespace velmor

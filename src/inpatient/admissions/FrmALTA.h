#pragma once

#include "framework/bindings.h"
#include "inpatient/momentboxes.h"

class QComboBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QTextEdit;

namespace velmor {

class ChargesFrame;
class OptionGroup;
class Recordset;

// The discharges: which admitted patient leaves, when and how, the diagnosis and considerations,
// the professional and the "INA" charges. Saving closes the stay; the sheet prints after it.
class FrmALTA final : public Form {
    Q_OBJECT
public:
    FrmALTA();

protected:
    bool Vali_frm(const QString& action) override;
    bool Grab_frm(const QString& action) override;
    QString Deta_trb(const QString& action) const override;
    QStringList confirmedActions() const override;
    void actionSet(const QString& action) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void Alta_lee(const Recordset* row);
    // The chosen patient's coverage and plan, stamped on the named lines when told.
    void Paci_cho(bool stamp);
    bool charged() const;

    Record rec{QStringLiteral("INTEALTA_PRIN")};
    Record deta{QStringLiteral("INTEALTA_DETA")};
    QLineEdit* Inta_trb;
    QComboBox* Paci_cbx;
    QPushButton* Paci_acc;
    QLineEdit* Fech_trb;
    QLineEdit* Prof_trb;
    QLineEdit* Nomb_prf;
    OptionGroup* Talt_trb;
    Moment egre;
    QTextEdit* Diag_trb;
    QTextEdit* Deta_trb_;
    QGroupBox* Carg_frm;
    ChargesFrame* charges_;
    QComboBox* Obra_cbx;
    QComboBox* Plan_cbx;
    QPushButton* Hist_acc;
    QLineEdit* Actu_trb_usua;
    QLineEdit* Actu_trb_fech;
    QString printed_; // the number the sheet prints once the save is over
};

} // namespace velmor

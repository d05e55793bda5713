#pragma once

#include "framework/bindings.h"
#include "inpatient/momentboxes.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QTextEdit;
class QToolBar;
class QTreeWidget;

namespace velmor {

class ChargesFrame;
class OptionGroup;
class Recordset;

// The admissions: a patient entering as an inpatient or an ambulatory patient, in a bed for a
// period, with the admission diagnosis and considerations, the responsible persons, the
// diagnoses and the charges of the stay. Its save holds the bed's slots and links the patient.
class FrmADMI final : public Form {
    Q_OBJECT
public:
    FrmADMI();

protected:
    bool Vali_frm(const QString& action) override;
    bool Grab_frm(const QString& action) override;
    QString Deta_trb(const QString& action) const override;
    QStringList confirmedActions() const override;
    void actionSet(const QString& action) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void Admi_lee(const Recordset* row);
    // The patient chosen: checked, not admitted elsewhere, his defaults filled.
    void Paci_cho();
    void Leer_pac();
    void Tint_cho(const QString& code);
    void Tpla_cho();
    // The admission sheet of the number, to the printer.
    void Impr_int(const QString& number);

    Record rec{QStringLiteral("INTERNAC_PRIN")};
    Record deta{QStringLiteral("INTERNAC_DETA")};
    QLineEdit* Admi_trb;
    QLineEdit* Admi_rgx;
    QComboBox* Prof_cbx;
    QLineEdit* Fech_trb;
    QLineEdit* Paci_trb;
    QLineEdit* Nomb_pac;
    QPushButton* Paci_acc;
    QTabWidget* Detalle;
    Moment ingr, egre;
    QTextEdit* Diag_trb;
    QTextEdit* Deta_trb_;
    QToolBar* Deta_bar;
    OptionGroup* Tint_trb;
    QCheckBox* Disp_trb;
    QLineEdit* Resp_trb_prof;
    QLineEdit* Resp_trb_nomb;
    QLineEdit* Resp_trb_domi;
    QWidget* Carg_frm;
    ChargesFrame* charges_;
    QLineEdit* Diag_trb_pres;
    QComboBox* Diag_cbx;
    QWidget* Plaz_frm_dest;
    QComboBox* Tpld_cbx;
    QComboBox* Plad_cbx;
    QPushButton* Tpla_acc;
    QComboBox* Obra_cbx;
    QComboBox* Plan_cbx;
    QComboBox* Epis_cbx;
    QPushButton* Hist_acc;
    QLineEdit* Actu_trb_usua;
    QLineEdit* Actu_trb_fech;
    QWidget* Mens_frm;
    QTreeWidget* Mens_lvw;
    QTextEdit* Mens_trb;
    // The number the confirmed save leaves for the sheet ("" when nothing is printed).
    QString printed_;
    // The patient whose defaults the form holds (the loaded admission's, or the last chosen).
    QString patient_;
};

} // namespace velmor

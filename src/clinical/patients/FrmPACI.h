#pragma once

#include "framework/bindings.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QTextEdit;
class QToolBar;
class QTreeWidget;
class QDateEdit;

namespace velmor {

class OptionGroup;
class PatientLists;
class Recordset;

// The patient card: the patient's number ("C.U.I.C."), given by hand or as the next whole
// number, his personal data, coverage and plan, file location, episodes, profiles, statistical
// values, photo and notes. Its three rows (main, detail, photo) share the key paci_rgt.
class FrmPACI final : public Form {
    Q_OBJECT
public:
    FrmPACI();

    // A new card showing the patient of that number with only "Ver" (every opener of a patient).
    static FrmPACI* Ver_pac(const QString& number);
    // The live plans of the coverage chosen in `coverage`, shown by their codes in the order of
    // their names; `blank` names the empty choice, none without it.
    static void Plan_lle(QComboBox* plan, QComboBox* coverage, const QString& blank = {});

protected:
    bool Vali_frm(const QString& action) override;
    bool Grab_frm(const QString& action) override;
    QString Deta_trb(const QString& action) const override;
    void actionSet(const QString& action) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    QLineEdit* Paci_rgx; // the loaded patient's key, hidden
    QLineEdit* Paci_trb;
    QLineEdit* Nomb_trb;
    QDateEdit* Fech_trb_cons;
    QLineEdit* Ubic_trb;
    QComboBox* Obra_cbx;
    QComboBox* Plan_cbx;
    QLineEdit* Afil_trb;
    QLineEdit *Fini_trb, *Ffin_trb;
    QToolBar* Comm_bar_adic;
    QTabWidget* Principal;
    // "&Detalle"
    QComboBox* Tdoc_cbx;
    QLineEdit* Ndoc_trb;
    QLineEdit* Domi_trb;
    QLineEdit *Tele_trb, *Mail_trb;
    QLineEdit* Fech_trb_naci;
    QLineEdit* Edad_trb;
    OptionGroup* Sexo_trb;
    QComboBox* Esta_cbx;
    QLineEdit *Ocup_trb, *Obse_trb;
    QCheckBox* Turn_trb_conf;
    QComboBox* Diag_cbx;
    QLabel* Foto_trb;
    QPushButton* Foto_acc;
    QPushButton* Hist_acc;
    QLabel* Situ_trb;
    QLineEdit *Actu_trb_usua, *Actu_trb_fech;
    PatientLists* lists; // episodes, profiles and statistics
    // "Mensajería"
    QGroupBox* Mens_frm;
    QTreeWidget* Mens_lvw;
    QTextEdit* Mens_trb;
    QToolBar* Mens_bar;

    void Paci_lee(const Recordset* row);
    void Plan_lle();
    void Paci_foc();
    void Nomb_dup();
    void Afil_dup();
    void Edad_cal();
    void Aler_pac();
    void Hist_abr();
    void Turn_dev();

    Record prin{QStringLiteral("PACIENTE_PRIN")};
    Record deta{QStringLiteral("PACIENTE_DETA")};
    Record imag{QStringLiteral("PACIENTE_IMAG")};
    QString saved_;           // the number the last save stored, handed back to the appointment book
    bool numberTold_ = false; // the next number did not fit and the user was told
};

} // namespace velmor

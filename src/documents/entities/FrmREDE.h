#pragma once

#include "documents/entities/entityform.h"
#include "framework/bindings.h"

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QTabWidget;
class QTextEdit;
class QToolButton;

namespace velmor {

class Recordset;

namespace documents {
class RecordProfiles;
class RecordReports;
class RecordUsers;
} // namespace documents

// Senders ("REM") and destinations ("DES"): entities that keep only a name, a grouping entity,
// the accounting they post to, currency, market, a tax id and their notes. One instance works
// on one type, which the menu or the opener hands over in Tent_fij.
class FrmREDE final : public Form {
    Q_OBJECT
public:
    FrmREDE();

    void frameActivation(bool active) override;
    // A section placed in one of the form's frames: loaded, cleared, checked and saved with the
    // entity, in the order added.
    void addSection(documents::RecordSection* section);

protected:
    bool Vali_frm(const QString& action) override;
    bool Grab_frm(const QString& action) override;
    bool Guar_frm(const QString& action) override;
    QString Deta_trb(const QString& action) const override;
    void actionSet(const QString& action) override;

private:
    void Tipo_ini();
    void Rede_lee(const Recordset* row);
    QString type() const;
    // Under "Abrir" with a type in TenN_cbx: the record takes that type and its next code.
    bool Tran_grb(int key);
    documents::RecordContext context() const;

    // The detail row's columns this form shows; the others keep what they hold.
    Record deta{QStringLiteral("ENTIDADE_DETA")};
    bool typeSet_ = false;
    RecordSections sections_;
    documents::RecordUsers* users_;
    documents::RecordReports* reports_;
    documents::RecordProfiles* profiles_;
    QLabel* Tent_fij;
    QLineEdit* Enti_rgx;
    QLineEdit* Proc_trb_cntr;
    QLineEdit* Proc_trb_inic;
    QLineEdit* Proc_trb_fina;
    QLineEdit* Enti_trb;
    QLineEdit* Nomb_trb;
    QToolButton* Aler_acc;
    QLineEdit* Tent_trb_agru;
    QLineEdit* Enti_trb_agru;
    QLineEdit* Nomb_trb_enti;
    QGroupBox* TenN_frm;
    QComboBox* TenN_cbx;
    QLineEdit* Cuen_trb;
    QLineEdit* Nomb_trb_cuen;
    QComboBox* Ccnt_cbx;
    QComboBox* Mone_cbx;
    QCheckBox* Ccte_trb;
    QComboBox* Merc_cbx;
    QLineEdit* Cuit_trb;
    QLineEdit* Obse_trb;
    QTabWidget* Detalle;
    QTextEdit* Deta_trb_;
};

} // namespace velmor

#pragma once

#include "documents/entities/entityform.h"
#include "documents/recordsection.h"
#include "framework/bindings.h"

class QCheckBox;
class QComboBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QTabBar;
class QTabWidget;
class QTextEdit;
class QToolButton;

namespace velmor {

class Recordset;

namespace documents {
class EntityArticles;
class RecordProfiles;
class RecordReports;
class RecordUsers;
} // namespace documents

// The commercial entities of one type per opened window: customers, grouped customers,
// prospects, suppliers and grouped suppliers, with their detail row and the sections that keep
// rows of their own (admitted users, profiles, characteristics, articles, history, notes).
class FrmCLPR final : public Form {
    Q_OBJECT
public:
    FrmCLPR();

    // A section placed in one of the form's frames or pages: loaded, cleared, checked and saved
    // with the entity, in the order added. Its widgets belong to the frame it was built on.
    void addSection(documents::RecordSection* section);
    // The entity type the window works on.
    QString type() const;
    // The type's set-up runs at the first activation, however the type arrived.
    void frameActivation(bool active) override;

protected:
    bool Vali_frm(const QString& action) override;
    bool Guar_frm(const QString& action) override;
    bool Grab_frm(const QString& action) override;
    QString Deta_trb(const QString& action) const override;
    void actionSet(const QString& action) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void Tipo_ini();
    void Enti_lee(const Recordset* row);
    void Enti_foc();
    void Fiva_clk();
    void Agru_lee();
    void Ccte_abr();
    documents::RecordContext context(int key) const;

    Record prin{QStringLiteral("ENTIDADE_PRIN")};
    Record deta{QStringLiteral("ENTIDADE_DETA")};
    // The amounts and days: checked against their columns, shown in their masks, an empty box
    // written as 0.
    Record amounts{QStringLiteral("ENTIDADE_DETA")};
    RecordSections sections_;
    // The sections the type's set-up and the save reach beyond the common calls.
    documents::RecordUsers* users_ = nullptr;
    documents::RecordReports* reports_ = nullptr;
    documents::RecordProfiles* profiles_ = nullptr;
    documents::EntityArticles* articles_ = nullptr;
    bool typed_ = false;
    // The type's control, initial and final scripts; their boxes only show them, as clearing
    // the form empties boxes.
    QString scripts_[3];
    bool fivaShown_ = true;

    QLabel* Tent_fij = nullptr;
    QLineEdit* Enti_trb = nullptr;
    QLineEdit* Enti_rgx = nullptr;
    QLineEdit* Nomb_trb = nullptr;
    QToolButton* Aler_acc = nullptr;
    QGroupBox* Agru_frm = nullptr;
    QLineEdit* Tent_trb_agru = nullptr;
    QLineEdit* Enti_trb_agru = nullptr;
    QLineEdit* Nomb_trb_enti = nullptr;
    QLineEdit* Domi_trb = nullptr;
    QTabBar* Scom_trb = nullptr;
    QLineEdit* Comu_trb[3] = {};
    QTabWidget* Detalle = nullptr;
    QComboBox* List_cbx = nullptr;
    QComboBox* Cond_cbx = nullptr;
    QLineEdit* Boni_trb = nullptr;
    QLineEdit* Cred_trb = nullptr;
    QGroupBox* Impo_frm = nullptr;
    QComboBox* Ctim_cbx = nullptr;
    QComboBox* Fiva_cbx = nullptr;
    QLineEdit* Cuit_trb = nullptr;
    QLineEdit* Inbr_trb = nullptr;
    QComboBox* Merc_cbx = nullptr;
    QComboBox* Mone_cbx = nullptr;
    QLineEdit* Cuen_trb = nullptr;
    QLineEdit* Nomb_trb_cuen = nullptr;
    QDateEdit* Vali_trb_inic = nullptr;
    QDateEdit* Vali_trb_fina = nullptr;
    QLineEdit* Auto_trb = nullptr;
    QGroupBox* TenN_frm = nullptr;
    QComboBox* TenN_cbx = nullptr;
    QLineEdit* Anti_trb = nullptr;
    QLineEdit* Firm_trb = nullptr;
    QLineEdit* Alte_trb = nullptr;
    QCheckBox* Agru_trb = nullptr;
    QCheckBox* Agen_trb = nullptr;
    QPlainTextEdit* Proc_trb[3] = {}; // control, initial, final
    QTextEdit* Deta_trb_ = nullptr;
};

} // namespace velmor

#pragma once

#include "framework/bindings.h"

class QCheckBox;
class QComboBox;
class QDateEdit;
class QGroupBox;
class QLineEdit;
class QSlider;
class QToolButton;
class QTreeWidget;

namespace velmor {

class OptionGroup;
namespace documents {
class CharacteristicsTabs;
}

// The chart of accounts (CUENTAS_PRIN with its tree row CUENTAS_DETA): one account at a time,
// its parent, level, type, display currency, adjustment index, centres and validity.
class frmCUEN final : public Form {
    Q_OBJECT
public:
    frmCUEN();

    // The account look-up every account field uses (see lookups/accountlookup.h).
    static QString Cuen_fnc(QWidget* control, const QString& kinds, const QString& flag);

protected:
    bool Vali_frm(const QString& action) override;
    bool Guar_frm(const QString& action) override;
    bool Grab_frm(const QString& action) override;
    void actionSet(const QString& action) override;

private:
    void Cuen_lee(const Recordset* row);
    // The parent's check: its name beside it, the level below it while the slider shows 1.
    QString Madr_chk();
    bool Tipo_ctr();
    void Tipo_cam(const QString& type);
    void Ccnt_cam();

    Record rec{QStringLiteral("CUENTAS_PRIN")};
    Record deta{QStringLiteral("CUENTAS_DETA")};
    QLineEdit* Cuen_trb;
    QLineEdit* Nomb_trb;
    QToolButton* Aler_acc;
    QLineEdit* Madr_trb;
    QLineEdit* Nomb_trb_cuen;
    OptionGroup* Tipo_trb;
    QLineEdit* Obse_trb;
    QSlider* Nive_trb;
    QComboBox* Mone_cbx;
    QGroupBox* Iacn_frm;
    QComboBox* Iacn_cbx;
    QGroupBox* Rela_frm;
    QCheckBox* Ccnt_trb;
    QGroupBox* Ccnt_frm;
    QComboBox* Ccnt_cbx;
    QCheckBox* Ccnt_trb_obli;
    QTreeWidget* Ccnt_lvw;
    QDateEdit* Vali_trb_inic;
    QDateEdit* Vali_trb_fina;
    documents::CharacteristicsTabs* Cara;
    QString refused_; // the parent code typed that the last check refused
};

} // namespace velmor

#pragma once

#include "framework/bindings.h"

class QComboBox;
class QDateEdit;
class QLineEdit;

namespace velmor {

class OptionGroup;

// The cash-fund movements: money in or out under an imputation, numbered inside the save lock.
class FrmFOND final : public Form {
    Q_OBJECT
public:
    FrmFOND();

protected:
    bool Vali_frm(const QString& action) override;
    bool Grab_frm(const QString& action) override;
    QStringList confirmedActions() const override;
    QString Deta_trb(const QString& action) const override;
    void actionSet(const QString& action) override;

private:
    void Impu_clk();

    Record rec{QStringLiteral("FONDOS_PRIN")};
    QLineEdit* Fond_trb;
    QComboBox* Impu_cbx;
    QDateEdit* Fech_trb;
    QLineEdit* Comp_trb;
    OptionGroup* Tipo_trb;
    QComboBox* Fpag_cbx;
    QLineEdit* Impo_trb;
    QLineEdit* Obse_trb;
    QString saved_; // the number the last save wrote
};

} // namespace velmor

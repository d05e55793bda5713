#pragma once

#include "framework/form.h"

class QComboBox;
class QLineEdit;

namespace velmor {

class ChargesFrame;

// The charges of a pending, authorised surgery ("CIR"), for the liquidation side: the lines of
// the charges grid under one header whose voucher is the surgery.
class FrmCIRC final : public Form {
    Q_OBJECT
public:
    FrmCIRC();

protected:
    bool Vali_frm(const QString& action) override;
    bool Grab_frm(const QString& action) override;
    QString Deta_trb(const QString& action) const override;
    QStringList confirmedActions() const override;
    void actionSet(const QString& action) override;

private:
    void Ciru_car();
    void Obra_cbx_Click();

    QComboBox* Ciru_cbx;
    QLineEdit* Paci_trb;
    QLineEdit* Nomb_pac;
    QLineEdit* Fech_trb;
    QComboBox* Prof_cbx;
    QComboBox* Obra_cbx;
    QComboBox* Plan_cbx;
    QComboBox* Pror_cbx;
    ChargesFrame* charges_;
    int loaded_ = 0; // ciru_rgt of the surgery shown
};

} // namespace velmor

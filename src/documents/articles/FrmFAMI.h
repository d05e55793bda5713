#pragma once

#include "framework/form.h"

class QComboBox;
class QLabel;
class QLineEdit;

namespace velmor {

class Recordset;

// The article families: articles of the type "FAM" that other articles name as their family,
// with the accounts and tax category those articles fall back on; written through the article
// procedure like every other article.
class FrmFAMI final : public Form {
    Q_OBJECT
public:
    FrmFAMI();

protected:
    bool Vali_frm(const QString& action) override;
    bool Grab_frm(const QString& action) override;
    QString Deta_trb(const QString& action) const override;

private:
    void Fami_lee(const Recordset* row);
    QString type() const;
    // Runs a script of the type for the family of `key`; false when it failed.
    static bool Proc_ejc(const QLineEdit* script, int key);

    QLabel* Tart_fij;
    QLineEdit* Arti_trb;
    QLineEdit* Nomb_trb;
    QLineEdit* Cuen_trb[3];
    QLineEdit* Nomb_trb_cuen[3];
    QComboBox* Ctim_cbx;
    QLineEdit* Obse_trb;
    QLineEdit* Proc_trb_cntr;
    QLineEdit* Proc_trb_inic;
    QLineEdit* Proc_trb_fina;
};

} // namespace velmor

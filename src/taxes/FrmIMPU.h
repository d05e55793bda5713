#pragma once

#include "framework/bindings.h"

class QComboBox;
class QLineEdit;
class QTreeWidget;

namespace velmor {

// The taxes (IMPUESTO_PRIN): rate, minimum base, calculation order and account, the categories
// each applies to and the taxes whose amounts enter its base, with the code lists the document
// totals read beside the links.
class FrmIMPU final : public Form {
    Q_OBJECT
public:
    FrmIMPU();

protected:
    void actionSet(const QString& action) override;
    bool Vali_frm(const QString& action) override;
    bool Grab_frm(const QString& action) override;

private:
    void Impu_lee(const Recordset* row);
    void Mini_fmt();
    // The exact minimum the box stands for: the value typed, not the mask's text.
    QString Mini_val() const;

    Record rec{QStringLiteral("IMPUESTO_PRIN")};
    QLineEdit* Impu_trb;
    QLineEdit* Nomb_trb;
    QLineEdit* Alic_trb;
    QLineEdit* Mini_trb;
    QComboBox* Oexh_cbx;
    QLineEdit* Cuen_trb;
    QLineEdit* Nomb_trb_cuen;
    QLineEdit* Obse_trb;
    QTreeWidget* Ctim_lvw_arti;
    QTreeWidget* Ctim_lvw_enti;
    QTreeWidget* Ctim_lvw_tcom;
    QTreeWidget* Impu_lvw_acum;
};

} // namespace velmor

#pragma once

#include "framework/bindings.h"

class QComboBox;
class QLineEdit;

namespace velmor {

class CategoryList;

// The attributes of the patients' area (ATRIBUTO_PRIN) and their closed lists of categories
// (ATRIBUTO_CATE). The patient card addresses an attribute by its slot, so the codes are
// consecutive numbers of four digits that the form proposes.
class FrmATRI final : public Form {
    Q_OBJECT
public:
    FrmATRI();

protected:
    bool Vali_frm(const QString& action) override;
    bool Grab_frm(const QString& action) override;

private:
    void Prop_atr();
    // " where tatr_att = <area> and atri_att = <code>" over the categories (under the alias).
    QString categories(const QString& alias = {}) const;

    Record rec{QStringLiteral("ATRIBUTO_PRIN")};
    QComboBox* Tatr_cbx;
    QLineEdit* Atri_trb;
    QLineEdit* Nomb_trb;
    QLineEdit* Obse_trb;
    CategoryList* Cate_hoj;
};

} // namespace velmor

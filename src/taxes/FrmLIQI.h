#pragma once

#include "framework/bindings.h"
#include "taxes/logic/taxbook.h"

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLineEdit;
class QToolBar;
class QTreeWidget;
class QTreeWidgetItem;

namespace velmor {

// The tax liquidations (LIQUIMPU_PRIN): the numbered tax book of one liquidation type over a
// period, computed from the documents' tax lines, stored as shown and printed into the type's
// template.
class FrmLIQI final : public Form {
    Q_OBJECT
public:
    FrmLIQI();

    // The book's command "Actualizar".
    void Liqi_cal();

protected:
    void actionSet(const QString& action) override;
    bool Vali_frm(const QString& action) override;
    bool Grab_frm(const QString& action) override;

private:
    void Liqi_lee(const Recordset* row);
    void Tlqi_col();
    void Anal_clk(const QString& word);
    void Liqi_imp();
    void Comp_ver();
    // A row of the book from a statement's fields: `first` the field of the list's column 1.
    QTreeWidgetItem* Anal_row(const Recordset& rs, const QString& key, int first, int from);
    Baja Liqi_baj(const QString& action);

    Record rec{QStringLiteral("LIQUIMPU_PRIN")};
    QLineEdit* Liqi_trb;
    QLineEdit* Nomb_trb;
    QDateEdit* Fech_trb;
    QLineEdit* Pagi_trb;
    QComboBox* Tlqi_cbx;
    QDateEdit* Fini_trb;
    QDateEdit* Ffin_trb;
    QComboBox* Sucu_cbx;
    QComboBox* Emis_cbx;
    QCheckBox* Tota_trb;
    QToolBar* Anal_bar;
    QTreeWidget* Anal_lvw;
    // The selected type's columns, list columns 9 onward.
    QList<BookColumn> columns_;
};

} // namespace velmor

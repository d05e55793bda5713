#pragma once

#include "clinical/statistics/logic/statparameters.h"
#include "framework/bindings.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QTableWidget;
class QToolButton;

namespace velmor {

class OptionGroup;
class Sheet;

// The statistical parameters of the clinical history (ESTADIST_PRIN): titles and valued
// parameters of a type, with the options of an options or coded-table parameter (ESTADIST_OPCI).
// The attentions record their values; the placement form orders them in their tree.
class FrmESTA final : public Form {
    Q_OBJECT
public:
    FrmESTA();

    // The options grid's rows as they stand (code, text, in-use mark), empty rows included.
    QList<StatOption> Opci_lin() const;

protected:
    bool Vali_frm(const QString& action) override;
    bool Guar_frm(const QString& action) override;
    bool Grab_frm(const QString& action) override;
    void actionSet(const QString& action) override;

private:
    void Esta_lee(const Recordset* row);
    void Opci_lee(const QString& code);
    // The frames and the grid's columns that the data type shows.
    void Tipo_clk(const QString& kind);
    bool Opci_tec(QKeyEvent* k);
    void Ubic_abr();

    Record rec{QStringLiteral("ESTADIST_PRIN")};
    QLineEdit* Esta_trb;
    QLineEdit* Nomb_trb;
    OptionGroup* Tipo_trb;
    OptionGroup* Frec_trb;
    QLineEdit* Orde_trb;
    QToolButton* Ubic_acc;
    QComboBox* Esta_cbx;
    QGroupBox* Rang_frm;
    QLineEdit* Rang_trb_mini;
    QLineEdit* Rang_trb_maxi;
    QGroupBox* Norm_frm;
    QLineEdit* Norm_trb_mini;
    QLineEdit* Norm_trb_maxi;
    QGroupBox* Inte_frm;
    QLineEdit* Inte_trb;
    QLineEdit* Area_trb;
    QCheckBox* Dest_trb;
    QGroupBox* Opci_frm;
    QTableWidget* Opci_hoj;
    Sheet* options_;
};

} // namespace velmor

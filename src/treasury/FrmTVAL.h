#pragma once

#include "framework/bindings.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QTreeWidget;
class QTreeWidgetItem;

namespace velmor {

class AdmittedUsers;

// The value types: what a document's value line asks for, whose entity its values belong to,
// the accounts they post to (one per cash box where the type has its own), and who may use them.
class FrmTVAL final : public Form {
    Q_OBJECT
public:
    FrmTVAL();

protected:
    bool Grab_frm(const QString& action) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void Tval_lee(const Recordset* row);
    void Tent_clk();
    // The account typed on the selected cash box: its name, or nothing.
    void Caja_cta(QTreeWidgetItem* row);

    Record rec{QStringLiteral("TIPOVALO_PRIN")};
    QLineEdit* Tval_trb;
    QLineEdit* Nomb_trb;
    QComboBox* Nume_cbx;
    QComboBox* Tent_cbx;
    QGroupBox* Enti_frm;
    QLineEdit* Enti_trb;
    QLineEdit* Nomb_trb_enti;
    QGroupBox* Cuen_frm;
    QLineEdit* Cuen_trb;
    QLineEdit* Nomb_trb_cuen;
    QCheckBox* Gcmp_trb;
    QComboBox* Tcom_cbx;
    QTreeWidget* Caja_lvw;
    QCheckBox* Caja_trb;
    QCheckBox* Ccrd_trb;
    QCheckBox* Exig_trb_nume;
    QCheckBox* Exig_trb_fech;
    QCheckBox* Exig_trb_clea;
    QCheckBox* Exig_trb_cuot;
    QCheckBox* Exig_trb_emis;
    QLineEdit* Obse_trb;
    AdmittedUsers* Rest;
};

} // namespace velmor

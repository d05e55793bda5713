#pragma once

#include "framework/bindings.h"
#include "framework/form.h"

class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QTabWidget;

namespace velmor {

class Recordset;
struct FixedAsset;

// The institution's fixed assets: articles of the type "BUS" with their purchase and retirement
// dates, origin value, amortisation rate and the asset, amortisation and accumulated
// amortisation accounts.
class frmBUSO final : public Form {
    Q_OBJECT
public:
    frmBUSO();

protected:
    bool Vali_frm(const QString& action) override;
    bool Grab_frm(const QString& action) override;
    QString Deta_trb(const QString& action) const override;
    void actionSet(const QString& action) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void Bien_foc();
    void Bien_lee(const Recordset* row);
    FixedAsset asset() const;

    // The asset's own columns, for their checks (dates, value, rate) before the save.
    Record bien{QStringLiteral("ARTICULO_BIEN")};
    QLabel* Tart_fij;
    QLineEdit* Arti_trb;
    QLineEdit* Nomb_trb;
    QLineEdit* Fech_trb_comp;
    QLineEdit* Fech_trb_baja;
    QLineEdit* Valo_trb;
    QLineEdit* Porc_trb_amor;
    QLineEdit* Obse_trb;
    QTabWidget* Detalle;
    QLineEdit* Cuen_trb[3];
    QLineEdit* Nomb_trb_cuen[3];
    QComboBox* Ctim_cbx;
    QDateEdit* Vali_trb_inic;
    QDateEdit* Vali_trb_fina;
    QLineEdit* Proc_trb_cntr;
    QLineEdit* Proc_trb_inic;
    QLineEdit* Proc_trb_fina;
    QLabel* Imag_trb;
    QPlainTextEdit* Deta_txt; // "Deta_trb": the hook of the work-log detail keeps that name
};

} // namespace velmor
